// What a player sees of a dialog, measured the same way for every product's
// dialogs: each shown control inside the dialog, no two controls a player
// clicks over each other, every line of text within its box, no two texts'
// letters over each other, and every text and group box clear of the panel's frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivscroll.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivspinbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"

namespace dialoglayout {

inline IntRect Area(kivFeature* feature);

inline std::string Describe(kivFeature* feature) {
  char line[160];
  const IntRect r = Area(feature);
  std::string what = "feature";
  if (auto* text = dynamic_cast<kivText*>(feature)) what = std::string("text \"") + text->GetText() + "\"";
  else if (auto* button = dynamic_cast<kivButton*>(feature))
    what = std::string(typeid(*button).name()) + " \"" + (button->GetLabelText() ? button->GetLabelText() : "") + "\"";
  std::snprintf(line, sizeof line, " #%d (%d,%d)-(%d,%d)", feature->GetID(), r.left, r.top, r.right, r.bottom);
  return what + line;
}

inline bool Clicked(kivFeature* feature) {
  // A list's arrows are part of the list, a spin box's of the spin box.
  if (dynamic_cast<kivScrollButton*>(feature) || dynamic_cast<kivSpinBoxButton*>(feature)) return false;
  // An entry box takes a click too, to be typed in.
  return dynamic_cast<kivButton*>(feature) || dynamic_cast<kivSlider*>(feature) ||
         dynamic_cast<kivSpinBox*>(feature) || dynamic_cast<kivScrollBox*>(feature) ||
         dynamic_cast<kivEditBox*>(feature);
}

inline IntRect Union(const IntRect& a, const IntRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Where a player meets a control. A slider and a list hold no rectangle of
// their own: a slider is its ruler and every place its thumb can stand, a
// list its frame with its rows and arrows.
inline IntRect Area(kivFeature* feature) {
  if (auto* list = dynamic_cast<kivScrollBox*>(feature)) {
    IntRect area = Union(Union(list->GetTrack()->GetRect(), list->GetBackArrow()->GetRect()),
                         list->GetForwardArrow()->GetRect());
    // The frame's band above the arrows names the list (a box may stand
    // there); the rows lie beside the arrows.
    if (list->GetBackground()) {
      const IntRect& frame = list->GetBackground()->GetRect();
      area = Union(area, {frame.left, area.top, frame.right, frame.bottom});
    }
    return area;
  }
  auto* slider = dynamic_cast<kivSlider*>(feature);
  if (!slider) return feature->GetRect();
  IntRect thumb = slider->GetThumb()->GetRect();
  const int width = thumb.right - thumb.left, height = thumb.bottom - thumb.top;
  if (slider->IsHorizontal()) {
    thumb.left = slider->GetTravelStart();
    thumb.right = slider->GetTravelEnd() + width;
  } else {
    thumb.top = slider->GetTravelStart();
    thumb.bottom = slider->GetTravelEnd() + height;
  }
  return Union(slider->GetRuler()->GetRect(), thumb);
}

inline bool Overlap(const IntRect& a, const IntRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A button's own label: its text, drawn inside the button.
inline bool IsLabelOf(kivText* text, kivFeature* control) {
  auto* button = dynamic_cast<kivButton*>(control);
  const IntRect& t = text->GetRect();
  const IntRect& b = control->GetRect();
  return button && button->GetLabelText() && std::string(button->GetLabelText()) == text->GetText() &&
         t.left >= b.left && t.top >= b.top && t.right <= b.right && t.bottom <= b.bottom;
}

inline int WidestWord(kivText& text) {
  int widest = 0;
  std::string word;
  for (const char* c = text.GetText();; ++c) {
    if (*c && *c != ' ' && *c != '\n') {
      word += *c;
      continue;
    }
    widest = std::max(widest, text.GetTextWidth(word.c_str()));
    word.clear();
    if (!*c) return widest;
  }
}

// Where a text's letters stand: its widest wrapped line and its lines' height
// placed in its box by its justification.
inline IntRect DrawnArea(kivText& text) {
  const IntRect& box = text.GetRect();
  const int width = std::min(text.GetWrappedWidth(), box.right - box.left);
  const int height = std::min(text.GetWrappedHeight(), box.bottom - box.top);
  const int flags = text.GetJustification();
  const int left = flags & JUSTIFY_RIGHT    ? box.right - width
                   : flags & JUSTIFY_CENTER ? (box.left + box.right - width) / 2
                                            : box.left;
  const int top = flags & JUSTIFY_BOTTOM    ? box.bottom - height
                  : flags & JUSTIFY_VCENTER ? (box.top + box.bottom - height) / 2
                                            : box.top;
  return {left, top, left + width, top + height};
}

// The frame of a dialog's panel picture on each side: the pixels from the
// edge, along the middle row or column, up to the first of the light
// parchment (or of the light title band) inside it: the wood, its dark rim
// and the gold line. Measured on the picture itself, as each panel's frame
// has the width of its own recipe; a picture light to its edge, or dark far
// inside (no frame of wood), has none.
struct FrameBand {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Parchment and the title band are light and warm; the wood, the gold line
// and their blend are darker.
inline bool Parchment(uint32_t c) {
  const int red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
  return (c >> 24) != 0 && red + green + blue > 540 && blue > 110;
}

inline FrameBand PanelFrame(kivDialogBox* dialog) {
  FrameBand band;
  ResourceManager* resources = gApp ? gApp->m_poResourceManager : nullptr;
  if (!resources || dialog->GetPictureNumber() < 0) return band;
  auto* sprite = dynamic_cast<TSprite*>(resources->GetResource(RT_TEX, dialog->GetPictureNumber()));
  if (!sprite) return band;
  const int cel = dialog->GetPictureCel();
  const int w = sprite->GetWidth(0, cel), h = sprite->GetHeight(0, cel);
  // A frame is a few pixels of wood; further in it is the picture's own.
  constexpr int WIDEST = 24;
  const auto from = [&](int x, int y, int dx, int dy) {
    for (int step = 0; step < WIDEST && x >= 0 && y >= 0 && x < w && y < h; ++step, x += dx, y += dy) {
      uint32_t colour = 0;
      int32_t kind = 0;
      sprite->GetPixel(0, cel, x, y, colour, kind);
      if (Parchment(colour)) return step;
    }
    return 0;
  };
  if (w > 2 * WIDEST && h > 2 * WIDEST)
    band = {from(0, h / 2, 1, 0), from(w / 2, 0, 0, 1), from(w - 1, h / 2, -1, 0), from(w / 2, h - 1, 0, -1)};
  resources->ReleaseResource(sprite);
  return band;
}

// Letters closer to the gold line than this read as touching it.
inline constexpr int FRAME_CLEARANCE = 3;
// The frame's gold line, its innermost pixels: past it lies the wood.
inline constexpr int GOLD_LINE = 1;


// The rounded frame round a push button's face, on each side.
inline constexpr int LABEL_FRAME = 2;

// Every text a player reads in the dialog (its title, its texts, its check
// boxes' labels) keeps its letters on the parchment, clear of the panel's
// frame; a text standing in a group box keeps them short of the box's
// frame (a check box's label is measured so in CheckLayout); a group box
// keeps its lines off the frame's wood. Each fault found, named.
inline std::vector<std::string> FrameFaults(kivDialogBox* dialog) {
  std::vector<std::string> faults;
  const IntRect bounds{0, 0, dialog->GetVisibleWidth(), dialog->GetVisibleHeight()};
  std::vector<kivText*> read;
  std::vector<kivGroupBox*> groups;
  std::set<kivText*> labels;
  const auto readable = [](kivText* text) { return text && !text->IsHidden() && text->GetText() && *text->GetText(); };
  if (readable(dialog->GetTitle())) read.push_back(dialog->GetTitle());
  kivList& cast = dialog->GetCast();
  for (int i = 0; i < cast.Size(); ++i) {
    auto* feature = dynamic_cast<kivFeature*>(cast.At(i));
    if (!feature || feature->IsHidden()) continue;
    if (auto* group = dynamic_cast<kivGroupBox*>(feature)) groups.push_back(group);
    auto* text = dynamic_cast<kivText*>(feature);
    if (auto* box = dynamic_cast<kivCheckBox*>(feature)) labels.insert(text = box->GetLabel());
    else if (dynamic_cast<kivListBoxText*>(feature)) text = nullptr;
    if (readable(text) && std::find(read.begin(), read.end(), text) == read.end()) read.push_back(text);
  }
  const FrameBand band = PanelFrame(dialog);
  char line[200];
  // A group box's lines, drawn along the inside of its rectangle, may meet
  // the frame's gold line but never reach the wood past it, on every side
  // the frame has.
  for (kivGroupBox* group : groups) {
    const IntRect& box = group->GetRect();
    const bool inside = (!band.left || box.left >= band.left - GOLD_LINE) &&
                        (!band.top || box.top >= band.top - GOLD_LINE) &&
                        (!band.right || box.right <= bounds.right - band.right + GOLD_LINE) &&
                        (!band.bottom || box.bottom <= bounds.bottom - band.bottom + GOLD_LINE);
    if (inside) continue;
    std::snprintf(line, sizeof line,
                  "a group box on the %dx%d panel's frame (%d, %d, %d, %d wide at the left, top, right, bottom) at "
                  "(%d,%d)-(%d,%d)",
                  bounds.right, bounds.bottom, band.left, band.top, band.right, band.bottom, box.left, box.top,
                  box.right, box.bottom);
    faults.push_back(typeid(*dialog).name() + std::string(": ") + line);
  }
  for (kivText* text : read) {
    const IntRect letters = DrawnArea(*text);
    // A line's box holds its font's leading above the capitals and its
    // descenders below them: at the top (a title in the title band under
    // the wood) the box may reach into the frame, its letters do not; at
    // the bottom the descenders reach as low as the box.
    const bool clear = (!band.left || letters.left >= band.left + FRAME_CLEARANCE) &&
                       (!band.right || letters.right <= bounds.right - band.right - FRAME_CLEARANCE) &&
                       (!band.bottom || letters.bottom <= bounds.bottom - band.bottom);
    if (!clear) {
      std::snprintf(line, sizeof line,
                    "letters on the %dx%d panel's frame (%d, %d, %d wide at the left, right, bottom) at (%d,%d)-(%d,%d): ",
                    bounds.right, bounds.bottom, band.left, band.right, band.bottom, letters.left, letters.top,
                    letters.right, letters.bottom);
      faults.push_back(typeid(*dialog).name() + std::string(": ") + line + Describe(text));
    }
    if (labels.count(text)) continue;
    for (kivGroupBox* group : groups) {
      const IntRect& box = group->GetRect();
      if (group->GetTitle() == text || text->GetX() < box.left || text->GetX() >= box.right || text->GetY() < box.top ||
          text->GetY() >= box.bottom)
        continue;
      if (letters.right > box.right - LABEL_FRAME)
        faults.push_back(typeid(*dialog).name() + std::string(": a text over its group box's frame: ") + Describe(text));
    }
  }
  return faults;
}

// What a player sees of one dialog: each shown control inside it, no two
// clickable controls over each other, every text within its box and the
// letters of no two texts over each other.
inline void CheckLayout(kivDialogBox* dialog) {
  ASSERT_NE(dialog, nullptr);
  const IntRect bounds{0, 0, dialog->GetVisibleWidth(), dialog->GetVisibleHeight()};
  std::vector<kivFeature*> shown;
  kivList& cast = dialog->GetCast();
  for (int i = 0; i < cast.Size(); ++i) {
    auto* feature = dynamic_cast<kivFeature*>(cast.At(i));
    if (!feature || feature->IsHidden()) continue;
    const IntRect r = Area(feature);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    shown.push_back(feature);
    // The dialog's own title is as wide as its plane once centred, from
    // where it starts: its letters are measured below ("a title cut").
    EXPECT_TRUE(feature == dialog->GetTitle() ||
                (r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right && r.bottom <= bounds.bottom))
        << "outside the dialog " << bounds.right << "x" << bounds.bottom << ": " << Describe(feature);
    // A list's rows carry their item's code after the text and are
    // measured by the list.
    auto* text = dynamic_cast<kivText*>(feature);
    if (text && !dynamic_cast<kivListBoxText*>(feature) && text->GetText() && *text->GetText()) {
      // Texts wrap at blanks; a word wider than the box is cut in two.
      EXPECT_LE(WidestWord(*text), text->GetWidth()) << "a word wider than its box: " << Describe(feature);
      EXPECT_LE(text->GetWrappedHeight(), text->GetHeight()) << "lines below its box: " << Describe(feature);
    }
  }
  // A push button's label is the button's own text, on one line: its
  // letters end clear of the rounded frame around the button's face.
  // A check box's or radio button's label beside it may wrap: its lines
  // stand in its box, no word wider than the box.
  for (kivFeature* feature : shown) {
    auto* button = dynamic_cast<kivButton*>(feature);
    kivText* label = button ? button->GetLabel() : nullptr;
    if (!label || !label->GetText() || !*label->GetText()) continue;
    if (dynamic_cast<kivCheckBox*>(feature)) {
      EXPECT_LE(WidestWord(*label), label->GetWidth()) << "a word wider than its label: " << Describe(feature);
      EXPECT_LE(label->GetWrappedHeight(), label->GetHeight()) << "a label's lines below its box: " << Describe(feature);
      // Inside the group box it stands in, its letters end short of the
      // box's frame.
      const IntRect letters = DrawnArea(*label);
      for (kivFeature* other : shown) {
        auto* group = dynamic_cast<kivGroupBox*>(other);
        if (!group) continue;
        const IntRect& box = group->GetRect();
        if (feature->GetX() < box.left || feature->GetX() >= box.right || feature->GetY() < box.top ||
            feature->GetY() >= box.bottom)
          continue;
        EXPECT_LE(letters.right, box.right - LABEL_FRAME) << "a label over its group box's frame: " << Describe(feature);
      }
      continue;
    }
    EXPECT_LE(label->GetTextWidth(label->GetText()), label->GetWidth() - 2 * LABEL_FRAME)
        << "a label cut by its button's frame: " << Describe(feature);
  }
  // A title is the dialog's own text, kept beside its cast.
  if (kivText* title = dialog->GetTitle(); title && !title->IsHidden() && title->GetText() && *title->GetText()) {
    const int right = std::min(title->GetX() + title->GetWidth(), bounds.right);
    EXPECT_LE(title->GetX() + title->GetTextWidth(title->GetText()), right) << "a title cut: " << Describe(title);
  }
  for (const std::string& fault : FrameFaults(dialog)) ADD_FAILURE() << fault;
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (Clicked(shown[i]) && Clicked(shown[j])) {
        EXPECT_FALSE(Overlap(Area(shown[i]), Area(shown[j])))
            << "controls over each other: " << Describe(shown[i]) << " and " << Describe(shown[j]);
      }
  // Two texts whose letters meet read as one ("given0").
  std::vector<kivText*> texts;
  for (kivFeature* feature : shown) {
    auto* text = dynamic_cast<kivText*>(feature);
    if (text && !dynamic_cast<kivListBoxText*>(feature) && text->GetText() && *text->GetText()) texts.push_back(text);
  }
  // Lines stacked a little closer than their font's line height share only
  // the font's leading, not letters: texts collide when they share most of
  // a line's height.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const IntRect a = DrawnArea(*texts[i]), b = DrawnArea(*texts[j]);
      const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      const int line = std::min(texts[i]->GetLineHeight(), texts[j]->GetLineHeight());
      EXPECT_FALSE(Overlap(a, b) && 2 * shared > line)
          << "texts over each other: " << Describe(texts[i]) << " and " << Describe(texts[j]);
    }
  // A text drawn over a control hides it, or the control hides the text.
  for (kivFeature* feature : shown) {
    auto* text = dynamic_cast<kivText*>(feature);
    if (!text || dynamic_cast<kivListBoxText*>(feature) || !text->GetText() || !*text->GetText()) continue;
    for (kivFeature* control : shown) {
      if (control == feature || !Clicked(control) || IsLabelOf(text, control)) continue;
      EXPECT_FALSE(Overlap(text->GetRect(), Area(control)))
          << "a text over a control: " << Describe(text) << " and " << Describe(control);
    }
  }
}

// A seat's portrait frame (view 0 to 7 of the players page) holds the
// player's figure and name: no control of the page lies over it.
inline void CheckSeatFrames(kivDialogBox* dialog) {
  kivList& cast = dialog->GetCast();
  for (int seat = 0; seat < 8; ++seat) {
    kivView* frame = dialog->GetView(seat);
    if (!frame || frame->IsHidden()) continue;
    for (int i = 0; i < cast.Size(); ++i) {
      auto* control = dynamic_cast<kivFeature*>(cast.At(i));
      if (!control || control->IsHidden() || !Clicked(control)) continue;
      EXPECT_FALSE(Overlap(frame->GetRect(), Area(control)))
          << "a control over seat " << seat + 1 << "'s portrait frame " << Describe(frame) << ": " << Describe(control);
    }
  }
}

}  // namespace dialoglayout
