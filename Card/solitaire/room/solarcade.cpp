/*
 * Carries the timed arcade variants: the clock, the digit displays, the standings dialog, the
 * piles and the round itself. ApplyOptions picks the level and loads the clock, and StartRound
 * sets it going once. EndArcadeRound, which the clock calls at zero, adds score and time bonus to
 * arcadeTotal and cues the room's script. The timer and the dialog reach the game through the
 * global solGame; the timer keeps its secondsLeft current, and the bonus is worked out from that.
 * A snapshot holds piles, clock, level and total, and restoring lays the cards before the clock
 * may resume.
 */
#include "Card/solitaire/room/solarcade.h"

#include <cstdio>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kDigitPriority = 10;
constexpr int kBadgePriority = 9;
constexpr int kTitleFont = 73;
constexpr int kDialogFont = 31;
constexpr int kLabelFont = 72;
constexpr int kPressedFont = 75;
constexpr int kDisabledFont = 74;
constexpr int kTicksPerSecond = 60;
// The standings dialog's three columns (bonus, round, total).
constexpr int kColumnsX = 9;
constexpr int kColumnWidth = 80;

// Builds the digit only when the slot is empty. An existing one keeps its place and takes just the
// cel and priority, so a different x or y has no effect on it.
kivProp* MakeDigit(kivProp* digit, int x, int y, int cel) {
  if (!digit) {
    digit = new kivProp;
    digit->SetView(ARCADE_DIGITS_VIEW);
    digit->InitAt(x, y, kDigitPriority, -1);
  }
  digit->SetCel(cel);
  digit->SetPriority(kDigitPriority);
  return digit;
}

// Takes the pointer by reference so that the owner's field is null afterwards and a later create
// builds a new view.
void DropView(kivView*& view) {
  if (view) view->Hide();
  delete view;
  view = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
SolTimer::SolTimer() {
  // The room steps the clock while a dialog is up: it keeps running there.
  SetRunsWhileModal(true);
}

SolTimer::~SolTimer() {
  for (kivProp* digit : {tensDigit, unitsDigit, tickDigit}) {
    if (digit) digit->Hide();
    delete digit;
  }
}

void SolTimer::CreateDigits() {
  if (!IsInitialised()) InitTimer(true);
  tensDigit = MakeDigit(tensDigit, 201, 489, 0);
  unitsDigit = MakeDigit(unitsDigit, 215, 489, 0);
  tickDigit = MakeDigit(tickDigit, 234, 489, 0);
  for (kivProp* digit : {tensDigit, unitsDigit, tickDigit}) digit->Show();
}

// Leaves warned as it is; RestartArcadeTimer clears that when the clock is set going.
void SolTimer::RestartFrom(int seconds) {
  for (kivProp* digit : {tensDigit, unitsDigit, tickDigit})
    if (digit) digit->SetCycle(nullptr);
  if (tickDigit) tickDigit->SetCel(0);
  Restart(seconds);
}

void SolTimer::ShowTime(int) {
  // Comes before the test for the digits, so the time bonus has a current value even when no
  // digits exist.
  if (solGame) solGame->secondsLeft = GetSeconds();
  if (!tensDigit || !unitsDigit || !tickDigit) return;
  const int ticks = GetTicks();
  // At 754 ticks this is 12 seconds: the digits show 1 and 2, and the tick digit 754 % 10 = 4.
  const int seconds = ticks / kTicksPerSecond;
  tensDigit->SetCel(seconds / 10 % 10);
  unitsDigit->SetCel(seconds % 10);
  tickDigit->SetCel(ticks % 10);
  for (kivProp* digit : {tensDigit, unitsDigit, tickDigit}) digit->Show();
}

// Steps the clock, then shows it, which also refreshes game->secondsLeft for the test below. Both
// early returns matter: a stopped or disabled clock must neither count nor end the round.
void SolTimer::Doit() {
  if (!IsEnabled() || IsStopped()) return;
  kivSystemTimer::Doit();
  ShowTime(0);
  Solitaire_Game* game = solGame;
  if (!game) return;
  if (game->secondsLeft < 10 && !warned) {
    PlaySolitaireSound(SOUND_ARCADE_HURRY);
    // Keeps the hurry sound to one playing per start of the clock.
    warned = true;
  }
  // Tests ticks and not seconds, because whole seconds read 0 for up to 59 ticks before the time
  // is really up.
  if (GetTicks() == 0) {
    PlaySolitaireSound(SOUND_ARCADE_TIME_UP);
    // Disabled before the round ends, so that the next call returns at the top and does not end it
    // again.
    SetEnabled(false);
    game->EndArcadeRound(false);
  }
}

// ---------------------------------------------------------------------------
void SolDialogOkayButton::Click() {
  Solitaire_Game* game = solGame;
  auto* dialog = dynamic_cast<SolArcadeStandingsDialog*>(GetPlane());
  // Deals again only after the last round of a game; otherwise the click just closes the dialog.
  if (game && (game->gameOver || (dialog && dialog->finalStanding))) game->RestartDeal();
  // Cleared before the dialog is disposed of, so the game keeps no pointer to an object about to
  // be deleted.
  if (game && game->standingsDialog == dialog) game->standingsDialog = nullptr;
  // The shell deletes the dialog after this doit; this click still runs.
  if (dialog) dialog->Dispose();
}

SolArcadeStandingsDialog::SolArcadeStandingsDialog() : kivDialogBox(true, nullptr) {}

SolArcadeStandingsDialog::~SolArcadeStandingsDialog() {
  if (okButton) okButton->Hide();
}

void SolArcadeStandingsDialog::Init() {
  kivDialogBox::Init();
  SetPicture(PICTURE, 0);
  Solitaire_Game* game = solGame;
  // Must precede the title, since GetTitleText reads it. It is kept in the dialog, so the OK
  // button still knows the standing was final if gameOver changes meanwhile.
  if (game && game->gameOver) finalStanding = true;
  AddText(nullptr, TITLE_ID, "", kTitleFont, 244, 25, 3, 3, 1, 18, -1);
  if (kivText* title = GetText(TITLE_ID)) title->SetText(GetTitleText());
  if (!okButton) {
    okButton = new SolDialogOkayButton;
    AddButton(okButton, -1, OK_VIEW, 87, 132, 1, GetString("SID_GENERIC_OK"), kLabelFont, kPressedFont, kDisabledFont,
              -1, 13);
  }
  // Three columns across the dialog, each caption centred over its value
  // and free to take two lines, so no caption runs into the next.
  static const char* const kLabels[3] = {"SID_SOLITAIRE_TIMEBONUS", "SID_SOLITAIRE_SCORETHISROUND",
                                         "SID_SOLITAIRE_TOTALSCORE"};
  values = {game ? game->GetTimeBonus() : 0, game ? game->GetArcadeScore() : 0, game ? game->arcadeTotal : 0};
  for (int i = 0; i < 3; ++i) {
    // The columns start at 9, 89 and 169. A caption is 76 wide from x + 2, which leaves 4 free
    // between neighbours.
    const int x = kColumnsX + kColumnWidth * i;
    captions[static_cast<size_t>(i)] = AddText(nullptr, -1, GetString(kLabels[i]), kDialogFont, kColumnWidth - 4, 30,
                                               x + 2, 40, 1, JUSTIFY_CENTER | JUSTIFY_TOP, -1);
    char text[24];
    std::snprintf(text, sizeof text, "%d", values[static_cast<size_t>(i)]);
    valueTexts[static_cast<size_t>(i)] =
        AddText(nullptr, -1, text, kDialogFont, kColumnWidth, 15, x, 74, 1, JUSTIFY_CENTER | JUSTIFY_TOP, -1);
  }
  // A game that ended short of the qualifying total says what the last
  // round needed.
  auto* arcade = dynamic_cast<ArcadeGame*>(game);
  if (arcade && arcade->MissedQualifying()) {
    char note[128];
    std::snprintf(note, sizeof note, GetString("SID_SOLITAIRE_QUALIFYMISSED_FORMAT"),
                  static_cast<int>(arcade->Rules().qualifyingTotal), arcade->Rules().qualifyingRound + 1);
    qualifyingNote = AddText(nullptr, -1, note, kDialogFont, 3 * kColumnWidth, 30, kColumnsX, 93, 1,
                             JUSTIFY_CENTER | JUSTIFY_TOP, -1);
  }
  AddEtchedHLine(2, 124, 252);
}

// A standing that is not final reads as round over. For a final one the missed qualifying total is
// tested first, then a level below the last, and only then does IsWon choose between winner and
// game over.
const char* SolArcadeStandingsDialog::GetTitleText() const {
  Solitaire_Game* game = solGame;
  if (!finalStanding || !game) return GetString("SID_SOLITAIRE_ROUNDOVER");
  const ArcadeRules rules = ArcadeRulesOf(Solitaire_Game::GameId());
  if (ArcadeFailedQualifying(rules, game->arcadeLevel, game->arcadeTotal)) return GetString("SID_GENERIC_GAMEOVER");
  if (game->arcadeLevel < rules.rounds) return GetString("SID_SOLITAIRE_ROUNDOVER");
  return GetString(game->IsWon() ? "SID_SOLITAIRE_WINNER" : "SID_GENERIC_GAMEOVER");
}

void SolArcadeStandingsDialog::Show() {
  kivDialogBox::Show();
  if (okButton) okButton->Show();
}

// ---------------------------------------------------------------------------
ArcadeCounter::~ArcadeCounter() {
  DropView(units);
  DropView(tens);
}

// Calling this again keeps the views where they are but sets the counter back to 0.
void ArcadeCounter::Create(int unitsX, int tensX, int y) {
  auto make = [y](kivView*& view, int x) {
    if (!view) {
      view = new kivView;
      view->SetView(ARCADE_DIGITS_VIEW);
      view->InitAt(x, y, kDigitPriority, -1);
    }
  };
  make(units, unitsX);
  make(tens, tensX);
  ShowValue(0);
}

void ArcadeCounter::ShowValue(int v) {
  // Two digits are all there is: a negative value becomes 0 and 105 becomes 5, which then shows
  // without a tens digit.
  value = v < 0 ? 0 : v % 100;
  if (units) {
    units->SetCel(value % 10);
    units->Show();
  }
  if (tens) {
    tens->SetCel(value / 10);
    if (value >= 10)
      tens->Show();
    else
      tens->Hide();
  }
}

void ArcadeCounter::Hide() {
  if (units) units->Hide();
  if (tens) tens->Hide();
}

// ---------------------------------------------------------------------------
void ArcadeHand::SetUpHand(int index) {
  SetIndex(index);
  SetKind(spec.kind);
  SetX(spec.x);
  SetY(spec.y);
  SetFanDirection(FAN_DOWN);
  SetSpread(spec.spread);
  capacity = spec.capacity;
  sequenceRule = spec.sequenceRule;
  emptyRule = spec.emptyRule;
  leaveRule = spec.leaveRule;
  pickUpRule = PICKUP_TOP;
  m_nDealCount = spec.dealCount;
  m_nFaceDownCount = 0;
  CreateOutlineViews(spec.marker, spec.outline);
}

void ArcadeHand::PlaceNextLayoutCard() {
  const std::vector<LayoutSpot>& layout = *spec.layout;
  // The number of cards held is the index of the next spot, so spots are taken in list order: with
  // three cards, layout[3] is next. A full layout leaves the position as it was.
  const size_t next = static_cast<size_t>(Size());
  if (next >= layout.size()) return;
  m_nNextX = layout[next].x;
  m_nNextY = layout[next].y;
}

void ArcadeHand::AdvanceFan() { Fan(1); }
void ArcadeHand::BackUpFan() { Fan(-1); }

// A pile without a layout steps by spec.step in the direction of sign. With one, sign plays no
// part, because the spot follows from Size() at the time of the call, for adding and for taking
// back alike.
void ArcadeHand::Fan(int sign) {
  if (!spec.layout)
    StepFan(sign, spec.step, 0);
  else if (m_bSpread)
    PlaceNextLayoutCard();
}

// Works from the card's present coordinates, as no spot is stored with the card; the answer
// therefore holds only while the card lies in its place.
int ArcadeHand::SpotOf(const SolCard* card) const {
  if (!spec.layout || !card) return -1;
  return LayoutSpotAt(*spec.layout, const_cast<SolCard*>(card)->GetX(), const_cast<SolCard*>(card)->GetY());
}

void ArcadeHand::FindFreePosition(int& x, int& y) {
  // The caller gets -1, -1 when the pile has no layout or when no spot is free.
  x = y = -1;
  if (!spec.layout) return;
  const std::vector<LayoutSpot>& layout = *spec.layout;
  std::vector<bool> taken(layout.size(), false);
  for (int i = 0; i < Size(); ++i) {
    SolCard* card = GetCard(i);
    if (card->GetHandIndex() != m_nIndex || card->pile != this) continue;
    const int spot = SpotOf(card);
    // The card being placed still lies where it came from.
    if (spot >= 0 && card != GetTopCard()) taken[static_cast<size_t>(spot)] = true;
  }
  for (size_t i = 0; i < layout.size(); ++i)
    if (!taken[i]) {
      x = layout[i].x;
      y = layout[i].y;
      return;
    }
}

// Enters a newly laid card as the coverer of each card whose spot names this one as its left or
// right. The card must already lie on its spot, or SpotOf finds none and nothing is linked.
void ArcadeHand::UpdateNeighbours(SolCard* card) {
  if (!spec.layout || !card) return;
  const int spot = SpotOf(card);
  if (spot < 0) return;
  for (int i = 0; i < Size(); ++i) {
    SolCard* other = GetCard(i);
    const int at = SpotOf(other);
    if (other == card || at < 0) continue;
    const LayoutSpot& place = (*spec.layout)[static_cast<size_t>(at)];
    if (place.left == spot) other->coverers[0] = other->dealtCoverers[0] = card;
    if (place.right == spot) other->coverers[1] = other->dealtCoverers[1] = card;
  }
}

int ArcadeHand::GetPositionIndex(SolCard* card) {
  const int spot = SpotOf(card);
  if (spot < 0) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  // The same offset that LayRestoredCard uses for the priority: spot 0 gives 6 and spot 10 gives
  // 16, so later spots lie above earlier ones.
  return spot + 6;
}

// ---------------------------------------------------------------------------
// The arcade operations of the game base.
void Solitaire_Game::ShowArcadeTimer() {
  if (!arcadeTimer) return;
  arcadeTimer->CreateDigits();
  arcadeTimer->Show();
}

void Solitaire_Game::InitArcadeDisplay() {
  for (int i = 0; i < 6; ++i) {
    kivProp*& digit = digits[static_cast<size_t>(i)];
    // Index 0 is the units digit at ARCADE_DIGITS_X, and each higher index lies one step before
    // it. Only the units show until ShowNumber lays out the real total.
    digit = MakeDigit(digit, ARCADE_DIGITS_X - ARCADE_DIGIT_STEP * i, ARCADE_DIGITS_Y, 0);
    if (i == 0)
      digit->Show();
    else
      digit->Hide();
  }
  minusSign = MakeDigit(minusSign, ARCADE_DIGITS_X, ARCADE_DIGITS_Y, ARCADE_MINUS_CEL);
  minusSign->Hide();
  ShowNumber(arcadeTotal);
  if (levelPicture) {
    if (!levelPicture->IsInitialised()) {
      levelPicture->SetView(ARCADE_BADGE_VIEW);
      levelPicture->InitAt(80, 100, kBadgePriority, -1);
    }
    levelPicture->SetCel(ArcadeBadgeCel(GameId(), arcadeLevel));
    levelPicture->SetPriority(kBadgePriority);
    levelPicture->Show();
  }
  secondsLeft = ArcadeRulesOf(GameId()).roundSeconds;
  if (arcadeTimer) arcadeTimer->ShowTime();
  if (gApp && gApp->m_poResourceManager)
    for (int32_t sound = ARCADE_FIRST_SOUND; sound <= ARCADE_LAST_SOUND; ++sound)
      gApp->m_poResourceManager->PreloadResource(RT_OGG, sound);
}

void Solitaire_Game::ShowNumber(int value) {
  if (Room* room = GetCurrentRoom()) room->ShowHighScoresTag(false);
  const ArcadeDigits shown = ArcadeTotalDigits(value);
  for (size_t i = 0; i < digits.size(); ++i) {
    kivProp* digit = digits[i];
    if (!digit) continue;
    digit->SetCel(shown.digits[i]);
    if (shown.shown[i])
      digit->Show();
    else
      digit->Hide();
  }
  if (!minusSign) return;
  if (shown.minus) {
    // The sign has no fixed place: minusX comes with the digits, so it moves with the length of
    // the number.
    minusSign->MoveTo(shown.minusX, ARCADE_DIGITS_Y);
    minusSign->Show();
  } else {
    minusSign->Hide();
  }
}

void Solitaire_Game::RestartArcadeTimer() {
  PlaySolitaireSound(SOUND_ARCADE_START);
  if (!arcadeTimer) return;
  // Without this the hurry sound would stay silent in each round after the first one that played
  // it.
  arcadeTimer->warned = false;
  arcadeTimer->EnableAndStart();
}

// Loads the round's full time and updates the badge. The start sound and EnableAndStart belong to
// RestartArcadeTimer, which StartRound calls.
void Solitaire_Game::StartArcadeTimer() {
  if (arcadeTimer) arcadeTimer->RestartFrom(ArcadeRulesOf(GameId()).roundSeconds);
  if (levelPicture && levelPicture->IsInitialised()) levelPicture->SetCel(ArcadeBadgeCel(GameId(), arcadeLevel));
}

int Solitaire_Game::GetTimeBonus() { return ArcadeTimeBonus(ArcadeRulesOf(GameId()), secondsLeft); }

int Solitaire_Game::GetTwentyOneValue(int pileIndex) {
  SolHand* hand = GetHand(pileIndex);
  if (!hand) return 0;
  std::vector<int> ranks;
  for (int i = 0; i < hand->Size(); ++i) ranks.push_back(hand->GetCard(i)->GetRank());
  return TwentyOneValue(ranks, GameId() == SOL_FUN);
}

// ---------------------------------------------------------------------------
ArcadeGame::ArcadeGame() : rules(ArcadeRulesOf(GameId())) {}

ArcadeGame::~ArcadeGame() {
  DropView(background);
  for (ArcadeHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
}

void ArcadeGame::ApplyOptions() {
  cardsPerDraw = 1;
  stockCardCount = rules.stockCards;
  if (stock) {
    stock->SetCardsPerDraw(1);
    stock->SetCardCount(rules.stockCards);
  }
  if (undoButton) undoButton->Hide();
  // Works from the level and total the last round left behind, so it must run before the total is
  // cleared. Level 1 means a new game, which starts from 0.
  arcadeLevel = NextArcadeLevel(rules, arcadeLevel, arcadeTotal);
  if (arcadeLevel == 1) arcadeTotal = 0;
  roundEnded = false;
  missedQualifying = false;
  ClearRoundCounters();
  // Comes last because the badge it sets shows the level chosen above.
  StartArcadeTimer();
}

void ArcadeGame::StartRound() {
  // Lets the clock start once per round however often this is called; RestoreSnapshot clears the
  // flag first when it wants a restart.
  if (arcadeTimerStarted) return;
  arcadeTimerStarted = true;
  RestartArcadeTimer();
}

// Ends the round at time up or, with forced, when the player resigns. roundEnded makes sure that
// score and bonus are added once, however many calls arrive.
void ArcadeGame::EndArcadeRound(bool forced) {
  if (roundEnded) {
    // The round has been counted: resigning now only ends the game.
    if (forced && !gameOver) {
      arcadeLevel = rules.rounds;
      gameOver = true;
    }
    return;
  }
  roundEnded = true;
  if (KIVshell) KIVshell->StopSound(SOUND_ARCADE_HURRY, false);
  arcadeTotal += GetArcadeScore();
  arcadeTotal += GetTimeBonus();
  // Judged on the new total, and before arcadeLevel is overwritten below. A resigned game does not
  // count as a missed total.
  missedQualifying = !forced && ArcadeFailedQualifying(rules, arcadeLevel, arcadeTotal);
  if (ArcadeGameEnds(rules, arcadeLevel, arcadeTotal, forced)) {
    arcadeLevel = rules.rounds;
    gameOver = true;
  }
  if (arcadeTimer) arcadeTimer->SetEnabled(false);
  if (kivScript* script = GetSolRoomScript()) {
    // Whatever is not a win goes to SOL_ROOM_GAME_OVER, including a round after which the game
    // goes on; gameOver tells the two apart.
    script->SetNextState(IsWon() ? SOL_ROOM_WIN : SOL_ROOM_GAME_OVER);
    script->CueAfter(0);
  }
}

bool ArcadeGame::IsWon() { return ArcadeGameWon(rules, arcadeLevel, arcadeTotal); }

void ArcadeGame::ShowBackground() {
  if (!background) {
    background = new kivView;
    background->SetView(rules.background);
    background->InitAt(0, 0, 2, -1);
  }
  background->Show();
}

void ArcadeGame::CreateHands() {
  // The piles are built from Layout() once. Later calls keep them and only release their cards and
  // set the next position back to the pile's corner.
  if (hands.empty()) {
    const std::vector<ArcadePileSpec> layout = Layout();
    for (size_t i = 0; i < layout.size(); ++i) {
      ArcadeHand* hand = MakeHand(layout[i], static_cast<int>(i));
      hand->SetUpHand(static_cast<int>(i));
      hands.push_back(hand);
    }
  }
  for (ArcadeHand* hand : hands) {
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
    hand->Release();
    hand->m_nNextX = hand->GetX();
    hand->m_nNextY = hand->GetY();
    hand->m_nFaceDownCounter = 0;
  }
}

SolHand* ArcadeGame::GetHand(int index) { return Pile(index); }

ArcadeHand* ArcadeGame::Pile(int index) const {
  // An index outside the piles gives null, which callers such as GetTwentyOneValue test for.
  return index >= 0 && index < PileCount() ? hands[static_cast<size_t>(index)] : nullptr;
}

int ArcadeGame::GetSnapshotSize() { return SolGameRecordSize(GameId()); }

void ArcadeGame::SaveSnapshot(void* out) {
  if (!out) return;
  SolGameRecord record(GameId());
  SaveRecordPiles(record);
  SaveCardLinks(record);
  // Kept within 0 and the round's length, so the record holds no time the round could not have.
  record.secondsLeft = secondsLeft < 0 ? 0 : secondsLeft > rules.roundSeconds ? rules.roundSeconds : secondsLeft;
  record.level = arcadeLevel;
  record.total = arcadeTotal;
  record.timerStarted = arcadeTimerStarted ? 1 : 0;
  record.stockDraws = stockDraws;
  record.bustCount = bustCount;
  SaveCounters(record);
  WriteRecord(record, out);
}

void ArcadeGame::LayRestoredCard(SolHand* hand, SolCard* card) {
  // Runs first because SpotOf needs the card at its final coordinates. Piles without a layout keep
  // the priority set here.
  Solitaire_Game::LayRestoredCard(hand, card);
  const ArcadeHand* pile = static_cast<const ArcadeHand*>(hand);
  const int spot = pile->spec.layout ? pile->SpotOf(card) : -1;
  if (spot >= 0) card->SetPriority(spot + 6);
}

void ArcadeGame::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  // A record that cannot be read leaves the running game untouched, as nothing has been changed up
  // to here.
  if (!ReadRecord(in, record)) return;
  RestoreCardLinks(record);
  dealing = true;
  // Stops at the shorter of the two lists, so neither a missing pile nor a missing record entry is
  // read.
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) LayRestoredPile(hands[p], record.cards[p]);
  dealing = false;
  RestoreRecordPositions(record);
  stockDraws = record.stockDraws;
  bustCount = record.bustCount;
  RestoreCounters(record);
  // One second more, never above the round's time.
  secondsLeft = record.secondsLeft + 1;
  if (secondsLeft > rules.roundSeconds) secondsLeft = rules.roundSeconds;
  // The timer counts ticks: a record of 30 seconds resumes at 31, which is 1860 ticks, while one
  // saved at full time stays there.
  if (arcadeTimer) arcadeTimer->SetTicks(secondsLeft * kTicksPerSecond);
  arcadeLevel = record.level;
  arcadeTotal = record.total;
  if (levelPicture && levelPicture->IsInitialised()) levelPicture->SetCel(ArcadeBadgeCel(GameId(), arcadeLevel));
  ShowNumber(arcadeTotal);
  // StartRound does nothing while this is set. If the clock is not resumed here, the flag stays
  // false and a later StartRound can still start it.
  arcadeTimerStarted = false;
  if (ResumesClockOnRestore() && record.timerStarted) StartRound();
  MarkTime(true);
  CueAfterMove();
}

// Links a whole layout in two passes: the first notes which card lies on each spot, the second
// gives each card the cards on its left and right spots. A negative or empty neighbour becomes
// null, meaning nothing covers that side.
void ArcadeGame::LinkCoverers(ArcadeHand* layout) {
  if (!layout || !layout->spec.layout) return;
  const std::vector<LayoutSpot>& spots = *layout->spec.layout;
  std::vector<SolCard*> at(spots.size(), nullptr);
  for (int i = 0; i < layout->Size(); ++i) {
    SolCard* card = layout->GetCard(i);
    const int spot = layout->SpotOf(card);
    if (spot >= 0) at[static_cast<size_t>(spot)] = card;
  }
  for (size_t p = 0; p < spots.size(); ++p) {
    if (!at[p]) continue;
    SolCard* left = spots[p].left >= 0 ? at[static_cast<size_t>(spots[p].left)] : nullptr;
    SolCard* right = spots[p].right >= 0 ? at[static_cast<size_t>(spots[p].right)] : nullptr;
    at[p]->coverers = {left, right};
    at[p]->dealtCoverers = {left, right};
  }
}

// Clears the card from coverers wherever it appears, since one card can cover several.
// dealtCoverers is left alone and still tells how the cards lay.
void ArcadeGame::Uncover(ArcadeHand* layout, const SolCard* card) {
  if (!layout || !card) return;
  for (int i = 0; i < layout->Size(); ++i)
    for (SolCard*& coverer : layout->GetCard(i)->coverers)
      if (coverer == card) coverer = nullptr;
}

std::vector<ArcadePileSpec> LayoutAndDrawPiles(int x, int y, const std::vector<LayoutSpot>& layout, int drawX, int drawY,
                                               int drawCapacity) {
  const int cards = static_cast<int>(layout.size());
  // Each spot gets one card, so 28 spots give a capacity and a deal of 28. The spec keeps the
  // address of the layout passed in, so that vector must outlive the piles; a temporary would
  // leave them with a dangling pointer.
  return {{.kind = SOL_TABLEAU, .x = x, .y = y, .capacity = cards, .dealCount = cards, .layout = &layout},
          {.kind = SOL_FLIP, .x = drawX, .y = drawY, .spread = false, .capacity = drawCapacity, .outline = true,
           .marker = true}};
}

}  // namespace sol
