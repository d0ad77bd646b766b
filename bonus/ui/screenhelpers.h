// Small helpers the screens share: a control's name test, the application
// behind a context, a text of the dictionary, and showing a control or a
// static label's picture.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/ui/control.h"

class CDialog;
class CGameContext;
class GameApplication;

namespace screens {

bool Named(const CControl* control, const char* name);
// The number after the prefix when the control's name is the prefix and
// digits only, else -1.
int32_t NumberAfter(const CControl* control, const char* prefix);
GameApplication* AppOf(const CGameContext* context);
// The dictionary's text of the key, or null when it has none.
const char* Text(const CGameContext* context, const char* key);
// The control of the dialog shown in its normal state, or hidden.
void Show(CDialog* dialog, const char* name, bool shown);
// The control in its normal state, or disabled (it only shows).
void Enable(CControl* control, bool enabled);
// A static label shows the picture (hidden for -1), at its place.
void ShowPicture(CControl* label, CImagePack* pack, int32_t image);
// The elapsed seconds as hours, minutes and seconds.
std::string Duration(int32_t seconds);

}  // namespace screens
