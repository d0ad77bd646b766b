/*
 * Holds the script of a lesson hand of Canasta and rebuilds the table as it stands at a given
 * step. One text table gives the lesson's lines, pauses and waits, and another gives the card
 * moves; each is expanded once, on first use, and then handed out as a pointer. To reach a step, a
 * new game is started and the moves up to and including that step are applied in table order
 * directly to the state record, without the legality tests of CanastaState. The two tables are
 * tied together by their step numbers, so these must be kept in agreement.
 */
#include "Card/canasta/canastatutorial.h"

#include <cstdlib>
#include <iterator>
#include <vector>

#include "Card/canasta/canastastate.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int N = CANASTA_MAX_CARDS;
// Seat numbers in turn order, matching NextSeat, with S and No forming team 0 and W and E team 1.
// The letters S, W and E inside the kLesson strings are lesson codes, not these seats.
constexpr int S = 0, W = 1, No = 2, E = 3;

// The rows of each step, as the lesson was written: S<n> the tutor says
// line n, P<n> a pause of n ticks, W the player's move (or Next), E wait for
// Next, A the computers' moves of the next step.
constexpr const char* kLesson[] = {
    // The introduction.
    "1 1 S0 P30 S2 P10 S4 E",
    // Playing a hand.
    "2 2 S6 P10 S8 A", "2 3 P2 A", "2 4 S10 P2", "2 5 W", "2 6 P15", "2 7 S12", "2 8 P2", "2 9 S14",
    "2 10 P2 S16 E S18", "2 11 W", "2 12 P15", "2 13 A", "2 14 A", "2 15 A", "2 16 A", "2 17 A",
    "2 18 P2 S20 S22 P2 S24 P2 A", "2 19 P2 A", "2 20 A", "2 21 P2 A", "2 22 P2 A", "2 23 A", "2 24 P2 S26 P2 A",
    "2 25 S28", "2 26 W", "2 27 A", "2 28 A", "2 29 P2 S30 P2 S32 W", "2 30 P15", "2 31 S34 P2 S36 P2 A",
    "2 32 P2 A", "2 33 P2 S38 P2 A", "2 34 P2 S40 P2 A", "2 35 P2 A", "2 36 A", "2 37 A", "2 38 A",
    "2 39 P2 S42 A", "2 40 P2 A", "2 41 P2 A", "2 42 P2 S44 W", "2 43 P2", "2 44 S46 W", "2 45 W", "2 46 A",
    "2 47 P2 S48 P2 S50 P2 S52 P2 S54 W", "2 48 W", "2 49 W", "2 50 W", "2 51 W", "2 52 W", "2 53 W", "2 54 W",
    "2 55 P15", "2 56 A", "2 57 A", "2 58 A", "2 59 A", "2 60 A", "2 61 A", "2 62 A", "2 63 A", "2 64 A",
    "2 65 A", "2 66 A", "2 67 A", "2 68 A", "2 69 A", "2 70 A", "2 71 E",
    // Scoring.
    "3 72 S58 P30 S60 P2 S62 P2 S64", "3 73 E",
};

std::vector<int32_t> BuildTable() {
  return BuildCardLessonTable(kLesson, static_cast<int>(std::size(kLesson)), CANASTA_TUTORIAL_FIRST_LINE);
}

// The card rows, written as "<step> <seat> <kind> <row> <cards>"; a row of -1
// takes each card's own.
struct MoveLine {
  int step, seat, kind, row;
  const char* cards;
};

// Steps must not decrease, because the replay stops at the first larger one. Within a step the
// listed order counts: in step 2 the stock is filled before the deals take from it, and four hands
// of 11 leave 108 - 44 = 64 cards.
constexpr MoveLine kMoves[] = {
    {2, E, CANASTA_TUTORIAL_FILL_STOCK, 0, "6C"},
    {2, E, CANASTA_TUTORIAL_DEAL, 0, "4H 7C 7S 6D 5D 3S KS KD AC 10S 8S"},
    {2, S, CANASTA_TUTORIAL_DEAL, 0, "7H 2S 5D 5S 3S 8H 10H 10S JC QH AS"},
    {2, W, CANASTA_TUTORIAL_DEAL, 0, "7D 7H JoC 6H 3C JD JH AC 4C 4D 10D"},
    {2, No, CANASTA_TUTORIAL_DEAL, 0, "QD JS JS JC 2C 8C 8H JD AH JH KH"},
    {3, E, CANASTA_TUTORIAL_DRAW, 0, "9C"},
    {4, E, CANASTA_TUTORIAL_DISCARD, 0, "4H"},
    {6, S, CANASTA_TUTORIAL_DRAW_SOUTH, 0, "9S"},
    {12, S, CANASTA_TUTORIAL_DISCARD, 0, "7H"},
    {14, W, CANASTA_TUTORIAL_TAKE_TOP, 7, "7H"},
    {15, W, CANASTA_TUTORIAL_MELD, 7, "7D"},
    {16, W, CANASTA_TUTORIAL_MELD, 7, "7H"},
    {17, W, CANASTA_TUTORIAL_MELD, 7, "JoC"},
    {17, W, CANASTA_TUTORIAL_MELDED, 0, ""},
    {18, W, CANASTA_TUTORIAL_TAKE_PILE, 0, ""},
    {19, W, CANASTA_TUTORIAL_DISCARD, 0, "6H"},
    {20, No, CANASTA_TUTORIAL_DRAW, 0, "AS"},
    {21, No, CANASTA_TUTORIAL_DISCARD, 0, "QD"},
    {22, E, CANASTA_TUTORIAL_DRAW, 0, "8D"},
    {23, E, CANASTA_TUTORIAL_MELD, 7, "7C"},
    {24, E, CANASTA_TUTORIAL_MELD, 7, "7S"},
    {25, E, CANASTA_TUTORIAL_DISCARD, 0, "6D"},
    {27, S, CANASTA_TUTORIAL_DRAW_SOUTH, 0, "3D"},
    {28, S, CANASTA_TUTORIAL_MELD_SCRIPTED, 3, "3D"},
    {29, S, CANASTA_TUTORIAL_DRAW_SOUTH, 0, "6S"},
    {30, S, CANASTA_TUTORIAL_DISCARD, 0, "2S"},
    {32, W, CANASTA_TUTORIAL_DRAW, 0, "7S"},
    {33, W, CANASTA_TUTORIAL_MELD, 7, "7S"},
    {34, W, CANASTA_TUTORIAL_DISCARD, 0, "3C"},
    {35, No, CANASTA_TUTORIAL_DRAW, 0, "4S"},
    {36, No, CANASTA_TUTORIAL_MELD, 11, "JC"},
    {37, No, CANASTA_TUTORIAL_MELD, 11, "JS"},
    {38, No, CANASTA_TUTORIAL_MELD, 11, "JS"},
    {39, No, CANASTA_TUTORIAL_MELD, 11, "2C"},
    {39, No, CANASTA_TUTORIAL_MELDED, 0, ""},
    {40, No, CANASTA_TUTORIAL_DISCARD, 0, "4S"},
    {41, E, CANASTA_TUTORIAL_DRAW, 0, "9D"},
    {42, E, CANASTA_TUTORIAL_DISCARD, 0, "5D"},
    {43, S, CANASTA_TUTORIAL_TAKE_TOP, 5, "5D"},
    {45, S, CANASTA_TUTORIAL_MELD, 5, "5D"},
    {46, S, CANASTA_TUTORIAL_MELD, 5, "5S"},
    {47, S, CANASTA_TUTORIAL_TAKE_PILE, 0, ""},
    {48, S, CANASTA_TUTORIAL_MELD, 6, "6D"},
    {49, S, CANASTA_TUTORIAL_MELD, 6, "6H"},
    {50, S, CANASTA_TUTORIAL_MELD, 6, "6S"},
    {51, S, CANASTA_TUTORIAL_MELD, 12, "QD"},
    {52, S, CANASTA_TUTORIAL_MELD, 12, "QH"},
    {53, S, CANASTA_TUTORIAL_MELD, 12, "2S"},
    {54, S, CANASTA_TUTORIAL_MELD, 11, "JC"},
    {55, S, CANASTA_TUTORIAL_DISCARD, 0, "8H"},
    {57, W, CANASTA_TUTORIAL_DRAW, 0, "10D"},
    {58, W, CANASTA_TUTORIAL_MELD, 4, "4C"},
    {59, W, CANASTA_TUTORIAL_MELD, 4, "4D"},
    {60, W, CANASTA_TUTORIAL_MELD, 4, "4H"},
    {61, W, CANASTA_TUTORIAL_DISCARD, 0, "AC"},
    {62, No, CANASTA_TUTORIAL_TAKE_TOP, 14, "AC"},
    {63, No, CANASTA_TUTORIAL_MELD, 14, "AH"},
    {64, No, CANASTA_TUTORIAL_MELD, 14, "AS"},
    {65, No, CANASTA_TUTORIAL_TAKE_PILE, 0, ""},
    {66, No, CANASTA_TUTORIAL_MELD, 8, "8H"},
    {67, No, CANASTA_TUTORIAL_MELD, 8, "8C"},
    {68, No, CANASTA_TUTORIAL_MELD, 8, "8H"},
    {69, No, CANASTA_TUTORIAL_MELD, 11, "JD"},
    {70, No, CANASTA_TUTORIAL_MELD, 11, "JH"},
    {71, No, CANASTA_TUTORIAL_DISCARD, 0, "KH"},
    {71, No, CANASTA_TUTORIAL_SCORE, 0, ""},
};

// Expands each line into one move per card, so a deal line of 11 cards becomes 11 moves with the
// same step and seat.
std::vector<CanastaTutorialMove> BuildMoves() {
  std::vector<CanastaTutorialMove> moves;
  for (const MoveLine& line : kMoves) {
    // Kinds that name no card, such as taking the pile or scoring, still need one move, so they
    // get rank and suit 0.
    if (!*line.cards) {
      moves.push_back({line.step, line.seat, 0, 0, line.row, line.kind});
      continue;
    }
    for (int i = 0;; ++i) {
      int rank = 0, suit = 0;
      ParseCardCode(line.cards, i, rank, suit);
      // A zero rank or suit marks the end of the card text.
      if (!rank || !suit) break;
      moves.push_back({line.step, line.seat, rank, suit, line.row, line.kind});
    }
  }
  // Step 0 ends the list. The search and the replay both run until they meet it, so no real move
  // may use step 0.
  moves.push_back({0, 0, 0, 0, 0, 0});
  return moves;
}

// The text is what identifies a failed check, since __LINE__ expands here and is the same for each
// caller.
void Check(bool ok, const char* text) {
  if (!ok) Assert(text, "canastatutorial", __LINE__);
}

// The pack in order: for each pack clubs, diamonds, hearts and spades, each
// two to ace, then the jokers.
void FillStock(CardCode* pile) {
  ClearCards(pile, N);
  int out = 0;
  for (int pack = 0; pack < 2; ++pack) {
    for (int suit = CLUBS; suit <= SPADES; ++suit)
      for (int rank = TWO; rank <= ACEHIGH; ++rank) pile[out++] = MakeCard(rank, suit);
    pile[out++] = MakeCard(JOKER, 1);
    pile[out++] = MakeCard(JOKER, 2);
  }
}

// Puts the card at the place of the draw pile (0 the top).
void MoveToStockPlace(CardCode* pile, CardCode card, int place, const char* check) {
  const bool held = HasCardCode(pile, N, card);
  Check(held, check);
  if (!held) return;
  RemoveCard(pile, N, card);
  // Shifts the cards from the wanted place down by one. With place 1, slot 0 stays and slot 1
  // moves to slot 2. The card was removed beforehand, which makes room for the shift.
  for (int i = N - 1; i > place; --i) pile[i] = pile[i - 1];
  pile[place] = card;
}

void LeaveHand(CanastaState& state, int seat, CardCode card) {
  CardCode* hand = state.GetPlayerHand(seat);
  Check(HasCardCode(hand, N, card), "HasCard(canastaState->GetPlayerHand(p), CANASTA_MAX_CARDS, rank, suit)");
  RemoveCard(hand, N, card);
}

// The card must already be in the hand. Rows belong to the team, so East's 7C and 7S in steps 23
// and 24 join the four cards West laid in row 7 in steps 14 to 17.
void Meld(CanastaState& state, int seat, CardCode card, int row) {
  LeaveHand(state, seat, card);
  if (row >= 0 && row < CANASTA_ROWS)
    AddCard(state.m_oRecord.melds[CanastaState::TeamOf(seat)][row], CANASTA_ROW_SLOTS, card);
  CanastaState::SortHand(state.GetPlayerHand(seat), N);
}

// Carries out one scripted move on the record. It changes the cards and flags itself, so each kind
// must set the turn state that later steps rely on.
void Apply(CanastaState& state, const CanastaTutorialMove& move) {
  CanastaStateRecord& r = state.m_oRecord;
  const int seat = move.seat & 3;
  const CardCode card = CardOf(move);
  CardCode* hand = state.GetPlayerHand(seat);
  // Takes the named card from wherever it lies in the stock, not from the top, so the replay works
  // with an unshuffled pack.
  auto fromStock = [&] {
    Check(HasCardCode(r.drawPile, N, card), "HasCard(canastaState->GetDrawPile(), CANASTA_MAX_CARDS, rank, suit)");
    RemoveCard(r.drawPile, N, card);
    AddCard(hand, N, card);
    CanastaState::SortHand(hand, N);
  };
  switch (move.kind) {
    // Only the piles are rebuilt here; hands and melds stay as NewGame left them. East is set to
    // play first because North is the dealer.
    case CANASTA_TUTORIAL_FILL_STOCK:
      FillStock(r.drawPile);
      // The up-card stays in the stock as well: the lesson never runs out.
      ClearCards(r.discardPile, N);
      r.discardPile[0] = card;
      r.upCardTurned = 1;
      r.currentPlayer = E;
      break;
    case CANASTA_TUTORIAL_DEAL:
      fromStock();
      break;
    case CANASTA_TUTORIAL_DRAW:
    case CANASTA_TUTORIAL_DRAW_SOUTH:
      fromStock();
      // A red three does not count as the turn's draw, as it is laid down and replaced. South
      // draws 3D in step 27 and is marked as having drawn only with 6S in step 29.
      if (!CanastaState::IsRedThree(card)) r.seats[seat].hasDrawn = 1;
      break;
    case CANASTA_TUTORIAL_TAKE_TOP:
      // The card passes through the hand because Meld takes it from there. Its row is its own
      // rank, not the move's row.
      AddCard(hand, N, card);
      Check(state.GetDiscardPileTopCard() == card, "canastaState->GetDiscardPileTopCard() == MakeCard(rank, suit)");
      state.RemoveDiscardPileTopCard();
      Meld(state, seat, card, GetRank(card));
      r.seats[seat].hasDrawn = 1;
      break;
    case CANASTA_TUTORIAL_DISCARD:
      LeaveHand(state, seat, card);
      AddCard(r.discardPile, N, card);
      // A discard ends the turn: play passes on, and the seat's draw flag is cleared for its next
      // turn.
      r.currentPlayer = static_cast<int8_t>(CanastaState::NextSeat(seat));
      r.seats[seat].hasDrawn = 0;
      break;
    case CANASTA_TUTORIAL_MELD:
    case CANASTA_TUTORIAL_MELD_SCRIPTED:
      // The row comes from the script because a wild card has no row of its own; West's joker in
      // step 17 goes to row 7.
      Meld(state, seat, card, move.row);
      break;
    case CANASTA_TUTORIAL_TAKE_PILE:
      // Empties the pile from the top. In step 18 the 7H has already gone, so West gets 4H and
      // then 6C, and melds that 4H in step 60.
      while (state.GetDiscardPileCount() > 0) {
        const CardCode top = state.GetDiscardPileTopCard();
        Check(top != EMPTY_CARD, "card != EMPTY_CARD");
        state.RemoveDiscardPileTopCard();
        AddCard(hand, N, top);
      }
      CanastaState::SortHand(hand, N);
      break;
    case CANASTA_TUTORIAL_MELDED:
      // Melding cards does not set this flag, so the script does it once a team's first meld is
      // complete. North's entry in step 39 covers South too.
      r.hasMelded[CanastaState::TeamOf(seat)] = 1;
      break;
    case CANASTA_TUTORIAL_SCORE:
      // Scores are assigned, not added to, and the award argument is false.
      for (int team = 0; team < 2; ++team) r.score[team] = state.GetHandScore(team, false);
      break;
    default:
      Check(false, "false");
      break;
  }
}

}  // namespace

const int32_t* GetCanastaTutorialTable() {
  static const std::vector<int32_t> table = BuildTable();
  return table.data();
}

const CanastaTutorialMove* GetCanastaTutorialMoves() {
  static const std::vector<CanastaTutorialMove> moves = BuildMoves();
  return moves.data();
}

// Returns the first move of the step, or null if it has none. Step 17 yields the joker meld; the
// MELDED entry follows it in the list.
const CanastaTutorialMove* FindCanastaTutorialMove(int step) {
  for (const CanastaTutorialMove* move = GetCanastaTutorialMoves(); move->step; ++move)
    if (move->step == step) return move;
  return nullptr;
}

int FindCanastaTutorialTopic(int step) { return FindCardLessonTopic(GetCanastaTutorialTable(), step); }

// Starts from a new game each time, so the result does not depend on the state passed in and steps
// can be set up in any order. The introduction replays no moves.
void SetUpCanastaTutorialState(CanastaState& state, int topic, int step) {
  CanastaStateRecord& r = state.m_oRecord;
  state.NewGame();
  Check(state.GetDealer() == No, "canastaState->GetDealer() == NORTH");
  if (topic != CANASTA_TUTORIAL_INTRODUCTION) {
    const CanastaTutorialMove* moves = GetCanastaTutorialMoves();
    for (int i = 0; moves[i].step && moves[i].step <= step; ++i) {
      Check(i == 0 || moves[i].step >= moves[i - 1].step,
            "(i == 0) || (canastaTutorialPlayCardStates[i][0] >= canastaTutorialPlayCardStates[i-1][0])");
      Apply(state, moves[i]);
    }
    // South's scripted draws find their cards on top of the stock.
    if (step == CANASTA_TUTORIAL_STEP_NINE_ON_TOP)
      MoveToStockPlace(r.drawPile, MakeCard(9, SPADES), 0,
                       "HasCard(canastaState->GetDrawPile(), CANASTA_MAX_CARDS, NINE, SPADES)");
    if (step == CANASTA_TUTORIAL_STEP_THREE_ON_TOP) {
      // The three goes on top first and the six directly below it, so South draws 3D and then 6S
      // as its replacement. In the reverse order, inserting the three would push the six down to
      // place 2.
      MoveToStockPlace(r.drawPile, MakeCard(THREE, DIAMONDS), 0,
                       "HasCard(canastaState->GetDrawPile(), CANASTA_MAX_CARDS, THREE, DIAMONDS)");
      MoveToStockPlace(r.drawPile, MakeCard(6, SPADES), 1,
                       "HasCard(canastaState->GetDrawPile(), CANASTA_MAX_CARDS, SIX, SPADES)");
    }
  }
  // Only the playing topic has a seat to act; the others get -1.
  r.actingSeat = topic == CANASTA_TUTORIAL_PLAYING ? r.currentPlayer : -1;
}
