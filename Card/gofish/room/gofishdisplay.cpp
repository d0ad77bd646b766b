#include "Card/gofish/room/gofishdisplay.h"

#include <cstdio>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtabledisplay.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/room/gofishroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

GoFishDisplay* goFishDisplay = nullptr;

namespace {

constexpr int POOF_PRIORITY = 200;
constexpr int CARD_PRIORITY = 15;
constexpr int BALLOON_PRIORITY = 1000;
constexpr int BUBBLE_PRIORITY = 5000;
constexpr int OVERLAY_PRIORITY = 5;
constexpr int FISH_PRIORITY = 3;
constexpr int STARFISH_PRIORITY = 10;
// The texts of the standings and the balloons hold at most this many
// characters.
constexpr int TEXT_SIZE = 128;

constexpr GoFishSeatLayout LAYOUTS[GOFISH_NUM_PLAYERS] = {
    {258, 401, 368, 400, true, false},
    {55, 199, 140, 154, false, true},
    {392, 10, 346, 25, true, true},
    {645, 199, 550, 217, false, true},
};

// Where each seat's bottle stands from its plaque's top left corner: clear
// of the plaque (blinking taller on its turn), of its comment buttons at the
// corners and of the turn marker, so the Go Fish sign that rises out of it
// shows whole. Under the plaque for the opponents; left of it for South,
// whose plaque stands just above the menu bar.
constexpr int BOTTLE_FROM_PLAQUE[GOFISH_NUM_PLAYERS][2] = {{-58, -21}, {30, 60}, {30, 60}, {30, 60}};

// Where each seat's balloon hangs, with its cel (the tail's side).
constexpr int BALLOON_PLACES[GOFISH_NUM_PLAYERS][3] = {{0, 0, 0}, {120, 102, 3}, {460, -33, 4}, {450, 102, 2}};
// The balloon text's offset by cel.
constexpr int BALLOON_TEXT[7][2] = {{54, 60}, {42, 54}, {55, 48}, {67, 47}, {76, 53}, {67, 60}, {54, 47}};

const char* const kPluralRanks[13] = {
    "SID_GENERIC_PLURALRANKS2", "SID_GENERIC_PLURALRANKS3",  "SID_GENERIC_PLURALRANKS4", "SID_GENERIC_PLURALRANKS5",
    "SID_GENERIC_PLURALRANKS6", "SID_GENERIC_PLURALRANKS7",  "SID_GENERIC_PLURALRANKS8", "SID_GENERIC_PLURALRANKS9",
    "SID_GENERIC_PLURALRANKS10", "SID_GENERIC_PLURALRANKSJ", "SID_GENERIC_PLURALRANKSQ", "SID_GENERIC_PLURALRANKSK",
    "SID_GENERIC_PLURALRANKSA"};

GoFishState* TheState() { return goFishDisplay ? &goFishDisplay->Game().State() : nullptr; }

bool IsBusy() { return goFishDisplay && goFishDisplay->Game().IsBusy(); }

using cardtable::SeatCharacter;

bool IsPress(const kivEvent& event) {
  return event.m_nType == EVT_MOUSE_DOWN && (event.HasModifier(MOD_LEFT_BUTTON) || event.HasModifier(MOD_RIGHT_BUTTON));
}

}  // namespace

int32_t GoFishCardView(CardCode card, int orientation, bool compact) {
  if (card == FACE_DOWN_CARD) return compact ? GOFISH_COMPACT_BACK_VIEW : GOFISH_BACK_VIEW;
  return GOFISH_FACES_VIEW + (orientation & 3);
}

int32_t GoFishCardCel(CardCode card, int orientation) {
  if (card == FACE_DOWN_CARD) return orientation & 3;
  int block = 0;
  switch (GetSuit(card)) {
    case SPADES: block = 0; break;
    case CLUBS: block = 13; break;
    case DIAMONDS: block = 26; break;
    case HEARTS: block = 39; break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
  const int rank = GetRank(card);
  return block + (rank == ACEHIGH || rank == ACELOW ? 0 : rank - 1);
}

// ---------------------------------------------------------------------------
// The card pictures.

GoFishCardDisplay::~GoFishCardDisplay() { delete m_poMark; }

bool GoFishCardDisplay::IsCompact() const {
  return goFishDisplay && m_nOwner >= 0 && goFishDisplay->GetSeatLayout(m_nOwner).compact;
}

int32_t GoFishCardDisplay::GetCardView() { return GoFishCardView(m_nCard, m_nOrientation, IsCompact()); }

int32_t GoFishCardDisplay::GetCardCel() { return GoFishCardCel(m_nCard, m_nOrientation); }

bool GoFishCardDisplay::WantsEvent(kivEvent& event) {
  if (!goFishDisplay || IsBusy() || IsHidden() || event.m_bClaimed || !IsPress(event)) return false;
  return ContainsEvent(event);
}

void GoFishCardDisplay::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  GoFishState* state = TheState();
  if (!state) return;
  // Any press on a card touches the game: leaving it now loses something.
  state->SetFreshGame(false);
  const int owner = m_nOwner;
  const bool taken = owner == state->GetCurrentPlayer() ? goFishDisplay->ClickCard(m_nHandIndex)
                                                        : goFishDisplay->ClickPlayer(owner);
  if (!taken) return;
  cardtable::PlaySound(GOFISH_SOUND_PRESS);
  // The press may have started the ask, whose first step redraws.
  if (!IsBusy()) goFishDisplay->Update();
}

void GoFishCardDisplay::Hide() {
  CardDisplay::Hide();
  if (m_poMark) m_poMark->Hide();
}

void GoFishCardDisplay::SetAskedMark(bool on) {
  if (!on) {
    if (m_poMark) m_poMark->Hide();
    return;
  }
  const bool compact = IsCompact();
  if (!m_poMark) {
    m_poMark = new kivView;
    m_poMark->SetViewAndInit(GOFISH_ASKED_VIEW, 0, 0, 1, -1);
  }
  m_poMark->SetView(compact ? GOFISH_COMPACT_ASKED_VIEW : GOFISH_ASKED_VIEW);
  m_poMark->SetAlpha(compact ? 255 : 192);
  m_poMark->SetCel(m_nOrientation % 2 ? 1 : 0);
  m_poMark->MoveTo(GetX(), GetY());
  m_poMark->SetPriority(GetPriority() + 1);
  m_poMark->Show();
}

bool GoFishCardDisplay::HasAskedMark() const { return m_poMark && !m_poMark->IsHidden(); }

// ---------------------------------------------------------------------------
// The bottle, the chooser and the balloon.

bool GoFishBottle::WantsEvent(kivEvent& event) {
  if (!m_bClickable || IsBusy() || IsHidden() || event.m_bClaimed || !IsPress(event)) return false;
  return ContainsEvent(event);
}

void GoFishBottle::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  if (goFishDisplay && goFishDisplay->ClickBottle(m_nSeat)) cardtable::PlaySound(GOFISH_SOUND_PRESS);
}

void GoFishBottle::SetBlinking(bool on) {
  m_bBlinking = on;
  m_nBlink = 0;
}

void GoFishBottle::Rest() {
  SetCycle(nullptr);
  m_bBlinking = false;
  SetCel(GetLastCel() > 0 ? GetLastCel() - 1 : 0);
  Show();
}

void GoFishBottle::ShowAtRest() {
  // A gesture under way keeps its cels, a blink its own.
  if (!GetCycle() && !m_bBlinking) SetCel(GetLastCel() > 0 ? GetLastCel() - 1 : 0);
  Show();
}

void GoFishBottle::Doit() {
  if (!m_bBlinking) {
    kivProp::Doit();
    return;
  }
  // The last cel and the one before it, 15 ticks each.
  ++m_nBlink;
  const int last = GetLastCel();
  SetCel(m_nBlink % 30 > 14 ? last : (last > 0 ? last - 1 : 0));
}

bool GoFishPlayerChooser::WantsEvent(kivEvent& event) {
  if (IsHidden() || !ContainsEvent(event)) return false;
  // Any press inside is the chooser's, taken or not: the figure under it
  // does not answer.
  if (event.m_nType == EVT_MOUSE_DOWN || event.m_nType == EVT_MOUSE_UP) {
    const bool claimed = event.m_bClaimed;
    event.m_bClaimed = true;
    if (claimed || !IsPress(event)) return false;
  } else {
    return false;
  }
  GoFishState* state = TheState();
  return state && !IsBusy() && !state->IsPlayerHuman(m_nSeat) && state->GetPlayerHandSize(m_nSeat) > 0;
}

void GoFishPlayerChooser::LeftMouseDown(kivEvent& event) {
  event.m_bClaimed = true;
  if (!goFishDisplay || !goFishDisplay->ClickPlayer(m_nSeat)) return;
  cardtable::PlaySound(GOFISH_SOUND_PRESS);
  if (!IsBusy()) goFishDisplay->Update();
}

GoFishPlayerChatBalloon::~GoFishPlayerChatBalloon() { delete m_poText; }

void GoFishPlayerChatBalloon::Create(int seat) {
  m_nSeat = seat;
  SetViewAndInit(GOFISH_BALLOON_VIEW, 0, 0, BALLOON_PRIORITY, -1);
  m_poText = new kivText;
  m_poText->Init("", 4, 124, 73, 0, 0, BALLOON_PRIORITY + 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poText->SetFont(4, 0, 0x402010);
  const int* place = BALLOON_PLACES[seat & 3];
  Place(place[0], place[1], place[2]);
  Hide();
}

void GoFishPlayerChatBalloon::Place(int x, int y, int cel) {
  SetCel(cel);
  kivView::MoveTo(x, y);
  const int* offset = BALLOON_TEXT[cel >= 0 && cel < 7 ? cel : 0];
  if (m_poText) m_poText->MoveTo(x + offset[0] - 62, y + offset[1] - 5 - 36);
}

void GoFishPlayerChatBalloon::Show() {
  if (goFishDisplay) goFishDisplay->HideBalloons();
  kivView::Show();
  if (m_poText) m_poText->Show();
}

void GoFishPlayerChatBalloon::Hide() {
  kivView::Hide();
  if (m_poText) m_poText->Hide();
}

void GoFishPlayerChatBalloon::SetText(const char* text) {
  if (m_poText) m_poText->SetText(text);
}

void GoFishPlayerChatBalloon::ShowAsk() {
  GoFishState* state = TheState();
  if (!state) return;
  if (state->GetChosenCardIndex() < 0) {
    Assert("goFishState->GetChosenCardIndex() >= 0", __FILE__, __LINE__);
    return;
  }
  const int rank = state->GetAskedRank();
  const char* plural = rank >= TWO && rank <= ACEHIGH ? GetString(kPluralRanks[rank - TWO]) : "";
  const char* name = cardshell::GetPlayerName(state->GetAskedPlayer());
  char text[TEXT_SIZE];
  std::snprintf(text, sizeof text, GetString("SID_GOFISH_DOYOUHAVE_FORMAT"), name, plural);
  SetText(text);
  Show();
}

// ---------------------------------------------------------------------------
// A seat.

GoFishPlayerDisplay::~GoFishPlayerDisplay() {
  if (m_poBubble) m_poBubble->SetScript(nullptr);
  delete m_poBubble;
  delete m_poBalloon;
  delete m_poChooser;
  delete m_poBottle;
}

void GoFishPlayerDisplay::PlaceCharacter() {
  const GoFishSeatLayout layout = m_poDisplay->GetSeatLayout(m_nSeat);
  if (Character* character = SeatCharacter(m_nSeat)) {
    character->SetPriority(100);
    character->MoveTo(layout.characterX, layout.characterY);
    character->Show(false, 0);
  }
}

void GoFishPlayerDisplay::Init(int seat, GoFishDisplay& display) {
  m_nSeat = seat;
  m_poDisplay = &display;
  PlaceCharacter();
  const GoFishSeatLayout layout = display.GetSeatLayout(seat);
  Character* character = SeatCharacter(seat);
  const int body = character ? character->GetPriority() : 100;
  m_poChooser = new GoFishPlayerChooser(seat);
  m_poChooser->InitRect(100, 110, layout.characterX, layout.characterY, body + 20, -1);
  m_poBalloon = new GoFishPlayerChatBalloon;
  m_poBalloon->Create(seat);
  m_poBottle = new GoFishBottle;
  m_poBottle->SetSeat(seat);
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  m_poBottle->SetViewAndInit(GOFISH_BOTTLE_VIEW + seat, 0, 0, (plaque ? plaque->GetPriority() : 100) + 2, -1);
  m_poBottle->SetClickable(display.Game().State().IsPlayerHuman(seat));
  m_poBottle->Rest();
  m_poBubble = new kivProp;
  m_poBubble->SetViewAndInit(GOFISH_BUBBLE_VIEW, 0, 0, BUBBLE_PRIORITY, -1);
  PlaceBubble();
  m_poBubble->Hide();
  m_poBubble->SetScript(new GoFishBubbleScript(*this));
}

void GoFishPlayerDisplay::PlaceBubble() {
  Character* character = SeatCharacter(m_nSeat);
  int x = character ? character->GetAnchorX() : m_poDisplay->GetSeatLayout(m_nSeat).characterX;
  int y = character ? character->GetAnchorY() : m_poDisplay->GetSeatLayout(m_nSeat).characterY;
  const bool special = character && character->GetPlayer() && character->GetPlayer()->GetCharacterNumber() == 29;
  if (special) {
    x += character->IsOnLeftSide() ? 50 : 20;
    y += 20;
  } else {
    x += 30;
    y -= 20;
  }
  m_poBubble->MoveTo(x, y);
}

kivPoint GoFishPlayerDisplay::GetCardPosition(int n) const {
  const GoFishSeatLayout layout = m_poDisplay->GetSeatLayout(m_nSeat);
  const int step = layout.compact ? 5 : (layout.horizontal ? 20 : 15);
  return layout.horizontal ? kivPoint{layout.handX + n * step, layout.handY}
                           : kivPoint{layout.handX, layout.handY + n * step};
}

kivPoint GoFishPlayerDisplay::GetArrivalPosition(int n) const {
  const GoFishSeatLayout layout = m_poDisplay->GetSeatLayout(m_nSeat);
  const int v = 10 * n - 10;
  switch (m_nSeat) {
    case 0: return {292 - v, layout.handY - 10};
    case 1: return {layout.handX + 10, 159 - v};
    case 2: return {225 - v, layout.handY + 10};
    case 3: return {layout.handX - 10, 160 - v};
    default: Assert("false", __FILE__, __LINE__); return {0, 0};
  }
}

int GoFishPlayerDisplay::GetCardOrientation(bool faceDown) const {
  if (m_nSeat == 1) return faceDown ? 1 : 3;
  if (m_nSeat == 3) return faceDown ? 3 : 1;
  return 0;
}

GoFishCardDisplay* GoFishPlayerDisplay::FindCard(int handIndex) const {
  for (GoFishCardDisplay* card : m_apCards)
    if (card && card->GetHandIndex() == handIndex && card->GetOwner() == m_nSeat) return card;
  return nullptr;
}

void GoFishPlayerDisplay::HideAll() {
  if (Character* character = SeatCharacter(m_nSeat)) character->Hide(false);
  for (GoFishCardDisplay* card : m_apCards)
    if (card) card->Hide();
  m_poBottle->Hide();
  m_poChooser->Hide();
}

void GoFishPlayerDisplay::Update(bool namesOnly) {
  PlaceCharacter();
  GoFishState& state = m_poDisplay->Game().State();
  if (Character* character = SeatCharacter(m_nSeat)) {
    if (Plaque* plaque = character->GetPlaque()) {
      if (kivText* name = plaque->GetNameText()) name->SetText(cardshell::GetPlayerName(m_nSeat));
      char books[16];
      std::snprintf(books, sizeof books, "%d", state.GetBookCount(m_nSeat));
      if (kivText* score = plaque->GetScoreText()) score->SetText(books);
      // The bottle stands beside the plaque.
      const int* at = BOTTLE_FROM_PLAQUE[m_nSeat >= 0 && m_nSeat < GOFISH_NUM_PLAYERS ? m_nSeat : 0];
      m_poBottle->MoveTo(plaque->GetX() + at[0], plaque->GetY() + at[1]);
    }
  }
  if (namesOnly) return;
  const GoFishSeatLayout layout = m_poDisplay->GetSeatLayout(m_nSeat);
  CardCode* hand = state.GetPlayerHand(m_nSeat);
  SortCardsByRank(hand, GOFISH_MAX_HAND_SIZE);
  const int size = state.GetPlayerHandSize(m_nSeat);
  int x = layout.handX, y = layout.handY;
  if (m_nSeat == 1 && size < 13) y += 52 - 4 * size;
  if (m_nSeat == 3 && size < 13) y += 4 * size - 52;
  if (m_nSeat == 2) x -= size > 12 ? 78 : 6 * size;
  const int startX = x, startY = y;
  const int down = m_nSeat == 1 ? -2 : 2;
  int priority = m_nSeat == 1 ? 124 : 20;
  const bool human = state.IsPlayerHuman(m_nSeat);
  const bool humanTurn = human && state.IsCurrentPlayerHuman() && state.GetCurrentPlayer() == m_nSeat;
  const int raise = layout.compact ? 5 : 10;
  const int step = layout.compact ? 8 : (layout.horizontal ? 20 : 15);
  const int line = layout.compact ? 8 : 20;
  for (GoFishCardDisplay*& lent : m_apCards) lent = nullptr;
  for (int i = 0; i < size; ++i) {
    GoFishCardDisplay* card = m_poDisplay->TakeCard();
    if (!card) break;
    m_apCards[i] = card;
    const bool faceDown = !human && !m_poDisplay->ShowsAllHands();
    card->Still();
    card->SetCard(faceDown ? FACE_DOWN_CARD : hand[i]);
    card->SetOwner(m_nSeat);
    card->SetHandIndex(i);
    card->SetOrientation(GetCardOrientation(faceDown));
    int dx = 0, dy = 0;
    if (humanTurn && i == state.GetChosenCardIndex()) {
      static constexpr int TOWARDS[GOFISH_NUM_PLAYERS][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      dx = TOWARDS[m_nSeat][0] * raise;
      dy = TOWARDS[m_nSeat][1] * raise;
    }
    card->MoveTo(x + dx, y + dy);
    card->SetPriority(priority);
    card->Show();
    card->SetAskedMark(m_nSeat == state.GetAskedPlayer());
    priority += down;
    if (layout.horizontal)
      x += step;
    else
      y += step;
    if (i % 13 == 12) {
      // A new line of the hand.
      if (layout.horizontal) {
        x = startX;
        y += m_nSeat == 0 ? -line : line;
      } else {
        y = startY;
        x += line;
      }
      priority = 10;
    }
  }
  m_poBottle->ShowAtRest();
  if (!state.IsPlayerHuman(m_nSeat))
    m_poChooser->Show();
  else
    m_poChooser->Hide();
}

// ---------------------------------------------------------------------------
// The standings.

void GoFishStandingsDialog::ShowResults() {
  GoFishState* state = TheState();
  if (!state) return;
  Show();
  if (kivText* title = GetTitleText()) title->SetTextFit(state->GetResultText().c_str());
  for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) {
    if (kivText* name = GetNameText(seat)) name->SetTextFit(cardshell::GetPlayerName(seat));
    if (kivText* books = GetCountText(seat)) books->SetNumber(state->GetBookCount(seat));
  }
  MarkWinner(state->IsTie() ? -1 : state->GetWinner(true));
}

void GoFishStandingsDialog::ButtonClicked(int id) {
  if (id != GOFISH_STANDINGS_OK) return;
  Hide();
  if (m_bNewGameOnClose && goFishDisplay) goFishDisplay->Game().NextStep();
}

// ---------------------------------------------------------------------------
// The table.

GoFishDisplay::GoFishDisplay(GoFishGame& game, GoFishRoom& room) : CardTableDisplay(game, room) {
  goFishDisplay = this;
}

GoFishDisplay::~GoFishDisplay() {
  for (GoFishFish*& fish : m_apFish) {
    if (fish) fish->SetScript(nullptr);
    delete fish;
    fish = nullptr;
  }
  DeleteAll(m_apPlayers);
  DeleteAll(m_apCards);
  DeleteAll(m_apPoofs);
  if (m_poStarfish) m_poStarfish->SetScript(nullptr);
  delete m_poStarfish;
  delete m_poCrab;
  delete m_poOverlay;
  delete m_poStandings;
  if (goFishDisplay == this) goFishDisplay = nullptr;
}

void GoFishDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_GOFISH_GOFISH");
  m_rRoom.SetPicture(GOFISH_ROOM_VIEW);
  for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new GoFishPlayerDisplay;
    m_apPlayers[seat]->Init(seat, *this);
    m_apPoofs[seat] = new kivProp;
    m_apPoofs[seat]->SetViewAndInit(GOFISH_POOF_VIEW, 0, 0, POOF_PRIORITY, -1);
    m_apPoofs[seat]->Hide();
  }
  m_poStandings = new GoFishStandingsDialog;
  m_poStandings->Init();
  m_poStandings->Hide();
  m_poOverlay = new kivView;
  m_poOverlay->SetViewAndInit(GOFISH_OVERLAY_VIEW, 0, 0, OVERLAY_PRIORITY, -1);
  for (GoFishCardDisplay*& card : m_apCards) {
    card = new GoFishCardDisplay;
    card->SetCard(FACE_DOWN_CARD);
    card->SetPriority(CARD_PRIORITY);
    card->Hide();
  }
  for (int i = 0; i < GOFISH_FISH_COUNT; ++i) {
    m_apFish[i] = new GoFishFish;
    m_apFish[i]->SetViewAndInit(GOFISH_LAST_FISH_VIEW, 0, 160 + 45 * i, FISH_PRIORITY, -1);
    m_apFish[i]->Hide();
    m_apFish[i]->SetScript(m_apFish[i]->FishScript());
  }
  m_poStarfish = new GoFishStarfish;
  m_poStarfish->SetViewAndInit(GOFISH_STARFISH_VIEW, 210, 520, STARFISH_PRIORITY, -1);
  m_poStarfish->SetScript(new GoFishStarfishScript);
  Character* south = SeatCharacter(0);
  Plaque* plaque = south ? south->GetPlaque() : nullptr;
  m_poCrab = new GoFishCrab;
  m_poCrab->SetViewAndInit(GOFISH_CRAB_VIEW, 355, 540, (plaque ? plaque->GetPriority() : 100) + 50, -1);
  m_poCrab->Reset();
}

GoFishSeatLayout GoFishDisplay::GetSeatLayout(int seat, bool showAllHands) {
  GoFishSeatLayout layout = LAYOUTS[seat & 3];
  // Every hand lies spread when all are shown.
  if (showAllHands) layout.compact = false;
  return layout;
}

GoFishCardDisplay* GoFishDisplay::TakeCard() {
  return m_nNextCard < GOFISH_CARD_PICTURES ? m_apCards[m_nNextCard++] : nullptr;
}

void GoFishDisplay::Update() {
  m_nNextCard = 0;
  for (GoFishPlayerDisplay* player : m_apPlayers)
    if (player) player->Update(false);
  for (int i = m_nNextCard; i < GOFISH_CARD_PICTURES; ++i)
    if (m_apCards[i]->GetMotion() == nullptr && m_apCards[i]->GetCycle() == nullptr) m_apCards[i]->Hide();
  if (m_poStarfish) m_poStarfish->Hide();
  if (m_poCrab) m_poCrab->Show();
  GoFishState& state = m_rGame.State();
  const int current = state.GetCurrentPlayer();
  if (current >= 0 && current < GOFISH_NUM_PLAYERS && !state.IsGameOver() &&
      state.GetGoFishGameStage() != GOFISH_GS_DEALING)
    m_rRoom.ShowTurnMarker(current);
  else
    m_rRoom.HideTurnMarker();
}

void GoFishDisplay::UpdateNames() {
  for (GoFishPlayerDisplay* player : m_apPlayers)
    if (player) player->Update(true);
}

void GoFishDisplay::HideBalloons() {
  for (GoFishPlayerDisplay* player : m_apPlayers)
    if (player) player->GetBalloon()->Hide();
}

void GoFishDisplay::ResetTable() {
  if (kivScript* script = m_rRoom.GetScript()) {
    if (script->GetChild()) script->SetChild(nullptr);
    script->CancelCue();
  }
  for (GoFishPlayerDisplay* player : m_apPlayers)
    if (player) player->GetBottle()->Rest();
  for (GoFishCardDisplay* card : m_apCards) card->Still();
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
  for (kivProp* poof : m_apPoofs) {
    poof->SetCycle(nullptr);
    poof->Hide();
  }
  StopFish();
  HideBalloons();
  if (m_poCrab) m_poCrab->Reset();
  if (m_poStarfish) {
    m_poStarfish->SetCycle(nullptr);
    m_poStarfish->SetCel(0);
  }
  if (m_poStandings) m_poStandings->Hide();
  GoFishTable::ResetTable();
}

void GoFishDisplay::ShowStandings() {
  m_poStandings->SetNewGameOnClose(true);
  m_poStandings->ShowResults();
  StopFish();
}

void GoFishDisplay::BlinkBottle(int seat) {
  if (GoFishPlayerDisplay* player = GetPlayer(seat)) player->GetBottle()->SetBlinking(true);
}

int GoFishDisplay::GetHintValue(kivFeature* feature) {
  GoFishState& state = m_rGame.State();
  if (!feature || !state.IsCurrentPlayerHuman()) return 0;
  for (GoFishPlayerDisplay* player : m_apPlayers) {
    if (!player) continue;
    for (int i = 0; i < GOFISH_MAX_HAND_SIZE; ++i) {
      if (player->GetLentCard(i) != feature) continue;
      return state.IsPlayerHuman(player->GetSeat()) ? GOFISH_HINT_CARD : m_rRoom.GetHintTarget(player->GetSeat());
    }
  }
  if (GoFishPlayerDisplay* me = GetPlayer(state.GetCurrentPlayer()))
    if (feature == me->GetBottle()) return GOFISH_HINT_BOTTLE;
  return 0;
}

// The moves run as scripts; the game is busy from the first step on, so a
// press before it does nothing.
void GoFishDisplay::RunDeal() { m_rRoom.RunTurnScript(new GoFishDealScript); }

void GoFishDisplay::RunRefill() {
  m_rGame.SetBusy(true);
  m_rRoom.RunTurnScript(new GoFishRefillEmptyHandScript);
}

void GoFishDisplay::RunBook(int i0, int i1, int i2, int i3) {
  m_rGame.SetBusy(true);
  m_rRoom.RunTurnScript(new GoFishRemoveFourOfAKindScript(i0, i1, i2, i3));
}

void GoFishDisplay::RunAsk() {
  m_rGame.SetBusy(true);
  m_rRoom.RunTurnScript(new GoFishAskForCardsScript);
}

void GoFishDisplay::RunGoFish() {
  HideBalloons();
  for (GoFishPlayerDisplay* player : m_apPlayers)
    if (player) player->GetBottle()->SetBlinking(false);
  auto* script = new GoFishAskForCardsScript;
  m_rRoom.RunTurnScript(script);
  script->CueIn(5, 0);
}

void GoFishDisplay::RunFish(int fish) { m_rRoom.RunTurnScript(new GoFishFishForCardsScript(GetFish(fish))); }

void GoFishDisplay::PressFish(GoFishFish& fish) {
  GoFishState& state = m_rGame.State();
  if (state.GetGoFishGameStage() != GOFISH_GS_GO_FISH || !state.IsCurrentPlayerHuman() || !fish.swimming) return;
  if (m_rGame.IsBusy()) {
    // The Go Fish gesture is cut short.
    for (GoFishPlayerDisplay* player : m_apPlayers)
      if (player) player->GetBottle()->Rest();
    m_rGame.SetBusy(false);
    if (KIVshell) {
      KIVshell->StopSound(GOFISH_SOUND_GESTURE, false);
      KIVshell->StopSound(GOFISH_SOUND_GESTURE_BACK, false);
    }
  }
  m_rGame.SetBusy(true);
  state.SetGoFishGameStage(GOFISH_GS_FISHING, true);
  m_rRoom.RunTurnScript(new GoFishFishForCardsScript(&fish));
}
