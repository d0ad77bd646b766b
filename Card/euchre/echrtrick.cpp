/*
 * Follows a trick from its first card to the sweep. AddCard updates the led suit, the best ranks,
 * the winner and the suits a player is shown to lack; CompleteTrick credits the winner and clears
 * the ranking; SweepTrick moves the cards to the winner. The cards and winnerSeat outlast
 * CompleteTrick because the sweep runs in a later script state and needs both.
 */
#include "Card/euchre/echrtrick.h"

#include <cstdlib>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

void EuchreTrick::Reset() {
  winningCard = nullptr;
  for (EuchrePlayer*& leader : lastLeader) leader = nullptr;
  reserved = 0;
  tricksDone = 0;
  ledSuit = -1;
  bestLedRank = 0;
  winnerSeat = 0;
  bestTrumpRank = 0;
  currentWinnerSeat = 0;
  numCardsInATrick = 0;
  m_nTrump = -1;
}

// Void marks go to the game's current player, not to seat, so the card must be added while both
// still name the same player.
void EuchreTrick::AddCard(EuchreCard* card, int seat) {
  const int key = card->GetTrickRank(true);
  const int suit = card->GetEffectiveSuit();
  m_aCards.push_back(card);
  EuchrePlayer* current = m_pGame->GetCurrentPlayer();
  if (m_aCards.size() == 1) {
    ledSuit = suit;
    if (ledSuit == m_nTrump) bestTrumpRank = key;
    bestLedRank = key;
    currentWinnerSeat = seat;
    winningCard = card;
    lastLeader[ledSuit & 3] = m_pGame->GetPlayer(seat);
  } else if (suit == m_nTrump) {
    if (ledSuit != m_nTrump && current) current->MarkVoid(ledSuit);
    // bestTrumpRank is 0 until a trump falls, so the first trump beats the led suit whatever its
    // rank: against a led key of 14, a trump key of 9 wins because it is compared with 0.
    if (key > bestTrumpRank) {
      bestTrumpRank = key;
      if (ledSuit == m_nTrump) bestLedRank = key;
      currentWinnerSeat = seat;
      winningCard = card;
    }
  } else {
    if (bestTrumpRank == 0 && suit == ledSuit && key > bestLedRank) {
      bestLedRank = key;
      currentWinnerSeat = seat;
      winningCard = card;
    }
    if (suit != ledSuit && current) {
      current->MarkVoid(ledSuit);
      // A good player holding trump would have trumped an opponent's trick.
      const EuchrePlayer* partner = current->GetPartner();
      // This card cannot win, so currentWinnerSeat still names the holder it was played against.
      // The trump mark is an inference from skill, while the led-suit mark follows from the duty
      // to follow suit.
      const int partnerSeat = partner ? partner->GetIndex() : -1;
      if (current->GetSkill() > 1 && currentWinnerSeat != partnerSeat && ledSuit != m_nTrump)
        current->MarkVoid(m_nTrump);
    }
  }
  winnerSeat = currentWinnerSeat;
}

bool EuchreTrick::CanFollow(const EuchreCard* card, const EuchreHand* hand) const {
  if (ledSuit < 0) return true;
  const EuchreCard* left = m_pGame->GetLeftBower();
  // The left bower counts as trump, not as its printed suit: it follows when trump is led and does
  // not when its printed suit is led.
  auto follows = [&](const EuchreCard* c) {
    if (c->GetSuit() == ledSuit && c != left) return true;
    return ledSuit == m_nTrump && c == left && left;
  };
  if (follows(card)) return true;
  for (int i = 0; i < hand->Size(); ++i)
    if (follows(hand->At(i))) return false;
  return true;
}

bool EuchreTrick::IsLegalPlay(EuchreCard* card, EuchreHand* hand) {
  if (CanFollow(card, hand)) return true;
  m_pGame->Hooks().ShowMessage("SID_EUCHRE_MUSTFOLLOWSUIT", "SID_GENERIC_INVALIDPLAY");
  return false;
}

void EuchreTrick::CompleteTrick() {
  EuchreHooks& hooks = m_pGame->Hooks();
  EuchrePlayer* winner = m_pGame->GetPlayer(winnerSeat);
  // Read before AddTrick, so 2 means this trick is the team's third of five, the one that gives it
  // the majority and earns a remark.
  const int before = winner ? winner->GetTeamTricks() : 0;
  if (winner) winner->AddTrick();
  ledSuit = -1;
  bestLedRank = 0;
  bestTrumpRank = 0;
  winningCard = nullptr;
  ++tricksDone;
  // Named before the checkpoint is saved, since the state record includes the script's next state.
  hooks.SetNextState(16);
  m_pGame->SaveCheckpoint(m_pGame->GetTrickNumber());
  if (before == 2 && winner) {
    const bool declaring = winner->IsOnDeclaringTeam();
    if (tricksDone < 5)
      m_pGame->Talk(declaring ? 8 : 9, EUCHRE_ROOM_SCRIPT);
    else
      m_pGame->Talk(declaring ? 11 : 9, EUCHRE_ROOM_SCRIPT);
  } else {
    hooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
  }
}

void EuchreTrick::SweepTrick() {
  EuchreHooks& hooks = m_pGame->Hooks();
  const int n = Size();
  for (int i = n - 1; i >= 0; --i) m_aCards[static_cast<size_t>(i)]->SetPriority(i + 5);
  EuchrePlayer* winner = m_pGame->GetPlayer(winnerSeat);
  int x = 0, y = 0;
  hooks.GetCharacterPoint(winnerSeat, x, y);
  // The card that travels farthest tells the script the sweep is over.
  const bool sideways = winner && (winner->GetPosition() == EUCHRE_LEFT || winner->GetPosition() == EUCHRE_RIGHT);
  // Starting at -1 lets a card at distance 0 be chosen, and a tie keeps the earlier card. With a
  // left-hand winner at x 20, cards at x 300 and 380 give 280 and 360, so the second is chosen.
  int chosen = 0, farthest = -1;
  for (int i = 0; i < n; ++i) {
    const EuchreCard* card = m_aCards[static_cast<size_t>(i)];
    const int distance = sideways ? std::abs(card->GetX() - x) : std::abs(card->GetY() - y);
    if (distance > farthest) {
      farthest = distance;
      chosen = i;
    }
  }
  int sound = 4020;
  if (winner && winner->IsOnDeclaringTeam() && !hooks.IsShowingStandings() && winner->GetTeamTricks() == 5) {
    const EuchrePlayer* partner = winner->GetPartner();
    const bool human = winner->IsHuman() || (partner && partner->IsHuman());
    if (human)
      sound = 4028;
    else
      sound = 4031;
  }
  hooks.PlaySound(sound, EUCHRE_NO_SCRIPT);
  hooks.ShowButton(EUCHRE_REVIEW_BUTTON, true);
  hooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, true);
  hooks.RefreshScoreDisplay();
  hooks.SetNextState(12);
  m_pGame->ShowAllTricksWon();
  const bool animate = hooks.GetGameSpeed(4) != 0;
  for (int i = 0; i < n; ++i) {
    EuchreCard* card = m_aCards[static_cast<size_t>(i)];
    const EuchreScript cue = i == chosen ? EUCHRE_ROOM_SCRIPT : EUCHRE_NO_SCRIPT;
    if (animate) {
      hooks.MoveCard(card, x, y, cue);
    } else {
      card->MoveTo(x, y);
    }
  }
  // The sweep must cue the script once. The chosen card does so when animated; with no animation
  // or no cards, the cue has to come from here.
  if (!animate || n == 0) hooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
}
