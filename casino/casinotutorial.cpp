/*
 * Runs the casino's tutorial panel: a small dialog that unfolds under the pointer, lists a table
 * situation's tips, and opens an info box beside the tip pointed at. LoadTopics replaces the tips
 * and Refresh redraws the panel from the stored state; Doit polls the pointer each pass and
 * changes that state, calling Refresh after each change. Two flags decide the shape: one for
 * ordinary unfolding, one for a panel forced open by a warning. Init must come first, since it
 * makes the controls and the info box that the other methods use. The room is reached through a
 * global pointer that may be null, so its uses are guarded.
 */
#include "casino/casinotutorial.h"

#include <algorithm>
#include <cstring>

#include "casino/casinodialogtitle.h"
#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/services.h"

CasinoTutorialDialog* casinoTutorialDialog = nullptr;

namespace {

// The close button in the header's right corner, the title left of it; the
// hint button above the first tip's line.
constexpr int CLOSE_X = 104;
constexpr int HINT_Y = 39;

// Title markers are placed at PRIORITY + 1, so they do not share the priority of the bar they sit
// on.
constexpr int PRIORITY = 501;
constexpr int TITLE_FONT = 73;
constexpr int TIP_FONT = 47;
constexpr int SMALL_TIP_FONT = 103;
constexpr int BOX_FONT = 35;
constexpr int LINE_HEIGHT = 15;
constexpr int JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr uint8_t SELECTED[3] = {125, 198, 238};
constexpr uint32_t UNSELECTED_INK = 0x7F7F7F;  // red in the low byte

// The hint button and the practice box stand for these tips.
bool IsControlCaption(const char* caption) {
  // Refresh gives these two captions no title line, because the control itself shows the tip; Doit
  // finds their topics by position instead.
  return std::strcmp(caption, "SID_TUTORIAL_HINTBUTTON") == 0 || std::strcmp(caption, "SID_TUTORIAL_PRACTICEMODE") == 0;
}

// Null when there is no shell or the engine's shell is not the casino's, so callers test the
// result.
CasinoShell* Casino() { return dynamic_cast<CasinoShell*>(GetShell()); }

CasinoPlayer* User() {
  CasinoShell* shell = Casino();
  return shell ? shell->GetCasinoPlayer(0) : nullptr;
}

// Keys are fixed arrays that may arrive completely filled. Overwriting the last byte bounds every
// later string read; a key that used all N bytes loses its last character.
template <size_t N>
void Terminate(char (&key)[N]) {
  key[N - 1] = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
CasinoTutorialTitle::~CasinoTutorialTitle() = default;

void CasinoTutorialTitle::Init() { CardTutorialTitle::Init(); }

void CasinoTutorialTitle::Hide() {
  CardTutorialTitle::Hide();
  // The marker is a separate view of the dialog and would stay on the table if only the title were
  // hidden.
  if (m_poMarker) m_poMarker->Hide();
}

void CasinoTutorialTitle::SetHighlight(bool on) {
  if (!m_bHasCaption) return;
  if (on) {
    SetBackgroundColor(SELECTED[0], SELECTED[1], SELECTED[2]);
  } else {
    SetBackgroundColor(0, 0, 0);  // black: no background
    SetFont(m_nTopic < 2 ? TIP_FONT : SMALL_TIP_FONT, -1, UNSELECTED_INK);
  }
  // A title the panel does not show (the hint's and the practice box's, or
  // every one while folded) stays hidden with its marker: the info box
  // marks every title when it opens, and a hidden title's bar and marker
  // would stand alone on the felt below the panel.
  if (IsHidden()) return;
  SetPriority(PRIORITY);
  kivRect::Show();
  if (m_poMarker) {
    m_poMarker->SetView(MARKER_VIEW);
    // The marker overlaps the bar's right end: a title at x 15 that is 100 wide puts it at x 109.
    m_poMarker->MoveTo(GetX() + GetWidth() - 6, GetY() + 4);
    m_poMarker->SetPriority(PRIORITY + 1);
    m_poMarker->Show();
  }
}

// ---------------------------------------------------------------------------
// The titles and markers are the plane's and go with it.
CasinoTutorialDialog::~CasinoTutorialDialog() {
  // The pointer is cleared only if it still names this dialog, so destroying an old one cannot cut
  // off a newer one.
  if (casinoTutorialDialog == this) casinoTutorialDialog = nullptr;
}

// May run again on the same dialog: each part is made only if it is missing, then put back in its
// hidden starting state. The close button is the exception and is not hidden here or in Refresh.
void CasinoTutorialDialog::Init() {
  ShowPanelCel(0);
  SetCasinoTitle(*this, GetString("SID_GENERIC_TUTORIAL"), TITLE_FONT, 0, CLOSE_X - 2);
  for (int i = 0; i < 2; ++i) {
    if (!m_apoLines[i]) m_apoLines[i] = AddRect(nullptr, i, 120, 1, 2, 119 + i, PRIORITY, 49, 71, 22, 49, 71, 22);
    m_apoLines[i]->Hide();
  }
  if (!GetButton(HINT_BUTTON))
    AddButton(nullptr, HINT_BUTTON, BUTTON_VIEW, 20, HINT_Y, PRIORITY, GetString("SID_TUTORIAL_HINT"), 72, 75, 74, -1, 0);
  GetButton(HINT_BUTTON)->Hide();
  if (!GetCheckBox(PRACTICE_BOX))
    AddCheckBox(nullptr, PRACTICE_BOX, CHECK_BOX_VIEW, 14, 100, PRIORITY, GetString("SID_TUTORIAL_PRACTICEMODE"),
                BOX_FONT, BOX_FONT, BOX_FONT, -1, 22, 1);
  kivCheckBox* practice = GetCheckBox(PRACTICE_BOX);
  CasinoPlayer* user = User();
  // The stored setting wins over the box here; CheckBoxChanged carries changes the other way.
  if (user && user->IsPracticeMode() != practice->IsChecked()) practice->Toggle();
  practice->Hide();
  if (!GetButton(CLOSE)) AddButton(nullptr, CLOSE, CLOSE_VIEW, CLOSE_X, 3, PRIORITY, nullptr, -1, -1, -1, -1, 0);
  if (!m_poGameTitle)
    m_poGameTitle = AddText(nullptr, 0, "", TIP_FONT, GetWidth() - 50, LINE_HEIGHT, 15, 128, PRIORITY, JUSTIFICATION, -1);
  m_poGameTitle->Hide();
  if (!m_poInfoBox) m_poInfoBox = new CasinoTutorialInfoBox(this);
  m_poInfoBox->LayOut();
  m_poInfoBox->Hide();
}

// Old topics are cleared even when the record is null, so a null record simply empties the panel.
// ClearTopics also folds the panel before the new titles take their widths from GetWidth.
void CasinoTutorialDialog::LoadTopics(int count, const CasinoTutorialRecord* record) {
  ClearTopics();
  if (!record) return;
  // The keys are terminated in copies because the caller's record is const.
  CasinoTutorialRecord copy = *record;
  Terminate(copy.titleKey);
  m_nId = copy.id;
  m_nFlag = copy.hint;
  m_szTitleKey = copy.titleKey;
  count = std::clamp(count, 0, CasinoTutorialRecord::TOPICS);
  for (int i = 0; i < count; ++i) {
    CardTutorialTopic topic = copy.topics[i];
    Terminate(topic.captionKey);
    Terminate(topic.textKey);
    m_aTopics.push_back(topic);
    // The override lists grow in step with the topics, so one range check on the topic index
    // covers all three.
    m_aCaptionOverrides.emplace_back();
    m_aTextOverrides.emplace_back();
    auto* title = new CasinoTutorialTitle(i, topic.captionKey[0] != 0);
    // The first two tips stand at y 68 and 83. Later ones are indented and start at 113 + 15 * 2 =
    // 143, just below the game title, which takes 128 to 142.
    if (i < 2)
      AddText(title, -1, "", TIP_FONT, GetWidth() - 25, LINE_HEIGHT, 15, 68 + LINE_HEIGHT * i, PRIORITY, JUSTIFICATION,
              -1);
    else
      AddText(title, -1, "", SMALL_TIP_FONT, GetWidth() - 35, LINE_HEIGHT, 25, 113 + LINE_HEIGHT * i, PRIORITY,
              JUSTIFICATION, -1);
    title->SetMarker(AddView(nullptr, -1, CasinoTutorialTitle::MARKER_VIEW, 0, 0, PRIORITY + 1, 0, 255, false));
    title->GetMarker()->Hide();
    m_aTitles.push_back(title);
  }
  Refresh();
  UpdateHintItem();
}

void CasinoTutorialDialog::ClearTopics() {
  for (CardTutorialTitle* title : m_aTitles) {
    if (auto* casino = dynamic_cast<CasinoTutorialTitle*>(title); casino && casino->GetMarker()) {
      kivView* marker = casino->GetMarker();
      // The title lets go of its marker before the view is deleted, since its Hide reaches through
      // that pointer.
      casino->SetMarker(nullptr);
      DeleteView(marker, -1);
    }
    DeleteText(title, -1);
  }
  // Titles must be gone before Refresh runs below: it uses each title's topic number as an index
  // into the topics, which are emptied here too.
  m_aTitles.clear();
  m_aTopics.clear();
  m_aCaptionOverrides.clear();
  m_aTextOverrides.clear();
  m_szTitleKey.clear();
  m_nId = 0;
  m_nFlag = 0;
  m_bUnfolded = false;
  m_bForcedOpen = false;
  if (m_poInfoBox) m_poInfoBox->Hide();
  Refresh();
  UpdateHintItem();
}

// Both texts must be given; if either is empty, nothing changes. The replacements last until the
// topics are cleared. They change only the wording: Refresh still decides by the caption key
// whether a line is shown, so a topic without a key stays hidden.
void CasinoTutorialDialog::SetTopicTexts(int topic, const std::string& caption, const std::string& text) {
  if (topic < 0 || topic >= GetTopicCount() || caption.empty() || text.empty()) return;
  m_aCaptionOverrides[static_cast<size_t>(topic)] = caption;
  m_aTextOverrides[static_cast<size_t>(topic)] = text;
  if (epoCasinoRoom && epoCasinoRoom->IsTutorialModeOn()) Show();
}

void CasinoTutorialDialog::SetTopicPictures(int topic, int32_t first, int32_t second, int dx, int dy) {
  if (topic < 0 || topic >= GetTopicCount()) return;
  CardTutorialTopic& t = m_aTopics[static_cast<size_t>(topic)];
  t.picture = first;
  t.secondPicture = second;
  t.secondX = dx;
  t.secondY = dy;
  if (epoCasinoRoom && epoCasinoRoom->IsTutorialModeOn()) Show();
}

// Opens the panel at topic 1 without waiting for the pointer, hence the need for two topics. The
// forced flag keeps Doit from folding it until the pointer reaches the panel or the info box
// condition there is met; after that the ordinary folding rules apply.
void CasinoTutorialDialog::ShowPracticeWarning() {
  if (!epoCasinoRoom || !epoCasinoRoom->IsTutorialModeOn() || GetTopicCount() < 2) return;
  epoCasinoRoom->RequestHint();
  m_bUnfolded = true;
  m_bForcedOpen = true;
  Show();
  Refresh();
  CasinoTutorialTitle* title = FindTitle(1);
  const int x = title ? title->GetX() + title->GetWidth() : GetWidth();
  const int y = title ? title->GetY() - 4 : 64;
  // ShowTopicBeside does nothing when the topic is already showing, so the box is hidden first to
  // have it placed afresh.
  m_poInfoBox->Hide();
  ShowTopicBeside(1, x, y);
  Refresh();
}

// Leaves the unfolded flag alone; a later Doit folds the panel if the pointer is away.
void CasinoTutorialDialog::EndForcedOpen() {
  m_bForcedOpen = false;
  Show();
}

void CasinoTutorialDialog::UpdateHintItem() {
  if (!epoCasinoRoom) return;
  CasinoShell* shell = Casino();
  const bool tournament = shell && shell->IsTournamentMode();
  // The menu item needs tutorial mode, a topic set that offers a hint, and no tournament running
  // or starting.
  epoCasinoRoom->EnableHintItem(epoCasinoRoom->IsTutorialModeOn() && m_nFlag != 0 && !tournament);
}

void CasinoTutorialDialog::ShowPanelCel(int cel) {
  SetPicture(PANEL_VIEW, cel);
  // Without its picture a dialog spans the window and would take every
  // click on the table: the panel keeps its folded size instead.
  if (m_poBackground && m_poBackground->GetWidth() == 0) SetSize(FOLDED_WIDTH, FOLDED_HEIGHT);
}

bool CasinoTutorialDialog::FirstHasCaption() const { return !m_aTopics.empty() && m_aTopics[0].captionKey[0]; }

void CasinoTutorialDialog::Refresh() {
  const int count = GetTopicCount();
  // The larger picture and the two lines also need a first caption, whereas the titles below go by
  // the flags alone.
  const bool open = (m_bUnfolded || m_bForcedOpen) && FirstHasCaption();
  int cel = 0;
  if (open) {
    // The picture follows the number of captions in a row. With five topics the cel is 4; if topic
    // 3 is the first without a caption, it is 2. The search starts at 2, so a missing second
    // caption does not shorten the panel.
    cel = count - 1;
    for (int i = 2; i < count; ++i) {
      if (!m_aTopics[static_cast<size_t>(i)].captionKey[0]) {
        cel = i - 1;
        break;
      }
    }
  }
  ShowPanelCel(std::max(cel, 0));
  StandAtPlace();
  for (kivRect* line : m_apoLines)
    if (line) open ? line->Show() : line->Hide();

  const bool expanded = m_bUnfolded || m_bForcedOpen;
  if (kivButton* hint = GetButton(HINT_BUTTON)) {
    if (count > 0 && FirstHasCaption() && m_nFlag && expanded)
      hint->Show();
    else
      hint->Hide();
  }
  UpdateHintItem();
  if (kivCheckBox* practice = GetCheckBox(PRACTICE_BOX)) {
    // Blackjack, the casino's one game, has a practice mode.
    CasinoShell* shell = Casino();
    const bool gameRoom = shell && shell->IsGameRoom(-1);
    if (gameRoom && count > 0 && FirstHasCaption() && expanded)
      practice->Show();
    else
      practice->Hide();
  }
  if (m_poGameTitle) {
    if (!m_szTitleKey.empty() && expanded) {
      m_poGameTitle->SetText(GetString(m_szTitleKey.c_str()));
      m_poGameTitle->Show();
    } else {
      m_poGameTitle->Hide();
    }
  }
  for (CardTutorialTitle* title : m_aTitles) {
    const int topic = title->GetTopic();
    const char* caption = m_aTopics[static_cast<size_t>(topic)].captionKey;
    if (caption[0] && !IsControlCaption(caption) && expanded) {
      title->SetText(GetCaptionText(topic).c_str());
      title->Show();
    } else {
      title->Hide();
    }
  }
}

std::string CasinoTutorialDialog::GetCaptionText(int index) const {
  if (index < 0 || index >= GetTopicCount()) return {};
  const std::string& own = m_aCaptionOverrides[static_cast<size_t>(index)];
  return own.empty() ? std::string(GetString(GetTopic(index).captionKey)) : own;
}

// A replacement text wins; an index out of range is left to the base class.
std::string CasinoTutorialDialog::GetTopicText(int index) const {
  if (index >= 0 && index < GetTopicCount() && !m_aTextOverrides[static_cast<size_t>(index)].empty())
    return m_aTextOverrides[static_cast<size_t>(index)];
  return CardTutorialDialog::GetTopicText(index);
}

kivPoint CasinoTutorialDialog::GetMouse() const {
  return epoCasinoRoom ? epoCasinoRoom->GetMousePosition() : kivPoint{-1, -1};
}

CasinoTutorialTitle* CasinoTutorialDialog::GetCasinoTitle(int index) const {
  return dynamic_cast<CasinoTutorialTitle*>(GetTitleLine(index));
}

CasinoTutorialTitle* CasinoTutorialDialog::FindTitle(int topic) const {
  for (int i = 0; i < GetTitleLineCount(); ++i)
    if (GetTitleLine(i)->GetTopic() == topic) return GetCasinoTitle(i);
  return nullptr;
}

// Takes x and y relative to the panel and adds the panel's own position. The early return matters
// because Doit calls this on every pass while the pointer rests on a line; without it the box
// would be hidden and shown again each time.
void CasinoTutorialDialog::ShowTopicBeside(int topic, int x, int y) {
  if (m_poInfoBox->GetTopic() == topic && m_poInfoBox->IsShown()) return;
  m_poInfoBox->Hide();
  m_poInfoBox->MoveTo(GetX() + x, GetY() + y);
  m_poInfoBox->ShowTopic(topic);
  // A tip never hides what the player is to click: it goes below that, or
  // above it when there is no room below.
  IntRect clear;
  if (!epoCasinoRoom || !epoCasinoRoom->GetTutorialKeepClear(clear)) return;
  const int left = m_poInfoBox->GetX(), top = m_poInfoBox->GetY();
  const int right = left + m_poInfoBox->GetWidth(), bottom = top + m_poInfoBox->GetHeight();
  // Boxes that merely touch at an edge do not count as overlapping.
  if (right <= clear.left || left >= clear.right || bottom <= clear.top || top >= clear.bottom) return;
  constexpr int GAP = 4;
  // Only the height changes. With a clear area from 300 to 340 and a box 100 high, the box goes to
  // 344. If 444 is past KEEP_ABOVE_Y, it goes to 300 - 4 - 100 = 196. When the place above would
  // be negative, it stays below.
  int moved = clear.bottom + GAP;
  if (moved + m_poInfoBox->GetHeight() > KEEP_ABOVE_Y && clear.top - GAP - m_poInfoBox->GetHeight() >= 0)
    moved = clear.top - GAP - m_poInfoBox->GetHeight();
  m_poInfoBox->MoveTo(left, moved);
}

void CasinoTutorialDialog::ButtonClicked(int id) {
  if (id == HINT_BUTTON) {
    if (epoCasinoRoom) epoCasinoRoom->RequestHint();
    return;
  }
  if (id != CLOSE) return;
  // Closing switches the tutorial off in the user's settings and saves that before the room
  // updates its mode; without a room the topics are just hidden.
  if (CasinoPlayer* user = User()) user->SetTutorialOn(false);
  if (CasinoShell* shell = Casino()) shell->SaveUser();
  if (epoCasinoRoom)
    epoCasinoRoom->UpdateTutorialMode();
  else
    HideTopics();
}

void CasinoTutorialDialog::CheckBoxChanged(int id) {
  if (id != PRACTICE_BOX) return;
  kivCheckBox* box = GetCheckBox(PRACTICE_BOX);
  if (CasinoPlayer* user = User(); user && box) user->SetPracticeMode(box->IsChecked());
  if (CasinoShell* shell = Casino()) shell->SaveUser();
}

// The pointer comes in panel coordinates, so the panel's position is added before comparing. The
// right and bottom edges are outside the area.
bool CasinoTutorialDialog::IsOverKeepClear(kivPoint mouse) const {
  IntRect clear;
  if (!epoCasinoRoom || !epoCasinoRoom->GetTutorialKeepClear(clear)) return false;
  const int x = mouse.x + GetX(), y = mouse.y + GetY();
  return x >= clear.left && x < clear.right && y >= clear.top && y < clear.bottom;
}

void CasinoTutorialDialog::Doit() {
  kivDialogBox::Doit();
  if (!IsShown() || !m_poInfoBox) return;
  const kivPoint mouse = GetMouseInPanel();
  // The border does not count as the panel: at a width of 120, x must lie from 1 to 117.
  const bool onPanel = mouse.x >= 1 && mouse.x <= GetWidth() - 3 && mouse.y >= 1 && mouse.y <= GetHeight() - 3;
  const bool inBox = m_poInfoBox->IsOnScreen();
  // Once the player has reached the forced panel, it becomes an ordinary one, and leaving it can
  // fold it.
  if (m_bForcedOpen && (onPanel || (m_poInfoBox->GetTopic() != -1 && inBox))) {
    m_bForcedOpen = false;
    Refresh();
  }
  // While a drag is being followed, the rest of the pass is skipped, so no tip opens and nothing
  // folds.
  if (FollowDrag()) return;
  // Where the unfolded panel lies over the buttons the player is to click,
  // the pointer there is taken for the buttons': the panel folds off them.
  const bool overButtons = IsOverKeepClear(mouse);
  const bool inside = onPanel && !overButtons;

  if (m_bUnfolded && !overButtons) {
    const int count = GetTopicCount();
    kivButton* hint = GetButton(HINT_BUTTON);
    kivCheckBox* practice = GetCheckBox(PRACTICE_BOX);
    CasinoTutorialTitle* first = FindTitle(0);
    const int besideX = first ? first->GetX() + first->GetWidth() : GetWidth();
    // Relies on the order of the topics: the hint's tip is last and the practice box's is next to
    // last. With five topics these are 4 and 3. The controls are tried before the titles.
    if (hint && hint->IsShown() && hint->Contains(mouse.x, mouse.y) && count > 0) {
      ShowTopicBeside(count - 1, besideX, hint->GetY());
      return;
    }
    if (practice && practice->IsShown() && practice->Contains(mouse.x, mouse.y) && count > 1) {
      ShowTopicBeside(count - 2, besideX, practice->GetY());
      return;
    }
    for (CardTutorialTitle* title : m_aTitles) {
      if (title->IsHidden() || !title->Contains(mouse.x, mouse.y)) continue;
      ShowTopicBeside(title->GetTopic(), title->GetX() + title->GetWidth(), title->GetY() - 4);
      return;
    }
  }

  // Still forced here means the pointer has not arrived yet, so the folding below must not run.
  if (m_bForcedOpen) return;
  if (inside) {
    if (!m_bUnfolded) {
      m_bUnfolded = true;
      m_poInfoBox->Hide();
      Refresh();
    }
    // Between two lines the last tip stays open, because the pointer has not left the panel.
    return;
  }
  if (m_poInfoBox->GetTopic() != -1 && !inBox) {
    m_poInfoBox->Hide();
    Refresh();
  }
  if (m_bUnfolded && !inBox) {
    m_bUnfolded = false;
    Refresh();
  }
  // Reached only when the pointer counts as off the panel and the panel is not forced open.
  KeepClearNow();
}
