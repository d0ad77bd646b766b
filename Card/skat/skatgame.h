// The turn dispatcher of a Skat hand. So far only its trick-taking step: the
// rest arrives with the game flow.
#pragma once

class SkatState;

class SkatGame {
 public:
  explicit SkatGame(SkatState& state) : m_rState(state) {}

  // The current trick, complete, goes to its winner, who leads next; a seat
  // that threw a plain card on a rich trick is noted as likely out of trumps.
  void TakeTrick();

 private:
  SkatState& m_rState;
};
