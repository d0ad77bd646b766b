// The Go Fish table in the real card-games shell with the program's own
// data: the descriptor, the layout of the seats, the person's presses on
// cards, opponents, bottles and fish, the moves on the test clock, the
// scenery, whole games at speed 0 and with flying cards, saved games, the
// options page and the getting-started column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/gofish/gofishai.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/room/gofishdisplay.h"
#include "Card/gofish/room/gofishroom.h"
#include "Card/gofish/room/gofishroominterface.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/gamesaver.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/statisticsdialog.h"
#include "tests/card/fanstrips.h"
#include "tests/card/gettingstartedtesting.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;

// East deals, so South asks first. West has no seven; North holds three
// fives, East the fourth seven.
const char* const kDeal =
    "GoFishSouthHand=7C 7D 5H 3D 4H\r\nGoFishWestHand=8C 8D 9H 9S 10C\r\n"
    "GoFishNorthHand=5S 5C 5D JD JH\r\nGoFishEastHand=7S QD QH KS KC\r\nGoFishDealer=3\r\n";

// Returns a copy of the Go Fish record in the user's settings. A change to the copy reaches the
// player through WriteUserBlock.
GoFishSettings UserBlock(Player* user) {
  GoFishSettings settings;
  ReadGameSettingsRecord(user->GetGameSettings(GOFISH_GAME_INDEX), GOFISH_SETTINGS_SIZE, settings);
  return settings;
}

// The counterpart of UserBlock. Note the order of arguments: the source block comes first, then
// the record in the player, then its size.
void WriteUserBlock(Player* user, const GoFishSettings& settings) {
  WriteGameSettingsRecord(settings, user->GetGameSettings(GOFISH_GAME_INDEX), GOFISH_SETTINGS_SIZE);
}

// The fixture drives a whole shell. Open starts the program and enters the room, the short
// accessors reach into it, Press plays the mouse, and SouthActs with PlayGames stands in for the
// person. The accessors dereference m_poRoom, so a test must first assert that Open returned a
// room.
class GoFishTableTest : public ShellWorld {
 protected:
  // Starts the shell, sets up the user and enters Go Fish, returning null if the current room is
  // of another type. Text in ini is appended to the first setting as it is, so its lines must
  // carry their own line ends. The defaults give speed 0, no animations and no speech.
  GoFishRoom* Open(const std::string& ini = "", int speed = 0, bool animations = false, bool speech = false) {
    // The archives are set up once for a fixture, however often Open is called.
    if (!m_bArchives) UseProgramArchives();
    m_bArchives = true;
    // SoundsSince counts sounds by reading the debug text, which is why the logging of sound
    // numbers is switched on here.
    m_poShell = MakeShell<CardShell>("LogSoundNumbers=1\r\n" + ini);
    m_poShell->RegisterGame(GOFISH_GAME_INDEX, new GoFishRoomInterface);
    gApp->m_poStringManager->LoadStrings(GOFISH_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    // The user's speed, animation and speech settings are written before the room is entered,
    // because the deal starts on entry and must already run under them.
    user->GetSettings().m_nGameSpeed = speed;
    user->GetSettings().m_bWinAnimation = animations;
    user->GetSettings().m_bCharactersSpeak = speech;
    m_oDriver.EnterGame(GOFISH_GAME_INDEX, 7);
    // The cast yields null for any other room, which the ASSERT_NE around Open turns into a
    // failure instead of a crash.
    m_poRoom = dynamic_cast<GoFishRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    return m_poRoom;
  }

  GoFishState& State() { return *m_poRoom->GetState(); }
  GoFishGame& Game() { return *m_poRoom->GetGame(); }
  GoFishDisplay& Table() { return *m_poRoom->GetDisplay(); }
  GoFishPlayerDisplay* Seat(int seat) { return Table().GetPlayer(seat); }
  GoFishCardDisplay* Card(int seat, int index) { return Seat(seat)->GetLentCard(index); }
  // The script of the running move is the child of the room's own script. Null means that no move
  // runs or that the room has no script, so tests use it as the sign of a table at rest.
  kivScript* Move() { return m_poRoom->GetScript() ? m_poRoom->GetScript()->GetChild() : nullptr; }
  int Stage() { return State().GetGoFishGameStage(); }

  // Counts a laid book as four cards. After the deal, 20 cards in hands and 32 in the stock give
  // 52. While a move runs a card may be on its way, so the sum is meant for moments between moves.
  int CardsInPlay() {
    int n = State().GetStockLeft();
    for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) n += State().GetPlayerHandSize(seat) + 4 * State().GetBookCount(seat);
    return n;
  }

  // South may choose his ask.
  bool SouthAsks() {
    // All four conditions are needed: the stage may already be right while a move still runs or
    // the flow is busy, and then a press would be refused.
    return !Move() && !Game().IsBusy() && Stage() == GOFISH_GS_ASKING_FOR_CARDS && State().GetCurrentPlayer() == 0;
  }
  // Returns false when the frames run out first, so callers assert the result.
  bool UntilSouthAsks(int frames = 6000) { return m_oDriver.RunUntil([this] { return SouthAsks(); }, frames); }

  // Builds a left press at an offset from the feature's top left corner. The default of 5 stays
  // within the strip a neighbouring card leaves free, even in the computers' fans with their step
  // of 8.
  static kivEvent PressOn(kivFeature* feature, int dx = 5, int dy = 5) {
    kivEvent event;
    event.m_nType = EVT_MOUSE_DOWN;
    event.m_nModifiers = MOD_LEFT_BUTTON;
    event.m_nX = feature->GetX() + dx;
    event.m_nY = feature->GetY() + dy;
    return event;
  }
  // Hands the press straight to the feature, without a search for what lies on top. The feature is
  // asked first whether it wants the event, so false means the press was refused and nothing
  // happened.
  static bool Press(kivFeature* feature) {
    kivEvent event = PressOn(feature);
    if (!feature->WantsEvent(event)) return false;
    feature->LeftMouseDown(event);
    return true;
  }

  // Remembers the present length of the log, so that a later count covers just what was written
  // after it.
  size_t Mark() { return host::Headless().DebugText().size(); }
  // The comma that ends the key keeps a number from matching a longer one: 400 does not count a
  // line with 4001.
  int SoundsSince(size_t mark, int sound) {
    const std::string text = host::Headless().DebugText().substr(mark);
    const std::string key = "resourceID = " + std::to_string(sound) + ",";
    int count = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++count;
    return count;
  }

  // Whatever South must do next, done as a player would: ask the first
  // opponent holding cards for his first card's rank, say Go Fish, press a
  // fish, or close the standings.
  bool SouthActs() {
    // The standings are looked at first and closed before any other action is tried. The result
    // tells whether South did anything in this call.
    if (GoFishStandingsDialog* standings = Table().GetStandings(); standings->IsShown()) {
      // The crown on the winner's line, none on a tie.
      kivView* crown = standings->GetWinnerMarker();
      // The crown's height follows the winner: 63 for winner 0 and 30 more for each one after, so
      // winner 2 puts it at 123.
      if (State().IsTie())
        EXPECT_TRUE(crown->IsHidden());
      else
        EXPECT_EQ(crown->GetY(), 63 + 30 * State().GetWinner(true));
      standings->ButtonClicked(GOFISH_STANDINGS_OK);
      return true;
    }
    // A busy flow takes no action from South, except in the Go Fish stage, where a fish may be
    // pressed while the opponent's gesture still plays.
    if (Game().IsBusy() && Stage() != GOFISH_GS_GO_FISH) return false;
    if (Stage() == GOFISH_GS_WAITING_FOR_GO_FISH && !Move()) return Press(Seat(0)->GetBottle());
    // The fish are South's to press just in his own turn; when a computer is fishing this branch
    // is passed over.
    if (Stage() == GOFISH_GS_GO_FISH && State().IsCurrentPlayerHuman()) {
      // A fish may refuse the press, so the next swimming one is tried. If none takes it, the
      // caller comes back on a later frame when others may have swum in.
      for (int i = 0; i < GOFISH_FISH_COUNT; ++i)
        if (Table().GetFish(i)->swimming && Press(Table().GetFish(i))) return true;
      return false;
    }
    if (!SouthAsks()) return false;
    // An opponent without cards is skipped. The first press chooses South's card, the second the
    // opponent, and with both chosen the ask starts.
    for (int seat = 1; seat < GOFISH_NUM_PLAYERS; ++seat)
      if (State().GetPlayerHandSize(seat) > 0) {
        Press(Card(0, 0));
        return Press(Card(seat, 0));
      }
    return false;
  }

  // Plays games to their standings, checking the 52 cards between moves.
  void PlayGames(int games) {
    // The goal is relative to the game now running: from game 1, PlayGames(1) ends once the number
    // reaches 2.
    const int first = State().GetGameNumber();
    // The limit on frames makes a game that hangs end in the failed check below the loop instead
    // of running on.
    for (int frame = 0; frame < 60000 && State().GetGameNumber() < first + games; ++frame) {
      SouthActs();
      m_oDriver.Frame();
      // Between moves every card is in a hand, a book or the stock.
      if (!Move() && Stage() != GOFISH_GS_DEALING) {
        // A failed ASSERT leaves this helper, not the calling test; the frame number in the
        // message tells where the play went wrong.
        ASSERT_EQ(CardsInPlay(), 52) << frame;
        ASSERT_TRUE(State().IsValid()) << frame;
      }
    }
    EXPECT_GE(State().GetGameNumber(), first + games);
  }

  CardShell* m_poShell = nullptr;
  // Set by Open from the current room; null until then, and also when the room turned out to be of
  // another type.
  GoFishRoom* m_poRoom = nullptr;
  bool m_bArchives = false;
};

// The descriptor answers these questions without a shell or a user, so a plain test is enough.
TEST(GoFishDescriptor, NamesSeatsRewardsAndBlock) {
  GoFishRoomInterface game;
  EXPECT_EQ(game.GetGameId(), 3114000);
  EXPECT_STREQ(game.GetShortName(), "gfish");
  EXPECT_EQ(game.GetSizeOfGameSettings(), 12);
  PlayerCounts counts;
  game.GetPlayerCounts(counts, 0);
  EXPECT_EQ(counts.minPlayers, 4);
  EXPECT_EQ(counts.maxHumans, 1);
  EXPECT_EQ(counts.minComputers, 3);
  EXPECT_EQ(game.GetNumRewardTriggers(), 11);
  RewardTrigger row;
  // The number in a name string does not follow the trigger number: trigger 92 carries name 1,
  // while 98 carries description 11.
  ASSERT_TRUE(game.GetRewardTrigger(92, row));
  EXPECT_EQ(row.percentages[0], 1) << "the flag of row 1";
  EXPECT_STREQ(row.nameSid, "SID_GOFISH_REWARDS_TRIGGERNAME1");
  ASSERT_TRUE(game.GetRewardTrigger(98, row));
  EXPECT_EQ(row.percentages[0], 0);
  EXPECT_STREQ(row.descriptionSid, "SID_GOFISH_REWARDS_TRIGGERDESC11");
  // A trigger just below the range is refused, and its value is 0 rather than an error.
  EXPECT_FALSE(game.GetRewardTrigger(87, row));
  EXPECT_EQ(game.GetRewardValue(87), 0);
  EXPECT_EQ(game.GetKidsNumber(0, 0), 153);
  EXPECT_EQ(game.GetKidsTableRow(0), 266);
  // Rows run on from 266, so index 7 gives 266 + 7 = 273. Index 8 lies past the end and gives 0.
  EXPECT_EQ(game.GetKidsTableRow(7), 273);
  EXPECT_EQ(game.GetKidsTableRow(8), 0);
  EXPECT_FALSE(game.HandleMenuCommand(3114000, 1));
}

// These answers depend on the user's block, so a shell with a user must be running even though the
// descriptor is a separate object.
TEST_F(GoFishTableTest, RewardsGrowAtExpertAndHintsFollowTheFirstGame) {
  ASSERT_NE(Open(), nullptr);
  GoFishRoomInterface game;
  Player* user = m_poShell->GetUser();
  GoFishSettings settings = UserBlock(user);
  EXPECT_EQ(settings.skill, 1);
  EXPECT_EQ(settings.gamesPlayed, 0);
  EXPECT_FALSE(game.KidsHintsOn());
  struct Case {
    // Skill 3 pays half as much again: trigger 91 gives 800 at skill 2 and 1200 at skill 3.
    int skill, trigger, amount;
  } const cases[] = {{3, 92, 350}, {3, 91, 1200}, {3, 96, 150}, {2, 91, 800}, {1, 88, 250}};
  for (const Case& c : cases) {
    // The block is rewritten before each question to the same descriptor, which shows that the
    // value is worked out from the block at the time of the call.
    settings.skill = c.skill;
    WriteUserBlock(user, settings);
    EXPECT_EQ(game.GetRewardValue(c.trigger), c.amount) << c.skill << " " << c.trigger;
  }
  settings.gamesPlayed = 1;
  WriteUserBlock(user, settings);
  EXPECT_TRUE(game.KidsHintsOn());
}

TEST_F(GoFishTableTest, ComputerHandsLieFaceDownAndCompactAndSouthsFaceUp) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // South's cards stand 20 apart so that their indices can be read, while the hidden hands need a
  // step of just 8.
  EXPECT_EQ(Card(0, 1)->GetX() - Card(0, 0)->GetX(), 20);
  EXPECT_EQ(Card(0, 0)->GetY(), 400);
  EXPECT_EQ(Card(0, 0)->GetView(), GOFISH_FACES_VIEW);
  // West sits at the side, so his fan runs down the screen and the step is in y; North's, further
  // down, is in x.
  EXPECT_EQ(Card(1, 1)->GetY() - Card(1, 0)->GetY(), 8);
  // The display of a hidden card holds the face-down code instead of the real card, which stays in
  // the state.
  EXPECT_EQ(Card(1, 0)->GetCard(), FACE_DOWN_CARD);
  EXPECT_EQ(Card(1, 0)->GetView(), GOFISH_COMPACT_BACK_VIEW);
  EXPECT_EQ(Card(1, 0)->GetCel(), 1);
  EXPECT_EQ(Card(2, 1)->GetX() - Card(2, 0)->GetX(), 8);
  // The cel of a face: suit block and rank, the ace first.
  EXPECT_EQ(GoFishCardCel(MakeCard(ACEHIGH, SPADES), 0), 0);
  // A suit block has 13 cels with the ace at 0. The two of clubs is in the second block: 13 + 1 =
  // 14. The king of hearts is in the fourth: 39 + 12 = 51.
  EXPECT_EQ(GoFishCardCel(MakeCard(2, CLUBS), 0), 14);
  EXPECT_EQ(GoFishCardCel(MakeCard(13, HEARTS), 0), 51);
}

TEST_F(GoFishTableTest, ShowAllHandsLaysEveryHandFaceUpAndSpread) {
  ASSERT_NE(Open(std::string(kDeal) + "ShowAllHands=1\r\n"), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // Face up, a side hand opens from a step of 8 to 15, and North's from 8 to 20, the same step as
  // South's.
  EXPECT_EQ(Card(1, 1)->GetY() - Card(1, 0)->GetY(), 15);
  EXPECT_EQ(Card(2, 1)->GetX() - Card(2, 0)->GetX(), 20);
  EXPECT_NE(Card(1, 0)->GetCard(), FACE_DOWN_CARD);
  EXPECT_EQ(Card(1, 0)->GetView(), GOFISH_FACES_VIEW + 3);
}

// Shown, every hand keeps each covered card's index in sight: the person's
// two lines of a long hand and the computers' fans (face up only with
// ShowAllHands), sideways at the sides.
TEST_F(GoFishTableTest, EveryShownHandReadsCardByCard) {
  ASSERT_NE(Open(std::string(kDeal) + "ShowAllHands=1\r\n"), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // Fifty-one of the pack's cards, the person holding two lines of them.
  const int sizes[GOFISH_NUM_PLAYERS] = {24, 9, 9, 9};
  for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) {
    CardCode* hand = State().GetPlayerHand(seat);
    // The whole array is written, with empty cards after the wanted number, so that nothing of the
    // dealt hand remains to be counted.
    for (int i = 0; i < GOFISH_MAX_HAND_SIZE; ++i)
      hand[i] = i < sizes[seat] ? MakeCard(2 + i % 13, 1 + (i / 13 + seat) % 4) : EMPTY_CARD;
  }
  // The hands were changed behind the display's back, so it must be told to lay the cards out
  // again before their positions are read.
  Table().Update();
  for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) {
    ASSERT_EQ(State().GetPlayerHandSize(seat), sizes[seat]);
    // Collects the place, orientation and priority of each card as displayed; the priority matters
    // because it settles which of two overlapping cards covers the other.
    const auto cards = Lay(sizes[seat], [&](int i) {
      GoFishCardDisplay* card = Card(seat, i);
      return Face(card->GetX(), card->GetY(), card->GetOrientation(), card->GetPriority());
    });
    EXPECT_TRUE(EveryCardReads(cards)) << "seat " << seat;
  }
}

TEST_F(GoFishTableTest, AFourteenCardHandWrapsOneLineHigher) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  CardCode* hand = State().GetPlayerHand(0);
  int n = 0;
  // Two suits with the ranks 2 to 8 make 14 cards, one more than a line holds. They overwrite the
  // five that were dealt.
  for (int suit = CLUBS; suit <= DIAMONDS; ++suit)
    for (int rank = 2; rank <= 8; ++rank) hand[n++] = MakeCard(rank, suit);
  Table().Update();
  ASSERT_EQ(State().GetPlayerHandSize(0), 14);
  // Index 12 is the thirteenth card and still on the first line, 12 * 20 = 240 to the right. Index
  // 13 starts again at the left edge, 20 higher.
  EXPECT_EQ(Card(0, 12)->GetX(), Card(0, 0)->GetX() + 12 * 20);
  EXPECT_EQ(Card(0, 13)->GetX(), Card(0, 0)->GetX());
  EXPECT_EQ(Card(0, 13)->GetY(), Card(0, 0)->GetY() - 20);
}

TEST_F(GoFishTableTest, PressesChooseTheCardAndTheOpponentInEitherOrder) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // The resting height, noted before any press, since the chosen card will be raised from it.
  const int y = Card(0, 0)->GetY();
  // An opponent first, then another: only the asked player changes.
  ASSERT_TRUE(Press(Seat(1)->GetChooser()));
  EXPECT_EQ(State().GetAskedPlayer(), 1);
  // Pressing one of an opponent's cards counts the same as pressing his chooser, and it replaces
  // the earlier choice.
  ASSERT_TRUE(Press(Card(2, 0)));
  EXPECT_EQ(State().GetAskedPlayer(), 2);
  // An index of -1 means that no card is chosen yet, and with half the choice missing the ask must
  // not start.
  EXPECT_EQ(State().GetChosenCardIndex(), -1);
  EXPECT_FALSE(Game().IsBusy());
  EXPECT_TRUE(Card(2, 0)->HasAskedMark());
  EXPECT_FALSE(Card(1, 0)->HasAskedMark());
  EXPECT_EQ(m_poRoom->GetHintValue(Card(0, 0), 0, 0), GOFISH_HINT_CARD);
  EXPECT_EQ(m_poRoom->GetHintValue(Seat(0)->GetBottle(), 0, 0), GOFISH_HINT_BOTTLE);
  // The card: it rises 10, and the ask starts.
  ASSERT_TRUE(Press(Card(0, 1)));
  EXPECT_TRUE(Game().IsBusy());
  EXPECT_FALSE(m_poRoom->IsGameOver());
  EXPECT_EQ(Card(0, 1)->GetY(), y - 10);
  // Nothing takes a press while the ask runs.
  EXPECT_FALSE(Press(Card(0, 0)));
  EXPECT_FALSE(Press(Seat(3)->GetChooser()));
  EXPECT_FALSE(Press(Seat(0)->GetBottle()));
}

TEST_F(GoFishTableTest, ThreeCardsHandedOverTravelInThreeMotionsEachWithItsSound) {
  // The game speed and the animations are on here, so the handed cards really travel and their
  // motions can be counted over the frames.
  ASSERT_NE(Open(kDeal, 3, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  const size_t mark = Mark();
  Press(Card(0, 2));  // the five (after the three and the four)
  // South's hand lies sorted as 3 4 5 7 7, which puts the five at index 2. The check guards the
  // rest of the test against another order.
  ASSERT_EQ(GetRank(State().GetHandCard(0, 2)), 5);
  Press(Seat(2)->GetChooser());
  auto* ask = dynamic_cast<GoFishAskForCardsScript*>(Move());
  ASSERT_NE(ask, nullptr);
  int motions = 0, lastMoved = 0;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        // This comparison must come before the calls on ask: once the move has ended, the pointer
        // may no longer be used.
        if (Move() != ask) return true;
        // The count goes up once for every change seen. Three cards sent together would change it
        // fewer times than three sent one after another.
        if (ask->GetMoved() != lastMoved) {
          ++motions;
          lastMoved = ask->GetMoved();
        }
        return false;
      },
      3000));
  EXPECT_EQ(motions, 3);
  EXPECT_EQ(SoundsSince(mark, GOFISH_SOUND_ARRIVES), 3);
  // South's book of fives follows.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetBookCount(0) == 1 && !Move(); }, 3000));
  // North began with five cards and gave up three fives, which leaves two.
  EXPECT_EQ(State().GetPlayerHandSize(2), 2);
}

TEST_F(GoFishTableTest, AtSpeedFourTheDealMovesNoCardPicture) {
  // The mark is taken before Open, because the deal and its sounds begin while the room is being
  // entered.
  const size_t mark = Mark();
  ASSERT_NE(Open("", 4), nullptr);
  bool moved = false;
  ASSERT_TRUE(m_oDriver.RunUntil(
      [&] {
        // The pictures are looked at on every frame of the deal, so even a short motion would be
        // noticed.
        for (int i = 0; i < GOFISH_CARD_PICTURES; ++i)
          if (Table().GetCardPicture(i)->GetMotion()) moved = true;
        if (auto* deal = dynamic_cast<GoFishDealScript*>(Move())) (void)deal;
        return Stage() != GOFISH_GS_DEALING;
      },
      3000));
  EXPECT_FALSE(moved);
  EXPECT_EQ(SoundsSince(mark, 4001), 1);
  // Of the 20 cards dealt, this sound is heard for five, so the cards going to the computers do
  // not play it.
  EXPECT_EQ(SoundsSince(mark, 4002), 5) << "South's five cards";
}

// The deal reads the game speed at each card: a speed changed while it runs
// (a flying card's, or to flying from none) still ends it, with five cards
// a hand and the rest in the stock, and the game steps on from it.
TEST_F(GoFishTableTest, TheDealEndsWhenTheSpeedChangesMidDeal) {
  // The first pass uses the deal that Open has just started; the later passes start their own.
  ASSERT_NE(Open("", 5), nullptr);
  auto dealt = [this] {
    int cards = 0;
    for (int seat = 0; seat < GOFISH_NUM_PLAYERS; ++seat) cards += State().GetPlayerHandSize(seat);
    return cards;
  };
  bool first = true;
  for (const auto& [from, to] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{5, 3}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = from;
    if (!first) {
      // The earlier game must come to rest before a new one is forced, so that its moves do not
      // mix with the new deal.
      ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Move() && !Game().IsBusy(); }, 3000));
      m_poRoom->NewGame(true);
      ASSERT_EQ(dealt(), 0);
    }
    first = false;
    // With at least three of the 20 cards dealt and the stage still dealing, the change of speed
    // surely falls in the middle of the deal.
    ASSERT_TRUE(m_oDriver.RunUntil([&] { return Stage() == GOFISH_GS_DEALING && dealt() >= 3; }, 3000));
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = to;
    ASSERT_TRUE(m_oDriver.RunUntil([this] { return Stage() != GOFISH_GS_DEALING; }, 3000));
    // Four hands of five make 20, and the 32 cards left in the stock bring the sum to 52, so no
    // card was lost or dealt twice over by the change.
    EXPECT_EQ(dealt(), GOFISH_NUM_PLAYERS * 5);
    EXPECT_EQ(CardsInPlay(), 52);
    EXPECT_TRUE(m_oDriver.RunUntil([this] { return Stage() > GOFISH_GS_DEALT; }, 3000));
  }
}

TEST_F(GoFishTableTest, ARefillWithTwoStockCardsDrawsTwo) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  for (int i = 0; i < GOFISH_MAX_HAND_SIZE; ++i) State().GetPlayerHand(0)[i] = EMPTY_CARD;
  // The stock position is the index of the next card to draw, so a position two short of the size
  // leaves two cards.
  State().SetStockPosition(GOFISH_STOCK_SIZE - 2);
  // The stage is set by hand before the refill is run, since the test steps in where the flow
  // would normally have brought the table.
  State().SetGoFishGameStage(GOFISH_GS_REFILLING_HAND, true);
  Table().RunRefill();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Move(); }, 600));
  // The refill stops at what the stock holds instead of waiting for a full hand.
  EXPECT_EQ(State().GetPlayerHandSize(0), 2);
  EXPECT_FALSE(State().HasStockCards());
  EXPECT_FALSE(Game().IsBusy());
}

TEST_F(GoFishTableTest, AnAskedPersonWithNoneIsWaitedForUntilHePressesHisBottle) {
  ASSERT_NE(Open(kDeal, 0, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // West asks South for eights.
  State().SetCurrentPlayer(1);
  // West's first card is an eight and South holds none, so the answer has to be Go Fish. Starting
  // the ask directly keeps the computer's own choice out of it.
  State().SetChosenCardIndex(0);
  State().SetAskedPlayer(0);
  Table().RunAsk();
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Stage() == GOFISH_GS_WAITING_FOR_GO_FISH && !Move(); }, 2000));
  GoFishBottle* bottle = Seat(0)->GetBottle();
  EXPECT_TRUE(bottle->IsBlinking());
  // The controller's next step takes the state as the save's.
  m_oDriver.Frames(40);
  // Saved now and restored: the same state, the bottle blinking again.
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  m_poRoom->SaveState(saved.data());
  // The hash is taken after saving and compared after restoring, which covers the whole state and
  // not just the stage.
  const uint64_t hash = GameDriver::StateHash();
  m_poRoom->RestoreState(saved.data());
  EXPECT_EQ(GameDriver::StateHash(), hash);
  EXPECT_TRUE(bottle->IsBlinking());
  // Waiting long past the blink's start shows that no timer answers in the person's place.
  m_oDriver.Frames(200);
  EXPECT_EQ(Stage(), GOFISH_GS_WAITING_FOR_GO_FISH) << "nothing happens without his press";
  // The blinking bottle stays within its last two cels: with a last cel of 5, both 4 and 5 pass.
  EXPECT_EQ(bottle->GetCel() >= bottle->GetLastCel() - 1, true);
  // His press: the Go Fish gesture, then West fishes.
  const size_t mark = Mark();
  ASSERT_TRUE(Press(bottle));
  EXPECT_FALSE(bottle->IsBlinking());
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Stage() == GOFISH_GS_GO_FISH; }, 60));
  // Two outcomes are accepted, because West may already have finished and passed the turn on by
  // the time the condition is looked at.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetCurrentPlayer() != 1 || Stage() == GOFISH_GS_FISHING; }, 3000));
  EXPECT_EQ(SoundsSince(mark, GOFISH_SOUND_GESTURE_BACK), 1);
}

// A computer's question is written in its balloon while it is spoken, so
// that a person without sound reads whom it asks for which rank.
TEST_F(GoFishTableTest, AComputersQuestionStandsInItsBalloonWhileItIsSpoken) {
  // Speech is switched on for this test, since the balloon is to be seen during the spoken
  // question.
  ASSERT_NE(Open(kDeal, 3, true, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  Press(Card(0, 0));
  Press(Seat(1)->GetChooser());
  // The others ask in turn: the first computer's question.
  ASSERT_TRUE(m_oDriver.RunUntil(
      [this] {
        // The asker is read anew on every frame; whichever computer asks first is the one
        // examined.
        const int asker = State().GetCurrentPlayer();
        return asker != 0 && Stage() == GOFISH_GS_ASKING_FOR_CARDS && Move() != nullptr &&
               Seat(asker)->GetBalloon()->IsShown();
      },
      6000));
  // The state still belongs to the question on show, because the wait stops on the very frame the
  // balloon is seen.
  const int asker = State().GetCurrentPlayer();
  const int asked = State().GetAskedPlayer();
  ASSERT_GE(asked, 0);
  const std::string text = Seat(asker)->GetBalloon()->GetText()->GetText();
  EXPECT_NE(text.find(m_poShell->GetPlayerName(asked)), std::string::npos) << text;
  const int rank = State().GetAskedRank();
  // Ranks up to 10 use their number in the key, higher ones a letter: 12 takes index 1 of the
  // letters, which is Q.
  const std::string key = rank <= 10 ? "SID_GENERIC_PLURALRANKS" + std::to_string(rank)
                                     : std::string("SID_GENERIC_PLURALRANKS") + "JQKA"[rank - 11];
  EXPECT_NE(text.find(GetString(key.c_str())), std::string::npos) << text << " / " << key;
}

TEST_F(GoFishTableTest, WithTheStockEmptyGoFishHasNoGestureAndTheComputerIsSorry) {
  ASSERT_NE(Open(kDeal, 0, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // A position equal to the stock's size means there is no card left to draw.
  State().SetStockPosition(GOFISH_STOCK_SIZE);
  const size_t mark = Mark();
  Press(Card(0, 3));  // a seven
  // Index 3 is the first of the two sevens after 3, 4 and 5, and West has none to give.
  ASSERT_EQ(GetRank(State().GetHandCard(0, 3)), 7);
  Press(Seat(1)->GetChooser());
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return Stage() == GOFISH_GS_GO_FISH; }, 2000));
  kivText* text = Seat(1)->GetBalloon()->GetText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetText(), GetString("SID_GOFISH_IMSORRY"));
  EXPECT_TRUE(Seat(1)->GetBalloon()->IsShown());
  // With nothing to fish for, the turn passes on without any press by South. The sounds are
  // counted after that, so a late gesture would be caught too.
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().GetCurrentPlayer() != 0; }, 3000));
  EXPECT_EQ(SoundsSince(mark, GOFISH_SOUND_GESTURE_BACK), 0);
  EXPECT_EQ(SoundsSince(mark, GOFISH_SOUND_GESTURE), 0);
  // No fish is spawned while the pond is empty, and none is left swimming.
  for (int i = 0; i < GOFISH_FISH_COUNT; ++i) Table().GetFish(i)->FishScript()->CueIn(GoFishFishScript::CROSSING, 0);
  m_oDriver.Frames(2);
  for (int i = 0; i < GOFISH_FISH_COUNT; ++i) EXPECT_FALSE(Table().GetFish(i)->swimming && Table().GetFish(i)->IsHidden());
}

TEST_F(GoFishTableTest, PressingAFishCutsTheGestureShortAndALuckyDrawKeepsTheTurn) {
  // The draw pile names the first cards to be drawn. The seven of hearts matches the rank South
  // asks for, which makes the draw lucky.
  ASSERT_NE(Open(std::string(kDeal) + "GoFishDrawPile=7H 2S\r\n", 3, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  Press(Card(0, 3));
  Press(Seat(1)->GetChooser());
  // West's Go Fish gesture plays.
  ASSERT_TRUE(m_oDriver.RunUntil(
      [this] { return Stage() == GOFISH_GS_GO_FISH && Seat(1)->GetBottle()->GetCycle() != nullptr; }, 2000));
  GoFishFish* fish = nullptr;
  // A fish must be both swimming and in sight to be used; if several are, the last one found is
  // taken.
  for (int i = 0; i < GOFISH_FISH_COUNT; ++i)
    if (Table().GetFish(i)->swimming && !Table().GetFish(i)->IsHidden()) fish = Table().GetFish(i);
  ASSERT_NE(fish, nullptr);
  // Noted before the press, because the drawn card will change it.
  const int hand = State().GetPlayerHandSize(0);
  ASSERT_TRUE(Press(fish));
  GoFishBottle* bottle = Seat(1)->GetBottle();
  EXPECT_EQ(bottle->GetCycle(), nullptr) << "the gesture cut short";
  EXPECT_EQ(bottle->GetCel(), bottle->GetLastCel() - 1);
  // The stage has changed by the time the press returns, with no frame run in between.
  EXPECT_EQ(Stage(), GOFISH_GS_FISHING);
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return State().IsLuckyDraw(); }, 2000));
  // The lucky draw is known before the card joins the hand, so the two are waited for in this
  // order. The third seven makes no book, as East holds the fourth, and the hand keeps its extra
  // card.
  ASSERT_TRUE(m_oDriver.RunUntil([this, hand] { return State().GetPlayerHandSize(0) == hand + 1; }, 2000));
  ASSERT_TRUE(UntilSouthAsks(3000)) << "the lucky fisher asks again";
}

TEST_F(GoFishTableTest, AComputersLuckyDrawShowsFaceUp) {
  ASSERT_NE(Open(std::string(kDeal) + "GoFishDrawPile=8H\r\n", 0, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  State().SetCurrentPlayer(1);
  // The eight in West's hand sets the asked rank, and the draw pile holds the eight of hearts to
  // match it.
  State().SetChosenCardIndex(0);  // an eight
  State().SetAskedPlayer(2);
  State().SetGoFishGameStage(GOFISH_GS_FISHING, true);
  Table().RunFish(-1);
  // The card comes up face down for a computer, and turns face up when it
  // is the rank asked.
  auto shownFaceUp = [this] {
    for (int i = 0; i < GOFISH_CARD_PICTURES; ++i)
      if (Table().GetCardPicture(i)->GetCard() == MakeCard(8, HEARTS) && Table().GetCardPicture(i)->IsShown() &&
          Table().GetCardPicture(i)->GetOwner() < 0)
        return true;
    return false;
  };
  // Two frames in, the card is up but not yet turned, which gives the hidden half of the check
  // before the wait for the face.
  m_oDriver.Frames(2);
  EXPECT_FALSE(shownFaceUp());
  EXPECT_TRUE(m_oDriver.RunUntil(shownFaceUp, 600));
  ASSERT_TRUE(m_oDriver.RunUntil([this] { return !Move(); }, 600));
  EXPECT_TRUE(State().IsLuckyDraw());
}

// The counts are given by speed class, and the choice goes to the class with the fewest fish. A
// bare state is enough, and the fixed seed makes the draws repeatable.
TEST(GoFishScenery, TheNextFishEvensTheSpeedClasses) {
  GoFishHooks hooks;
  Random random(3);
  GoFishState state(hooks, random);
  // No fish of class 2 swims, so that class must come out. Twenty tries show that this is a rule
  // and not a lucky draw.
  const int twoSlowTwoMedium[3] = {2, 2, 0};
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(GoFishSpeedClass(GoFishFishTypeRow(GoFishChooseFishRow(twoSlowTwoMedium, state)).delay), 2);
  const int noSlow[3] = {0, 1, 1};
  EXPECT_EQ(GoFishSpeedClass(GoFishFishTypeRow(GoFishChooseFishRow(noSlow, state)).delay), 0);
  // A tie: any row, so every class in time.
  const int tie[3] = {1, 1, 1};
  bool seen[3] = {};
  // Equal counts leave the choice open; 200 draws give each of the three classes ample room to
  // turn up.
  for (int i = 0; i < 200; ++i) seen[GoFishSpeedClass(GoFishFishTypeRow(GoFishChooseFishRow(tie, state)).delay)] = true;
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(GoFishFishTypeRow(9).rightLast, 11);
}

TEST_F(GoFishTableTest, FishFleeThePointerAndLeaveAnEmptyPond) {
  ASSERT_NE(Open(kDeal, 0, true), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  // The person must fish; the pointer just ahead of a fish moving right.
  GoFishFish* fish = Table().GetFish(0);
  GoFishFishScript* script = fish->FishScript();
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return fish->swimming && !fish->IsHidden(); }, 2000));
  // The fish flee while the person has to fish, so the stage is forced here rather than reached by
  // play.
  State().SetGoFishGameStage(GOFISH_GS_GO_FISH, true);
  // The crab digs in while the person fishes.
  Table().GetCrab()->Reset();
  m_oDriver.Frame();
  EXPECT_TRUE(Table().GetCrab()->IsDigging());
  const int direction = script->GetDirection();
  // The pointer goes to the side the fish is heading for. With x at 100 and a width of 40, it is
  // at 150 for a fish going right and at 70 for one going left.
  const int ahead = direction > 0 ? fish->GetX() + fish->GetWidth() / 2 + 30 : fish->GetX() - 30;
  m_oDriver.SendAt(EVT_MOUSE_MOVE, ahead, fish->GetY() + fish->GetHeight() / 2);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return script->GetDirection() != direction; }, 200));
  EXPECT_TRUE(script->IsFleeing());
  // Out of the fishing the crab comes up again.
  State().SetGoFishGameStage(GOFISH_GS_CHECKING_BOOKS, true);
  EXPECT_TRUE(m_oDriver.RunUntil([this] { return !Table().GetCrab()->IsDigging(); }, 1000));
  // With the stock empty every fish swims off and none comes back.
  State().SetStockPosition(GOFISH_STOCK_SIZE);
  ASSERT_TRUE(m_oDriver.RunUntil(
      [this] {
        for (int i = 0; i < GOFISH_FISH_COUNT; ++i)
          if (Table().GetFish(i)->swimming) return false;
        return true;
      },
      20000));
  // An empty pond alone could be chance between two fish, so the test waits further and looks
  // again.
  m_oDriver.Frames(600);
  for (int i = 0; i < GOFISH_FISH_COUNT; ++i) EXPECT_FALSE(Table().GetFish(i)->swimming);
}

TEST_F(GoFishTableTest, ABooksCardsFadeFor26Doits) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  GoFishCardDisplay* card = Table().GetCardPicture(40);
  card->Show();
  card->StartFade(nullptr);
  int frames = 0;
  // The limit of 60 ends the loop when a fade does not finish, and the count then fails the check.
  while (card->IsShown() && frames < 60) {
    m_oDriver.Frame();
    ++frames;
  }
  // One frame either way is allowed for where in the clock's step the fade begins and ends.
  EXPECT_NEAR(frames, 26, 1);
}

TEST_F(GoFishTableTest, ADamagedSaveIsNotListed) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
  m_poRoom->SaveState(saved.data());
  SavedGame game;
  game.state = saved;
  EXPECT_TRUE(m_poRoom->IsSavedGameSound(game));
  // This one byte is the whole difference from the save accepted above, so the refusal must come
  // from the stage.
  game.state[84] = 11;  // the stage
  EXPECT_FALSE(m_poRoom->IsSavedGameSound(game));
}

TEST_F(GoFishTableTest, NewGameAsksAndNoLeavesTheDeal) {
  ASSERT_NE(Open(kDeal), nullptr);
  ASSERT_TRUE(UntilSouthAsks());
  const uint64_t hash = GameDriver::StateHash();
  // The answer has to be queued beforehand, because the question is put and answered inside
  // NewGame.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  m_poRoom->NewGame(false);
  EXPECT_EQ(GameDriver::StateHash(), hash);
  EXPECT_EQ(Stage(), GOFISH_GS_ASKING_FOR_CARDS);
  // With true no question is put, and the deal starts at once.
  m_poRoom->NewGame(true);
  EXPECT_EQ(Stage(), GOFISH_GS_DEALING);
}

TEST_F(GoFishTableTest, WholeGamesAtSpeedZero) {
  ASSERT_NE(Open("", 0, false), nullptr);
  PlayGames(1);
}

TEST_F(GoFishTableTest, AWholeGameWithFlyingCards) {
  ASSERT_NE(Open("", 5, true), nullptr);
  PlayGames(1);
}

TEST_F(GoFishTableTest, TheOptionsPageSetsTheSkillAndTheStatisticsShowTwoLines) {
  ASSERT_NE(Open(), nullptr);
  m_poRoom->OpenSettingsDialog(SettingsDialog::PAGE_GAME, false);
  SettingsDialog* dialog = g_poSettingsDialog;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRadioSelection(1), 0);
  // The buttons count from 0 and the skills from 1, so selection 2 becomes skill 3.
  dialog->SetRadioSelection(1, 2);
  m_poRoom->ApplySettingsPage(dialog, SettingsDialog::FIRST_GAME_ID);
  m_poRoom->CloseSettingsDialog();
  Player* user = m_poShell->GetUser();
  EXPECT_EQ(UserBlock(user).skill, 3);
  // The new skill goes to the game in progress as well as to the user's record.
  EXPECT_EQ(State().GetSkill(), 3);

  // The block is read again after the dialog's change, so that writing it back keeps the new
  // skill.
  GoFishSettings settings = UserBlock(user);
  settings.gamesPlayed = 5;
  settings.gamesWon = 2;
  WriteUserBlock(user, settings);
  ASSERT_TRUE(user->Save());
  m_poRoom->OpenStatisticsDialog();
  StatisticsDialog* statistics = g_poStatisticsDialog;
  ASSERT_NE(statistics, nullptr);
  auto text = [statistics](int id) -> std::string {
    // A missing text gives a readable word in the failure message instead of a null pointer.
    kivText* t = statistics->GetText(id);
    return t ? t->GetText() : "(none)";
  };
  EXPECT_EQ(text(2), "5");
  EXPECT_EQ(text(4), "2");
  statistics->ClearStatisticsDisplay(GOFISH_GAME_INDEX);
  EXPECT_EQ(text(2), "0");
  EXPECT_EQ(text(4), "0");
}

TEST_F(GoFishTableTest, TheGettingStartedColumnHoldsThreeTips) {
  gettingstartedtest::ExpectTips(Open(), {"SID_GOFISH_GETTINGSTARTED1_WIN", "SID_GOFISH_GETTINGSTARTED2_WIN",
                                          "SID_GOFISH_GETTINGSTARTED3_WIN"});
}

}  // namespace
