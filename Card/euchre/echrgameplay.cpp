// Card play, the end of a trick, scoring a hand, rewards, the end of a game,
// the table's buttons and the person's input on a card.
#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

// A computer player's card is chosen and played within this call. For a person the call only
// raises the waiting flag and returns, and the card comes later through HandleCardEvent. Saving is
// allowed during that wait, and HandleCardEvent turns it off again once a legal card is chosen.
void Euchre_Game::AskForCard() {
  if (m_pCurrent->IsComputer() == 1) {
    PlayCardByIndex(m_pAI->ChoosePlay());
  } else {
    m_bWaitingForHumanCard = true;
    m_rHooks.EnableSaveMenu(true);
  }
}

// Takes up the play that PlayCardAnimated began: cardPlayed must have been set before the flight,
// and m_pCurrent must still be the player who threw it, because the trick stores that player's
// seat with the card.
void Euchre_Game::CardArrived() {
  m_bWaitingForHumanCard = false;
  m_bCardInFlight = false;
  if (!cardPlayed) {
    ASSERT(cardPlayed);
    return;
  }
  if (m_pCurrent->IsComputer() == 1) cardPlayed->ShowFace();
  m_pTrick->AddCard(cardPlayed, m_pCurrent->GetIndex());
  m_pCurrent->GetHand()->LayOut();
  // A full trick is cued with GetGameSpeed(3) and goes to state 11; an unfinished one goes to
  // state 12 with a cue of 0.
  if (m_pTrick->Size() == m_pTrick->GetCardsPerTrick()) {
    m_rHooks.SetNextState(11);
    m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, m_rHooks.GetGameSpeed(3));
  } else {
    m_rHooks.SetNextState(12);
    m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
  }
}

// Serves both full and open tricks. The cards of a full trick are hidden and copied to m_aPlayed
// before Empty drops them. The later Size() test therefore means "trick still open", and only a
// finished trick hands the lead to its winner.
void Euchre_Game::AfterTrick() {
  if (m_pTrick->Size() == m_pTrick->GetCardsPerTrick()) {
    for (int i = 0; i < m_pTrick->Size(); ++i) {
      m_pTrick->At(i)->Hide();
      m_aPlayed.push_back(m_pTrick->At(i));
    }
    m_pTrick->Empty();
  }
  m_rHooks.SetNextState(m_pTrick->tricksDone == 5 ? 13 : 9);
  if (m_pTrick->Size() > 0) {
    SetCurrentPlayer(-1);
  } else {
    SetCurrentPlayer(m_pTrick->winnerSeat);
    // Taken last, once the trick is empty, the winner is the current player and the next state is
    // set. The record copies all three, so a replay from it begins with the winner about to lead.
    SaveCheckpoint(GetTrickNumber());
  }
  m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
}

// The two teams share five tricks, so one test decides: three or more for the bottom team makes it
// the winner, two or fewer gives the hand to the left team. The player returned stands for the
// team, and callers reach the other member through GetPartner.
EuchrePlayer* Euchre_Game::GetHandWinner() const {
  const EuchrePlayer* bottom = PlayerAtPosition(EUCHRE_BOTTOM);
  return bottom && bottom->GetTeamTricks() >= 3 ? PlayerAtPosition(EUCHRE_BOTTOM) : PlayerAtPosition(EUCHRE_LEFT);
}

bool Euchre_Game::HoldsTopFiveTrumps(EuchrePlayer* player) {
  if (!player || !m_pLeftBower) return false;
  const int trump = GetTrump();
  const int leftSuit = m_pLeftBower->GetSuit();
  bool left = false, right = false, ace = false, king = false, queen = false;
  EuchreHand* hand = player->GetHand();
  for (int i = 0; i < hand->Size() && i < EUCHRE_HAND_SIZE; ++i) {
    const EuchreCard* card = hand->At(i);
    // The left bower is a jack of another suit that counts as trump, so it is tested before the
    // next line skips cards not of the trump suit. With spades as trump, the jack of clubs sets
    // left here and is then passed over.
    if (card->GetRank() == JACK && card->GetSuit() == leftSuit) left = true;
    if (card->GetSuit() != trump) continue;
    right = right || card->GetRank() == JACK;
    ace = ace || card->GetRank() == ACEHIGH;
    king = king || card->GetRank() == KING;
    queen = queen || card->GetRank() == QUEEN;
  }
  return left && right && ace && king && queen;
}

// Three or four tricks earn the declaring team 1 point and defenders 2. All five earn 2, or 4 for
// declarers who went alone: defenders with three tricks get 2, a lone march gets 4. Points are
// added before the rewards, since the game reward asserts that the target score has been reached.
void Euchre_Game::ScoreHand() {
  EuchrePlayer* winner = GetHandWinner();
  const int tricks = winner->GetTeamTricks();
  const bool declaring = winner->IsOnDeclaringTeam();
  if (tricks == 3 || tricks == 4)
    winner->AddPoints(declaring ? 1 : 2);
  else if (tricks == 5)
    winner->AddPoints(declaring && m_bAlone ? 4 : 2);
  else
    ASSERT(false);
  GiveHandRewards(0, winner);
  GiveHandRewards(0, winner->GetPartner());
  EuchrePlayer* bottom = PlayerAtPosition(EUCHRE_BOTTOM);
  EuchrePlayer* left = PlayerAtPosition(EUCHRE_LEFT);
  const int needed = GetPointsNeededToWin();
  if (bottom->GetScore() >= needed || left->GetScore() >= needed) {
    m_bGameOver = true;
    EuchrePlayer* won = bottom->GetScore() >= needed ? bottom : left;
    GiveHandRewards(1, won);
    GiveHandRewards(1, won->GetPartner());
  }
  // State 18 is reached only when the bottom team has met the target outside a replay. A game won
  // by the left team goes to 17, as does a hand that leaves the game open.
  m_rHooks.SetNextState(m_rHooks.IsShowingStandings() || bottom->GetScore() < needed ? 17 : 18);
  int code;
  // The first match wins: the end of the game, then a computer player's lone hand (21 when it took
  // under three tricks, otherwise 20), then five tricks. Other hands pick 18 or 19 at random.
  if (m_bGameOver)
    code = 12;
  else if (m_bAlone && m_pDeclarer && m_pDeclarer->IsComputer() == 1)
    code = m_pDeclarer->GetTeamTricks() < 3 ? 21 : 20;
  else if (tricks == 5)
    code = 10;
  else
    code = m_rHooks.Random(2) ? 19 : 18;
  Talk(code, EUCHRE_ROOM_SCRIPT);
}

// Kind 1 rewards a won game, other kinds a won hand. Nothing is given while standings are showing,
// which StartReplay switches on, so replaying a hand can't earn its rewards again.
void Euchre_Game::GiveHandRewards(int kind, EuchrePlayer* player) {
  if (!player || !m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsShowingStandings() ||
      !player->IsHuman())
    return;
  const int seat = player->GetIndex();
  if (kind == 1) {
    if (!(player->GetScore() >= GetPointsNeededToWin()))
      Assert("player->GetScore() >= GetPointsNeededToWin()", __FILE__, __LINE__);
    m_rHooks.GiveReward(seat, EUCHRE_REWARD_GAME_WON);
    const EuchrePlayer* opponent = player->GetNextPlayer();
    if (opponent && opponent->GetScore() == 0) m_rHooks.GiveReward(seat, EUCHRE_REWARD_SHUTOUT);
    return;
  }
  const EuchrePlayer* winner = GetHandWinner();
  if (!(winner && (winner == player || winner->GetPartner() == player)))
    Assert("GetHandWinner() && (GetHandWinner() == player || GetHandWinner()->GetPartner() == player)", __FILE__,
           __LINE__);
  const bool made = player->IsOnDeclaringTeam();
  const bool march = player->GetTeamTricks() == 5;
  if (!m_bAlone) {
    // The player is on the winning side here, so not having declared means the other team was
    // euchred. That is rewarded only if the bid was an order up.
    if (made)
      m_rHooks.GiveReward(seat, EUCHRE_REWARD_MADE_TRUMP);
    else if (m_nBid == EUCHRE_ORDER_UP)
      m_rHooks.GiveReward(seat, EUCHRE_REWARD_EUCHRED_ORDER_UP);
    if (march) m_rHooks.GiveReward(seat, EUCHRE_REWARD_MARCH);
  } else if (m_pDeclarer && m_pDeclarer->IsComputer() == 1) {
    m_rHooks.GiveReward(seat, EUCHRE_REWARD_PARTNER_ALONE);
    if (march) m_rHooks.GiveReward(seat, EUCHRE_REWARD_PARTNER_ALONE_MARCH);
  } else {
    m_rHooks.GiveReward(seat, EUCHRE_REWARD_ALONE);
    if (march) m_rHooks.GiveReward(seat, EUCHRE_REWARD_ALONE_MARCH);
  }
  if (made && m_bAlone && m_bTopFiveTrumps) m_rHooks.GiveReward(seat, EUCHRE_REWARD_TOP_FIVE_ALONE);
}

void Euchre_Game::EndGame() {
  const int needed = GetPointsNeededToWin();
  const bool won = m_bGameOver && GetPlayer(0) && GetPlayer(0)->GetScore() >= needed;
  // Only a game played to its end, outside a replay, counts in the statistics. Leaving a game
  // early changes neither total.
  if (m_bGameOver && !m_rHooks.IsShowingStandings()) {
    ++Settings().gamesPlayed;
    if (won) ++Settings().gamesWon;
    m_rHooks.SaveUser();
  }
  if (!m_bGameOver) m_rHooks.InterruptSpeech();
  m_rHooks.ShowButton(EUCHRE_REVIEW_BUTTON, false);
  m_rHooks.ShowButton(EUCHRE_END_REPLAY_BUTTON, false);
  m_rHooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, false);
  ClearStatusTexts();
  m_bNewGamePending = true;
  m_rHooks.RemoveChild();
  m_rHooks.SetNextState(0);
  m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
}

void Euchre_Game::HandleButton(int id) {
  if (id == EUCHRE_REVIEW_BUTTON) {
    if (!(GetTrickNumber() >= 2)) Assert("euchGame->GetTrickNumber() >= 2", __FILE__, __LINE__);
    m_rHooks.OpenReviewDialog();
  } else if (id == EUCHRE_END_REPLAY_BUTTON) {
    if (!m_rHooks.AskOkCancel("SID_CARD_CONFIRMENDREPLAY", "SID_CARD_REPLAYHAND")) return;
    m_rHooks.InterruptSpeech();
    ClearStatusTexts();
    m_rHooks.ShowButton(EUCHRE_END_REPLAY_BUTTON, false);
    EndReplay();
  }
}

// Returns true when the event was used. During a drag the pointer may leave the card's bounds, so
// the inside test applies only while nothing is being dragged.
bool Euchre_Game::HandleCardEvent(EuchreCard* card, const EuchreCardEvent& event) {
  EuchreRect r;
  card->GetBounds(r);
  const bool inside = event.x >= r.left && event.x <= r.right && event.y >= r.top && event.y <= r.bottom;
  if ((!inside && !m_bDragging) || IsCardLocked(card)) return false;
  const int state = m_rHooks.GetState();
  EuchreHand* hand = m_pCurrent->GetHand();
  switch (event.type) {
    case EuchreCardEvent::MOUSE_DOWN:
      if (m_bDragging) return false;
      if (event.rightButton) {
        // A right click in state 7 moves a card into or out of the tray, which holds one card;
        // trayCount and the card's mark have to change together. In state 9 it plays a legal card
        // without a drag.
        if (state == 7) {
          if (trayCount == 0) {
            card->SavePlace();
            card->SetMarked(true);
            trayCount = 1;
            m_rHooks.PlaySound(4002, EUCHRE_NO_SCRIPT);
          } else if (!card->IsMarked()) {
            m_rHooks.ShowMessage("SID_EUCHRE_ONECARDINTRAY", "SID_GENERIC_INVALIDPLAY");
          } else {
            card->SetMarked(false);
            trayCount = 0;
            m_rHooks.PlaySound(4002, EUCHRE_NO_SCRIPT);
          }
        } else if (state == 9 && m_pTrick->IsLegalPlay(card, hand)) {
          m_rHooks.EnableSaveMenu(false);
          PlayCardByIndex(hand->IndexOf(card));
        }
        return true;
      }
      // A marked card saved its place when it went into the tray. Saving again would replace that
      // with the tray position, and a failed drop could no longer return it to the hand.
      if (state == 7 && card->IsMarked()) {
        card->SetMarked(false);
        trayCount = 0;
        m_rHooks.PlaySound(4002, EUCHRE_NO_SCRIPT);
      } else {
        card->SavePlace();
      }
      // The grab offset keeps the card from jumping to the pointer: a card at x 200 pressed at 215
      // stores 15, and moving to 300 puts it at 285.
      m_nDragX = event.x - card->GetX();
      m_nDragY = event.y - card->GetY();
      card->SetPriority(100);
      m_bDragging = true;
      return true;
    case EuchreCardEvent::MOUSE_UP:
      if (!m_bDragging || event.rightButton) return false;
      if (state == 9 && IsInPlayArea(card) &&
          m_pTrick->IsLegalPlay(card, hand)) {
        m_rHooks.EnableSaveMenu(false);
        // Set before the animation starts, because CardArrived reads it. Passing false for
        // fromHandSlot lets the card travel from where it was dropped.
        cardPlayed = card;
        hand->PlayCardAnimated(card, EUCHRE_ROOM_SCRIPT, false);
      } else {
        card->RestorePlace();
      }
      m_bDragging = false;
      return true;
    case EuchreCardEvent::MOUSE_MOVE:
      if (!m_bDragging) return false;
      card->MoveTo(event.x - m_nDragX, event.y - m_nDragY);
      return true;
  }
  return false;
}
