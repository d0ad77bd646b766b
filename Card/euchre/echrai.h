// The computer player as the rules see it. This stand-in bids and plays
// plainly (order up holding both bowers, a stuck dealer names its longest
// suit, discard the lowest card, play the first legal card) until the real
// player comes; it keeps what the game tells it and the image of its state
// that the game's records carry.
#pragma once

#include <cstdint>
#include <cstring>

class Euchre_Game;
class EuchreCard;
class EuchrePlayer;

constexpr int EUCHRE_AI_IMAGE_SIZE = 764;
constexpr uint8_t EUCHRE_AI_PASS = 255;

class EuchreAI {
 public:
  explicit EuchreAI(Euchre_Game* game) : m_pGame(game) {}

  void Reset();
  // 0 to 3 a suit named, 4 order up, EUCHRE_AI_PASS a pass.
  uint8_t ChooseBid(EuchreCard* upcard, bool* alone);
  // The index in the dealer's hand of the card to discard.
  int ChooseDiscard();
  // The index in the current hand of the card to play.
  int ChoosePlay();

  void SetTrump(int trump) { m_nTrump = trump; }
  void SetLeftBower(EuchreCard* card) { leftBower = card; }
  void SetDiscard(EuchreCard* card, int effectiveSuit) {
    discard = card;
    discardSuit = effectiveSuit;
  }
  // The players in play order from the leader, the left bower, the upcard
  // and trump, when play starts.
  void StartPlay(EuchrePlayer* const order[4], EuchreCard* left, EuchreCard* up, int trump);

  // The record's image of the state (zeros while this stand-in plays).
  uint8_t image[EUCHRE_AI_IMAGE_SIZE] = {};
  EuchrePlayer* players[4] = {};
  EuchrePlayer* current = nullptr;
  EuchreCard* leftBower = nullptr;
  EuchreCard* upcard = nullptr;
  EuchreCard* cardToBeat = nullptr;
  EuchreCard* discard = nullptr;
  EuchrePlayer* examined = nullptr;
  int discardSuit = -1;

 private:
  Euchre_Game* m_pGame;
  int m_nTrump = -1;
};
