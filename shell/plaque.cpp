/*
 * Runs a seat's name plaque as one prop with separate parts for its texts, medal and overlay,
 * which have to be kept in step by hand. Setup must run first, since Update does nothing on a
 * plaque that is not initialised. Update then picks the picture, lets the room place everything
 * and shows it, and Doit calls it again when the turn or the blink changes the picture. ChooseView
 * reads the blink flag that Doit sets, while the large plaque's offset, set in Update, is also
 * used when the tags are laid out.
 */
#include "shell/plaque.h"

#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/plaquetag.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

constexpr int TEXT_HEIGHT = 16;
constexpr int TEXT_PRIORITY = 1;
constexpr int CENTRED = 48;
constexpr int TAG_Y = 50;
constexpr int OVERLAY_TICKS_PER_CEL = 15;

// The game clock's time of the doit being run, in milliseconds: its tick
// (1/60 s) turned into the milliseconds at which that tick began. The blink
// is timed by it rather than by the system clock read as the doit runs: the
// doits of a frame loop that napped all run at once on waking, so the system
// clock would put each blink a tick or a nap late, now and then, and the
// blinks would keep no steady beat. On the game clock a period of 500 ms is
// exactly 30 ticks, every time, so a still table whose only change is the
// blink is woken just for each blink.
uint32_t GameClockMs() {
  const int32_t ticks = KIVshell ? KIVshell->GetGameTicks() : 0;
  // The product is taken in 64 bits because ticks times 50 can outgrow 32. The division drops the
  // fraction, so tick 31 gives 516 ms.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<uint32_t>(ticks)) * 50u / 3u);
}

// The first tick that begins at ms or later on the game clock: the tick of
// the next blink.
int FirstTickFrom(uint32_t ms) { return static_cast<int>((static_cast<uint64_t>(ms) * 3u + 49u) / 50u); }

}  // namespace

Plaque::Plaque(Character* owner)
    : m_poCharacter(owner), m_poNameText(MakeWidgetPart(new kivText)), m_poScoreText(MakeWidgetPart(new kivText)),
      m_poScore2Text(MakeWidgetPart(new kivText)), m_poMedal(MakeWidgetPart(new kivView)),
      m_poOverlay(MakeWidgetPart(new kivProp)) {
  MakeWidgetPart(this);
}

// The tags and the five parts belong to the plaque and are deleted with it; the character is only
// pointed to.
Plaque::~Plaque() {
  RemoveAllTags();
  delete m_poNameText;
  delete m_poScoreText;
  delete m_poScore2Text;
  delete m_poMedal;
  delete m_poOverlay;
}

void Plaque::Setup(kivPlane* plane) {
  Room* room = GetCurrentRoom();
  SetPlane(plane);
  SetPixelHitTest(true);
  // The parts are initialised once; a repeated call ends here.
  if (IsInitialised()) return;
  Init();
  SetView(room ? room->GetPlaqueView(false) : 0);
  m_nBlinkOn = 0;
  const int width = GetWidth();
  // The names mislead here: the room's GetPlaqueWidth and GetPlaqueHeight supply fonts, and its
  // GetPlaqueTextY supplies the width of the texts.
  struct TextSetup {
    kivText* text;
    int font;
  } texts[] = {{m_poNameText, room ? room->GetPlaqueWidth() : 0},
               {m_poScoreText, room ? room->GetPlaqueHeight() : 0},
               {m_poScore2Text, room ? room->GetPlaqueHeight() : 0}};
  for (const TextSetup& t : texts) {
    t.text->SetPlane(plane);
    t.text->Init("", t.font, room ? room->GetPlaqueTextY(width) : width, TEXT_HEIGHT, 0, 0, TEXT_PRIORITY, CENTRED,
                 -1);
    t.text->Hide();
  }
  m_poMedal->SetPlane(plane);
  m_poMedal->Init();
  m_poMedal->Hide();
  m_poOverlay->SetPlane(plane);
  m_poOverlay->Init();
  m_poOverlay->Hide();
  kivProp::Hide();
}

void Plaque::SetPriority(int priority) {
  kivProp::SetPriority(priority);
  m_poNameText->SetPriority(priority + 2);
  m_poScoreText->SetPriority(priority + 3);
  m_poScore2Text->SetPriority(priority + 3);
  m_poMedal->SetPriority(priority + 4);
  m_poOverlay->SetPriority(priority + 5);
}

void Plaque::Hide() {
  kivProp::Hide();
  m_poNameText->Hide();
  m_poScoreText->Hide();
  m_poScore2Text->Hide();
  m_poMedal->Hide();
  m_poOverlay->Hide();
  // Update makes a cycle only when there is none, so clearing it lets the overlay's animation
  // start afresh next time.
  m_poOverlay->SetCycle(nullptr);
}

void Plaque::MoveTo(int x, int y) {
  kivProp::MoveTo(x, y);
  LayoutTags();
}

int32_t Plaque::ChooseView() const {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!room) return 0;
  Player* player = m_poCharacter ? m_poCharacter->GetPlayer() : nullptr;
  Rewards* rewards = player ? player->GetRewards() : nullptr;
  // A room whose own plaque view is 0 shows no plaque, so a bought one must not appear there
  // either.
  if (shell && shell->AreRewardsEnabled() && rewards && rewards->HasShownPlaque() && room->GetPlaqueView(false) != 0)
    return rewards->GetShownPlaqueView(m_nBlinkOn != 0);
  return room->GetPlaqueView(m_nBlinkOn != 0);
}

void Plaque::Update(int32_t viewOverride) {
  Room* room = GetCurrentRoom();
  if (!IsInitialised() || !room || !m_poCharacter) return;
  const int32_t view = viewOverride != 0 ? viewOverride : ChooseView();
  const bool large = view == LARGE_VIEW;
  m_nDx = large ? LARGE_DX : 0;
  m_nDy = large ? LARGE_DY : 0;
  room->PlacePlaque(this, m_poCharacter);
  // The offset goes on top of the room's placement. From (200, 300) the large plaque moves to
  // (169, 260); for other views both offsets are 0.
  kivProp::MoveTo(GetX() + m_nDx, GetY() + m_nDy);

  if (large && m_nBlinkOn) {
    m_poOverlay->SetView(LARGE_OVERLAY_VIEW);
    m_poOverlay->MoveTo(GetX(), GetY());
    m_poOverlay->Show();
    // On its figure's turn the large plaque is updated at every doit, so a new cycle each time
    // would keep restarting the animation.
    if (!m_poOverlay->GetCycle()) {
      m_poOverlay->SetTicksPerCel(OVERLAY_TICKS_PER_CEL);
      m_poOverlay->SetCycle(new kivCycleForward);
    }
  }
  if (view == 0) {
    Hide();
    return;
  }
  SetView(view);
  kivProp::Show();
  const int width = GetWidth();
  if (m_poNameText->GetLayoutWidth() < 1) m_poNameText->SetWidth(room->GetPlaqueTextY(width));
  if (m_poScoreText->GetLayoutWidth() < 1) m_poScoreText->SetWidth(room->GetPlaqueTextY2(width));

  Player* player = m_poCharacter->GetPlayer();
  const char* name = player ? player->GetName() : "";
  // A seat without a player, or a player without a name, shows the shell's open-seat text.
  if (!name || !*name) {
    Shell* shell = GetShell();
    name = shell ? shell->GetString("SID_SHELL_OPENSEAT") : "";
  }
  m_poNameText->SetTextFit(name);
  room->PlacePlaqueName(this, 0);
  room->PlacePlaqueScore(this, 0);
  room->PlacePlaqueScore2(this, 0);
  for (kivText* text : {m_poNameText, m_poScoreText, m_poScore2Text}) {
    text->SetJustification(CENTRED);
    // Takes the large plaque's offset out again: -31 and -40 move each text 31 right and 40 down.
    // The correction is relative to where the text stands, so the room's placing calls have to
    // come first.
    text->MoveTo(text->GetX() - m_nDx, text->GetY() - m_nDy);
    text->Show();
  }
  LayoutTags();

  Shell* shell = GetShell();
  int cel = 0, dy2 = 0, dx2 = 0;
  // An override or a room that is not a game room gives 0, which hides the medal.
  const int32_t medal = shell && shell->IsGameRoom(-1) && viewOverride == 0
                            ? room->FormatPlaqueLine(shell->GetCurRoom(), player, &cel, &dy2, &dx2)
                            : 0;
  if (medal != 0) {
    m_poMedal->SetView(medal);
    m_poMedal->SetCel(cel);
    // dy2 marks the medal's lower edge, so its height is subtracted. The view and cel are set
    // first so that the height is read from the new picture.
    m_poMedal->MoveTo(GetX() + dx2 - m_nDx, GetY() + dy2 - m_poMedal->GetHeight() - m_nDy);
    m_poMedal->Show();
  } else {
    m_poMedal->Hide();
  }
}

void Plaque::Doit() {
  kivProp::Doit();
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !room || !shell->IsGameRoom(-1) || IsHidden()) return;
  if (room->GetTurnCharacter() == m_poCharacter) {
    // Setting the flag before Update keeps the lit picture chosen and the overlay shown.
    if (GetView() == LARGE_VIEW) {
      m_nBlinkOn = 1;
      Update(0);
      return;
    }
    const uint32_t now = GameClockMs();
    const uint32_t period = static_cast<uint32_t>(shell->GetPlaqueLimit());
    // The unsigned difference stays right when the millisecond count wraps. With a period of 500
    // and the last blink at 1000, tick 89 (1483 ms) is too early and tick 90 (1500 ms) turns the
    // picture.
    if (now - m_nLastBlinkTick >= period) {
      m_nLastBlinkTick = now;
      m_nBlinkOn = m_nBlinkOn ? 0 : 1;
      if (KIVshell) KIVshell->NoteTimedStep();
      Update(0);
    }
    // Computed after the possible turn above, so it names the blink that follows.
    if (KIVshell) KIVshell->NoteDueTick(FirstTickFrom(m_nLastBlinkTick + period));
    return;
  }
  m_poOverlay->SetCycle(nullptr);
  // Once the turn has passed, the flag makes this a single Update back to the unlit picture.
  if (m_nBlinkOn) {
    m_nBlinkOn = 0;
    Update(0);
  }
}

void Plaque::LeftMouseDown(kivEvent& event) {
  kivProp::LeftMouseDown(event);
  event.m_bClaimed = true;
}

void Plaque::LeftMouseUp(kivEvent& event) {
  event.m_bClaimed = true;
  kivProp::LeftMouseUp(event);
  Room* room = GetCurrentRoom();
  if (room && m_poCharacter) room->OnPlaqueClicked(event, m_poCharacter->GetPlayer());
}

void Plaque::SetText(const char* text) { m_poNameText->SetText(text ? text : ""); }
const char* Plaque::GetText() { return m_poNameText->GetText(); }

int Plaque::AddTag(int32_t view, int cel, const char* text) {
  if (HasTag(view)) return -1;
  for (int slot = 0; slot < TAG_SLOTS; ++slot) {
    if (m_apoTags[slot]) continue;
    m_apoTags[slot] = new PlaqueTag(this);
    m_apoTags[slot]->Setup(view, text);
    // Must follow Setup, which puts the tag at cel 0.
    m_apoTags[slot]->SetCel(cel);
    // Setup leaves the tag hidden; the layout places and shows it.
    LayoutTags();
    return slot;
  }
  Assert("false", __FILE__, __LINE__);
  return -1;
}

void Plaque::LayoutTags() {
  int count = 0;
  for (PlaqueTag* tag : m_apoTags)
    if (tag) ++count;
  if (count == 0) return;
  Shell* shell = GetShell();
  const int y = shell ? shell->GetPlaqueTagY() : TAG_Y;
  // A plaque at the window's foot keeps its tags above the menu bar, which
  // is drawn over them.
  const int barTop = shell ? shell->GetMenuBarPosition().y : 0;
  int k = 0;
  for (PlaqueTag* tag : m_apoTags) {
    if (!tag) continue;
    const int x = shell ? shell->GetPlaqueTagX(count, k) : 0;
    // Counts the tags present, not the slots: with slots 0 and 2 filled, k is 0 and 1, so no gap
    // is left.
    ++k;
    int tagY = GetY() + y - m_nDy;
    // With the bar at 570, a tag 20 high that would start at 560 is moved up to 550. A bar
    // position of 0 sets no limit.
    if (barTop > 0 && tagY + tag->GetHeight() > barTop) tagY = barTop - tag->GetHeight();
    tag->MoveTo(GetX() + x - m_nDx, tagY);
    tag->Show();
  }
}

void Plaque::RemoveTag(int32_t view) {
  for (PlaqueTag*& tag : m_apoTags) {
    if (tag && tag->GetView() == view) {
      delete tag;
      // Emptying the slot lets AddTag use it again. The other tags keep their places until the
      // next layout.
      tag = nullptr;
      return;
    }
  }
}

void Plaque::RemoveAllTags() {
  for (PlaqueTag*& tag : m_apoTags) {
    delete tag;
    tag = nullptr;
  }
}

bool Plaque::HasTag(int32_t view) const {
  for (PlaqueTag* tag : m_apoTags)
    if (tag && tag->GetView() == view) return true;
  return false;
}
