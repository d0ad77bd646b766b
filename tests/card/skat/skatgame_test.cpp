// The turn dispatcher headless: whole games between computer seats through
// DoTurn, the auction's turns and ends, Ramsch and Schieberamsch, the
// characters' lines, the development deal, the saved game and the rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Card/skat/skatai.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/skat/skatposition.h"
#include "tests/support/cardnotation.h"
#include "tools/common/recordhash.h"

namespace {
namespace skatgame_test {

using cardtest::Card;
using cardtest::Fill;
using skattest::PlayTiedRamschHand;

// Seats that are people or computers as the test says.
class Seats : public SkatHooks {
 public:
  bool human[SKAT_NUM_PLAYERS] = {false, false, false};
  bool IsPlayerHuman(int seat) override { return seat >= 0 && seat < SKAT_NUM_PLAYERS && human[seat]; }
  bool IsPlayerAI(int seat) override { return seat >= 0 && seat < SKAT_NUM_PLAYERS && !human[seat]; }
};

// The room as the game sees it: every request written down.
class Room : public SkatGameHooks {
 public:
  bool pending = false;
  int lastTicks = -1;
  int newGames = 0;
  int dialogs = 0;
  bool rewards = false;
  std::vector<SkatScriptKind> scripts;
  std::vector<int> sounds;
  std::vector<SkatChat> chats;
  std::vector<std::pair<int, int>> given;
  std::string log;
  std::map<std::string, std::string> ini;

  void Advance(int ticks) override {
    pending = true;
    lastTicks = ticks;
  }
  bool RunScript(const SkatScriptCall& call) override {
    scripts.push_back(call.kind);
    return false;
  }
  void StartNewGame() override { ++newGames; }
  void OpenBidDialog() override { ++dialogs; }
  void OpenContractDialog() override { ++dialogs; }
  void OpenPickupSkatDialog() override { ++dialogs; }
  void OpenRamschGrandDialog() override { ++dialogs; }
  // Whether a person reads the score dialog (else it answers at once).
  bool readsScore = false;
  int scoreDialogs = 0;
  std::vector<std::pair<bool, bool>> reviews;
  bool ShowScoreDialog() override {
    ++scoreDialogs;
    return readsScore;
  }
  void OpenTrickReview(bool lastTrickOnly, bool keepTrick) override { reviews.emplace_back(lastTrickOnly, keepTrick); }
  bool Speak(const SkatChat& chat, bool, int) override {
    chats.push_back(chat);
    return false;
  }
  void PlaySound(int sound) override { sounds.push_back(sound); }
  void Log(const std::string& line) override { log += line; }
  std::string GetIniString(const char* key) override { return ini.count(key) ? ini[key] : std::string(); }
  int GetIniInt(const char* key, int fallback) override { return ini.count(key) ? std::stoi(ini[key]) : fallback; }
  bool GetIniBool(const char* key) override { return ini.count(key) && ini[key] == "1"; }
  bool AreRewardsEnabled() override { return rewards; }
  void GiveReward(int seat, int id) override { given.emplace_back(seat, id); }
  int PickRandomComputerSeat() override { return 1; }
};

struct Table {
  Seats seats;
  Room room;
  Random random;
  SkatState state{seats, random};
  SkatAI ai{state};
  SkatGame game{state, ai, room};

  explicit Table(uint32_t seed = 3, int ramsch = SKATR_NONE) : random(seed) {
    seats.GetSettings().ramschVersion = ramsch;
    state.Init();
  }
  void Start() {
    game.Init();
    game.NewGame();
  }
  // DoTurn while a step is cued, until done() holds or a person is asked.
  bool RunUntil(const std::function<bool()>& done, int maxSteps = 20000) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      if (!room.pending) return false;
      room.pending = false;
      game.DoTurn();
    }
    return done();
  }
  void StartAuction(int dealer) {
    state.SetDealer(dealer);
    state.current.gameStage = SKAT_GS_DEAL_CARDS;
    game.FinishScript({SkatScriptKind::Deal});
  }
};

TEST(SkatGameFlow, ComputerGamesRunToTheEndAndScoreTheHandsSums) {
  for (int ramsch : {SKATR_NONE, SKATR_RAMSCH, SKATR_SCHIEBERAMSCH}) {
    SCOPED_TRACE(ramsch);
    Table t(11 + ramsch, ramsch);
    t.seats.GetSettings().kontraAllowed = 1;
    t.Start();
    int sums[SKAT_NUM_PLAYERS] = {};
    int hands = 0;
    bool valid = true;
    const bool ended = t.RunUntil([&] {
      valid = valid && t.state.current.IsValid();
      if (t.state.GetGameStage() == SKAT_GS_SCORING && t.game.IsHandEnded()) {
        int values[SKAT_NUM_PLAYERS];
        t.state.ScoreHand(false, values);
        for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) sums[p] += values[p];
        ++hands;
      }
      return t.room.newGames > 0;
    });
    ASSERT_TRUE(ended);
    EXPECT_TRUE(valid);
    EXPECT_EQ(hands, 6);
    EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_GAME_OVER);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) EXPECT_EQ(t.state.GetScore(p), sums[p]) << p;
    EXPECT_EQ(std::count(t.room.scripts.begin(), t.room.scripts.end(), SkatScriptKind::EndGame), 1);
    // The next game begins from a new deal.
    const int count = t.state.GetGameCount();
    t.game.NewGame();
    EXPECT_EQ(t.state.GetGameCount(), count + 1);
    EXPECT_TRUE(t.RunUntil([&] { return t.state.GetGameStage() == SKAT_GS_AUCTION_FM; }));
  }
}

TEST(SkatGameFlow, BidLines) {
  // 110 has no line: no character line says "ten", and the eighteen line
  // would give the wrong number.
  const std::pair<int, int> cases[] = {{18, 4108}, {20, 4121}, {23, 1110}, {100, 4113}, {110, -1},
                                       {117, 4114}, {216, 4116}, {240, 4111}, {264, 1111}};
  for (const auto& [bid, line] : cases) EXPECT_EQ(SkatBidSituation(bid), line) << bid;
  for (int bid = SKAT_LOWEST_BID; bid <= SKAT_HIGHEST_BID; ++bid)
    if (IsSkatBidValue(bid) && bid != 110) {
      EXPECT_GT(SkatBidSituation(bid), 0) << bid;
    }
}

// Every line the flow gives a character is one each of the twelve opponents
// can say: Skat's own (4108 to 4131) in three ways at least; the lines
// other games share (numbers, a pass, the suits, remarks) once at least, as
// those games keep them.
TEST(SkatGameFlow, EveryOpponentHasTheLinesTheFlowSays) {
  std::set<int> situations = {4123, 4124, 4125, 4126, 4127, 4128, 4129, 4130, 4131, 1084, 1052, 1121,
                              1067, 1055, 1025, 1026, 1027, 1028, 1063, 1064, 1118, 1119};
  for (int bid = SKAT_LOWEST_BID; bid <= SKAT_HIGHEST_BID; ++bid)
    if (IsSkatBidValue(bid) && SkatBidSituation(bid) > 0) situations.insert(SkatBidSituation(bid));
  auto needed = [](int situation) { return situation >= 4108 && situation <= 4131 ? 3 : 1; };
  for (int id : {1, 3, 4, 7, 9, 11, 13, 14, 15, 16, 17, 18}) {
    std::ifstream in(std::string(PELLOR_FIXTURES) + "/../../data/card-games/voices/" + std::to_string(id) + ".txt");
    ASSERT_TRUE(in) << id;
    std::map<int, int> count;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      int situation = 0, n = 0;
      if (words >> situation >> n) ++count[situation];
    }
    for (int situation : situations) EXPECT_GE(count[situation], needed(situation)) << id << " " << situation;
  }
}

// The development switch counts 40 Ramsch points for every seat, so all
// three share the loss at 40.
TEST(SkatGameFlow, ForceRamschTieMakesEverySeatALoser) {
  struct Case {
    const char* key;
    int most, loserPoints;
  } cases[] = {{"0", 2, 60}, {"1", 3, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Table t(3, SKATR_RAMSCH);
    t.seats.GetSettings().skatToLastTrick = 0;
    t.room.ini["SkatForceRamschTie"] = c.key;
    t.game.Init();
    PlayTiedRamschHand(t.state);
    int list[SKAT_NUM_PLAYERS];
    EXPECT_EQ(t.state.GetRamschMostPoints(list, nullptr, nullptr), c.most);
    EXPECT_EQ(t.state.GetRamschLoser(), 3);
    EXPECT_EQ(t.state.GetRamschLoserPoints(), c.loserPoints);
  }
}

// A replayed hand that everyone passes (no Ramsch) ends 200 ticks later: the
// real hand comes back with its score dialog and the trick review where the
// replay began.
TEST(SkatGameFlow, AReplayEveryonePassesEndsWithTheRealHand) {
  Table t;
  t.Start();
  ASSERT_TRUE(t.RunUntil(
      [&] { return t.state.GetGameStage() == SKAT_GS_PLAYING && t.state.GetTrickNumber() >= 2; }));
  const uint64_t real = RecordHash(t.state.current);
  t.state.LoadSnapshot(1, true);
  ASSERT_EQ(t.state.GetGameStage(), SKAT_GS_AUCTION_FM);
  t.seats.SetReplaying(true);
  t.room.ini["SkatForceRamsch"] = "1";  // every computer passes
  t.game.Init();
  t.room.readsScore = true;
  t.room.pending = true;
  ASSERT_TRUE(t.RunUntil([&] { return !t.seats.IsReplaying(); }));
  EXPECT_EQ(t.room.lastTicks, 200);
  EXPECT_FALSE(t.room.pending);  // the score dialog's OK goes on
  EXPECT_EQ(RecordHash(t.state.current), real);
  EXPECT_EQ(t.room.scoreDialogs, 1);
  EXPECT_EQ(t.room.reviews, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

// The auction from a fresh deal, dealer 2: forehand 0, middlehand 1 says to
// forehand, rearhand 2 then says to the survivor.
TEST(SkatGameFlow, HoldingTheTopBidEndsTheAuction) {
  Table t;
  t.StartAuction(2);
  ASSERT_EQ(t.state.GetCurrentPlayer(), 1);
  t.state.SetBid(SKAT_HIGHEST_BID);
  t.game.ProcessBid();
  ASSERT_EQ(t.state.GetCurrentPlayer(), 0);
  t.state.SetBid(SKAT_HIGHEST_BID);  // forehand holds
  t.game.ProcessBid();
  EXPECT_EQ(t.state.GetDeclarer(), 0);
  EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_EXCHANGE_SKAT);
}

TEST(SkatGameFlow, PassingAtTheTopBidInTheFirstDuelMakesTheOtherSeatDeclarer) {
  Table t;
  t.StartAuction(2);
  t.state.SetBid(SKAT_HIGHEST_BID);
  t.game.ProcessBid();
  t.state.SetPassed(true, 0);
  t.game.ProcessBid();
  EXPECT_EQ(t.state.GetDeclarer(), 1);
  EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_EXCHANGE_SKAT);
  EXPECT_FALSE(t.state.HasPassed(2));  // rearhand was never asked
}

TEST(SkatGameFlow, AllPassWithoutRamschDealsAgainWithTheSameDealerAndHandNumber) {
  Table t;
  t.Start();
  ASSERT_TRUE(t.RunUntil([&] { return t.state.GetGameStage() == SKAT_GS_AUCTION_FM; }));
  const int dealer = t.state.GetDealer(), hand = t.state.GetHandNumber();
  for (int i = 0; i < 3; ++i) {
    t.state.SetPassed(true, t.state.GetCurrentPlayer());
    t.game.ProcessBid();
  }
  EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_DEAL_CARDS);
  EXPECT_EQ(t.state.GetDealer(), dealer);
  EXPECT_EQ(t.state.GetHandNumber(), hand);
  EXPECT_EQ(t.state.GetLastEventSituation(), SKAT_LE_PASS);
}

TEST(SkatGameFlow, TwoComputersBidAtTheQuickPace) {
  Table t;
  t.seats.human[0] = true;
  t.StartAuction(0);  // forehand 1, middlehand 2, rearhand 0
  t.state.SetBid(18);  // 2 says to 1: both computers
  t.game.ProcessBid();
  EXPECT_EQ(t.room.lastTicks, 1);
  t.state.SetBid(18);  // 1 holds; the rearhand to come is the person
  t.game.ProcessBid();
  t.state.SetPassed(true, 2);
  t.game.ProcessBid();
  ASSERT_EQ(t.state.GetCurrentPlayer(), 0);
  t.state.SetBid(20);  // the person says to the computer
  t.game.ProcessBid();
  EXPECT_EQ(t.room.lastTicks, 6);
}

TEST(SkatGameFlow, RamschAfterAllPass) {
  struct Case {
    int version;
    int ramschStage;
  } cases[] = {{SKATR_RAMSCH, RAMSCH_GS_PLAYING}, {SKATR_SCHIEBERAMSCH, RAMSCH_GS_GRAND_BID}};
  for (const Case& c : cases) {
    Table t(3, c.version);
    t.StartAuction(2);
    for (int i = 0; i < 3; ++i) {
      t.state.SetPassed(true, t.state.GetCurrentPlayer());
      t.game.ProcessBid();
    }
    EXPECT_EQ(t.state.GetContract(), SKATCT_RAMSCH);
    EXPECT_EQ(t.state.GetRamschStage(), c.ramschStage);
    EXPECT_EQ(t.state.GetCurrentPlayer(), t.state.GetForehand());
    // The line and its pause, then the banner.
    for (int i = 0; i < 4 && t.room.scripts.empty(); ++i) t.game.DoTurn();
    ASSERT_EQ(t.room.scripts.size(), 1u);
    EXPECT_EQ(t.room.scripts[0], SkatScriptKind::RamschEffect);
  }
}

TEST(SkatGameFlow, RamschGrandAndSchieberamschPasses) {
  {
    Table t(3, SKATR_SCHIEBERAMSCH);
    t.room.ini["SkatForceRamschGrandBid"] = "1";
    t.room.ini["SkatForceRamsch"] = "1";
    t.Start();
    ASSERT_TRUE(t.RunUntil([&] { return t.state.GetRamschStage() == RAMSCH_GS_GRAND_ACCEPTED; }));
    EXPECT_EQ(t.state.GetContract(), SKATCT_GRAND);
    EXPECT_TRUE(t.state.IsHandGame());
    EXPECT_NE(t.room.log.find("declares Ramsch Grand Bid"), std::string::npos);
  }
  // Every seat declines the Ramsch Grand: the skat goes round; one passed
  // on unseen is heard and doubles the Ramsch.
  Table t(3, SKATR_SCHIEBERAMSCH);
  t.room.ini["SkatForceRamsch"] = "1";
  t.Start();
  ASSERT_TRUE(t.RunUntil([&] { return t.state.GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT; }));
  ASSERT_TRUE(t.RunUntil([&] { return t.state.GetGameStage() == SKAT_GS_EXCHANGE_SKAT; }));
  const int seat = t.state.GetCurrentPlayer();
  t.state.SetKeptSkat(seat, false);
  t.room.sounds.clear();
  t.game.FinishSkatPass();
  EXPECT_EQ(t.room.sounds, std::vector<int>{SKAT_SOUND_KONTRA});
  EXPECT_EQ(t.state.GetSkatPassMultiplier(), 2);
}

// Over 2,000 hands the computers bid and declare at every skill, with and
// without the always-announcements option: no declarer that keeps its game
// declares one worth less than its bid while some game worth the bid is open
// to it (counted as the declarer can count it: the skat's matadors once it
// has seen the skat, the announcement it makes).
TEST(SkatGameFlow, AComputerDeclaresAGameWorthItsBidWheneverOneIs) {
  constexpr int kHands = 2000;
  Table t(41);
  int declared = 0, shortOfBid = 0, mended = 0;
  std::string shortHands;
  auto worth = [&](int contract, int announcements) {
    const SkatState& s = t.state;
    return s.GetDeclaredValue(s.GetDeclarer(), contract, s.IsHandGame(), announcements, !s.IsHandGame());
  };
  for (int hand = 0; declared < kHands && hand < 3 * kHands; ++hand) {
    t.seats.GetSettings().skillLevel = SKILL_POOR + hand % 3;
    t.seats.GetSettings().alwaysAnnouncements = static_cast<uint8_t>(hand / 3 % 2);
    t.game.NewGame();
    ASSERT_TRUE(t.RunUntil([&] { return t.state.GetGameStage() == SKAT_GS_CHOOSE_CONTRACT; })) << hand;
    if (t.state.GetRamschStage() != RAMSCH_GS_NONE) continue;
    const int bid = t.state.GetBid();
    bool open = false;
    for (int contract = SKATCT_NULL; contract <= SKATCT_GRAND; ++contract)
      open = open || worth(contract, SKATA_NONE) >= bid;
    // What the rules of choice alone would declare.
    t.ai.SetPlayer(t.state.GetDeclarer(), SkatSettings::GetSkillLevel(t.seats));
    const int chosen = t.ai.ChooseContractType();
    ASSERT_TRUE(t.RunUntil([&] { return t.state.GetGameStage() >= SKAT_GS_PLAYING; })) << hand;
    if (t.state.GetConceder() >= 0) continue;  // an expert gave the game up
    ++declared;
    const int value = worth(t.state.GetContract(), t.state.current.announcements);
    if (open && value < bid) {
      ++shortOfBid;
      shortHands += " " + std::to_string(hand);
    }
    mended += t.state.GetContract() != chosen;
  }
  EXPECT_EQ(declared, kHands);
  EXPECT_EQ(shortOfBid, 0) << "hands:" << shortHands;
  // The choice did need mending now and then.
  EXPECT_GT(mended, 0);
  if (std::getenv("SKAT_CHOICE_FIGURES"))
    std::printf("%d hands declared, %d otherwise than the rules of choice alone\n", declared, mended);
}

TEST(SkatGameFlow, AResigningComputerDeclarerSkipsTheDeclaration) {
  Table t;
  t.seats.GetSettings().skillLevel = SKILL_EXPERT;
  t.StartAuction(2);
  // Seat 1 took the skat up at the top bid; the skat lowered its matadors.
  t.state.SetBid(SKAT_HIGHEST_BID);
  t.game.SetDeclarer(1);
  t.state.DeclarerPicksUpSkat();
  ASSERT_TRUE(SkatGame::LayAwayFirstAccepted(t.state, 1));
  t.state.current.skatLoweredMatadors = 1;
  t.state.SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
  t.game.DoTurn();
  EXPECT_TRUE(t.room.scripts.empty());
  EXPECT_EQ(t.state.GetGameStage(), SKAT_GS_SCORING);
  EXPECT_TRUE(t.state.HasDeclarerResigned());
  EXPECT_EQ(t.room.sounds, std::vector<int>{SKAT_SOUND_CONCEDE});
  EXPECT_TRUE(t.game.IsHandEnded());
}

TEST(SkatGameFlow, TrickCommentOnlyFromSixteenPoints) {
  for (const auto& [cards, spoken] : {std::pair<const char*, bool>{"10S KS 7S", false}, {"AS KS 7S", false},
                                      {"10S KS JS", true}, {"AS 10S 7S", true}}) {
    Table t;
    t.state.SetDealer(2);
    t.state.SetDeclarer(1);
    t.state.SetContract(SKATCT_CLUBS);
    t.state.SetGameStage(SKAT_GS_PLAYING);
    t.state.SetTrickNumber(2);
    const auto played = cardtest::Cards(cards);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) t.state.current.players[p].played[0] = played[p];
    t.state.SetTrickWinner(1, 1);
    t.game.Speak(SKAT_LE_TRICK, false, 0, -1);
    const int points = t.state.GetTrickPoints(1);
    EXPECT_EQ(!t.room.chats.empty(), spoken) << cards << " " << points;
    EXPECT_EQ(points >= 16, spoken) << cards;
  }
}

TEST(SkatGameFlow, DebugDealKeysAndSummary) {
  Table t;
  t.room.ini["SkatSouthHand"] = "JC JS JH JD AC 10C KC QC 9C 8C";
  t.room.ini["SkatSkat"] = "7C AS";
  t.room.ini["SkatDealer"] = "1";
  t.state.current.gameStage = SKAT_GS_DEAL_CARDS;
  t.game.FinishScript({SkatScriptKind::Deal});
  const auto south = cardtest::Cards("JC JS JH JD AC 10C KC QC 9C 8C");
  for (int i = 0; i < SKAT_HAND_SIZE; ++i) EXPECT_EQ(t.state.GetHandCard(0, i), south[i]);
  EXPECT_EQ(t.state.GetSkat()[0], Card("7C"));
  EXPECT_EQ(t.state.GetDealer(), 1);
  EXPECT_TRUE(t.state.current.IsValid());  // the pack still holds each card once
  EXPECT_NE(t.room.log.find("SUMMARY: HANDS:\nSkatSouthHand=JC JS JH JD AC 10C KC QC 9C 8C \n"), std::string::npos);
  EXPECT_NE(t.room.log.find("SkatDealer=1\n"), std::string::npos);
}

TEST(SkatGameFlow, LayAwayFallbackPassesNoJackOnInSchieberamsch) {
  Table t(3, SKATR_SCHIEBERAMSCH);
  t.state.SetContract(SKATCT_RAMSCH);
  t.state.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
  Fill(t.state.current.players[1].hand, SKAT_HAND_SLOTS, "JC JS JH 7D 8D 9D 10D QD KD AD 7H 8H");
  t.state.current.gameStage = SKAT_GS_EXCHANGE_SKAT;
  ASSERT_TRUE(SkatGame::LayAwayFirstAccepted(t.state, 1));
  EXPECT_EQ(t.state.GetSkat()[0], Card("7D"));
  EXPECT_EQ(t.state.GetSkat()[1], Card("8D"));
}

TEST(SkatGameFlow, SavedGameRestoresTheStepAndRefusesDamage) {
  Table t(5);
  t.Start();
  ASSERT_TRUE(t.RunUntil([&] { return t.state.GetGameStage() == SKAT_GS_PLAYING && t.state.GetTrickNumber() == 4; }));
  const std::string saved = t.game.SaveState();
  ASSERT_EQ(saved.size(), 6624u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(saved.data());
  EXPECT_TRUE(SkatGame::AcceptsState(bytes, saved.size()));

  Table back(99);
  back.Start();
  ASSERT_TRUE(back.game.RestoreState(bytes, saved.size()));
  EXPECT_EQ(RecordHash(back.state.current), RecordHash(t.state.current));
  for (int k = 0; k < SKAT_NUM_SNAPSHOTS; ++k)
    EXPECT_EQ(RecordHash(back.state.GetSnapshot(k)), RecordHash(t.state.GetSnapshot(k))) << k;
  EXPECT_EQ(back.game.SaveState(), saved);

  // A cut file, a card twice, a stage out of range: refused, nothing changed.
  std::string cut = saved.substr(0, saved.size() - 1);
  SkatHandState twice = t.state.GetSnapshot(2);
  twice.players[0].played[0] = twice.players[1].played[0];
  RecordStream out;
  twice.Sync(out);
  std::string doubled = saved;
  doubled.replace(SKAT_RECORD_SIZE * 3, SKAT_RECORD_SIZE, out.Bytes());
  for (const std::string& bad : {cut, doubled}) {
    const auto* b = reinterpret_cast<const uint8_t*>(bad.data());
    EXPECT_FALSE(SkatGame::AcceptsState(b, bad.size()));
    Table other(7);
    other.Start();
    const uint64_t before = RecordHash(other.state.current);
    EXPECT_FALSE(other.game.RestoreState(b, bad.size()));
    EXPECT_EQ(RecordHash(other.state.current), before);
  }
}

// A hand over, declarer 1 with clubs at bid 18; seat 0 is a person.
struct RewardTable : Table {
  RewardTable() {
    seats.human[0] = true;
    room.rewards = true;
  }
  // A clubs game bid at 18, dealer 2, played out: the cards in trick order
  // (seat 0's, 1's, 2's), the first trick to one seat, the rest to another.
  void PlayClubs(int declarer, const char* cards, const char* skat, int firstWinner, int winner) {
    state.SetDealer(2);
    state.SetDeclarer(declarer);
    state.SetContract(SKATCT_CLUBS);
    state.SetBid(18);
    for (int k = 1; k <= SKAT_HAND_SIZE; ++k) state.SetTrickWinner(k == 1 ? firstWinner : winner, k);
    const auto played = cardtest::Cards(cards);
    int n = 0;
    for (int k = 1; k <= SKAT_HAND_SIZE; ++k)
      for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) state.current.players[p].played[k - 1] = played[n++];
    const auto two = cardtest::Cards(skat);
    state.current.skat[0] = two[0];
    state.current.skat[1] = two[1];
    state.SetTrickNumber(SKAT_HAND_SIZE + 1);
    state.SetGameStage(SKAT_GS_SCORING);
  }
};

TEST(SkatGameRewards, DefenderAgainstReGetsTheLossAndTheRe) {
  RewardTable t;
  t.seats.GetSettings().kontraAllowed = 1;
  // The defenders take every trick but the declarer's one of 10 points.
  t.PlayClubs(1, "7C 8C 9C 7S 8S 9S 7H 8H 9H 7D 8D 9D JC JS JH JD QC QS QH QD KC KS KH KD 10C 10S 10H 10D AC AS",
              "AH AD", 1, 0);
  t.state.SetKontraTrick(0, 1);
  t.state.MultiplyKontra(2);
  t.state.SetKontraTrick(1, 1);
  t.state.MultiplyKontra(2);
  ASSERT_FALSE(t.state.IsGameWon(nullptr, nullptr));
  t.game.GiveRewards(false);
  const std::vector<std::pair<int, int>> want = {{0, 193}, {0, 189}};
  EXPECT_EQ(t.room.given, want);
}

TEST(SkatGameRewards, SharedRamschLosersAllGetTheirReward) {
  RewardTable t;
  t.seats.human[1] = t.seats.human[2] = true;
  PlayTiedRamschHand(t.state);
  ASSERT_EQ(t.state.GetRamschLoser(), 3);
  t.game.GiveRewards(false);
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    EXPECT_NE(std::find(t.room.given.begin(), t.room.given.end(), std::make_pair(p, 184)), t.room.given.end()) << p;
}

// A replayed hand counts nothing and earns nothing: the person's clubs game
// and the game's end count and reward as usual, but not while replaying.
TEST(SkatGameRewards, AReplayCountsNoStatisticsAndGivesNoReward) {
  for (bool replaying : {false, true}) {
    RewardTable t;
    // The person declares and takes every trick.
    t.PlayClubs(0, "JC JS JH JD AC 10C KC QC 9C 8C 7C AS 10S KS QS 9S 8S 7S AH 10H KH QH 9H 8H 7H AD 10D KD QD 9D",
                "7D 8D", 0, 0);
    t.state.SetScore(0, 500);
    t.state.current.handNumber = SkatSettings::GetNumHands(t.seats) + 1;
    ASSERT_TRUE(t.state.IsGameOver());
    t.seats.SetReplaying(replaying);
    const int32_t* stat = t.seats.GetSettings().statistics;
    t.state.UpdateHandStatistics();
    t.state.UpdateGameStatistics();
    t.game.GiveRewards(false);
    t.game.GiveRewards(true);
    const int counted = replaying ? 0 : 1;
    EXPECT_EQ(stat[SKATSTAT_SUIT_PLAYED], counted) << replaying;
    EXPECT_EQ(stat[SKATSTAT_GAMES_PLAYED], counted) << replaying;
    EXPECT_EQ(stat[SKATSTAT_GAMES_WON], counted) << replaying;
    EXPECT_EQ(t.room.given.empty(), replaying) << replaying;
  }
}

}  // namespace skatgame_test
}  // namespace
