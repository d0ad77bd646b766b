/*
 * Makes one control out of a filled dialog record. CreateControl clears lastError and calls Build,
 * which chooses a class by the type code, takes picture names off the front of the ID and returns
 * a finished control or null; CreateControl then adds the settings most types share. The steps
 * communicate through lastError: the name lookup sets it, and several cases of Build test it to
 * tell a name the pack lacks from NONE. Init comes first, since without a pack no picture name is
 * found.
 */
#include "bonus/ui/controlfactory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "bonus/engine/imagepack.h"
#include "bonus/engine/text.h"
#include "bonus/game/subtractiverandom.h"
#include "bonus/ui/button.h"
#include "bonus/ui/edit.h"
#include "bonus/ui/fontset.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/label.h"
#include "bonus/ui/progressbar.h"
#include "bonus/ui/scrollbar.h"

void CControlFactory::Init(CImagePack* pack, CFontSet* fonts, CSubtractiveRandom* random) {
  m_pack = pack;
  m_fonts = fonts;
  m_random = random;
  lastError = FACTORY_OK;
}

int32_t CControlFactory::FindImageByName(char* text) {
  if (!text) {
    lastError = FACTORY_MISSING;
    return -1;
  }
  if (!*text) return -1;
  // The case change precedes the comparison, so "none" and "None" in a file mean NONE as well.
  for (char* p = text; *p; ++p) *p = CharToUpper(*p);
  if (std::strcmp(text, "NONE") == 0) return -1;
  const int32_t image = m_pack ? m_pack->FindImage(text, 0, 0x8000) : -1;
  if (image < 0) lastError = FACTORY_MISSING;
  return image;
}

// Each character that is not a digit closes one number: "3,7,12" gives three entries, and the pick
// is index 0, 1 or 2. "3, 7" gives 3, 0 and 7, because the space closes an empty number, so a list
// needs exactly one character between its numbers.
int32_t CControlFactory::PickPictureNumber(const char* text) {
  if (!text) {
    lastError = FACTORY_MISSING;
    return -1;
  }
  int32_t numbers[ControlDesc::kNameSize / 2];
  int32_t count = 0;
  const char* p = text;
  while (*p && count < static_cast<int32_t>(std::size(numbers))) {
    int64_t n = 0;
    while (*p >= '0' && *p <= '9') {
      n = n * 10 + (*p - '0');
      // Clamping at each digit keeps the next multiplication by ten within 64 bits, however long
      // the number is.
      if (n > INT32_MAX) n = INT32_MAX;
      ++p;
    }
    numbers[count++] = static_cast<int32_t>(n);
    if (*p) ++p;  // the one character that ends the number
  }
  if (count == 0) return -1;
  const int32_t pick = m_random ? m_random->Range(0, count - 1) : 0;
  return numbers[pick >= 0 && pick < count ? pick : 0];
}

// Works on the text in place: each name is cut at its space, looked up, then removed by moving the
// rest to the front. With max 2, "A B C" fills two slots and leaves "C". A name the pack lacks
// stays at the front, and the slots from there on keep -1.
int32_t CControlFactory::ReadNames(char* id, int16_t* images, int32_t max) {
  for (int32_t i = 0; i < max; ++i) images[i] = -1;
  int32_t count = 0;
  while (id && *id && count < max) {
    char* end = id;
    while (*end && *end != ' ') ++end;
    const char separator = *end;
    *end = '\0';
    // NONE gives -1 too, so only the error code shows a failed lookup. It is cleared for that test
    // and put back after a success, so an earlier error is not lost.
    const int32_t before = lastError;
    lastError = FACTORY_OK;
    const int32_t image = FindImageByName(id);
    const bool missing = lastError == FACTORY_MISSING;
    if (!missing) lastError = before;
    *end = separator;
    if (missing) break;
    // NONE, or the empty name between two adjacent spaces, uses up a slot with -1.
    images[count++] = static_cast<int16_t>(image);
    const char* rest = separator ? end + 1 : end;
    std::memmove(id, rest, std::strlen(rest) + 1);
  }
  return count;
}

// The caller owns the result and should test the pointer, not lastError: some types are built
// although an optional picture was not found, and the code then stays set.
CControl* CControlFactory::CreateControl(ControlDesc* desc) {
  if (!desc) {
    lastError = FACTORY_NO_RECORD;
    return nullptr;
  }
  lastError = FACTORY_OK;
  CControl* control = Build(*desc);
  if (!control) {
    // Build can refuse without a code, for example when a button's first name is NONE.
    if (lastError == FACTORY_OK) lastError = FACTORY_MISSING;
    return nullptr;
  }
  control->SetType(desc->type);
  control->SetName(desc->name);
  // List boxes and rich-text views keep what their own set-up gave them.
  if (desc->type == TYPE_LIST_BOX || desc->type == TYPE_HTMLVIEW) return control;
  control->SetCaption(desc->caption);
  control->SetGroup(desc->group);
  control->SetData(desc->stateImages, desc->stateImageCount);
  // A region with an area of at most 1, such as one whose keys are all zero, counts as not given,
  // and the control keeps what its own set-up made.
  if (desc->region.Width() * desc->region.Height() > 1) {
    control->SetRect(desc->region.left, desc->region.top, desc->region.right, desc->region.bottom);
  }
  return control;
}

namespace {
// The longest text an edit box of a dialog file takes.
constexpr int32_t kEditLength = 500;
}  // namespace

// The meaning of the data, color and point slots depends on the type, so read an index together
// with its case. A unique_ptr holds each control until its set-up is done.
CControl* CControlFactory::Build(ControlDesc& d) {
  const CFont* font = m_fonts ? m_fonts->FindFont(d.fontName) : nullptr;
  int16_t names[2];
  CButton::Placement placement;
  placement.captionCode = d.data[1];
  placement.captionOffset = static_cast<int16_t>(d.data[2]);
  placement.iconCode = d.data[3];
  placement.iconOffset = static_cast<int16_t>(d.data[4]);
  switch (d.type) {
    case TYPE_BUTTON: {
      ReadNames(d.id, names, 2);
      // Only the first picture is required; without an icon names[1] is -1 and the button is still
      // made.
      if (names[0] < 0) return nullptr;
      CButton::Look look;
      for (int16_t i = 0; i < 4; ++i) {
        // The look takes four consecutive image numbers: a first image of 40 gives 40 to 43. A
        // nonzero data[0] then turns the fourth into -1.
        look.images[i] = static_cast<int16_t>(names[0] + i);
        look.colors[i] = d.colors[i];
      }
      if (d.data[0]) look.images[3] = -1;
      placement.icon = names[1];
      auto button = std::make_unique<CButton>();
      button->Init(d.caption, m_pack, font, d.x, d.y, look, placement, d.data[5] != 0, d.data[6] != 0);
      return button.release();
    }
    case TYPE_CHECKBOX: {
      ReadNames(d.id, names, 2);
      if (names[0] < 0) return nullptr;
      placement.icon = names[1];
      auto box = std::make_unique<CCheckBox>();
      box->Init(d.caption, m_pack, m_fonts ? m_fonts->GetFont(0) : nullptr, d.x, d.y, names[0], d.colors, placement);
      return box.release();
    }
    case TYPE_BACKGROUND: {
      auto background = std::make_unique<CBackground>();
      background->Init(m_pack, d.x, d.y, PickPictureNumber(d.id), d.folderFlag ? CFontSet::GetInterfaceFolder() : "800x600",
                       static_cast<uint8_t>(d.data[0]));
      return background.release();
    }
    case TYPE_STATIC_LABEL: {
      ReadNames(d.id, names, 1);
      // NONE or an empty ID is accepted here; only a name the pack lacks fails.
      if (lastError == FACTORY_MISSING) return nullptr;
      auto label = std::make_unique<CLabel>();
      label->InitPlain(m_pack, d.x, d.y, names[0], static_cast<uint8_t>(d.data[0]));
      return label.release();
    }
    case TYPE_TEXT_LABEL: {
      auto label = std::make_unique<CTextLabel>();
      label->Init(d.x, d.y, font, d.caption, d.colors[0], static_cast<uint8_t>(d.data[0]),
                  static_cast<int16_t>(d.data[1]));
      return label.release();
    }
    case TYPE_PROGRESS_BAR: {
      ReadNames(d.id, names, 2);
      if (lastError == FACTORY_MISSING) return nullptr;
      auto bar = std::make_unique<CProgressBar>();
      bar->Init(m_pack, d.x, d.y, d.region, names[0], names[1], d.data[0], d.data[1]);
      return bar.release();
    }
    case TYPE_ANIMATED_PROGRESS_BAR: {
      ReadNames(d.id, names, 2);
      if (lastError == FACTORY_MISSING || names[0] < 0 || names[1] < 0) return nullptr;
      auto bar = std::make_unique<CAnimatedProgressBar>();
      bar->Init(d.x, d.y, static_cast<uint8_t>(d.data[2]), names[0], names[1], d.data[0], d.data[1]);
      return bar.release();
    }
    case TYPE_EDIT: {
      ReadNames(d.id, names, 1);
      if (lastError == FACTORY_MISSING) return nullptr;
      auto edit = std::make_unique<CEdit>();
      edit->Init(m_pack, d.x, d.y, d.region.left, d.region.top, d.region.right, d.region.bottom, names[0], d.colors[0],
                 "", font, kEditLength, nullptr);
      edit->anchor = static_cast<uint8_t>(d.data[0]);
      return edit.release();
    }
    case TYPE_SCROLL_BAR: {
      int16_t parts[4];
      ReadNames(d.id, parts, 4);
      if (parts[0] < 0 || parts[1] < 0) return nullptr;
      auto bar = std::make_unique<CScrollBar>();
      bar->Init(m_pack, d.x, d.y, parts[0], parts[1], parts[2], parts[3], 0, 10, 5, 1);
      return bar.release();
    }
    case TYPE_LIST_BOX: {
      int16_t parts[8];
      ReadNames(d.id, parts, 8);
      CListBox::Look look;
      look.background = parts[0];
      look.selection = parts[1];
      look.track = parts[2];
      look.thumb = parts[3];
      look.firstArrow = parts[4];
      look.secondArrow = parts[5];
      look.bullet = parts[6];
      std::vector<int16_t> columnX;
      std::vector<uint8_t> columnAlign;
      // Point 0 goes to Init separately, so columns start at entry 1 and at most kPoints - 1 fit.
      // With data[1] at 3, entries 1 to 3 are used.
      const int32_t columns = std::clamp(d.data[1], 0, ControlDesc::kPoints - 1);
      for (int32_t i = 1; i <= columns; ++i) {
        columnX.push_back(d.pointX[i]);
        columnAlign.push_back(d.align[i]);
      }
      auto list = std::make_unique<CListBox>();
      list->Init(m_pack, font, d.x, d.y, d.pointX[0], d.pointY[0], d.region, d.data[0], look, d.colors[0], d.colors[1],
                 columnX, columnAlign);
      return list.release();
    }
    case TYPE_HTMLVIEW: {
      // The page folder and the page, then the pictures: background, track,
      // thumb and the two arrows. A view is built whatever is missing.
      std::string words[2];
      char* rest = d.id;
      // These two words are copied before ReadNames runs, which would upper-case them and look
      // them up as pictures.
      for (std::string& word : words) {
        while (*rest == ' ') ++rest;
        char* end = rest;
        while (*end && *end != ' ') ++end;
        word.assign(rest, end);
        rest = end;
      }
      while (*rest == ' ') ++rest;
      int16_t parts[5];
      ReadNames(rest, parts, 5);
      lastError = FACTORY_OK;
      auto view = std::make_unique<CHtmlView>();
      view->Create(m_pack, m_fonts, d.region, d.x, d.y, parts, d.pointX[0], d.pointY[0], d.data[1], d.data[2]);
      view->SetFolder(words[0].c_str());
      view->LoadPage(words[1].c_str());
      return view.release();
    }
    default:
      lastError = FACTORY_UNKNOWN_TYPE;
      return nullptr;
  }
}
