// Small helpers of the Pinochle table's pictures and dialogs: each changes a
// feature only when it differs, so a sync after every step redraws nothing
// that stayed the same.
#pragma once

#include <string>

#include "kivlib/kivfeature.h"
#include "kivlib/kivtext.h"

namespace pinochlewidgets {

inline void Place(kivFeature* f, int x, int y) {
  if (f && (f->GetX() != x || f->GetY() != y)) f->MoveTo(x, y);
}

inline void ShowOrHide(kivFeature* f, bool shown) {
  if (!f) return;
  if (shown && f->IsHidden()) f->Show();
  if (!shown && !f->IsHidden()) f->Hide();
}

inline void SetTextOf(kivText* text, const std::string& value) {
  if (text && value != text->GetText()) text->SetText(value.c_str());
}

}  // namespace pinochlewidgets
