/*
 * Runs a screen of controls described by a configuration file. LoadCfg unscrambles and parses the
 * file, has the factory turn its numbered entries into controls, and puts each one both in
 * m_controls and in the screen's draw list. Update opens the dialog, updates the controls while it
 * runs, hands those with a nonzero value to OnCommand, and then either closes the dialog or draws
 * what changed. The mouse and key handlers act only in the RUNNING state and share m_focus, an
 * index into m_controls, with -1 for no focus.
 */
#include "bonus/ui/dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "bonus/engine/blitters.h"
#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/keys.h"
#include "bonus/engine/sound.h"
#include "bonus/ui/controlfactory.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/label.h"

namespace {

// Translated keys the dialog acts on.
constexpr int32_t KEY_UP = 2, KEY_LEFT = 4, KEY_RIGHT = 5, KEY_DOWN = 7, KEY_SPACE = 9, KEY_ENTER = 10,
                  KEY_ESCAPE = 11, KEY_COPY_CODE = 26, KEY_PASTE_CODE = 27, KEY_CUT_CODE = 28, KEY_TAB = 29;
// One less than the buffer's size, which leaves a byte for a closing zero.
constexpr int32_t CLIPBOARD_TEXT = GameApplication::kClipboardSize - 1;
constexpr int32_t SOUND_CLICK = 2, SOUND_FOCUS = 3;

// Types that hear every release, over them or not.
bool HearsEveryRelease(int16_t type) { return type == TYPE_SCROLL_BAR || type == TYPE_LIST_BOX || type == TYPE_HTMLVIEW; }

std::string Path(const char* object, const char* key) { return std::string(object) + "." + key; }

// A missing or unknown word gives 12, the same as a left-out alignment; the match is
// case-sensitive.
uint8_t PlacementCode(const std::string& word) {
  if (word == "Right") return 13;
  if (word == "Center") return 1;
  return 12;
}

// Copies the closing zero too and checks no size, so the text must already fit the field; Fit does
// that for texts from the file.
void CopyText(char* out, const std::string& text) { std::memcpy(out, text.c_str(), text.size() + 1); }

// Null without a context or when the application is of another class, so callers test the result.
GameApplication* AppOf(const CGameContext* context) {
  return context ? dynamic_cast<GameApplication*>(context->GetApplication()) : nullptr;
}

}  // namespace

CDialog::CDialog() {
  state = OPENING;
  m_shade.kind = KIND_ALPHA_OPACITY;
}

CDialog::~CDialog() {
  // Nothing of this dialog may stay in the shared draw list once it is gone.
  HideControls();
  // With ownsControls at 0 the controls outlive the dialog, and deleting them is left to whoever
  // cleared the flag.
  if (ownsControls) DeleteControls();
}

CGameContext* CDialog::CreateGameContext(CApplication* application, CImagePack* pack) {
  auto context = std::make_unique<CGameContext>();
  context->Init(application, pack);
  return context.release();
}

CControl* CDialog::GetControl(int32_t i) const {
  return i >= 0 && i < GetControlCount() ? m_controls[static_cast<size_t>(i)] : nullptr;
}

void CDialog::LogError(const char* format, const char* a, const char* b) const {
  if (m_context && m_context->GetLog()) m_context->GetLog()->Error(format, a, b);
}

void CDialog::PlaySound(int32_t number) const {
  if (m_context && m_context->GetSoundEngine()) m_context->GetSoundEngine()->PlaySound(number, 0);
}

// The limit leaves out the closing zero: a caption of 2048 characters against kTextLimit loses its
// last one.
std::string CDialog::Fit(const std::string& text, int32_t limit, const char* key, int32_t n) const {
  if (static_cast<int32_t>(text.size()) <= limit) return text;
  if (m_context && m_context->GetLog()) {
    m_context->GetLog()->Print("%s of control%d cut to %d characters (dialog %s)", key, n, limit, m_fileName.c_str());
  }
  return text.substr(0, static_cast<size_t>(limit));
}

// The context is stored before anything can fail, because LogError reaches the log through it. A
// return of 0 can leave the dialog attached and the shade in the draw list, and controls already
// made stay when OnLoaded refuses.
int32_t CDialog::LoadCfg(CGameContext* context, int16_t nextScreen0, int16_t nextScreen1, const char* fileName,
                         int32_t folderFlag) {
  m_context = context;
  m_nextScreen0 = nextScreen0;
  m_nextScreen1 = nextScreen1;
  m_interfaceFolder = folderFlag;
  const std::string name = fileName ? std::string(fileName).substr(0, 2047) : std::string();
  // The name of a different file is dropped at once, so a load refused below does not leave the
  // old name for Reload. The same name is kept.
  if (name != m_fileName) m_fileName.clear();
  GameApplication* app = AppOf(context);
  if (!context || !app || !app->GetDrawList()) {
    LogError("Cannot open file %s, path=%s", name.c_str(), "(no application)");
    return 0;
  }
  CFontSet* fonts = context->GetFonts();
  CImagePack* pack = context->GetImagePack();
  m_shade.kind = KIND_ALPHA_OPACITY;
  m_shade.x = CFixed(0);
  m_shade.y = CFixed(0);
  m_shade.alpha = kShadeOpacity;
  m_shade.visible = 0;
  const int32_t work = fonts->GetWorkImage();
  // Without a pack or a work image the frame is -1; otherwise it is the image's number counted
  // from the pack's base, so base 100 and work image 5 give 105.
  m_shade.frame = CFixed(work == CFontSet::kNone || !pack ? -1 : pack->GetLoadedBase() + work);
  Attach(app, pack, app->GetDrawList(), app->GetDirtyList());
  m_fileName = name;

  const std::string path = std::string(CFontSet::GetInterfaceFolder()) + "/" + name;
  int32_t size = 0;
  char* text = LoadFile(path.c_str(), &size);
  if (!text) {
    LogError("Cannot open file %s, path=%s", name.c_str(), path.c_str());
    return 0;
  }
  // Unscrambling happens in place and must come before the parse.
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text), size, filekeys::DIALOG);
  // Entries of an earlier load would otherwise remain and be read again after a Reload.
  m_cfg.Clear();
  const int parsed = m_cfg.Parse(text, size);
  delete[] text;
  // The shade joins the draw list ahead of the controls.
  AddObject(&m_shade);
  if (!parsed) {
    LogError("Incorrect CFG format in file %s, path=%s", name.c_str(), path.c_str());
    return 0;
  }

  CControlFactory* factory = context->GetControlFactory();
  // Numbering must have no gap: with control0, control1 and control3 in the file, the loop ends at
  // 2. An entry that cannot be built is skipped, so a control's index in m_controls can be lower
  // than its number in the file.
  for (int32_t n = 0;; ++n) {
    auto desc = std::make_unique<ControlDesc>();
    std::string typeText;
    if (!ReadEntry(n, *desc, typeText)) break;
    const std::string controlName = desc->name;
    CControl* control = factory->CreateControl(desc.get());
    if (!control) {
      if (m_context->GetLog()) {
        // The names already found have been taken off the ID, so after a failed picture lookup the
        // logged ID begins with the name the pack lacks.
        m_context->GetLog()->Error("Cannot create control: name=%s, type=%s, ID=%s, (dialog %s)", controlName.c_str(),
                                   typeText.c_str(), desc->id, m_fileName.c_str());
      }
      continue;
    }
    AddControl(control);
    // The cast relies on the factory, which builds a CBackground for this type code. One
    // transparent background is enough to show the shade.
    if (control->GetType() == TYPE_BACKGROUND &&
        static_cast<CBackground*>(control)->GetPictureKind() == PICTURE_TRANSPARENT) {
      m_shade.visible = 1;
    }
  }
  return OnLoaded() ? 1 : 0;
}

// Keys that are absent read as 0 or as an empty text, so an entry needs only the keys that matter
// to its type.
bool CDialog::ReadEntry(int32_t n, ControlDesc& desc, std::string& typeText) {
  const std::string object = "Dialog.control" + std::to_string(n);
  if (!m_cfg.Exists(object.c_str())) return false;
  const char* o = object.c_str();
  CString text;
  // The std::string copy is needed because the next read reuses the same CString.
  auto readText = [&](const char* key) { return std::string(m_cfg.GetS(text, Path(o, key).c_str(), "").GetText()); };
  auto readInt = [&](const std::string& key) { return m_cfg.GetI(Path(o, key.c_str()).c_str(), 0); };
  desc.x = static_cast<int16_t>(readInt("pos_x"));
  desc.y = static_cast<int16_t>(readInt("pos_y"));
  CopyText(desc.name, Fit(readText("Name"), kNameLimit, "Name", n));
  typeText = readText("Type");
  desc.type = ControlTypeCode(typeText.c_str());
  CopyText(desc.id, Fit(readText("ID"), kNameLimit, "ID", n));
  std::string font = Fit(readText("Font"), kTextLimit, "Font", n);
  CopyText(desc.fontName, font.empty() ? CFontSet::GetDefaultFontName() : font);
  const std::string caption = Fit(readText("Caption"), kTextLimit, "Caption", n);
  std::string shown;
  // A caption beginning with "~" is shown as written without that sign: "~Ok" gives "Ok". Other
  // captions are dictionary keys, and a key that is not found leaves the caption empty and logs an
  // error.
  if (!caption.empty() && caption[0] == '~') {
    shown = caption.substr(1);
  } else if (!caption.empty()) {
    const CDictionary* dictionary = m_context->GetDictionary();
    const CString* found = dictionary ? dictionary->Find(CString(caption.c_str())) : nullptr;
    if (found) {
      // The dictionary's text can be longer than its key, so it is cut to the field as well.
      shown = Fit(found->GetText(), kTextLimit, "Caption", n);
    } else {
      LogError("Error in dictionary: %s is absent (dialog %s)", caption.c_str(), m_fileName.c_str());
    }
  }
  CopyText(desc.caption, shown);
  desc.region.Set(static_cast<int16_t>(readInt("region_x1")), static_cast<int16_t>(readInt("region_y1")),
                  static_cast<int16_t>(readInt("region_x2")), static_cast<int16_t>(readInt("region_y2")));
  desc.group = static_cast<int16_t>(readInt("Group"));
  for (int32_t i = 0; i < ControlDesc::kPoints; ++i) desc.colors[i] = readInt("Color" + std::to_string(i));
  // Slot 0 is filled from pos0_x, pos0_y, pos0_align and data0, slot 1 from pos1_x and so on.
  for (int32_t i = 0; i < ControlDesc::kPoints; ++i) {
    const std::string p = "pos" + std::to_string(i);
    desc.pointX[i] = static_cast<int16_t>(readInt(p + "_x"));
    desc.pointY[i] = static_cast<int16_t>(readInt(p + "_y"));
    desc.align[i] = PlacementCode(readText((p + "_align").c_str()));
    desc.data[i] = readInt("data" + std::to_string(i));
  }
  desc.folderFlag = m_interfaceFolder;
  return true;
}

// The dialog deletes the control later unless ownsControls is 0, so a control must not be added
// twice.
void CDialog::AddControl(CControl* control) {
  if (!control) return;
  m_controls.push_back(control);
  AddObject(control);
}

// Call this after the controls are loaded, as the names are looked up in m_controls.
void CDialog::SetEnterEscapeFromFile() {
  CString ok, cancel;
  m_cfg.GetS(ok, "Dialog.OkControl", "");
  m_cfg.GetS(cancel, "Dialog.CancelControl", "");
  SetEnterEscape(ok.GetLength() ? FindControl(ok.GetText()) : nullptr,
                 cancel.GetLength() ? FindControl(cancel.GetText()) : nullptr);
}

// The comparison is case-sensitive, and of several controls with one name the first in file order
// is found.
CControl* CDialog::FindControl(const char* name) const {
  if (!name) return nullptr;
  for (CControl* control : m_controls) {
    if (std::strcmp(control->GetName().GetText(), name) == 0) return control;
  }
  return nullptr;
}

// Each control leaves the draw list before it is deleted, and the Enter and Escape pointers are
// cleared because they may point at deleted controls. The focus index is left alone, which lets
// Reload keep it.
void CDialog::DeleteControls() {
  for (CControl* control : m_controls) {
    RemoveObject(control);
    delete control;
  }
  m_controls.clear();
  m_enterControl = m_escapeControl = nullptr;
}

void CDialog::HideControls() {
  m_shade.visible = 0;
  for (CControl* control : m_controls) RemoveObject(control);
  RemoveObject(&m_shade);
}

// DeleteControls clears the Enter and Escape controls and LoadCfg does not set them, so OnLoaded
// or the caller has to do it again.
void CDialog::Reload() {
  HideControls();
  DeleteControls();
  const std::string name = m_fileName;
  LoadCfg(m_context, m_nextScreen0, m_nextScreen1, name.c_str(), 1);
  // A focus the new controls do not reach names none.
  if (m_focus >= GetControlCount()) m_focus = -1;
}

void CDialog::Close() {
  state = CLOSED;
  for (CControl* control : m_controls) control->Hide();
  // The controls are hidden by now, so SetFocus refuses the focused one and its index survives the
  // close. An index outside the list becomes -1 instead.
  SetFocusTo(GetFocused());
  // Matching the two values keeps the focus sound from playing when the dialog is opened again.
  m_lastFocus = m_focus;
}

int32_t CDialog::OnCommand(CControl*) { return 0; }

void CDialog::Present(const CRect& area) {
  if (application) application->BlitToWindow(area);
}

void CDialog::Redraw(CDialog*) {
  Draw(redrawFrom);
  CRect whole;
  if (application) application->GetScreenRect(whole);
  Present(whole);
}

// The state tests are separate ifs, not a chain: an opening dialog can run in the same call, and a
// command that asks for closing takes effect before anything is drawn.
int CDialog::Update() {
  if (state == OPENING) Open();
  if (state == RUNNING) {
    // The count is read anew on each pass because OnCommand may change the list.
    for (int32_t i = 0; i < GetControlCount(); ++i) {
      CControl* control = m_controls[static_cast<size_t>(i)];
      control->Update();
      if (control->GetValue() == 0) continue;
      // The value is cleared only after the command, so OnCommand can still read it, and the click
      // counts once.
      OnCommand(control);
      // The command may have rebuilt or emptied the controls.
      if (i < GetControlCount() && m_controls[static_cast<size_t>(i)] == control) control->SetValue(0);
    }
    // Comparing here rather than sounding in SetFocus gives at most one sound per update.
    // OnMouseHover may drop the focus and set it again on the same button, and that stays silent.
    if (m_focus != m_lastFocus) {
      m_lastFocus = m_focus;
      const CControl* focused = GetFocused();
      // With soundFlags at 1 only the click sounds, at 2 only the focus change, at 3 both.
      if (focused && focused->GetType() == TYPE_BUTTON && soundFlags > 1) PlaySound(SOUND_FOCUS);
    }
  }
  if (state == CLOSING) {
    Close();
    return 1;
  }
  GameApplication* app = AppOf(m_context);
  if (app && app->GetCurrentScreen() == this) {
    CRect changed;
    if (DrawFrame(redrawFrom, changed)) Present(changed);
  }
  return 1;
}

CControl* CDialog::GetFocused() const { return ValidFocus() ? m_controls[static_cast<size_t>(m_focus)] : nullptr; }

// An index past the end or a control that is hidden or disabled is refused and the focus stays; a
// negative index clears it. Choosing the focused control again still resets it to highlighted, so
// a pressed look is lost.
void CDialog::SetFocus(int32_t index) {
  if (index >= GetControlCount()) return;
  if (index >= 0 && !Usable(m_controls[static_cast<size_t>(index)])) return;
  // A control hidden or disabled since it got the focus must keep that state, so it is not set to
  // normal.
  if (CControl* previous = GetFocused(); Usable(previous)) previous->SetNormal();
  m_focus = index < 0 ? -1 : index;
  if (m_focus >= 0) m_controls[static_cast<size_t>(m_focus)]->SetHighlighted();
}

void CDialog::SetFocusTo(CControl* control) {
  const auto it = std::find(m_controls.begin(), m_controls.end(), control);
  SetFocus(control && it != m_controls.end() ? static_cast<int32_t>(it - m_controls.begin()) : -1);
}

// Starts at the neighbour and goes round the list once. With four controls, forward from 3 wraps
// to 0 and backward from -1 wraps to 3. If no control is in the normal state, the index does not
// change.
void CDialog::MoveFocus(bool forward) {
  const int32_t count = GetControlCount();
  if (count == 0) return;
  // Made normal first, the old control is itself a candidate at the end of the round, so a lone
  // usable control gets its highlight back.
  if (CControl* focused = GetFocused(); focused && focused->IsHighlighted()) focused->SetNormal();
  auto wrap = [count](int32_t i) { return i < 0 ? count - 1 : i >= count ? 0 : i; };
  const int32_t first = wrap(forward ? m_focus + 1 : m_focus - 1);
  int32_t candidate = first;
  do {
    CControl* control = m_controls[static_cast<size_t>(candidate)];
    if (control->IsNormal()) {
      m_focus = candidate;
      control->SetHighlighted();
      return;
    }
    candidate = wrap(forward ? candidate + 1 : candidate - 1);
  } while (candidate != first);
}

int32_t CDialog::FindCheckedInGroup(int32_t group) const {
  int32_t position = 0;
  for (const CControl* control : m_controls) {
    if (control->GetGroup() != group) continue;
    if (control->IsChecked()) return position;
    ++position;
  }
  return -1;
}

// Group 0 and below mean no group; without this test the ungrouped controls would all be unchecked
// together.
void CDialog::UncheckGroup(int32_t group) {
  if (group <= 0) return;
  for (CControl* control : m_controls) {
    if (control->GetGroup() == group && control->IsChecked()) control->SetChecked(0);
  }
}

// The position counts group members, not list indices: for groups 2, 0, 2, 2 the position 1 is the
// third control. A position of -1 unchecks the whole group.
void CDialog::CheckGroupMember(int32_t group, int32_t position) {
  int32_t p = 0;
  for (CControl* control : m_controls) {
    if (control->GetGroup() != group) continue;
    control->SetChecked(p == position ? 1 : 0);
    ++p;
  }
}

// The first usable control in file order under the pointer takes the press, and later ones beneath
// the same point do not hear it.
int CDialog::OnLButtonDown(int x, int y) {
  if (state != RUNNING) return 0;
  for (int32_t i = 0; i < GetControlCount(); ++i) {
    CControl* control = m_controls[static_cast<size_t>(i)];
    if (!control->HitTest(static_cast<int16_t>(x), static_cast<int16_t>(y)) || !Usable(control)) continue;
    control->OnLButtonDown(static_cast<int16_t>(x), static_cast<int16_t>(y));
    SetFocus(i);
    if (soundFlags & 1) PlaySound(SOUND_CLICK);
    // This has to follow SetFocus, which leaves the control highlighted.
    control->SetPressed();
    return 1;
  }
  return 0;
}

int CDialog::OnLButtonUp(int x, int y) {
  if (state != RUNNING) return 1;
  const int16_t px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
  const CControl* focused = GetFocused();
  const int32_t group = focused ? focused->GetGroup() : 0;
  int32_t checked = -1;
  // The group is unchecked before any control hears the release, so a member that checks itself
  // ends up the only one. The old position is kept for the case that none does.
  if (group > 0) {
    checked = FindCheckedInGroup(group);
    UncheckGroup(group);
  }
  for (int32_t i = 0; i < GetControlCount(); ++i) {
    CControl* control = m_controls[static_cast<size_t>(i)];
    const bool hears = HearsEveryRelease(control->GetType());
    if (hears) control->OnLButtonUp(px, py);
    if (!control->HitTest(px, py) || !Usable(control)) continue;
    if (!hears) control->OnLButtonUp(px, py);
    if (i == m_focus) {
      control->SetHighlighted();
    } else {
      SetFocus(i);
    }
  }
  // A control pressed and then left by the pointer is still pressed here; it returns to
  // highlighted if it has the focus, otherwise to normal.
  for (int32_t i = 0; i < GetControlCount(); ++i) {
    CControl* control = m_controls[static_cast<size_t>(i)];
    if (!control->IsPressed()) continue;
    if (i == m_focus) {
      control->SetHighlighted();
    } else {
      control->SetNormal();
    }
  }
  // A release that checked no member restores the earlier choice, so the group does not lose it.
  // If none was checked before, the position is -1 and none is now.
  if (group > 0 && FindCheckedInGroup(group) < 0) CheckGroupMember(group, checked);
  return 0;
}

int CDialog::OnMouseHover(int x, int y) {
  if (state != RUNNING) return 0;
  // Dropping the focus first leaves no control highlighted when the pointer is over none. A
  // pressed control keeps it, so that a held button does not lose its pressed state.
  if (CControl* focused = GetFocused(); focused && !focused->IsPressed()) SetFocus(-1);
  const int16_t px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
  for (int32_t i = 0; i < GetControlCount(); ++i) {
    CControl* control = m_controls[static_cast<size_t>(i)];
    // There is no early return: of overlapping controls the last in file order ends up with the
    // focus.
    if (!control->HitTest(px, py) || !Usable(control)) continue;
    control->OnMouseMove(px, py);
    if (i != m_focus) SetFocus(i);
  }
  return 1;
}

int CDialog::OnRButtonDown(int x, int y) {
  if (state != RUNNING) return 0;
  for (CControl* control : m_controls) {
    if (!Usable(control) || !control->HitTest(static_cast<int16_t>(x), static_cast<int16_t>(y))) continue;
    control->OnRButtonDown(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return 1;
  }
  return 0;
}

int CDialog::OnChar(int character) {
  if (state == RUNNING && ValidFocus()) GetFocused()->OnChar(character);
  return 1;
}

// The key goes first to the clipboard actions, then to the focused control, and only if that
// returns 0 to the dialog's own keys. An arrow key that the control uses therefore does not move
// the focus.
int CDialog::OnKeyDown(int key) {
  if (state != RUNNING) return 1;
  const int32_t code = TranslateVirtualKey(key);
  CControl* focused = GetFocused();
  if (Usable(focused)) {
    GameApplication* app = AppOf(m_context);
    char* buffer = app ? app->GetClipboardBuffer() : nullptr;
    if (buffer && code == KEY_COPY_CODE) {
      if (!focused->Copy(buffer, CLIPBOARD_TEXT)) return 0;
      app->SetClipboardText(buffer, 0);
      return 1;
    }
    if (buffer && code == KEY_PASTE_CODE) {
      const int32_t length = app->GetClipboardText(buffer, CLIPBOARD_TEXT);
      return focused->Paste(buffer, length) ? 1 : 0;
    }
    if (buffer && code == KEY_CUT_CODE) {
      if (!focused->Cut(buffer, CLIPBOARD_TEXT)) return 0;
      app->SetClipboardText(buffer, 0);
      return 1;
    }
    if (focused->OnKeyDown(key)) return 1;
  }
  switch (code) {
    case KEY_SPACE:
      // Space only shows the press; OnKeyUp finishes the click.
      if (Usable(focused)) focused->SetPressed();
      return 1;
    case KEY_UP:
    case KEY_LEFT:
      MoveFocus(false);
      return 1;
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_TAB:
      MoveFocus(true);
      return 1;
    // Enter and Escape call OnCommand directly, without a click, so the control's value may be 0
    // there.
    case KEY_ENTER: return m_enterControl ? OnCommand(m_enterControl) : 0;
    case KEY_ESCAPE: return m_escapeControl ? OnCommand(m_escapeControl) : 0;
    default: return 1;
  }
}

int CDialog::OnKeyUp(int key) {
  if (state != RUNNING) return 0;
  const int32_t code = TranslateVirtualKey(key);
  CControl* focused = GetFocused();
  if (!focused) return 1;
  // As with the mouse, the group is cleared before the control hears the release, so the member
  // that checks itself is the only one checked.
  if (code == KEY_SPACE) UncheckGroup(focused->GetGroup());
  if (Usable(focused)) focused->OnKeyUp(key);
  if (code == KEY_SPACE && Usable(focused)) focused->SetHighlighted();
  return 1;
}
