/*
 * Runs a small help panel that unfolds into topic lines under the pointer and opens a framed text
 * box beside the hovered line. LoadCardTutorialTopics builds a record of text keys, which
 * LoadTopics copies into matching lists of topics and lines. Doit then reads the pointer on each
 * call, changes the unfolded flag or the box's topic, and has Refresh bring the picture, title and
 * lines into step. While folded, the panel also checks at intervals whether the table has come
 * under it, and moves away or back home.
 */
#include "Card/cardtutorial.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Card/cardroom.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/plaque.h"
#include "shell/shell.h"

CardTutorialDialog* cardTutorialDialog = nullptr;

namespace {

// The box's six frames take this priority plus their index, 501 to 506, so they must stay below
// the text at 510 and the pictures at 511 and 512.
constexpr int PANEL_PRIORITY = 501;
constexpr int TEXT_PRIORITY = 510;
constexpr int PICTURE_PRIORITY = 511;
constexpr int TITLE_FONT = 73;
constexpr int LINE_FONT = 47;
constexpr int BOX_FONT = 35;
constexpr int LINE_JUSTIFICATION = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int LINE_HEIGHT = 15;
// The close box in the title band.
constexpr int CLOSE_X = 124;
constexpr int FIRST_LINE_Y = 65;
// A provisional height for fitted topics, in force until the wrapped text has been measured.
constexpr int FIT_HEIGHT = 640;
constexpr uint8_t HIGHLIGHT[3] = {125, 198, 238};
// How often the folded panel looks whether the table has come under it.
constexpr int KEEP_CLEAR_TICKS = 30;
// The table's own pictures are small; the room's background and the menu
// bar's strips span the window.
constexpr int TABLE_PICTURE_MAX_WIDTH = 400;
constexpr int TABLE_PICTURE_MAX_HEIGHT = 300;
// Outermost first.
constexpr uint8_t FRAME_COLOURS[6][3] = {{4, 11, 19}, {104, 218, 230}, {4, 11, 19},
                                         {104, 218, 230}, {4, 11, 19}, {44, 130, 169}};

// Topic texts that tell where to click have a variant for this platform.
const char* PlatformTextKey(const char* key) {
  static const char* const kKeys[][2] = {
      {"SID_TUTORIAL_ADJUSTBET_INSTRUCTIONS", "SID_TUTORIAL_ADJUSTBET_INSTRUCTIONS_WIN"},
      {"SID_TUTORIAL_CHANGEPLAYER", "SID_TUTORIAL_CHANGEPLAYER_WIN"},
      {"SID_TUTORIAL_STATISTICS_INSTRUCTIONS", "SID_TUTORIAL_STATISTICS_INSTRUCTIONS_WIN"},
      {"SID_TUTORIAL_PLAYERS_INSTRUCTIONS", "SID_TUTORIAL_PLAYERS_INSTRUCTIONS_WIN"},
  };
  for (const auto& pair : kKeys)
    if (std::strcmp(key, pair[0]) == 0) return pair[1];
  return key;
}

// Captions that belong to the tutorial driver, never to a line.
bool IsHiddenCaption(const char* caption) {
  // Refresh keeps such a line hidden but leaves its topic in the list, so the indexes of the other
  // topics don't shift.
  return std::strcmp(caption, "SID_TUTORIAL_HINTBUTTON") == 0 || std::strcmp(caption, "SID_TUTORIAL_PRACTICEMODE") == 0;
}

// The record's fixed-size keys, cut at their size when a record lacks the
// terminating zero.
template <size_t N>
void Terminate(char (&key)[N]) {
  key[N - 1] = 0;
}

bool Overlaps(const IntRect& a, const IntRect& b) {
  // The comparisons are strict, so rectangles that merely touch don't overlap: one ending at x =
  // 100 is clear of one starting at 100.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int MainWidth() { return KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() : 800; }
int MainHeight() { return KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetHeight() : 600; }

}  // namespace

CardTutorialRecord MakeCardTutorialRecord(int32_t id, const char* titleKey, const char* textStem) {
  static constexpr const char* kTopics[4][2] = {
      {"SID_TUTORIAL_SUMMARY", "_TUTORIAL_SUMMARY"},
      {"SID_TUTORIAL_HOWTOPLAY", "_TUTORIAL_HOWTOPLAY"},
      {"SID_TUTORIAL_RULES", "_TUTORIAL_RULES"},
      {"SID_TUTORIAL_OPTIONS", "_TUTORIAL_OPTIONS"},
  };
  // The empty braces zero the whole record, so these topics have no pictures and ShowTopic lays
  // them out as text alone.
  CardTutorialRecord record{};
  record.id = id;
  record.flag = 0;
  std::snprintf(record.titleKey, sizeof record.titleKey, "%s", titleKey ? titleKey : "");
  for (int i = 0; i < 4; ++i) {
    CardTutorialTopic& topic = record.topics[i];
    std::snprintf(topic.captionKey, sizeof topic.captionKey, "%s", kTopics[i][0]);
    // A stem "SID_X" gives "SID_X_TUTORIAL_RULES" for the third topic. A key too long for its
    // field is cut and still terminated.
    std::snprintf(topic.textKey, sizeof topic.textKey, "%s%s", textStem ? textStem : "", kTopics[i][1]);
    topic.width = 600;
    topic.height = -1;  // fitted to the content
  }
  return record;
}

void LoadCardTutorialTopics(int32_t id, const char* titleKey, const char* textStem) {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(id, titleKey, textStem);
  cardTutorialDialog->LoadTopics(4, &record);
}

kivPoint CardRoomMousePosition() {
  CardRoom* room = CurrentCardRoom();
  // A negative x means that there is no pointer position; the callers here test x before using the
  // point.
  return room ? room->GetMousePosition() : kivPoint{-1, -1};
}

// ---------------------------------------------------------------------------
void CardTutorialTitle::SetHighlight(bool on) {
  // Switching the highlight off also shows the line, even while the panel is folded. Whoever
  // clears highlights must therefore hide the lines or call Refresh afterwards.
  if (!m_bHasCaption) return;
  if (on)
    SetBackgroundColor(HIGHLIGHT[0], HIGHLIGHT[1], HIGHLIGHT[2]);
  else
    SetBackgroundColor(0, 0, 0);  // black: no background
  SetPriority(PANEL_PRIORITY);
  Show();
}

// ---------------------------------------------------------------------------
CardTutorialInfoBox::CardTutorialInfoBox(CardTutorialDialog* panel)
    : kivPlane(false, KIVshell ? KIVshell->pMainPlane : nullptr, MAX_WIDTH, MAX_HEIGHT), m_poPanel(panel) {
  SetDragBarHeight(0);
}

CardTutorialInfoBox::~CardTutorialInfoBox() = default;

void CardTutorialInfoBox::HandleEvent(kivEvent& event) {
  if (event.m_nType == EVT_MOUSE_DOWN && IsShown()) {
    Hide();
    // Hide has just shown the captioned lines again by clearing their highlight; Refresh puts them
    // back to what the panel's state asks for.
    if (m_poPanel) m_poPanel->Refresh();
    event.m_bClaimed = true;
    return;
  }
  kivPlane::HandleEvent(event);
}

// Creates whatever pieces are still missing, all hidden and in token sizes, so it can be called
// again without doubling them. ShowTopic gives them their real size and place.
void CardTutorialInfoBox::LayOut() {
  SetSize(50, 50);
  for (int i = 0; i < 6; ++i) {
    if (m_apoFrames[i]) continue;
    const uint8_t* c = FRAME_COLOURS[i];
    m_apoFrames[i] = AddRect(nullptr, -1, 10, 10, 0, 0, PANEL_PRIORITY + i, c[0], c[1], c[2], c[0], c[1], c[2]);
    m_apoFrames[i]->Hide();
  }
  if (!m_poText) {
    m_poText = AddText(nullptr, -1, "", BOX_FONT, 30, 30, 10, 6, TEXT_PRIORITY, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
    m_poText->Hide();
  }
  for (int i = 0; i < 2; ++i) {
    if (m_apoPictures[i]) continue;
    m_apoPictures[i] = AddView(nullptr, -1, 0, 10, 10, PICTURE_PRIORITY + i, 0, 255, false);
    m_apoPictures[i]->Hide();
  }
}

void CardTutorialInfoBox::ShowTopic(int index) {
  const bool foreground = IsAppInForeground();
  // Index -1 loads no topic and merely brings the hidden box back. Here as below, the box isn't
  // shown while the program is in the background.
  if (index == -1) {
    if (IsHidden() && foreground) Show();
    return;
  }
  if (!m_poPanel || index < 0 || index >= m_poPanel->GetTopicCount()) return;
  if (!m_poText) LayOut();
  if (IsHidden() && foreground) Show();
  for (int i = 0; i < m_poPanel->GetTitleLineCount(); ++i)
    m_poPanel->GetTitleLine(i)->SetHighlight(m_poPanel->GetTitleLine(i)->GetTopic() == index);
  m_nTopic = index;

  const CardTutorialTopic& topic = m_poPanel->GetTopic(index);
  // A height of -1 fits the box to its content. Text 100 high gives a box of 120; with a first
  // picture 80 high, the picture starts at 120 and the box is 100 + 80 + 30 = 210, leaving 10
  // below it.
  const bool fit = topic.height == -1;
  const int width = topic.width;
  int height = fit ? FIT_HEIGHT : topic.height;
  SetSize(width, height);

  m_poText->SetWidth(width - 20);
  m_poText->SetHeight(fit ? FIT_HEIGHT : height - 20);
  m_poText->SetPriority(TEXT_PRIORITY);
  m_poText->MoveTo(10, 6);
  m_poText->SetText(m_poPanel->GetTopicText(index).c_str());
  m_poText->Show();
  // The wrapped height depends on the width and the text, so both must be set before this is read.
  const int textHeight = m_poText->GetWrappedHeight();
  if (fit) height = textHeight + 20;

  kivView* first = m_apoPictures[0];
  kivView* second = m_apoPictures[1];
  if (topic.picture) {
    first->SetView(topic.picture);
    first->SetPriority(PICTURE_PRIORITY);
    first->MoveTo(10, textHeight + 20);
    first->Show();
    if (topic.secondPicture) {
      second->SetView(topic.secondPicture);
      second->SetPriority(PICTURE_PRIORITY + 1);
      // The second picture's offsets count from the top left corner of the first, which stands at
      // (10, textHeight + 20). A fitted height takes account of the first picture alone.
      second->MoveTo(topic.secondX + 10, textHeight + topic.secondY + 20);
      second->Show();
    } else {
      second->Hide();
    }
    if (fit) height = textHeight + first->GetHeight() + 30;
  } else {
    first->Hide();
    second->Hide();
  }
  SetSize(width, height);

  for (int i = 0; i < 6; ++i) {
    kivRect* frame = m_apoFrames[i];
    frame->SetPriority(PANEL_PRIORITY + i);
    // Each frame is one pixel smaller than the one before, and the halved offset moves it on every
    // second step. At width 600 the first three span 1 to 600, 1 to 599 and 2 to 599, so every
    // frame leaves a one-pixel strip of the last in sight, by turns at the right and bottom and at
    // the left and top.
    frame->SetSize(width - i - 1, height - i - 1);
    frame->MoveTo((i + 2) / 2, (i + 2) / 2);
    frame->Show();
  }
  // Shown anyway: the player still gets the text, only cut.
  if (width > MAX_WIDTH || height > MAX_HEIGHT) Assert("false", "cardtutorial", 641);
  DebugPrintf("iWidth: %d, iHeight: %d\n", width, height);
}

void CardTutorialInfoBox::Hide() {
  kivPlane::Hide();
  if (m_poPanel)
    for (int i = 0; i < m_poPanel->GetTitleLineCount(); ++i) m_poPanel->GetTitleLine(i)->SetHighlight(false);
  // With no topic set, Doit sees a difference at the next hover and opens the box again, even on
  // the same line.
  m_nTopic = -1;
  for (kivRect* frame : m_apoFrames)
    if (frame) frame->Hide();
  if (m_poText) m_poText->Hide();
  for (kivView* picture : m_apoPictures)
    if (picture) picture->Hide();
}

// Answers whether the pointer is over the shown box, not merely whether the box is visible. Doit
// relies on this to keep box and panel open while the pointer is in the box.
bool CardTutorialInfoBox::IsOnScreen() {
  if (IsHidden()) return false;
  const kivPoint mouse = m_poPanel ? m_poPanel->GetMouse() : CardRoomMousePosition();
  if (mouse.x < 0) return false;
  const int x = mouse.x - GetX(), y = mouse.y - GetY();
  return 0 < x && x < GetWidth() && 0 < y && y < GetHeight();
}

// ---------------------------------------------------------------------------
CardTutorialDialog::CardTutorialDialog() : kivDialogBox(false, nullptr) {}

CardTutorialDialog::~CardTutorialDialog() {
  delete m_poInfoBox;
  m_poInfoBox = nullptr;
  // Cleared only while it still points to this dialog, so that destroying one panel can't drop the
  // pointer to another.
  if (cardTutorialDialog == this) cardTutorialDialog = nullptr;
}

void CardTutorialDialog::Init() {
  SetPicture(PANEL_VIEW, 0);
  SetTitle(GetString("SID_GENERIC_TUTORIAL"), TITLE_FONT, 0, 0);
  // The title ends where the close box begins.
  GetTitle()->SetWidth(CLOSE_X - GetTitle()->GetX());
  AddButton(nullptr, CLOSE_BUTTON, CLOSE_VIEW, CLOSE_X, 3, PANEL_PRIORITY, nullptr, -1, -1, -1, -1, 0);
  if (!m_poGameTitle) {
    m_poGameTitle = AddText(nullptr, 0, "", LINE_FONT, GetWidth() - 10, LINE_HEIGHT, 10, 35, PANEL_PRIORITY,
                            LINE_JUSTIFICATION, -1);
  }
  m_poGameTitle->Hide();
  if (!m_poInfoBox) m_poInfoBox = new CardTutorialInfoBox(this);
  m_poInfoBox->LayOut();
}

void CardTutorialDialog::LoadTopics(int count, const CardTutorialRecord* record) {
  // The old topics go before the record is checked, so a null record leaves the panel empty.
  ClearTopics();
  if (!record) return;
  // The terminating zeros are written into a copy, because the caller's record is const.
  CardTutorialRecord copy = *record;
  Terminate(copy.titleKey);
  m_nId = copy.id;
  m_nFlag = copy.flag;
  m_szTitleKey = copy.titleKey;
  count = std::clamp(count, 0, 4);
  for (int i = 0; i < count; ++i) {
    CardTutorialTopic topic = copy.topics[i];
    Terminate(topic.captionKey);
    Terminate(topic.textKey);
    m_aTopics.push_back(topic);
    // The line keeps its topic's index. Both lists grow together here and are cleared together,
    // which lets Refresh look up a line's caption by that index.
    auto* line = new CardTutorialTitle(i, topic.captionKey[0] != 0);
    AddText(line, -1, "", LINE_FONT, GetWidth() - 25, LINE_HEIGHT, 15, FIRST_LINE_Y + LINE_HEIGHT * i, PANEL_PRIORITY,
            LINE_JUSTIFICATION, -1);
    m_aTitles.push_back(line);
  }
  Refresh();
}

void CardTutorialDialog::ClearTopics() {
  // The lines are deleted and the list emptied before the box hides, since its Hide walks the
  // panel's title lines and would otherwise reach deleted ones.
  for (CardTutorialTitle* line : m_aTitles) DeleteText(line, -1);
  m_aTitles.clear();
  m_aTopics.clear();
  m_szTitleKey.clear();
  m_bUnfolded = false;
  if (m_poInfoBox) m_poInfoBox->Hide();
  Refresh();
}

void CardTutorialDialog::Refresh() {
  const int count = GetTopicCount();
  // Picture 0 is the folded panel; unfolded, the number is one less than the lines to hold. Four
  // captioned topics give 3, while an empty third caption stops the search at i = 2 and gives 1.
  int cel = 0;
  if (m_bUnfolded && count > 0 && m_aTopics[0].captionKey[0]) {
    cel = count - 1;
    for (int i = 2; i < count; ++i) {
      if (!m_aTopics[static_cast<size_t>(i)].captionKey[0]) {
        cel = i - 1;
        break;
      }
    }
  }
  SetPicture(PANEL_VIEW, std::clamp(cel, 0, 3));
  // The new picture may have another height, so the place is worked out again after it is set.
  StandAtPlace();

  if (m_poGameTitle) {
    if (m_bUnfolded && !m_szTitleKey.empty()) {
      m_poGameTitle->SetText(GetString(m_szTitleKey.c_str()));
      m_poGameTitle->Show();
    } else {
      m_poGameTitle->Hide();
    }
  }
  for (CardTutorialTitle* line : m_aTitles) {
    const char* caption = m_aTopics[static_cast<size_t>(line->GetTopic())].captionKey;
    if (!IsHiddenCaption(caption) && m_bUnfolded && caption[0]) {
      line->SetText(GetString(caption));
      line->Show();
    } else {
      line->Hide();
    }
  }
}

void CardTutorialDialog::HideTopics() {
  // The box must hide first: its Hide shows the captioned lines again, and the loop below then
  // hides them for good.
  if (m_poInfoBox) m_poInfoBox->Hide();
  for (CardTutorialTitle* line : m_aTitles) line->Hide();
  Hide();
}

void CardTutorialDialog::ButtonClicked(int id) {
  if (id != CLOSE_BUTTON) return;
  Shell* shell = GetShell();
  if (shell) {
    // The setting is changed and saved before the room is told to update its panel.
    shell->SetTutorialPanelOpen(false);
    shell->SaveUser();
  }
  // Outside a game room the room has no say over the panel: it simply goes.
  if (cardRoom)
    cardRoom->UpdateTutorialDialog();
  else
    HideTopics();
}

void CardTutorialDialog::HandleEvent(kivEvent& event) {
  if (event.m_nType == EVT_MOUSE_DOWN && IsShown() && m_poInfoBox) {
    const bool inHeader =
        event.m_nX >= 0 && event.m_nX <= GetWidth() - 3 && event.m_nY >= 0 && event.m_nY <= HEADER_HEIGHT;
    if (inHeader) {
      kivButton* close = GetButton(CLOSE_BUTTON);
      // A press on the close box is left to the button, whose click arrives in ButtonClicked.
      // Elsewhere in the header the press closes the open topic box.
      if (!close || !close->ContainsEvent(event)) {
        m_poInfoBox->Hide();
        Refresh();
      }
    } else if (m_poInfoBox->IsShown()) {
      // The open box goes entirely; the next hover opens it again.
      m_poInfoBox->Hide();
      Refresh();
    }
  }
  // The press isn't claimed above, so the base class still receives it for its own handling.
  kivDialogBox::HandleEvent(event);
}

std::string CardTutorialDialog::GetTopicText(int index) const {
  return GetString(PlatformTextKey(GetTopic(index).textKey));
}

kivPoint CardTutorialDialog::GetMouseInPanel() const {
  const kivPoint mouse = GetMouse();
  // A point this far off misses the panel and its lines, so a missing pointer counts as having
  // left.
  if (mouse.x < 0) return {-10000, -10000};
  return {mouse.x - GetX(), mouse.y - GetY()};
}

// True while a drag is going on, which makes Doit skip the rest of its work. The first call after
// the drag takes over the new place, but only for a folded panel that has a home: an unfolded one
// may stand higher than its folded place.
bool CardTutorialDialog::FollowDrag() {
  if (IsDragging()) {
    m_bWasDragged = true;
    return true;
  }
  // Where the player put the panel becomes its place.
  if (m_bWasDragged) {
    m_bWasDragged = false;
    if (m_bHasHome && !m_bUnfolded) m_oHome = m_oFolded = {GetX(), GetY()};
  }
  return false;
}

void CardTutorialDialog::KeepClearNow() {
  const int now = KIVshell ? KIVshell->GetGameTicks() : 0;
  if (!m_bUnfolded && now >= m_nNextClearCheck) {
    m_nNextClearCheck = now + KEEP_CLEAR_TICKS;
    KeepClear();
  }
}

// The order of the tests decides. A drag or another plane's capture stops everything; then a title
// line under the pointer wins, then the panel's inside, and only a pointer outside both can close
// the box and fold the panel.
void CardTutorialDialog::Doit() {
  kivDialogBox::Doit();
  if (FollowDrag()) return;
  if (!IsShown() || !m_poInfoBox) return;
  // While something of another plane holds the pointer (a card dragged over
  // the panel, a button held down), the panel neither unfolds over the
  // table nor folds: it answers the pointer again once that lets go.
  kivPlane* holder = KIVshell ? KIVshell->GetCapturePlane() : nullptr;
  if (holder && holder != this) return;
  const kivPoint mouse = GetMouseInPanel();

  if (m_bUnfolded) {
    for (CardTutorialTitle* line : m_aTitles) {
      if (line->IsHidden() || !line->Contains(mouse.x, mouse.y)) continue;
      // Nothing is rebuilt while the pointer rests on the line whose topic is already open.
      if (m_poInfoBox->GetTopic() != line->GetTopic()) {
        m_poInfoBox->Hide();
        m_poInfoBox->MoveTo(GetX() + line->GetX() + line->GetWidth(), GetY() + line->GetY() - 4);
        m_poInfoBox->ShowTopic(line->GetTopic());
        // Comes after ShowTopic, because the box has its final size only then; the move before it
        // is provisional.
        PlaceInfoBox(*line);
        Refresh();
      }
      return;
    }
  }

  const bool inside = mouse.x >= 1 && mouse.x <= GetWidth() - 3 && mouse.y >= 1 && mouse.y <= GetHeight() - 3;
  // Inside the panel but off the lines, an open topic box stays as it is.
  if (inside) {
    if (!m_bUnfolded) {
      m_bUnfolded = true;
      m_poInfoBox->Hide();
      Refresh();
    }
    return;
  }
  const bool inBox = m_poInfoBox->IsOnScreen();
  if (m_poInfoBox->GetTopic() != -1 && !inBox) {
    m_poInfoBox->Hide();
    Refresh();
  }
  // Leaving the panel for the topic box keeps the panel unfolded; it folds once the pointer is in
  // neither.
  if (m_bUnfolded && !inBox) {
    m_bUnfolded = false;
    Refresh();
  }
  KeepClearNow();
}

void CardTutorialDialog::SetHome(kivPoint place) {
  m_bHasHome = true;
  m_oHome = m_oFolded = place;
  // Makes the clearance check due at the next call that reaches KeepClearNow, without waiting out
  // the interval.
  m_nNextClearCheck = 0;
  StandAtPlace();
}

std::vector<IntRect> CardTutorialDialog::GetTableObstacles() const {
  std::vector<IntRect> obstacles;
  kivPlane* main = KIVshell ? KIVshell->pMainPlane : nullptr;
  if (!main) return obstacles;
  Shell* shell = GetShell();
  const int barTop = shell ? shell->GetMenuBarPosition().y : 0;
  kivList& cast = main->GetCast();
  for (int i = 0; i < cast.Size(); ++i) {
    auto* feature = dynamic_cast<kivFeature*>(cast.At(i));
    if (!feature || feature->IsHidden()) continue;
    const IntRect& r = feature->GetRect();
    if (r.IsEmpty()) continue;
    // The first kind that matches decides: an actor in motion is passed over here and not looked
    // at again as a plain picture.
    bool needed = false;
    // What moves on a table (cards of every kind, stocks, pegs) counts where
    // it comes to rest; a card on its way passes under the panel.
    if (auto* actor = dynamic_cast<kivActor*>(feature))
      needed = !actor->GetMotion();
    else if (dynamic_cast<kivButton*>(feature) || dynamic_cast<Plaque*>(feature))
      needed = true;
    else if (auto* text = dynamic_cast<kivText*>(feature))
      needed = text->GetText() && *text->GetText();
    // Figures and their decor are props; the plain pictures are the table's
    // pile outlines, badges and marks.
    else if (dynamic_cast<kivView*>(feature) && !dynamic_cast<kivProp*>(feature))
      needed = r.Width() < TABLE_PICTURE_MAX_WIDTH && r.Height() < TABLE_PICTURE_MAX_HEIGHT;
    if (!needed) continue;
    // The menu bar is drawn over whatever of the table reaches under it (a
    // pile outline's shadow, say): the panel standing on the bar covers
    // nothing more of it there.
    IntRect seen = r;
    // With the bar's top at 560, an outline from 500 to 580 counts only down to 560. A feature
    // that starts at 560 or lower keeps its whole rectangle, so the bar's own buttons still block
    // the panel.
    if (barTop > 0 && seen.top < barTop) seen.bottom = std::min(seen.bottom, barTop);
    obstacles.push_back(seen);
  }
  for (int i = 0; i < KIVshell->planes.Size(); ++i) {
    auto* board = dynamic_cast<kivDialogBox*>(KIVshell->planes.At(i));
    // The panel leaves itself out, or it would find its own place taken whenever it is shown.
    if (!board || board == this || !board->IsShown() || board->IsModal() || board->IsDisposed()) continue;
    obstacles.push_back({board->GetX(), board->GetY(), board->GetX() + board->GetVisibleWidth(),
                         board->GetY() + board->GetVisibleHeight()});
  }
  return obstacles;
}

bool CardTutorialDialog::IsClearAt(kivPoint place, const std::vector<IntRect>& obstacles) const {
  const IntRect area{place.x, place.y, place.x + GetVisibleWidth(), place.y + GetVisibleHeight()};
  if (area.left < 0 || area.top < 0 || area.right > MainWidth() || area.bottom > MainHeight()) return false;
  return std::none_of(obstacles.begin(), obstacles.end(), [&](const IntRect& r) { return Overlaps(area, r); });
}

// Tries the home first, so the panel returns as soon as the table lets it, then the present place,
// then the window's foot. With none of them clear it goes home even though it covers something
// there. Returns whether the folded place changed.
bool CardTutorialDialog::KeepClear() {
  if (!m_bHasHome || m_bUnfolded || IsDragging()) return false;
  const std::vector<IntRect> obstacles = GetTableObstacles();
  kivPoint place = m_oFolded;
  if (IsClearAt(m_oHome, obstacles)) {
    place = m_oHome;
  } else if (!IsClearAt(m_oFolded, obstacles)) {
    // Along the window's foot the menu bar leaves a stretch between its
    // buttons and the reward notice that no table uses.
    place = m_oHome;
    const kivPoint foot{0, MainHeight() - GetVisibleHeight()};
    // Searches from the left in steps of 2 and takes the first clear place; a panel 150 wide in a
    // window of 800 is tried from x = 0 to 650.
    for (int x = foot.x; x + GetVisibleWidth() <= MainWidth(); x += 2)
      if (IsClearAt({x, foot.y}, obstacles)) {
        place = {x, foot.y};
        break;
      }
  }
  // Compared before m_oFolded is overwritten, since it still holds the old place.
  const bool moved = place.x != m_oFolded.x || place.y != m_oFolded.y;
  m_oFolded = place;
  StandAtPlace();
  return moved;
}

void CardTutorialDialog::StandAtPlace() {
  if (!m_bHasHome || IsDragging()) return;
  int y = m_oFolded.y;
  // Only the position on screen is raised; m_oFolded keeps its value, so the panel drops back when
  // it folds. With a folded place at y = 560, an unfolded height of 120 and a window of 600, it
  // stands at 480.
  if (y + GetVisibleHeight() > MainHeight()) y = std::max(0, MainHeight() - GetVisibleHeight());
  if (GetX() != m_oFolded.x || GetY() != y) MoveTo(m_oFolded.x, y);
}

void CardTutorialDialog::PlaceInfoBox(CardTutorialTitle& line) {
  CardTutorialInfoBox& box = *m_poInfoBox;
  const int width = box.GetWidth(), height = box.GetHeight();
  const int panelLeft = GetX();
  const int panelTop = GetY(), panelBottom = GetY() + GetVisibleHeight();
  int x = GetX() + line.GetX() + line.GetWidth();
  int y = GetY() + line.GetY() - 4;
  // Say the window is 800 wide, the box 600 by 300, the panel's top left corner at (100, 400) and
  // the line's right edge at 250. The right side would need 850 and the left would start at -500,
  // so the box goes above the panel, at (100, 100).
  if (x + width > MainWidth()) {
    if (panelLeft - width >= 0) {
      // No room on the right: it opens on the panel's left.
      x = panelLeft - width;
    } else {
      // No room either side: above the panel, or below it, the lines kept
      // in sight.
      x = std::clamp(panelLeft, 0, std::max(0, MainWidth() - width));
      y = panelTop - height >= 0 ? panelTop - height : panelBottom;
    }
  }
  // These last limits keep the box in the window in every case; one larger than the window starts
  // at 0 and runs over the far edge.
  x = std::clamp(x, 0, std::max(0, MainWidth() - width));
  y = std::clamp(y, 0, std::max(0, MainHeight() - height));
  box.MoveTo(x, y);
}
