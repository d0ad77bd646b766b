// The layout check of a screen's texts: each named caption is written
// (not left empty or as its dictionary key), lies on the opaque part of its
// panel, and nothing drawn after it covers it; each field of a list's rows
// lies whole inside the list, clear of its scroll bar.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/engine/blitters.h"
#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/label.h"
#include "bonus/ui/scrollbar.h"

namespace layoutcheck {

// The opacity of a control's picture at a screen point: 0 outside it, 255
// for a picture without an alpha plane.
inline int OpacityAt(const CControl& control, CImagePack& pack, int x, int y) {
  if (!control.visible || control.IsHidden()) return 0;
  const CImage* picture = pack.GetImage(control.frame.ToInt());
  if (!picture) return 0;
  const int px = x - control.rect.left, py = y - control.rect.top;
  if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) return 0;
  const uint8_t* alpha = picture->GetAlpha();
  // The plane holds transparency: 255 lets the screen below through.
  return alpha ? 255 - alpha[static_cast<size_t>(py) * picture->width + px] : 255;
}

inline void ExpectCaptionsShown(CDialog& dialog, CImagePack& pack, const std::vector<const char*>& names,
                                const char* panelName) {
  const CControl* panel = dialog.FindControl(panelName);
  ASSERT_NE(panel, nullptr) << panelName;
  CObjectList* list = dialog.GetObjectList();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto* label = dynamic_cast<CTextLabel*>(dialog.FindControl(name));
    ASSERT_NE(label, nullptr);
    std::string text = label->GetCaption().GetText();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    EXPECT_FALSE(text.empty()) << "no caption";
    EXPECT_EQ(text.find('_'), std::string::npos) << "the caption is its key: " << text;
    EXPECT_TRUE(label->visible && !label->IsHidden());
    const CRect block = label->GetBlock();
    EXPECT_GT(block.Width(), 0);
    const int corners[4][2] = {{block.left, block.top}, {block.right, block.top}, {block.left, block.bottom},
                               {block.right, block.bottom}};
    for (const auto& c : corners)
      EXPECT_GT(OpacityAt(*panel, pack, c[0], c[1]), 200) << "off the panel at " << c[0] << ", " << c[1];
    // What lies in front of the label must let it through.
    int32_t at = -1;
    for (int32_t i = 0; i < list->GetCount(); ++i)
      if (*list->GetAt(i) == label) at = i;
    ASSERT_GE(at, 0) << "not drawn";
    const int cx = (block.left + block.right) / 2, cy = (block.top + block.bottom) / 2;
    for (int32_t i = 0; i < dialog.GetControlCount(); ++i) {
      const CControl* other = dialog.GetControl(i);
      int32_t drawn = -1;
      for (int32_t k = at + 1; k < list->GetCount(); ++k)
        if (*list->GetAt(k) == other) drawn = k;
      if (drawn < 0 || other->kind == KIND_CUSTOM) continue;
      EXPECT_EQ(OpacityAt(*other, pack, cx, cy), 0) << other->GetName().GetText() << " covers it";
    }
  }
}

// Every field of every row lies inside the list's rows' area, which ends
// before the scroll bar: the bar cuts no text.
inline void ExpectRowsInside(CListBox& list) {
  const CRect area = list.GetTextArea();
  EXPECT_LE(area.right, list.GetScrollBar().GetRect().left) << "the rows run under the scroll bar";
  const CFont* font = list.GetFont();
  ASSERT_NE(font, nullptr);
  for (int32_t k = 0; k < list.GetCount(); ++k) {
    const std::string row = list.GetItem(k);
    size_t start = 0;
    for (size_t j = 0; start <= row.size(); ++j) {
      size_t end = row.find('\t', start);
      if (end == std::string::npos) end = row.size();
      const std::string field = row.substr(start, end - start);
      start = end + 1;
      const int32_t width = font->GetTextWidth(field.c_str());
      if (width == 0) continue;
      const int32_t left = list.ColumnLeft(list.RowTextLeft(), j, width);
      EXPECT_TRUE(left >= area.left && left + width <= area.right)
          << "\"" << field << "\" of row " << k << " lies at " << left << " to " << left + width << ", outside "
          << area.left << " to " << area.right;
    }
  }
}

}  // namespace layoutcheck
