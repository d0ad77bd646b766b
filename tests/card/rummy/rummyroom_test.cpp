// The Rummy room in the shell's small test tables, driven on the test
// clock: it deals, the person draws from the stock and discards through the
// table's pictures, the computer thinks and plays with the undo buttons
// disabled, and the turn comes back; a game saved mid-turn comes back the
// same, and a damaged one is neither listed nor restored.
#include <string>
#include <vector>

#include "Card/rummy/room/rummydisplay.h"
#include "Card/rummy/room/rummyresults.h"
#include "Card/rummy/room/rummyroom.h"
#include "Card/rummy/room/rummyscripts.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/util.h"
#include "tests/shell/roomtesting.h"
#include "tests/support/cardnotation.h"

namespace {

using namespace roomtest;

class RummyGameEntry : public CommandGame {
 public:
  RummyGameEntry() : CommandGame(nullptr, "rummy") {}
  kivRoom* CreateRoom() override { return new RummyRoom; }
  int32_t GetDefaultNumPlayers() override { return 2; }
  int32_t GetMaxPlayers() override { return 2; }
  int32_t GetSizeOfGameSettings() override { return RUMMY_SETTINGS_SIZE; }
  // A person and a computer opponent.
  void GetPlayerCounts(PlayerCounts& counts, int) override {
    counts = PlayerCounts();
    counts.current = 2;
    counts.minPlayers = counts.maxPlayers = 2;
    counts.minHumans = counts.maxHumans = 1;
    counts.minComputers = counts.maxComputers = 1;
  }
};

class RummyRoomTest : public RoomTest {
 protected:
  RummyRoom* Enter() {
    for (int game = 0; game < RUMMY_GAME_NUMBER; ++game) AddGame();
    m_poShell->games.push_back(new RummyGameEntry);
    StartShell();
    EnterGame(RUMMY_GAME_NUMBER);
    auto* room = dynamic_cast<RummyRoom*>(g_poCurRoom);
    if (room) room->CloseGettingStartedDialog();
    return room;
  }
  // Frames until the person may draw.
  bool UntilPersonsTurn(RummyRoom* room) {
    return m_oDriver.RunUntil([room] { return room->GetDisplay()->CanClickStock(); }, 3000);
  }
  // Frames until the card in flight has landed and its move is applied.
  bool UntilLanded(RummyRoom* room) {
    return m_oDriver.RunUntil([room] { return !room->GetDisplay()->IsBusy(); }, 600);
  }
};

TEST_F(RummyRoomTest, ThePersonDrawsAndDiscardsAndTheComputerAnswers) {
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  RummyState& state = *room->GetState();
  RummyDisplay& table = *room->GetDisplay();
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(UntilPersonsTurn(room)) << "turn " << state.block.turnNumber;
    const RummyBlock& b = state.block;
    const int held = CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
    // The stock's click and the drop of the last card on the pile, as the
    // pictures make them (the test shell has no card pictures to aim at;
    // the end-to-end script clicks the real ones).
    ASSERT_TRUE(table.GetStock()->CanClick());
    table.GetStock()->OnClick();
    ASSERT_TRUE(UntilLanded(room));
    ASSERT_EQ(CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), held + 1);
    RummyCardDisplay* last = table.GetHandCard(0, held);
    ASSERT_TRUE(last->IsShown());
    const CardCode card = last->GetCard();
    RummyDropPlace pile;
    pile.inDiscardArea = true;
    ASSERT_EQ(table.DropCard(card, pile), RummyDropResult::Discarded);
    ASSERT_TRUE(UntilLanded(room));
    ASSERT_EQ(b.seat[0].discarded[CountRummyCards(b.seat[0].discarded, RUMMY_FULL_HAND_SIZE) - 1], card);
    m_oDriver.Frame();
    if (state.IsHandOver()) break;
    EXPECT_EQ(b.currentSeat, 1);
    EXPECT_FALSE(table.GetButton(RUMMY_BUTTON_UNDO_TURN)->IsEnabled()) << "while North moves";
    EXPECT_FALSE(table.GetButton(RUMMY_BUTTON_UNDO_MOVE)->IsEnabled());
    EXPECT_FALSE(table.CanClickStock());
  }
}

TEST_F(RummyRoomTest, AGameSavedMidTurnComesBackTheSameAndADamagedOneChangesNothing) {
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonsTurn(room));
  RummyState& state = *room->GetState();
  RummyDisplay& table = *room->GetDisplay();
  ASSERT_TRUE(table.ClickStock());
  ASSERT_TRUE(UntilLanded(room));
  // A meld move of the turn, when the hand has a card to start one.
  const CardCode* hand = state.block.seat[0].hand;
  RummyDropPlace marker;
  marker.onNewMeldMarker = true;
  const int meldsBefore = state.CountMelds();
  for (int i = 0; hand[i] != EMPTY_CARD; ++i)
    if (table.DropCard(hand[i], marker) == RummyDropResult::NewMeld) break;
  ASSERT_EQ(room->GetSaveStateSize(), static_cast<int>(RummyBlock::SIZE));
  std::vector<uint8_t> saved(RummyBlock::SIZE);
  room->SaveState(saved.data());
  const uint64_t hash = GameDriver::StateHash();

  std::vector<uint8_t> damaged = saved;
  damaged[12] = 7;  // a dealer of 7
  const size_t boxes = host::Headless().ShownBoxes().size();
  room->RestoreState(damaged.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_EQ(GameDriver::StateHash(), hash);
  SavedGame game;
  game.state.assign(damaged.begin(), damaged.end());
  EXPECT_FALSE(room->IsSavedGameSound(game));
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(room->IsSavedGameSound(game));

  EXPECT_TRUE(table.PressButton(RUMMY_BUTTON_UNDO_TURN));
  EXPECT_NE(GameDriver::StateHash(), hash);
  room->RestoreState(saved.data());
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1) << "no message for a sound block";
  EXPECT_EQ(GameDriver::StateHash(), hash);
  EXPECT_EQ(state.block.turnMoves.numMoves, 1) << "the undo list came back";
  // Undoing the turn after the restore takes the meld back, the drawn card
  // kept.
  EXPECT_TRUE(table.PressButton(RUMMY_BUTTON_UNDO_TURN));
  EXPECT_EQ(state.CountMelds(), meldsBefore);
  EXPECT_EQ(CountRummyCards(state.block.seat[0].hand, RUMMY_FULL_HAND_SIZE), 14);
}

TEST_F(RummyRoomTest, AGameSavedDuringTheDealComesBackDealtAgain) {
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  RummyState& state = *room->GetState();
  const RummyBlock& b = state.block;
  // Part of the deck is still in the dealer's hands.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return b.dealing && CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE) >= 3; }, 3000));
  std::vector<uint8_t> saved(RummyBlock::SIZE);
  room->SaveState(saved.data());
  SavedGame game;
  game.state.assign(saved.begin(), saved.end());
  EXPECT_TRUE(room->IsSavedGameSound(game));
  room->RestoreState(saved.data());
  EXPECT_EQ(b.dealing, 0);
  ASSERT_TRUE(UntilPersonsTurn(room));
  EXPECT_EQ(CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), 13) << "a whole hand, dealt again";
  EXPECT_TRUE(b.IsValid());
}

TEST_F(RummyRoomTest, TheMustMeldCardStandsHigherAndThePassButtonWaitsForTheSecondTurn) {
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(UntilPersonsTurn(room));
  RummyState& state = *room->GetState();
  RummyDisplay& table = *room->GetDisplay();
  RummyBlock& b = state.block;
  cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, "5H 6H 9C KD");
  b.seat[0].hasDrawn = 1;
  b.seat[0].mustMeldCard = cardtest::Card("6H");
  b.seat[0].discardsTaken = 2;
  b.turnNumber = 1;
  ClearCards(b.stock, RUMMY_DECK_SIZE);
  room->RefreshDisplay();
  EXPECT_EQ(table.GetHandCard(0, 1)->GetY(), 413);
  EXPECT_EQ(table.GetHandCard(0, 0)->GetY(), 418);
  b.seat[0].hasDrawn = 0;
  room->RefreshDisplay();
  EXPECT_TRUE(table.GetButton(RUMMY_BUTTON_PASS)->IsHidden()) << "the hand's first turn";
  b.turnNumber = 2;
  room->RefreshDisplay();
  EXPECT_FALSE(table.GetButton(RUMMY_BUTTON_PASS)->IsHidden());
}

TEST_F(RummyRoomTest, TheGameOptionsRestartOnlyAGameUnderWay) {
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  RummyState& state = *room->GetState();
  ASSERT_TRUE(UntilPersonsTurn(room));
  const int handNumber = state.block.handNumber, turnNumber = state.block.turnNumber;
  state.block.handNumber = state.block.turnNumber = 1;
  EXPECT_TRUE(room->IsGameOver()) << "the game's first turn";
  for (int row = 0; row < 8; ++row) EXPECT_FALSE(room->OptionRestartsGame(row)) << row;
  state.block.handNumber = handNumber;
  state.block.turnNumber = turnNumber + 1;
  EXPECT_FALSE(room->IsGameOver());
  // The first five help rows are the game's options; the skill never
  // restarts.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(room->OptionRestartsGame(row), row < 5) << row;
}

// The hand's results as the controller shows them: seat 0 out with and
// without the winner adding the points, a hand ended by a pass, a tie, and
// the marker beside the winner's total once the game is won. Enter closes
// them and the controller deals the next hand.
TEST_F(RummyRoomTest, TheHandsResultsShowEachSeatsReckoning) {
  struct Case {
    const char* name;
    const char* south;  // "": seat 0 went out
    const char* north;
    bool passed, winnerAdds;
    int southMelds, northMelds, southBefore;
    const char* label;
    const char* unmelded[2];
    int winner;  // the game's, -1 for none
  } cases[] = {
      {"out, adding", "", "KS 5H", false, true, 20, 30, 100, "SID_RUMMY_UNMELDED_CARD_BONUS", {"15", ""}, -1},
      {"out, charging", "", "KS 5H", false, false, 20, 30, 100, "SID_RUMMY_UNMELDED_CARD_PENALTY", {"", "-15"}, -1},
      {"a pass", "2C", "KS 5H", true, true, 20, 30, 100, "SID_RUMMY_UNMELDED_CARD_PENALTY", {"-2", "-15"}, -1},
      // 20 + 15 against 35: a tie still shows the bonus its totals count.
      {"a tie", "", "KS 5H", false, true, 20, 35, 100, "SID_RUMMY_UNMELDED_CARD_BONUS", {"15", ""}, -1},
      {"the game won", "", "KS 5H", false, true, 20, 30, 480, "SID_RUMMY_UNMELDED_CARD_BONUS", {"15", ""}, 0},
  };
  ASSERT_STRNE(GetString("SID_RUMMY_UNMELDED_CARD_BONUS"), GetString("SID_RUMMY_UNMELDED_CARD_PENALTY"));
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  RummyState& state = *room->GetState();
  RummyDisplay& table = *room->GetDisplay();
  RummyStandingsDialog* results = table.GetResults();
  ASSERT_NE(results, nullptr);
  for (const Case& c : cases) {
    ASSERT_TRUE(UntilPersonsTurn(room)) << c.name;
    RummyBlock& b = state.block;
    state.Settings().winnerAddsPoints = c.winnerAdds ? 1 : 0;
    ClearCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
    ClearCards(b.seat[1].hand, RUMMY_FULL_HAND_SIZE);
    cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, c.south);
    cardtest::Fill(b.seat[1].hand, RUMMY_FULL_HAND_SIZE, c.north);
    b.seat[0].hasPassed = c.passed ? 1 : 0;
    b.seat[0].previousTotal = c.southBefore;
    b.seat[0].handMeldPoints = c.southMelds;
    b.seat[0].gameTotal = c.southBefore + c.southMelds;
    b.seat[1].previousTotal = 50;
    b.seat[1].handMeldPoints = c.northMelds;
    b.seat[1].gameTotal = 50 + c.northMelds;
    // The hand's remark and statistics are not what is tested here.
    b.handEndDone = b.gameEndDone = 1;
    ASSERT_TRUE(state.IsHandOver()) << c.name;
    // The move that ends a hand (a pass, the last card laid out) cues the
    // game's next step; the case's hands stand in for one.
    room->GetGame()->CueNextStep(0);
    ASSERT_TRUE(m_oDriver.RunUntil([results] { return !results->IsHidden(); }, 600)) << c.name;
    EXPECT_STREQ(results->GetCell(0, 1)->GetText(), std::to_string(c.southBefore).c_str()) << c.name;
    EXPECT_STREQ(results->GetCell(1, 2)->GetText(), std::to_string(c.northMelds).c_str()) << c.name;
    EXPECT_STREQ(results->GetCell(2, 1)->GetText(), std::to_string(c.southBefore + c.southMelds).c_str()) << c.name;
    EXPECT_STREQ(results->GetCell(3, 0)->GetText(), GetString(c.label)) << c.name;
    for (int seat = 0; seat < 2; ++seat)
      EXPECT_STREQ(results->GetCell(3, seat + 1)->GetText(), c.unmelded[seat]) << c.name << " seat " << seat;
    EXPECT_STREQ(results->GetCell(4, 1)->GetText(), std::to_string(b.scores.seat[0].total).c_str()) << c.name;
    EXPECT_STREQ(results->GetHeader(1)->GetText(), m_poShell->GetPlayerName(1)) << c.name;
    EXPECT_EQ(results->GetMarker()->IsHidden(), c.winner < 0) << c.name;
    if (c.winner >= 0) {
      kivText* total = results->GetCell(4, c.winner + 1);
      EXPECT_EQ(results->GetMarker()->GetX(), total->GetX() - 18) << c.name;
      EXPECT_EQ(results->GetMarker()->GetY(), total->GetY() - 7) << c.name;
    }
    // Nothing goes on under the results; Enter closes them like OK.
    const int hand = b.handNumber, game = b.gameNumber;
    m_oDriver.Frames(30);
    EXPECT_EQ(b.handNumber, hand) << c.name;
    m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, '\r');
    EXPECT_TRUE(m_oDriver.RunUntil([results] { return results->IsHidden(); }, 10)) << c.name;
    ASSERT_TRUE(m_oDriver.RunUntil([&b, hand, game] { return b.handNumber != hand || b.gameNumber != game; }, 600))
        << c.name;
  }
}

}  // namespace

// The moves that fly: a click discard flies one place right of the pile's
// top while a dragged one stays where it was let go; a take of four cards
// flies four; at speed 0 the state changes at the next frame; a stopped
// flight applies nothing; a pile picture gone missing only loses its flight.
TEST_F(RummyRoomTest, CardsFlyToWhereTheyWillLieAndApplyTheirMoveOnlyWhenTheyLand) {
  RummyRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  RummyState& state = *room->GetState();
  RummyDisplay& table = *room->GetDisplay();
  RummyBlock& b = state.block;
  auto& speed = m_poShell->GetUser()->GetSettings().m_nGameSpeed;

  // A draw at speed 0: nothing moves before the next frame.
  speed = 0;
  ASSERT_TRUE(UntilPersonsTurn(room));
  const int held = CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
  ASSERT_TRUE(table.ClickStock());
  EXPECT_EQ(CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), held);
  m_oDriver.Frame();
  EXPECT_EQ(CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), held + 1);

  struct Case {
    const char* name;
    int x, y;  // where the card was let go; 0, 0 for a click
    bool flies;
  } cases[] = {{"by click", 0, 0, true}, {"dragged", 300, 60, false}};
  for (const Case& c : cases) {
    speed = 5;
    ASSERT_TRUE(UntilLanded(room)) << c.name;
    // The first case discards the card drawn above; the next waits for its
    // own turn and draws.
    if (&c != cases) {
      ASSERT_TRUE(UntilPersonsTurn(room)) << c.name;
      ASSERT_TRUE(table.ClickStock()) << c.name;
      ASSERT_TRUE(UntilLanded(room)) << c.name;
    }
    const CardCode card = b.seat[0].hand[0];
    const int pile = CountRummyCards(b.discards, RUMMY_DECK_SIZE);
    auto* script = new RummyDiscardScript(table, 0, card, c.x, c.y);
    // The script's own picture in flight.
    CardDisplay* flyer = static_cast<CardDisplayMover*>(script->GetFlyer())->GetDisplay();
    room->RunTurnScript(script);
    m_oDriver.Frame();
    if (c.flies) {
      ASSERT_EQ(room->GetScript()->GetChild(), script) << c.name;
      EXPECT_EQ(b.discards[pile], EMPTY_CARD) << c.name << ": not before it lands";
      EXPECT_TRUE(flyer->IsShown()) << c.name;
      EXPECT_FALSE(table.GetHandCard(0, 0)->IsShown()) << c.name;
      const kivPoint to = RummyDiscardPosition(pile + 1, pile + 1);
      ASSERT_TRUE(m_oDriver.RunUntil([&] { return flyer->GetX() == to.x; }, 600)) << c.name;
      EXPECT_EQ(flyer->GetY(), to.y) << c.name;
    }
    ASSERT_TRUE(UntilLanded(room)) << c.name;
    // North may already have taken it back from the pile: the seat's own
    // record of its discards tells.
    EXPECT_EQ(b.seat[0].discarded[CountRummyCards(b.seat[0].discarded, RUMMY_FULL_HAND_SIZE) - 1], card) << c.name;
  }

  // A take of four cards flies four and waits for the last (the hand's
  // threes make the deepest card a set).
  speed = 5;
  ASSERT_TRUE(UntilPersonsTurn(room));
  ClearCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
  cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, "3C 3H 9S");
  ClearCards(b.discards, RUMMY_DECK_SIZE);
  cardtest::Fill(b.discards, RUMMY_DECK_SIZE, "2C 3D 4S 5H 6C");
  b.seat[0].hasDrawn = 0;
  room->RefreshDisplay();
  const int before = CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
  const int takes = state.CountDiscardsToTake(b.discards[1]);
  ASSERT_EQ(takes, 4);
  auto* take = new RummyDrawDiscardsScript(table, 0, 1);
  room->RunTurnScript(take);
  m_oDriver.Frame();
  EXPECT_EQ(take->GetFlights(), takes);
  EXPECT_EQ(CountRummyCards(b.discards, RUMMY_DECK_SIZE), 5) << "not before the last lands";
  ASSERT_TRUE(UntilLanded(room));
  EXPECT_EQ(CountRummyCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE), before + takes);

  // A stopped flight applies nothing.
  ClearCards(b.seat[0].hand, RUMMY_FULL_HAND_SIZE);
  cardtest::Fill(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, "3C 3H 9S");
  ClearCards(b.discards, RUMMY_DECK_SIZE);
  cardtest::Fill(b.discards, RUMMY_DECK_SIZE, "2C 3D 4S 5H 6C");
  b.seat[0].hasDrawn = 0;
  room->RefreshDisplay();
  const uint64_t hash = GameDriver::StateHash();
  room->RunTurnScript(new RummyDrawDiscardsScript(table, 0, 1));
  m_oDriver.Frame();
  table.StopAnimations();
  EXPECT_EQ(room->GetScript()->GetChild(), nullptr);
  m_oDriver.Frames(60);
  EXPECT_EQ(GameDriver::StateHash(), hash);

  // A pile picture gone missing: its card does not fly, the take is whole.
  room->RefreshDisplay();
  table.GetPileCard(2)->Hide();
  auto* lost = new RummyDrawDiscardsScript(table, 0, 1);
  room->RunTurnScript(lost);
  m_oDriver.Frame();
  EXPECT_EQ(lost->GetFlights(), takes - 1);
  ASSERT_TRUE(UntilLanded(room));
  EXPECT_EQ(CountRummyCards(b.discards, RUMMY_DECK_SIZE), 5 - takes);
}
