/*
 * Lookups and state changes that the screens make on controls, dialogs and contexts. A null
 * control, dialog or context is tolerated: lookups answer false, -1 or null, and setters do
 * nothing, so the result of a FindControl can be passed straight in.
 */
#include "bonus/ui/screenhelpers.h"

#include <cstdio>
#include <cstring>

#include "bonus/engine/dictionary.h"
#include "bonus/ui/dialog.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"

namespace screens {

bool Named(const CControl* control, const char* name) {
  return control && name && std::strcmp(control->GetName().GetText(), name) == 0;
}

int32_t NumberAfter(const CControl* control, const char* prefix) {
  if (!control || !prefix) return -1;
  const CString held = control->GetName();
  const char* name = held.GetText();
  const size_t length = std::strlen(prefix);
  // A name that is just the prefix has no number and gives -1, not 0.
  if (std::strncmp(name, prefix, length) != 0 || !name[length]) return -1;
  int32_t value = 0;
  for (const char* p = name + length; *p; ++p) {
    // The bound is tested before the next digit is taken, so 1000 may still grow to 10009, while
    // 1001 followed by another digit gives -1.
    if (*p < '0' || *p > '9' || value > 1000) return -1;
    value = value * 10 + (*p - '0');
  }
  return value;
}

GameApplication* AppOf(const CGameContext* context) {
  return context ? dynamic_cast<GameApplication*>(context->GetApplication()) : nullptr;
}

const char* Text(const CGameContext* context, const char* key) {
  const CDictionary* dictionary = context ? context->GetDictionary() : nullptr;
  const CString* found = dictionary ? dictionary->Find(CString(key)) : nullptr;
  return found ? found->GetText() : nullptr;
}

void Show(CDialog* dialog, const char* name, bool shown) {
  CControl* control = dialog ? dialog->FindControl(name) : nullptr;
  if (!control) return;
  if (shown) {
    control->SetNormal();
  } else {
    control->Hide();
  }
  control->MarkChanged();
}

void Enable(CControl* control, bool enabled) {
  if (!control) return;
  if (enabled) {
    control->SetNormal();
  } else {
    control->SetDisabled();
  }
  control->MarkChanged();
}

void ShowPicture(CControl* label, CImagePack* pack, int32_t image) {
  if (!label) return;
  // The label's own position and anchor are passed back in, so the new picture keeps its place.
  label->InitPlain(pack, label->PosX(), label->PosY(), image, label->anchor);
  if (image < 0) label->Hide();
  label->MarkChanged();
}

std::string Duration(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[48];
  // Hours are not wrapped at a day: 3725 gives 01:02:05 and 360000 gives 100:00:00.
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", static_cast<long>(seconds / 3600),
                static_cast<long>(seconds / 60 % 60), static_cast<long>(seconds % 60));
  return text;
}

}  // namespace screens
