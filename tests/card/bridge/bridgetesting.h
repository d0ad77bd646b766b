// Shared by the bridge tests: the program's shell with Bridge as game 1 (its
// profile block and its string table), South a person and the other three
// seats computer players, a seeded generator, and helpers that deal hands
// written as card codes, run auctions and play tricks (the cards and calls
// as text are in bridgenotation.h).
#pragma once

#include <string>
#include <vector>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "kivlib/platform/random.h"
#include "shell/player.h"
#include "shell/util.h"
#include "tests/card/bridge/bridgenotation.h"
#include "tests/shell/shelltesting.h"

namespace bridgetest {

using namespace shelltest;

constexpr int kBridgeId = 3111000;

// Bridge's descriptor as far as the shell needs it here: its id and its
// 28-byte profile block.
class BridgeGameStub : public FakeGame {
 public:
  BridgeGameStub() { gameId = kBridgeId; }
  int32_t GetSizeOfGameSettings() override { return BridgeSettings::SIZE; }
};

class BridgeTable : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    m_root.Write("user/resource/3111000.txt", "SID_BRIDGE_TRICKHISTORY_FORMAT %s led, %s won\r\n");
    m_poShell = MakeShell();
    m_poShell->games.push_back(new FakeGame);
    m_poShell->games.push_back(new BridgeGameStub);
    m_poShell->LoadStringTables();
    Start(m_poShell);
    const char* names[] = {"Sam", "Wes", "Nora", "Ed"};
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      Player* player = m_poShell->GetPlayer(seat);
      player->Init(seat, seat == SOUTH ? PLAYER_PORTRAIT : PLAYER_COMPUTER);
      std::snprintf(player->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", names[seat]);
    }
    m_oSettings.skillLevel = 2;
    StoreSettings();
    gApp->m_poRandom->Seed(55);
    m_oState.Init();
    host::Headless().ClearRecords();
  }

  void StoreSettings() {
    uint8_t* block = m_oHooks.GetSettingsBlock();
    ASSERT_NE(block, nullptr);
    m_oSettings.Store(block);
  }
  int Asserts() { return restest::CountOf(DebugText(), "Assert:"); }
  BridgeHandState& H() { return m_oState.GetHandState(); }

  // A new rubber with the dealer and the four hands (South, West, North,
  // East) given; the deal has begun.
  void Deal(int dealer, const std::vector<std::string>& hands) {
    m_oState.NewRubber();
    DealAgain(dealer, hands);
  }
  void DealAgain(int dealer, const std::vector<std::string>& hands) {
    if (H().rubberNotStarted) m_oState.StartRubber();
    H().dealer = dealer;
    for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
      H().auction[seat].callOrder = (seat - dealer + 4) % 4;
      std::vector<CardCode> cards = Cards(hands[static_cast<size_t>(seat)]);
      for (size_t i = 0; i < cards.size(); ++i) H().seats[seat].hand[i] = cards[i];
    }
    H().trickNumber = 1;
  }
  // The calls in turn from the current bidder; false at the first refused.
  bool Bid(const std::string& calls) {
    for (int call : Calls(calls)) {
      const int seat = m_oState.GetCurrentBidder();
      if (!m_oState.ValidCall(seat, call)) return false;
      m_oState.MakeCall(seat, call);
    }
    return true;
  }
  // Plays the cards in turn, sweeping each finished trick as the game does.
  void Play(const std::string& cards) {
    for (CardCode card : Cards(cards)) {
      const int seat = m_oState.GetCurrentPlayer();
      int mustFollow = 0;
      ASSERT_TRUE(m_oState.ValidPlay(seat, card, mustFollow)) << seat << " " << card;
      m_oState.PlayCard(seat, card);
      if (m_oState.IsTrickComplete()) Sweep();
    }
  }
  void Sweep() {
    m_oState.EndTrick();
    m_oState.ClearPlayedCards();
    ++H().trickNumber;
  }

  // As the deal at the table: a shuffled deck, one card at a time from the
  // dealer's left, and every hand sorted.
  void DealShuffled() {
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true);
    for (int i = 0; i < 52; ++i)
      AddCard(H().seats[(H().dealer + 1 + i) % 4].hand, BRIDGE_HAND_SIZE, deck.DealCard());
    for (BridgeSeatCards& seat : H().seats) SortCardsBySuit(seat.hand, BRIDGE_HAND_SIZE);
    H().trickNumber = 1;
  }

  // A pass about two times in three, else any legal call, found from a
  // random start.
  int RandomCall(int seat) {
    int call = BRIDGE_CALL_PASS;
    if (RandomNumber(100) >= 65) {
      const int start = 2 + RandomNumber(37);
      for (int i = 0; i < 37; ++i) {
        const int candidate = 2 + (start - 2 + i) % 37;
        if (m_oState.ValidCall(seat, candidate)) {
          call = candidate;
          break;
        }
      }
    }
    return call;
  }

  TestShell* m_poShell = nullptr;
  BridgeSettings m_oSettings;
  ShellBridgeHooks m_oHooks;
  BridgeState m_oState{m_oHooks};
};

// Thirteen cards of one suit per seat, so that every trick is won by the
// highest card and the hands are easy to read: South spades, West hearts,
// North diamonds, East clubs.
inline const std::vector<std::string> kSuitHands = {
    "AS KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S", "AH KH QH JH 10H 9H 8H 7H 6H 5H 4H 3H 2H",
    "AD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D", "AC KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C 2C"};

}  // namespace bridgetest
