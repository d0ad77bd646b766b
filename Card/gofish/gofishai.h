// The computer's seats at Go Fish, and the voice of every seat. It remembers
// which ranks each player asked for (so holds) and which he is known to lack
// (and how often he fished since), and from that chooses whose card to ask
// for and whom to ask; the memory fades faster at lower skill. It picks the
// fish a fisher takes from the table's fish, and says which line a seated
// character speaks about a moment of play.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/gofish/gofishstate.h"

class GoFishTable;

// A line for the room to speak: the remark, and whether there is anything to
// say (a situation or an alternative).
struct GoFishChat {
  CardRemark remark{-1, -1, -1, 0.0, 1.0};
  bool speak = false;
};

// The moments a line is asked for.
enum GoFishChatSituation {
  GOFISH_CHAT_ASK = 1,
  GOFISH_CHAT_RANK = 2,
  GOFISH_CHAT_GO_FISH = 3,
  GOFISH_CHAT_HAND_OVER = 4,
  GOFISH_CHAT_LUCKY = 5,
  GOFISH_CHAT_BOOK = 6,
  GOFISH_CHAT_GAME_OVER = 8,
};

class GoFishAI {
 public:
  explicit GoFishAI(GoFishState& state) : m_rState(state) {}

  void Init() { Forget(); }
  void Forget();
  // After an answer is known: the asked player (when there is one) holds
  // none of the rank, the asker holds some as of this turn.
  void RememberAsk(int asked, int asker, int rank);
  // The player fished: what he lacked, he may hold now.
  void AgeMemory(int p);
  // A book of the rank is down: nobody holds it.
  void ForgetRank(int rank);
  // Sets the state's chosen card and asked player for the current (computer)
  // player; with no opponent holding a card it chooses nothing.
  void ChooseAsk();
  // The fish to fish with; -1 when none is in view.
  int ChooseFish(const GoFishTable& table);
  GoFishChat Chat(int situation, int count);

  // The memory entry, and how many turns an ask stays recent at a skill.
  int GetMemory(int p, int rank) const { return m_aMemory[p & 3][(rank - TWO) % 13]; }
  void SetMemory(int p, int rank, int value) { m_aMemory[p & 3][(rank - TWO) % 13] = value; }
  static int MemoryDepth(int skill) { return skill == 1 ? 4 : skill == 2 ? 9 : 100; }

 private:
  int RandomComputerSeat() const { return 1 + m_rState.RandomNumber(3); }

  GoFishState& m_rState;
  // 0 nothing known; above 0 the turn count of the player's ask for the
  // rank; -1 known to hold none; -1 - k known to hold none, fished k times
  // since. Kept whole (not cut to a byte), so a late turn's ask still reads
  // as an ask.
  int32_t m_aMemory[GOFISH_NUM_PLAYERS][13] = {};
};
