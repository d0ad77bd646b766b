// The game's history: the state record built from the table and applied
// back to it, the checkpoints of a hand, the replay of a finished hand, the
// saved game's block and the queries of the trick review.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

// Records name cards by their place in the deck instead of by pointer. CardAt turns an index past
// the deck into null and IndexOf turns null into EUCHRE_NO_CARD, so an absent card survives both
// ways as long as that constant isn't a valid deck index.
EuchreCard* Euchre_Game::CardAt(uint8_t index) const { return index < EUCHRE_DECK_SIZE ? m_pDeck->At(index) : nullptr; }

uint8_t Euchre_Game::IndexOf(const EuchreCard* card) const {
  const int index = card && m_pDeck ? m_pDeck->IndexOf(card) : -1;
  return index < 0 ? EUCHRE_NO_CARD : static_cast<uint8_t>(index);
}

// Copies the live table into m_oRecord, starting from a fresh record so nothing from an earlier
// one remains. Pointers become seat numbers or deck indexes. Without a deck, players or trick it
// returns early and leaves the old record as it was.
void Euchre_Game::BuildRecord() {
  if (!m_pDeck || !m_aPlayers[0] || !m_pTrick) return;
  EuchreRecord& r = m_oRecord;
  r = EuchreRecord();
  for (int i = 0; i < EUCHRE_DECK_SIZE; ++i) r.deck[i] = m_pDeck->At(i)->GetPackedCode();
  r.markedCard = EUCHRE_NO_CARD;
  for (int i = 0; i < EUCHRE_DECK_SIZE && r.markedCard == EUCHRE_NO_CARD; ++i)
    if (m_pDeck->At(i)->IsMarked()) r.markedCard = static_cast<uint8_t>(i);
  for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat) {
    const EuchrePlayer* player = GetPlayer(seat);
    for (int c = 0; c < EUCHRE_HAND_SIZE; ++c) r.hands[seat][c] = IndexOf(player->GetHand()->At(c));
    r.tricks[seat] = static_cast<uint8_t>(player->GetTricks());
    r.lastPoints[seat] = static_cast<uint8_t>(player->GetLastPoints());
    r.discarded[seat] = player->IsDiscarded();
    r.score[seat] = static_cast<uint8_t>(player->GetScore());
    for (int suit = 0; suit < 4; ++suit) r.voids[suit][seat] = player->IsVoid(suit);
  }
  // Slots beyond the cards played so far get EUCHRE_NO_CARD: after two full four-card tricks,
  // slots 0 to 7 are filled and the rest are empty.
  for (size_t i = 0; i < sizeof r.played; ++i) r.played[i] = IndexOf(i < m_aPlayed.size() ? m_aPlayed[i] : nullptr);
  for (int i = 0; i < 3; ++i) r.trickCards[i] = IndexOf(m_pTrick->At(i));
  r.untouched = m_bUntouched;
  r.waiting = m_bWaitingForHumanCard;
  r.dealComplete = m_bDealComplete;
  r.alone = m_bAlone;
  r.topFive = m_bTopFiveTrumps;
  r.newGamePending = m_bNewGamePending;
  r.gameOver = m_bGameOver;
  r.biddingRound = static_cast<uint8_t>(m_nBiddingRound);
  r.bid = static_cast<int8_t>(m_nBid);
  const EuchreTrick& t = *m_pTrick;
  r.trickReserved = static_cast<uint8_t>(t.reserved);
  r.tricksDone = static_cast<uint8_t>(t.tricksDone);
  r.ledSuit = static_cast<int8_t>(t.ledSuit);
  r.winningCard = IndexOf(t.winningCard);
  r.bestLedRank = static_cast<uint8_t>(t.bestLedRank);
  r.winnerSeat = static_cast<uint8_t>(t.winnerSeat);
  r.trump = static_cast<int8_t>(t.GetTrump());
  r.bestTrumpRank = static_cast<uint8_t>(t.bestTrumpRank);
  r.currentWinnerSeat = static_cast<uint8_t>(t.currentWinnerSeat);
  r.cardsPerTrick = static_cast<uint8_t>(t.GetCardsPerTrick());
  r.aiDiscardSuit = static_cast<int8_t>(m_pAI->discardSuit);
  // A missing player is stored as EUCHRE_NO_CARD, the same mark used for a missing card; readers
  // tell it from a seat by comparing with EUCHRE_NUM_PLAYERS.
  auto seatOf = [](const EuchrePlayer* p) { return p ? static_cast<uint8_t>(p->GetIndex()) : EUCHRE_NO_CARD; };
  r.currentSeat = seatOf(m_pCurrent);
  r.declarerSeat = seatOf(m_pDeclarer);
  r.dealerSeat = seatOf(m_pDealer);
  r.rightBower = IndexOf(m_pRightBower);
  r.leftBower = IndexOf(m_pLeftBower);
  r.upcard = IndexOf(m_pUpcard);
  r.discard = IndexOf(m_pDiscard);
  const EuchreSettings& o = Settings();
  r.skill = o.skill;
  r.winningScore = static_cast<uint8_t>(o.winningScore);
  r.cardSorting = static_cast<uint8_t>(o.cardSorting);
  r.stickTheDealer = o.stickTheDealer;
  r.leftAlwaysLeads = o.leftAlwaysLeads;
  // The image must be refreshed before it is copied. The computer player's pointers are stored
  // beside it as seats and deck indexes, since addresses would mean nothing after a reload.
  m_pAI->WriteImage();
  std::memcpy(r.aiImage, m_pAI->image, sizeof r.aiImage);
  for (int i = 0; i < 4; ++i) r.aiSeats[i] = seatOf(m_pAI->players[i]);
  r.aiCurrent = seatOf(m_pAI->current);
  // The order of these four is part of the record: ApplyRecordUnchecked reads them back by
  // position.
  const EuchreCard* aiCards[4] = {m_pAI->leftBower, m_pAI->upcard, m_pAI->cardToBeat, m_pAI->discard};
  for (int i = 0; i < 4; ++i) r.aiCards[i] = IndexOf(aiCards[i]);
  r.aiExamined = seatOf(m_pAI->examined);
  r.nextState = m_rHooks.GetNextState();
  // Brings m_aHistory up to date with the checkpoints, which is where SaveState takes them from.
  for (int n = 0; n < EUCHRE_HISTORY_CHECKPOINTS; ++n) m_aHistory[n] = m_aCheckpoints[n];
}

// An unsound record is refused before anything changes. Deck, table and players are created only
// if absent, so a saved game can be applied before any hand has been dealt.
bool Euchre_Game::ApplyRecord() {
  if (!m_oRecord.IsSound()) return false;
  if (!m_pDeck) m_pDeck = std::make_unique<Euchre_Deck>(this);
  if (!m_bTableCreated) ResetTable();
  if (!m_aPlayers[0]) CreatePlayers();
  ApplyRecordUnchecked();
  return true;
}

// Rebuilds the table from m_oRecord in steps that depend on each other: options and trump before
// the hands are sorted, card faces before any index is used, hands before the sitting partner is
// hidden. It ends by cueing the room script if trump has been made, or by rebuilding the bidding
// display if not.
void Euchre_Game::ApplyRecordUnchecked() {
  const EuchreRecord& r = m_oRecord;
  // 1. The table as it stood is put away.
  m_rHooks.InterruptSpeech();
  m_bWaitingForHumanCard = false;
  m_rHooks.ShowTray(false);
  m_rHooks.ShowButton(EUCHRE_END_REPLAY_BUTTON, false);
  ClearStatusTexts();
  for (int i = 0; i < m_pDeck->Size(); ++i) {
    m_pDeck->At(i)->SetMoving(false);
    m_pDeck->At(i)->Hide();
  }
  m_rHooks.RemoveChild();
  m_rHooks.CloseBidDialogs();
  // 2. The options the position was played with.
  EuchreSettings& o = Settings();
  // The record's options replace the user's current ones and are saved with the user. They come
  // before the hands because adding a card reads the sorting option.
  o.skill = r.skill;
  o.winningScore = static_cast<int8_t>(r.winningScore);
  o.cardSorting = static_cast<int8_t>(r.cardSorting);
  o.stickTheDealer = r.stickTheDealer;
  o.leftAlwaysLeads = r.leftAlwaysLeads;
  m_rHooks.SaveUser();
  // 3. Empty table, players and the pack's cards.
  m_rHooks.HideKitty();
  m_pAI->Reset();
  m_pAI->discardSuit = r.aiDiscardSuit;
  m_aPlayed.clear();
  m_pTrick->Empty();
  m_pTrick->Reset();
  const bool pending = m_bNewGamePending;
  // The players are reset with this flag down, whatever it was. Its old value then holds until
  // step 10 loads the recorded one.
  m_bNewGamePending = false;
  for (auto& player : m_aPlayers) player->ResetForHand();
  m_bNewGamePending = pending;
  for (int i = 0; i < EUCHRE_DECK_SIZE; ++i) {
    // Every card index in the record refers to this deck order, so the faces have to be back in
    // place before hands, bowers or tricks are looked up.
    m_pDeck->At(i)->SetPackedCode(r.deck[i]);
    m_pDeck->At(i)->ResetCard();
  }
  // 4. Who declared, deals and plays.
  m_pDeclarer = SeatPlayer(r.declarerSeat);
  m_pDealer = SeatPlayer(r.dealerSeat);
  if (m_pDealer) m_rHooks.ShowTurnMarker(m_pDealer->GetIndex());
  m_bAlone = r.alone != 0;
  if (r.currentSeat < EUCHRE_NUM_PLAYERS) {
    SetCurrentPlayer(r.currentSeat);
  } else {
    m_pCurrent = nullptr;
    m_rHooks.SetTurnSeat(-1);
  }
  // 5. The trick's state; the bowers first, so the hands sort by them.
  EuchreTrick& t = *m_pTrick;
  t.reserved = r.trickReserved;
  t.tricksDone = r.tricksDone;
  t.ledSuit = r.ledSuit;
  t.bestLedRank = r.bestLedRank;
  t.winnerSeat = r.winnerSeat;
  t.SetTrump(r.trump);
  t.bestTrumpRank = r.bestTrumpRank;
  t.currentWinnerSeat = r.currentWinnerSeat;
  t.SetCardsPerTrick(r.cardsPerTrick);
  m_pAI->SetTrump(r.trump);
  if (!m_pDeclarer && t.numCardsInATrick == 3)
    Assert("(declarer != NULL) || (trick->numCardsInATrick != 3)", __FILE__, __LINE__);
  m_pRightBower = CardAt(r.rightBower);
  m_pLeftBower = CardAt(r.leftBower);
  m_pUpcard = CardAt(r.upcard);
  m_pDiscard = CardAt(r.discard);
  // 6. The review once a trick is done.
  const bool review = m_pDeclarer && t.tricksDone >= 1;
  m_rHooks.ShowButton(EUCHRE_REVIEW_BUTTON, review);
  m_rHooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, review);
  // 7. The hands, in the order they were saved in.
  for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat) {
    EuchrePlayer* player = GetPlayer(seat);
    EuchreHand* hand = player->GetHand();
    std::vector<EuchreCard*> order;
    for (int c = 0; c < EUCHRE_HAND_SIZE; ++c)
      if (EuchreCard* card = CardAt(r.hands[seat][c])) {
        // Once there is a declarer, the left bower is filed under trump; before that, cards go by
        // printed suit. Adding may sort the hand differently from the saved order, so the order is
        // collected here and put back afterwards.
        hand->AddCard(card, m_pDeclarer != nullptr, true);
        order.push_back(card);
      }
    hand->SetDisplayOrder(order);
    hand->LayOut();
    player->SetTricks(r.tricks[seat]);
    player->SetLastPoints(r.lastPoints[seat]);
    player->SetScore(r.score[seat]);
    for (int suit = 0; suit < 4; ++suit) player->SetVoid(suit, r.voids[suit][seat] != 0);
    player->SetDiscarded(r.discarded[seat] != 0);
  }
  // 8. The partner who sits out, and the marked card.
  if (t.numCardsInATrick == 3 && m_pDeclarer) {
    // The sitting partner keeps the cards in hand. LayOut has just placed and shown them, so they
    // can be hidden only after that loop.
    EuchreHand* hand = m_pDeclarer->GetPartner()->GetHand();
    for (int i = 0; i < hand->Size(); ++i) hand->At(i)->Hide();
  }
  if (EuchreCard* marked = CardAt(r.markedCard)) marked->SetMarked(true);
  // 9. The open trick, laid back from the player before the current one.
  int seat = m_pCurrent ? m_pCurrent->GetIndex() : 0;
  int open = 0;
  while (open < 3 && r.trickCards[open] != EUCHRE_NO_CARD) ++open;
  for (int i = open - 1; i >= 0; --i) {
    // Adding 3 modulo 4 steps back one seat. With seat 2 to play and two cards open, the second
    // belongs to seat 1 and the first to seat 0. If seat 1 sits out of a lone hand, they belong to
    // seats 0 and 3 instead.
    seat = (seat + 3) % 4;
    if (m_bAlone && IsSittingOut(GetPlayer(seat))) seat = (seat + 3) % 4;
    EuchreCard* card = CardAt(r.trickCards[i]);
    const EuchrePoint p = GetTrickCardPosition(GetPlayer(seat)->GetPosition());
    card->MoveTo(p.x, p.y);
    card->SetPriority(i + 16);
    card->SetDesign(seat);
    card->ShowFace();
  }
  // The loop above ran from the newest card to the oldest; the trick itself is refilled in the
  // order of play.
  for (int i = 0; i < open; ++i) t.Append(CardAt(r.trickCards[i]));
  // 10. Finished tricks, flags and the winning card.
  for (uint8_t index : r.played)
    if (EuchreCard* card = CardAt(index)) m_aPlayed.push_back(card);
  m_bUntouched = r.untouched != 0;
  m_bWaitingForHumanCard = r.waiting != 0;
  m_bDealComplete = r.dealComplete != 0;
  m_bTopFiveTrumps = r.topFive != 0;
  m_bNewGamePending = r.newGamePending != 0;
  m_bGameOver = r.gameOver != 0;
  m_nBiddingRound = r.biddingRound;
  m_nBid = r.bid;
  t.winningCard = CardAt(r.winningCard);
  // 11. The computer player's state.
  std::memcpy(m_pAI->image, r.aiImage, sizeof r.aiImage);
  // Unpacks the image just copied in. The pointers are set after it from the seats and indexes
  // stored separately.
  m_pAI->ReadImage();
  for (int i = 0; i < 4; ++i) m_pAI->players[i] = SeatPlayer(r.aiSeats[i]);
  m_pAI->current = SeatPlayer(r.aiCurrent);
  m_pAI->leftBower = CardAt(r.aiCards[0]);
  m_pAI->upcard = CardAt(r.aiCards[1]);
  m_pAI->cardToBeat = CardAt(r.aiCards[2]);
  m_pAI->discard = CardAt(r.aiCards[3]);
  m_pAI->examined = SeatPlayer(r.aiExamined);
  // 12, 13. Checkpoints, and where the room script goes on.
  if (!m_rHooks.IsShowingStandings())
    for (int n = 0; n < EUCHRE_HISTORY_CHECKPOINTS; ++n) m_aCheckpoints[n] = m_aHistory[n];
  m_rHooks.SetNextState(r.nextState);
  // 14. The score board, and the bidding as it stood.
  if (m_pDeclarer) {
    // With trump made there is no bidding to show, so the cue hands control back to the room
    // script in the state set above.
    PlaceScoreBoard();
    m_rHooks.RefreshScoreDisplay();
    m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
    return;
  }
  m_rHooks.HideScoreBoard();
  m_rHooks.RefreshScoreDisplay();
  if (!m_pDealer) return;
  if (m_nBiddingRound >= 3) {
    // From round 3 on, everyone is shown as having passed. The walk starts left of the dealer and
    // ends with the dealer, which is why the test comes after the body.
    EuchrePlayer* p = m_pDealer;
    do {
      p = GetPlayer(NextSeat(p->GetIndex()));
      p->SetStatusText(m_rHooks.GetString("SID_GENERIC_PASS"));
    } while (p != m_pDealer);
    return;
  }
  TurnUpCard(false);
  // Rebuilds the passes made before the person's turn. Each computer player after the dealer is
  // marked as passing until a person or the dealer is reached. The turn then goes to the last seat
  // passed over: if the dealer is seat 1 and the person seat 0, seats 2 and 3 show a pass and seat
  // 3 becomes current. If the person sits right after the dealer, the dealer becomes current.
  if (m_pCurrent && m_pCurrent != m_pDealer) {
    EuchrePlayer* before = m_pDealer;
    EuchrePlayer* p = GetPlayer(NextSeat(m_pDealer->GetIndex()));
    while (!p->IsHuman() && p != m_pDealer) {
      p->SetStatusText(m_rHooks.GetString("SID_GENERIC_PASS"));
      before = p;
      p = GetPlayer(NextSeat(p->GetIndex()));
    }
    SetCurrentPlayer(before->GetIndex());
  }
}

namespace {

// A number outside the seven checkpoints asserts and is refused: it would
// write or read past them.
bool IsCheckpointNumber(int n) {
  if (n < 0) {
    Assert("trickNumber >= 0", __FILE__, __LINE__);
    return false;
  }
  if (n >= EUCHRE_HISTORY_CHECKPOINTS) {
    Assert("trickNumber < EUCHRE_HISTORY_CHECKPOINTS", __FILE__, __LINE__);
    return false;
  }
  return true;
}

}  // namespace

// Checkpoint 6 closes a hand: all seven are then copied to m_aPrevious, so the finished hand stays
// available while the next one overwrites m_aCheckpoints. During a replay number 6 isn't taken,
// which protects the real end of the hand from the replayed one.
void Euchre_Game::SaveCheckpoint(int n) {
  if (!IsCheckpointNumber(n)) return;
  if (n == 6 && m_rHooks.IsShowingStandings()) return;
  BuildRecord();
  m_aCheckpoints[n] = m_oRecord;
  if (n == 6)
    for (int i = 0; i < EUCHRE_HISTORY_CHECKPOINTS; ++i) m_aPrevious[i] = m_aCheckpoints[i];
}

// Number 6 first brings back the whole set of the finished hand, undoing whatever a replay stored
// in checkpoints 0 to 5. Other numbers read the current set.
void Euchre_Game::RestoreCheckpoint(int n) {
  if (!IsCheckpointNumber(n)) return;
  if (n == 6)
    for (int i = 0; i < EUCHRE_HISTORY_CHECKPOINTS; ++i) m_aCheckpoints[i] = m_aPrevious[i];
  m_oRecord = m_aCheckpoints[n];
  ApplyRecord();
}

void Euchre_Game::StartReplay(int trick) {
  // Must come before the restore. While standings are showing, ApplyRecord doesn't copy m_aHistory
  // over the checkpoints, and the replay still needs them.
  m_rHooks.SetShowingStandings(true);
  RestoreCheckpoint(trick);
  // Shown once the position stands, which puts the table's buttons away.
  m_rHooks.ShowButton(EUCHRE_END_REPLAY_BUTTON, true);
}

// Undoes StartReplay in order. The flag stays up during the restore so that the checkpoints just
// brought back aren't overwritten from m_aHistory. The buttons are set last, because applying a
// record changes them too.
void Euchre_Game::EndReplay() {
  RestoreCheckpoint(6);
  m_rHooks.ShowButton(EUCHRE_END_REPLAY_BUTTON, false);
  m_rHooks.SetShowingStandings(false);
  ShowStandings();
  m_rHooks.ResetReviewDialog();
  m_rHooks.ShowButton(EUCHRE_REVIEW_BUTTON, true);
  m_rHooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, true);
}

// The current position comes first, followed by the seven checkpoints; RestoreState relies on this
// order. BuildRecord has to run first, since it also fills m_aHistory.
std::string Euchre_Game::SaveState() {
  BuildRecord();
  std::string bytes = m_oRecord.ToBytes();
  for (EuchreRecord& record : m_aHistory) bytes += record.ToBytes();
  return bytes;
}

// All eight records are parsed into a local array before the game is touched, so a block of the
// wrong size or with a bad record returns false and leaves the present game as it was.
bool Euchre_Game::RestoreState(const std::string& bytes) {
  if (bytes.size() != static_cast<size_t>(EUCHRE_SAVE_SIZE)) return false;
  EuchreRecord records[EUCHRE_HISTORY_CHECKPOINTS + 1];
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (int i = 0; i <= EUCHRE_HISTORY_CHECKPOINTS; ++i)
    if (!records[i].FromBytes(data + i * EUCHRE_RECORD_SIZE, EUCHRE_RECORD_SIZE, i > 0)) return false;
  // Lowered before ApplyRecord, because only then does it copy the loaded history into the
  // checkpoints. With the flag still up from a replay, the checkpoints of the old game would
  // remain.
  m_rHooks.SetShowingStandings(false);
  // A card that was on its way when the game was left lands nowhere.
  m_bCardInFlight = false;
  cardPlayed = nullptr;
  m_oRecord = records[0];
  // Has to be filled before ApplyRecord runs, which takes the checkpoints from here.
  for (int i = 0; i < EUCHRE_HISTORY_CHECKPOINTS; ++i) m_aHistory[i] = records[i + 1];
  ApplyRecord();
  // A card that was on its way is asked for again.
  if (m_rHooks.GetNextState() == 10) m_rHooks.SetNextState(9);
  return true;
}

// Checkpoint n shows the table before trick n is played, and the winner of the trick before leads,
// so its winnerSeat is the leader. Numbers out of range give -1.
int Euchre_Game::GetTrickLeader(int n) {
  return n >= 0 && n < EUCHRE_HISTORY_CHECKPOINTS ? m_aCheckpoints[n].winnerSeat : -1;
}

// The leader comes from the checkpoint before the trick and the winner from the one after it, so n
// can be at most 5. Without a buffer only the winner's seat is returned. The format string must
// take two names, leader first, and a long text is cut to fit the buffer.
int Euchre_Game::FormatTrickHistory(int n, char* buffer, int size) {
  if (n < 0 || n + 1 >= EUCHRE_HISTORY_CHECKPOINTS) return -1;
  const int leader = m_aCheckpoints[n].winnerSeat;
  const int winner = m_aCheckpoints[n + 1].winnerSeat;
  if (buffer && size > 0) {
    const char* format = m_rHooks.GetString("SID_EUCHRE_TRICKHISTORY_FORMAT");
    std::snprintf(buffer, static_cast<size_t>(size), format, m_rHooks.GetPlayerName(leader),
                  m_rHooks.GetPlayerName(winner));
  }
  return winner;
}

CardCode Euchre_Game::GetHandCardCode(int seat, int i) {
  const EuchrePlayer* player = GetPlayer(seat);
  const EuchreCard* card = player ? player->GetHand()->At(i) : nullptr;
  return card ? card->GetCardCode() : static_cast<CardCode>(0xFFFF);
}

// Finds the card by comparing the seat's hand before and after the trick. If it held 4, 9, 12, 17,
// 20 and then 4, 9, 17, 20, index 12 was played. Slot order doesn't matter, and a seat whose hand
// didn't change, such as a partner sitting out, gives 0xFFFF.
CardCode Euchre_Game::GetPlayedCardCode(int n, int seat) {
  if (n < 0 || n + 1 >= EUCHRE_HISTORY_CHECKPOINTS || seat < 0 || seat >= EUCHRE_NUM_PLAYERS)
    return static_cast<CardCode>(0xFFFF);
  const EuchreRecord& before = m_aCheckpoints[n];
  const EuchreRecord& after = m_aCheckpoints[n + 1];
  for (uint8_t index : before.hands[seat]) {
    if (index == EUCHRE_NO_CARD) continue;
    bool kept = false;
    for (uint8_t later : after.hands[seat]) kept = kept || later == index;
    if (!kept) {
      const uint8_t code = before.deck[index];
      return MakeCard(GetPackedRank(code), OldSuitToSuit(GetPackedSuit(code)));
    }
  }
  return static_cast<CardCode>(0xFFFF);
}

// Returns 6 for a card that no seat played in tricks 1 to 5. The code must be that of a real card,
// because 0xFFFF would match a seat that played nothing.
int Euchre_Game::FindTrickOfCard(CardCode code) {
  for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat)
    for (int trick = 1; trick <= 5; ++trick)
      if (GetPlayedCardCode(trick, seat) == code) return trick;
  return 6;
}

// Sorts codes by running their cards through a temporary hand, so the result follows the same
// rules and sorting option as a hand on the table. Codes that match no card in the deck are
// dropped: five codes with one unknown give four sorted codes and a final 0xFFFF.
void Euchre_Game::SortCodesLikeHand(int seat, CardCode* codes, int count, bool effectiveSuit) {
  if (!m_pDeck || !codes || seat < 0 || seat >= EUCHRE_NUM_PLAYERS) return;
  // A hand of no seat: sorting it neither lays the cards out on the table
  // nor changes the seats that hold them, which are put back afterwards.
  EuchreHand hand(this);
  struct Kept {
    EuchreCard* card;
    int holder, index;
  };
  std::vector<Kept> kept;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < m_pDeck->Size(); ++c) {
      EuchreCard* card = m_pDeck->At(c);
      if (card->GetCardCode() != codes[i]) continue;
      // The holder values are noted before AddCard, which would set both to 0 for a hand with no
      // owner.
      kept.push_back({card, card->GetHolderSeat(), card->GetHandIndex()});
      hand.AddCard(card, effectiveSuit, true);
      break;
    }
  int n = 0;
  for (int i = 0; i < hand.Size() && n < count; ++i) codes[n++] = hand.At(i)->GetCardCode();
  // Codes of no card stay at the end.
  while (n < count) codes[n++] = static_cast<CardCode>(0xFFFF);
  for (const Kept& k : kept) {
    k.card->SetHolderSeat(k.holder);
    k.card->SetHandIndex(k.index);
  }
  hand.ReleaseAll();
}

// Sorts the hands again and writes the new option into the stored checkpoints. Applying a record
// copies its sorting option into the settings, so without this a replay would bring the old choice
// back. personOnly limits which hands are sorted, not which records are updated.
void Euchre_Game::ChangeCardSorting(bool personOnly) {
  for (auto& player : m_aPlayers)
    if (player && player->GetHand() && (!personOnly || player->IsHuman())) player->GetHand()->Resort();
  const auto sorting = static_cast<uint8_t>(GetCardSorting());
  auto keep = [sorting](EuchreRecord& record) {
    // A checkpoint not taken yet stays all zeros.
    const std::string bytes = record.ToBytes();
    if (bytes.find_first_not_of('\0') != std::string::npos) record.cardSorting = sorting;
  };
  for (int i = 0; i < EUCHRE_HISTORY_CHECKPOINTS; ++i) {
    keep(m_aCheckpoints[i]);
    keep(m_aPrevious[i]);
  }
}
