// The poker table as the deck meets it, until the table is built: where the
// table deals from in the deck, and the hand's preparation (a fixed deck
// order and dealer from the settings, for testing).
#pragma once

class PokerGame {
 public:
  // The next card dealt is the deck's first.
  void ResetDealCounter() { m_nDealPosition = 0; }
  int GetDealPosition() const { return m_nDealPosition; }
  void SetDealPosition(int position) { m_nDealPosition = position; }
  // Nothing to prepare until the table reads its deck order and dealer.
  void ApplyDebugSettings() {}

 private:
  int m_nDealPosition = 0;
};

// The table of the poker room, while one is open.
extern PokerGame* pokerGame;
