/*
 * Plays ten-pin bowling with cards for up to four bowlers, each holding a score and a sheet of
 * texts. Every move ends in Bowling::AfterMove, which asks the bowler's score whether the ball is
 * over, records and draws it, and wipes the undo history. It then goes on to the next ball, or to
 * NextBowler, which advances the frame, deals afresh and moves the marker. Pile numbers follow the
 * order in Layout, and the constants for pins, turned card and ball piles depend on it.
 */
#include "Card/solitaire/room/bowling.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/cardroomscript.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace sol {

namespace {

constexpr int kBallStep = 17;
constexpr int kTextFont = 21;
constexpr int kNameFont = 115;
constexpr int kSheetX = 471;
constexpr int kSheetY = 400;
constexpr int kLastFrame = BOWLING_FRAMES - 1;

struct PinPlace {
  int x;
  int y;
};
// Listed from the front pin to the back row, in rows of one, two, three and four; the position in
// this table is the pin's pile number.
constexpr PinPlace kPins[Bowling::PINS] = {{362, 397}, {317, 271}, {407, 271}, {272, 145}, {362, 145},
                                           {452, 145}, {227, 19},  {317, 19},  {407, 19},  {497, 19}};

uint32_t NowMs() { return gApp && gApp->m_poTimer ? gApp->m_poTimer->GetMilliseconds() : 0; }

Bowling* CurrentBowling() { return dynamic_cast<Bowling*>(solGame); }

}  // namespace

// ---------------------------------------------------------------------------
bool BowlingHand::CanAccept(SolCard* card) {
  Bowling* game = CurrentBowling();
  if (!card || !game) return false;
  if (m_nKind == SOL_FOUNDATION) {
    if (Size() >= capacity) return false;
    if (m_nIndex == Bowling::FIRST_BALL) return true;
    // The second ball pile opens only once the first is full, with two or three cards depending on
    // holdTwo.
    SolHand* first = game->GetHand(Bowling::FIRST_BALL);
    return first->Size() >= first->capacity;
  }
  // Among the remaining piles only pins accept cards. An occupied pin takes more of its own rank
  // up to its capacity. For an empty one the bottom ranks of all ten pins are gathered, 0 standing
  // for an empty pin, and PinAcceptsRank judges whether the rank fits there.
  if (m_nIndex >= Bowling::PINS) return false;
  if (const SolCard* bottom = GetCard(0)) return bottom->GetRank() == card->GetRank() && Size() < capacity;
  std::array<int, BOWLING_PINS> bottoms{};
  for (int p = 0; p < Bowling::PINS; ++p)
    if (const SolCard* under = game->GetHand(p)->GetCard(0)) bottoms[static_cast<size_t>(p)] = under->GetRank();
  return PinAcceptsRank(bottoms, m_nIndex, card->GetRank());
}

// Ball cards step down by 17, so the first pile's cards lie at 120, 137 and 154. BackUpFan must
// take off the same amount, or the next card would land out of line.
void BowlingHand::AdvanceFan() {
  if (m_nKind == SOL_FOUNDATION) m_nNextY += kBallStep;
}

void BowlingHand::BackUpFan() {
  if (m_nKind == SOL_FOUNDATION) m_nNextY -= kBallStep;
}

// ---------------------------------------------------------------------------
BowlingScoreSheet::~BowlingScoreSheet() {
  for (kivText* text : slots) delete text;
  delete name;
}

// The name and the slot texts are separate views, so they have to be shown and hidden along with
// the sheet.
void BowlingScoreSheet::Show() {
  kivView::Show();
  if (name) name->Show();
  for (kivText* text : slots)
    if (text) text->Show();
}

void BowlingScoreSheet::Hide() {
  kivView::Hide();
  if (name) name->Hide();
  for (kivText* text : slots)
    if (text) text->Hide();
}

void BowlingScoreSheet::ShowName(const char* player) {
  if (!name) {
    name = new BowlerName;
    name->Init("", kNameFont, 75, 25, GetX() + 8, GetY() + 5, GetPriority() + 1, 5, -1);
  }
  name->MoveTo(GetX() + 8, GetY() + 5);
  // Cut to three characters; a null name becomes an empty text.
  name->SetText(std::string(player ? player : "").substr(0, 3).c_str());
  name->Show();
}

// Creates the slot's text on first use and returns the same one afterwards, so x and width matter
// only on the first call. The sheet owns the texts and deletes them in ClearTexts or its
// destructor.
kivText* BowlingScoreSheet::MakeText(int slot, int x, int width) {
  kivText*& text = slots[static_cast<size_t>(slot)];
  if (!text) {
    text = new kivText;
    text->Init("", kTextFont, width, 12, x, GetY() + (slot % 3 == 2 || slot == 30 ? 33 : 17), GetPriority() + 1, 5,
               -1);
  }
  return text;
}

void BowlingScoreSheet::ShowBall(const BowlerScore& score, int frame, int ball, int pins) {
  if (frame < 0 || frame > kLastFrame || ball < 0 || ball > 2) return;
  // Each of the first nine frames has three slots, two balls and a total, so frame 4, ball 1 is
  // slot 13. The tenth frame uses 27 to 29 for its balls and 30 for its total.
  const int slot = frame == kLastFrame ? 27 + ball : 3 * frame + ball;
  if (slots[static_cast<size_t>(slot)]) return;  // made once, then kept
  const BowlingFrame& at = score.frames[static_cast<size_t>(frame)];
  const int before = ball > 0 ? at.pins[static_cast<size_t>(ball - 1)] : 0;
  const char* mark = nullptr;
  // A ten on the opening ball is a strike. In the tenth frame a ten after a strike or after a
  // spare is one too, so 7, 3, 10 reads 7 / X. A spare needs an opening ball below ten: in the
  // tenth, 10, 6, 4 reads X 6 /.
  if (pins == 10 && (ball == 0 || (frame == kLastFrame && (before == 10 || (ball == 2 && at.pins[0] + at.pins[1] == 10)))))
    mark = "X";
  else if ((ball == 1 && at.pins[0] < 10 && at.pins[0] + pins == 10) ||
           (frame == kLastFrame && ball == 2 && at.pins[0] == 10 && at.pins[1] < 10 && at.pins[1] + pins == 10))
    mark = "/";
  const std::string text = mark ? std::string(mark) : std::to_string(pins);
  int x = 0;
  if (frame == kLastFrame) {
    x = 289 + 13 * ball;
  } else {
    // A strike is drawn in the second box of its frame. In frame 2 an opening 7 lands at 59 + 50 +
    // 1 = 110, and a 3 after it at 71 + 50 = 121, without the extra pixel because the sum is 10.
    x = (ball == 0 && pins < 10 ? 59 : 71) + 25 * frame;
    int sum = 0;
    for (int b = 0; b <= ball; ++b) sum += b == ball ? pins : at.pins[static_cast<size_t>(b)];
    if (sum != 10) ++x;
  }
  kivText* made = MakeText(slot, GetX() + x, 11);
  made->SetText(text.c_str());
  made->Show();
  ShowTotals(score);
}

void BowlingScoreSheet::ShowTotals(const BowlerScore& score) {
  for (int f = 0; f <= kLastFrame; ++f) {
    const BowlingFrame& at = score.frames[static_cast<size_t>(f)];
    // A total of 0 is normally left blank as not yet known. The exception is a frame whose two
    // balls both knocked down nothing, where 0 is the real result.
    const bool gutter = at.done[0] && at.done[1] && at.PinSum() == 0;
    if (at.total == 0 && !gutter) continue;
    const int slot = f == kLastFrame ? 30 : 3 * f + 2;
    if (slots[static_cast<size_t>(slot)]) continue;
    const int x = at.total < 10 ? 69 : at.total < 100 ? 63 : 61;
    const int width = at.total < 10 ? 11 : at.total < 100 ? 22 : 33;
    kivText* made = MakeText(slot, GetX() + x + 25 * f, width);
    made->SetNumber(at.total);
    made->Show();
  }
}

// Slots are set to null as well as deleted, because ShowBall and ShowTotals skip any slot that
// still has a text.
void BowlingScoreSheet::ClearTexts() {
  for (kivText*& text : slots) {
    delete text;
    text = nullptr;
  }
}

// ---------------------------------------------------------------------------
Bowling::Bowling() { bowlerCount = SeatedBowlers(); }

Bowling::~Bowling() {
  for (Bowler*& bowler : bowlers) {
    delete bowler;
    bowler = nullptr;
  }
  delete marker;
}

// At least one bowler even without a shell, and never more than the bowlers array can hold.
int Bowling::SeatedBowlers() {
  Shell* shell = GetShell();
  return std::clamp(shell ? shell->NumPlayersInGame() : 1, 1, MOST_BOWLERS);
}

std::vector<OpenPileSpec> Bowling::Layout() {
  std::vector<OpenPileSpec> piles;
  for (const PinPlace& pin : kPins) {
    OpenPileSpec spec = OpenColumn(pin.x, pin.y, 4, SEQ_NEVER, EMPTY_ANY);
    spec.spread = false;
    spec.leaveRule = LEAVE_NEVER;
    piles.push_back(spec);
  }
  OpenPileSpec turned = OpenColumn(605, 85, 1, SEQ_NEVER, EMPTY_ANY);
  turned.kind = SOL_FLIP;
  turned.spread = false;
  piles.push_back(turned);
  for (int y : {120, 323}) {
    OpenPileSpec ball = OpenColumn(78, y, 3, SEQ_ALWAYS, EMPTY_ANY);
    ball.kind = SOL_FOUNDATION;
    ball.leaveRule = LEAVE_NEVER;
    piles.push_back(ball);
  }
  return piles;
}

void Bowling::ApplyOptions() {
  holdTwo = IsOptionSet(0);
  cardsPerDraw = 1;
  stockCardCount = 52;
}

// Layout gives the ball piles three places; with holdTwo set they are cut to two, which makes a
// ball end sooner.
void Bowling::ApplyRuleOptions() {
  for (int pile : {FIRST_BALL, SECOND_BALL})
    if (SolHand* ball = GetHand(pile)) ball->capacity = holdTwo ? 2 : 3;
}

// Bowlers and sheets are created once and reused by later games, so scores and texts must be
// cleared each time. The sheets are placed before InitBowlers, which positions the names from
// them, and before the marker is laid on one.
void Bowling::CreateHands() {
  OpenGame::CreateHands();
  for (int seat = 0; seat < MOST_BOWLERS; ++seat) {
    Bowler*& bowler = bowlers[static_cast<size_t>(seat)];
    if (!bowler) bowler = new Bowler(seat);
    bowler->score.Init();
    if (!bowler->sheet) {
      bowler->sheet = new BowlingScoreSheet;
      bowler->sheet->SetView(BowlingScoreSheet::VIEW);
      bowler->sheet->Init();
      // Sheets are stacked by their own height, or by 50 if the view reports none; in that case
      // seat 2 lies at 400 + 100 = 500.
      const int height = bowler->sheet->GetHeight() > 0 ? bowler->sheet->GetHeight() : 50;
      bowler->sheet->MoveTo(kSheetX, kSheetY + height * seat);
      bowler->sheet->SetPriority(1);
    }
    bowler->sheet->ClearTexts();
  }
  current = 0;
  finished = false;
  InitBowlers();
  ShowBowlerMarker();
}

void Bowling::InitBowlers() {
  bowlerCount = SeatedBowlers();
  // A bowler who is no longer seated cannot keep the turn, so it falls back to the first.
  if (current >= bowlerCount) current = 0;
  Shell* shell = GetShell();
  for (int seat = 0; seat < MOST_BOWLERS; ++seat) {
    Bowler* bowler = bowlers[static_cast<size_t>(seat)];
    if (!bowler || !bowler->sheet) continue;
    const Player* player = shell ? shell->GetPlayer(seat) : nullptr;
    if (seat < bowlerCount && player && player->IsHuman()) {
      bowler->sheet->ShowName(player->GetName());
      bowler->sheet->Show();
    } else {
      bowler->sheet->Hide();
    }
  }
}

void Bowling::StartPlay() {
  dealing = false;
  if (stock) stock->Refresh();
  MarkTime(true);
}

Bowler* Bowling::GetCurrentBowler() {
  return current >= 0 && current < MOST_BOWLERS ? bowlers[static_cast<size_t>(current)] : nullptr;
}

int Bowling::PinsHeld() {
  int held = 0;
  for (int p = 0; p < PINS; ++p)
    if (!GetHand(p)->IsEmpty()) ++held;
  return held;
}

bool Bowling::AllPinsDown() { return PinsHeld() == PINS; }

// Here the target is a pin, while FindTableauFor gives a ball pile. Pins already holding the
// card's rank are tried first, so a duplicate stacks up and leaves the empty pins free for other
// ranks.
int Bowling::FindFoundationFor(SolCard* card) {
  if (!card || card->pile != GetHand(TURNED)) return -1;
  for (int p = 0; p < PINS; ++p) {
    const SolCard* bottom = GetHand(p)->GetCard(0);
    if (bottom && bottom->GetRank() == card->GetRank() && GetHand(p)->CanAccept(card)) return p;
  }
  for (int p = 0; p < PINS; ++p)
    if (GetHand(p)->CanAccept(card)) return p;
  return -1;
}

int Bowling::FindTableauFor(SolCard* card) {
  if (!card || card->pile != GetHand(TURNED)) return -1;
  for (int p : {FIRST_BALL, SECOND_BALL})
    if (GetHand(p)->CanAccept(card)) return p;
  return -1;
}

bool Bowling::IsUndoUnavailable() {
  // Once the first bowler has finished a frame this answers false whatever the base class would
  // say, even right after ClearUndo has emptied the history.
  if (bowlers[0] && bowlers[0]->score.frame > 0) return false;
  return Solitaire_Game::IsUndoUnavailable();
}

void Bowling::RefreshHands() { OpenGame::RefreshHands(); }

void Bowling::AfterMove() {
  Bowler* bowler = GetCurrentBowler();
  auto full = [this](int pile) { return GetHand(pile)->Size() >= GetHand(pile)->capacity; };
  if (!finished && bowler && bowler->score.BallOver(AllPinsDown(), full(FIRST_BALL), full(SECOND_BALL))) {
    BowlerScore& sheet = bowler->score;
    const int pins = sheet.CountPinsDown(PinsHeld());
    // Frame and ball are copied because NextBall and NextBowler change them, while the sheet still
    // has to be told which ball was just bowled. SetBall comes before ShowBall, so the totals
    // drawn include these pins.
    const int frame = sheet.frame;
    const int ball = sheet.ball;
    const BowlingFrame& at = sheet.frames[static_cast<size_t>(std::clamp(frame, 0, kLastFrame))];
    const bool afterTen = ball > 0 && at.pins[static_cast<size_t>(ball - 1)] == 10;
    if (pins == 10 && (ball == 0 || (frame == kLastFrame && afterTen)))
      cardtable::PlaySound(STRIKE_SOUND);
    sheet.SetBall(pins);
    if (bowler->sheet) bowler->sheet->ShowBall(sheet, frame, ball, pins);
    // A finished ball is final: its records are gone before the next ball or a new deal begins.
    ClearUndo();
    if (!sheet.NextBall())
      NextBowler();
    else if (sheet.ResetsPinsInTenth())
      ResetPins();
    // Only the first bowler's total becomes the game's score, and it is set before the base
    // AfterMove runs.
    if (finished) score = bowlers[0]->score.Total(kLastFrame);
  }
  Solitaire_Game::AfterMove();
}

// The records and the counter go together: move numbers start again from 0, and an old record with
// the same number could be mistaken for a new move.
void Bowling::ClearUndo() {
  for (int i = 0; i < deck->Size(); ++i) deck->GetCard(i)->ClearUndoRecords();
  deck->moveCounter = 0;
  EnableUndo(false);
}

void Bowling::NextBowler() {
  LogScores();
  if (Bowler* bowler = GetCurrentBowler()) {
    ++bowler->score.frame;
    bowler->score.ball = 0;
  }
  // The last bowler is the last to play each frame, so the game is over when that score is
  // finished. The early return then leaves the pins and the current bowler as they are.
  Bowler* last = bowlers[static_cast<size_t>(bowlerCount - 1)];
  finished = last && last->score.Finished();
  if (finished) return;
  ResetPins();
  // With three bowlers the turn goes 0, 1, 2 and back to 0.
  current = (current + 1) % bowlerCount;
  if (Bowler* next = GetCurrentBowler()) next->score.ball = 0;
  ShowBowlerMarker();
  // Restarting the clock keeps the marker visible for a full blink interval on the new sheet.
  blinkClock = NowMs();
}

void Bowling::EmptyPiles() {
  for (SolHand* hand : hands) {
    hand->Release();
    hand->m_nNextX = hand->m_nBaseX;
    hand->m_nNextY = hand->m_nBaseY;
    hand->m_nFaceDownCounter = 0;
    hand->HideExtraViews();
  }
}

// The piles must be emptied before the deck is prepared and a new stock is built from it;
// otherwise they would still hold cards being dealt again.
void Bowling::ResetPins() {
  EmptyPiles();
  PrepareDeal(false);
  CreateStock();
  if (stock) stock->Refresh();
}

// One marker serves all the sheets: it is created on first use, then moved to the current sheet
// and kept one priority above it.
void Bowling::ShowBowlerMarker() {
  Bowler* bowler = GetCurrentBowler();
  if (!bowler || !bowler->sheet) return;
  if (!marker) {
    marker = new kivView;
    marker->SetView(MARKER_VIEW);
    marker->Init();
  }
  marker->SetPriority(bowler->sheet->GetPriority() + 1);
  marker->MoveTo(bowler->sheet->GetX(), bowler->sheet->GetY());
  marker->Show();
}

void Bowling::UpdateBlink() {
  if (bowlerCount < 2 || !marker || finished) return;
  const uint32_t now = NowMs();
  // The unsigned difference stays right even when the millisecond counter wraps around.
  if (now - blinkClock < BLINK_MS) return;
  blinkClock = now;
  if (marker->IsHidden())
    marker->Show();
  else
    marker->Hide();
}

void Bowling::LogScores() {
  for (int b = 0; b < bowlerCount; ++b) {
    const Bowler* bowler = bowlers[static_cast<size_t>(b)];
    if (!bowler) continue;
    std::string line;
    char piece[64];
    std::snprintf(piece, sizeof piece, GetString("SID_SOLITAIRE_BOWLERSSCORE_FORMAT"), b);
    line += piece;
    for (int f = 0; f <= kLastFrame; ++f) line += std::to_string(bowler->score.Total(f)) + " ";
    DebugPrintf("%s\n", line.c_str());
  }
}

int Bowling::GetLastFrameScore() { return bowlers[0] ? bowlers[0]->score.LastFrameScore() : 0; }

void Bowling::SaveCounters(SolGameRecord& record) { record.bowlers = static_cast<int8_t>(bowlerCount); }

void Bowling::RestoreCounters(const SolGameRecord& record) {
  // The saved count is forced into 1 to 4, since it is used to index the bowlers and as the
  // divisor for the turn; a saved 0 becomes 1.
  bowlerCount = std::clamp(static_cast<int>(record.bowlers), 1, MOST_BOWLERS);
  if (current >= bowlerCount) current = 0;
}

}  // namespace sol
