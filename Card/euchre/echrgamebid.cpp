// The turned-up card, the two bidding rounds, going alone, the dealer's
// pick-up and discard, the first lead, the move records and the
// characters' remarks.
#include <cstring>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"

// With deal false, the upcard already set is shown again and no card leaves the deck. The card's
// own picture is hidden because the kitty display shows it instead. Checkpoint 0 is taken here,
// with the upcard known and no bid made in this hand.
void Euchre_Game::TurnUpCard(bool deal) {
  if (deal) m_pUpcard = m_pDeck->DealCard();
  if (m_pUpcard) {
    m_pUpcard->Hide();
    m_rHooks.ShowKitty(m_pUpcard->GetCardCode());
  }
  m_rHooks.SetNextState(4);
  SaveCheckpoint(0);
  m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 50);
}

// Moves on one seat, then gets that player's bid. The dealer is current when each round begins, so
// the bidding starts at the dealer's left and ends with the dealer. A computer's bid is made at
// once; a person's comes later from the dialog.
void Euchre_Game::Bid() {
  SetCurrentPlayer(-1);
  if (m_pCurrent->IsComputer() == 1) {
    bool alone = false;
    const uint8_t bid = m_pAI->ChooseBid(m_pUpcard, &alone);
    // The AI has its own pass value, which must become EUCHRE_PASS before it goes into the move
    // record.
    BidMove(bid == EUCHRE_AI_PASS ? EUCHRE_PASS : bid, alone);
  } else {
    OpenBidDialog(m_nBiddingRound == 1 ? 1 : 2);
  }
}

void Euchre_Game::OpenBidDialog(int kind) {
  m_rHooks.OpenBidDialog(kind);
  if (kind == 1) m_rHooks.EnableSaveMenu(true);
}

// Stores the pass directly and goes on at state 5, the state ProcessMove also sets for a bid. The
// alone flag is cleared, since AnnounceBid looks at it before the bid.
void Euchre_Game::HumanPass() {
  m_nBid = EUCHRE_PASS;
  m_bAlone = false;
  m_bTopFiveTrumps = false;
  m_rHooks.EnableSaveMenu(false);
  m_rHooks.SetNextState(5);
  m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
}

// The bid travels as one signed byte: EUCHRE_PASS, -1, is stored as 255, and ProcessMove casts it
// back to -1.
void Euchre_Game::BidMove(int bid, bool alone) {
  const uint8_t data[2] = {static_cast<uint8_t>(static_cast<int8_t>(bid)), static_cast<uint8_t>(alone ? 1 : 0)};
  MakeMove(EUCHRE_MOVE_BID, data, 2);
}

// The index is looked up in the current player's hand, but the record carries the card's packed
// code. ProcessMove looks for a discard in the dealer's hand, so the dealer must be current when
// one is made. An index without a card makes no move.
void Euchre_Game::MoveCardByIndex(uint8_t kind, int index) {
  EuchreCard* card = m_pCurrent ? m_pCurrent->GetHand()->At(index) : nullptr;
  if (!card) {
    ASSERT(card);
    return;
  }
  const uint8_t code = card->GetPackedCode();
  MakeMove(kind, &code, 1);
}

void Euchre_Game::DiscardByIndex(int index) { MoveCardByIndex(EUCHRE_MOVE_DISCARD, index); }

void Euchre_Game::PlayCardByIndex(int index) { MoveCardByIndex(EUCHRE_MOVE_PLAY, index); }

// Builds an eight-byte record: the kind first, then up to seven data bytes, the rest zero.
void Euchre_Game::MakeMove(uint8_t kind, const uint8_t* data, int length) {
  uint8_t record[8] = {kind};
  if (length > 0 && length < static_cast<int>(sizeof record)) std::memcpy(record + 1, data, static_cast<size_t>(length));
  ProcessMove(record);
}

// Carries out a recorded move. A bid is only stored here, and its effects follow in ApplyBid; a
// discard and a played card act on the hand at once.
void Euchre_Game::ProcessMove(const uint8_t* record) {
  switch (record[0]) {
    case EUCHRE_MOVE_BID:
      m_nBid = static_cast<int8_t>(record[1]);
      m_bAlone = record[2] != 0;
      m_rHooks.SetNextState(5);
      // A computer's bid waits for the speed setting so that it can be followed; a person's goes
      // on at once.
      m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, m_pCurrent->IsHuman() ? 0 : m_rHooks.GetGameSpeed(2));
      break;
    case EUCHRE_MOVE_DISCARD: {
      // The mark tells DealerDiscard which card to take, so it must be set before that call.
      if (EuchreCard* card = m_pDealer->GetHand()->FindByPackedCode(record[1])) card->SetMarked(true);
      DealerDiscard();
      m_pDealer->SetDiscarded(true);
      // Wakes the pick-up script, whose next state PickUpStep has already set to 2.
      m_rHooks.Cue(EUCHRE_CHILD_SCRIPT, 0);
      break;
    }
    case EUCHRE_MOVE_PLAY: {
      EuchreCard* card = m_pCurrent->GetHand()->FindByPackedCode(record[1]);
      cardPlayed = card;
      // A card the hand does not hold is no move.
      if (!card) {
        Assert("roomEuchre->cardPlayed", __FILE__, __LINE__);
        return;
      }
      m_pCurrent->GetHand()->PlayCardAnimated(card, EUCHRE_ROOM_SCRIPT, m_pCurrent->IsComputer() == 1);
      break;
    }
    default: ASSERT(false); break;
  }
}

void Euchre_Game::AnnounceBid(int bid) {
  const char* text;
  if (m_bAlone) {
    text = m_rHooks.GetString("SID_EUCHRE_IPLAYALONE");
  } else {
    switch (bid) {
      case EUCHRE_PASS: text = m_rHooks.GetString("SID_GENERIC_PASS"); break;
      case OLD_SPADES: text = m_rHooks.GetString("SID_GENERIC_SPADES_CAP"); break;
      case OLD_CLUBS: text = m_rHooks.GetString("SID_GENERIC_CLUBS_CAP"); break;
      case OLD_DIAMONDS: text = m_rHooks.GetString("SID_GENERIC_DIAMONDS_CAP"); break;
      case OLD_HEARTS: text = m_rHooks.GetString("SID_GENERIC_HEARTS_CAP"); break;
      case EUCHRE_ORDER_UP:
        text = m_rHooks.GetString(m_pCurrent == m_pDealer ? "SID_EUCHRE_IPICKITUP" : "SID_EUCHRE_PICKITUP");
        break;
      default: text = "Doh!"; break;
    }
  }
  m_pCurrent->SetStatusText(text);
}

// Finds the two highest trumps: the jack of trump is the right bower and the other jack of the
// same colour the left. The suit is tested first, since the right bower matches the colour too.
void Euchre_Game::SetBowers(int trump) {
  m_pRightBower = m_pLeftBower = nullptr;
  for (int i = 0; i < m_pDeck->Size(); ++i) {
    EuchreCard* card = m_pDeck->At(i);
    if (card->GetRank() != JACK) continue;
    if (card->GetSuit() == trump)
      m_pRightBower = card;
    else if (card->GetColor() == GetSuitColor(trump))
      m_pLeftBower = card;
  }
  m_pAI->SetLeftBower(m_pLeftBower);
}

EuchrePoint Euchre_Game::ScoreBoardPlace(int position) {
  // The board is 124 pixels high; the menu bar starts at y 555.
  static const EuchrePoint places[4] = {{474, 10}, {490, 430}, {645, 346}, {10, 346}};
  // The mask keeps the index from 0 to 3 for any position. The lowest board starts at y 430 and is
  // 124 high, so its last row is 553, just above the menu bar.
  return places[position & 3];
}

void Euchre_Game::PlaceScoreBoard() {
  const int position = m_pDeclarer ? m_pDeclarer->GetPosition() : EUCHRE_BOTTOM;
  const EuchrePoint place = ScoreBoardPlace(position);
  m_rHooks.PlaceScoreBoard(place.x, place.y);
}

// Carries out the stored bid. A pass leads to the next bidder, the second round or state 19. Any
// other bid fixes trump, declarer and bowers and then chooses between sitting out the partner, the
// dealer's pick-up and the start of play. On each path the room is cued once, either here or
// through Talk.
void Euchre_Game::ApplyBid() {
  if (m_pCurrent->IsHuman()) m_bUntouched = false;
  AnnounceBid(m_nBid);
  if (m_nBid == EUCHRE_PASS) {
    // The dealer bids last, so the dealer's pass ends the round. The first time the count goes to
    // 2, the upcard is put away and bidding goes on; the second time it goes to 3 and state 19
    // follows.
    if (m_pCurrent == m_pDealer) {
      ++m_nBiddingRound;
      if (m_nBiddingRound == 2) {
        m_rHooks.HideKitty();
        if (m_pUpcard) m_pUpcard->Hide();
      }
      m_rHooks.SetNextState(m_nBiddingRound >= 3 ? 19 : 4);
    } else {
      m_rHooks.SetNextState(4);
    }
    Talk(6, EUCHRE_ROOM_SCRIPT);
    return;
  }
  // A named suit is its own bid number, 0 to 3. Ordering up, 4, is no suit and takes the upcard's
  // instead.
  int trump = m_nBid;
  if (m_nBid == EUCHRE_ORDER_UP) {
    m_bUntouched = false;
    m_rHooks.HideKitty();
    trump = m_pUpcard ? m_pUpcard->GetSuit() : OLD_SPADES;
  }
  trump &= 3;
  m_pTrick->SetTrump(trump);
  m_pAI->SetTrump(trump);
  // Must be set before PlaceScoreBoard, which puts the board beside the declarer.
  m_pDeclarer = m_pCurrent;
  PlaceScoreBoard();
  SetBowers(trump);
  if (m_bAlone) {
    // With the partner sitting out, a trick is complete after three cards.
    m_pTrick->SetCardsPerTrick(3);
    m_rHooks.SetNextState(15);
    if (m_pUpcard) m_pUpcard->Hide();
    // When the lone declarer's partner is the dealer, SitOutPartner skips the pick-up, so the
    // kitty has no further use.
    if (m_pDeclarer->GetPartner() == m_pDealer) m_rHooks.HideKitty();
    // Naming the seat outright makes the partner current although that player now sits out;
    // passing -1 would skip the seat.
    SetCurrentPlayer(m_pDeclarer->GetPartner()->GetIndex());
  } else {
    m_pTrick->SetCardsPerTrick(4);
    if (m_nBid == EUCHRE_ORDER_UP) {
      SetCurrentPlayer(m_pDealer->GetIndex());
      m_rHooks.SetNextState(7);
    } else {
      // After a named suit nobody picks up a card, so the lead at the dealer's left is set
      // straight away.
      SetCurrentPlayer(NextSeat(m_pDealer->GetIndex()));
      m_rHooks.SetNextState(8);
    }
  }
  // Without speech the room is cued here; otherwise Talk does it. Doing both would cue the script
  // twice.
  if (!m_rHooks.IsCharacterSpeechOn()) {
    m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
    return;
  }
  int code;
  // Ordering up has a line for the dealer, one for the dealer's partner and one for the opponents.
  // A named suit uses 14 plus the trump number, so trump 2 gives code 16.
  if (m_nBid == EUCHRE_ORDER_UP) {
    if (m_pDeclarer == m_pDealer)
      code = 1;
    else if (m_pDeclarer == m_pDealer->GetPartner())
      code = 3;
    else
      code = 5;
  } else {
    static const int suitCodes[4] = {14, 15, 16, 17};
    code = suitCodes[trump];
  }
  Talk(code, EUCHRE_ROOM_SCRIPT);
}

// Hides the partner's cards, which stay in the hand. If the upcard was ordered up and the dealer
// still plays, the dealer picks it up first (state 7). Otherwise play starts at once from the
// declarer's left; StartPlay may still change that leader.
void Euchre_Game::SitOutPartner() {
  EuchrePlayer* partner = m_pDeclarer->GetPartner();
  EuchreHand* hand = partner->GetHand();
  for (int i = 0; i < hand->Size(); ++i) hand->At(i)->Hide();
  if (m_nBid == EUCHRE_ORDER_UP && partner != m_pDealer) {
    SetCurrentPlayer(m_pDealer->GetIndex());
    m_rHooks.SetNextState(7);
  } else {
    SetCurrentPlayer(NextSeat(m_pDeclarer->GetIndex()));
    m_rHooks.SetNextState(8);
  }
  m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
}

void Euchre_Game::PickUpUpcard() {
  // The card joins the hand before the script starts, so the dealer holds six cards through the
  // following steps until the discard.
  m_pDealer->GetHand()->AddCard(m_pUpcard, false, false);
  m_rHooks.StartChild(EUCHRE_PICKUP_SCRIPT);
}

// Step 0 moves the upcard to the dealer, step 1 gets the discard and step 2 picks the first
// leader. After step 1 the script waits until a discard move cues it.
void Euchre_Game::PickUpStep(int step) {
  EuchreHand* hand = m_pDealer->GetHand();
  switch (step) {
    case 0: {
      m_rHooks.SetChildNextState(1);
      m_rHooks.PlaySound(4020, EUCHRE_NO_SCRIPT);
      m_pUpcard->SetPriority(15);
      const bool faceUp = IsFaceUpFor(m_pDealer);
      const bool reversed = !faceUp || m_pDealer->GetPosition() == EUCHRE_TOP;
      // The upcard is the sixth card, so it goes to slot 5 of 6.
      const EuchrePoint p = GetCardPosition(m_pDealer->GetPosition(), 5, 6, faceUp, reversed);
      if (m_rHooks.GetGameSpeed(0) != 0) {
        m_rHooks.MoveCard(m_pUpcard, p.x, p.y, EUCHRE_CHILD_SCRIPT);
      } else {
        m_pUpcard->MoveTo(p.x, p.y);
        m_rHooks.Cue(EUCHRE_CHILD_SCRIPT, 0);
      }
      break;
    }
    case 1:
      // Set before the discard, because a computer's choice runs through ProcessMove at once and
      // cues the script within this very step.
      m_rHooks.SetChildNextState(2);
      if (m_pDealer->IsHuman()) {
        m_pUpcard->ShowFace();
        // Unlocks the hand for the person, who is the current player as dealer; DealerDiscard
        // clears the flag again.
        m_bWaitingForHumanCard = true;
        m_rHooks.ShowTray(true);
        hand->LayOut();
      } else {
        m_pUpcard->ShowBack();
        hand->LayOut();
        DiscardByIndex(m_pAI->ChooseDiscard());
      }
      break;
    case 2:
      // The dealer is still current here, so -1 gives the lead to the dealer's left.
      if (!m_bAlone) {
        SetCurrentPlayer(-1);
      } else if (!IsLeftAlwaysLeads()) {
        SetCurrentPlayer(NextSeat(m_pDeclarer->GetIndex()));
      } else {
        EuchrePlayer* left = GetPlayer(NextSeat(m_pDealer->GetIndex()));
        // If the dealer's left sits out, -1 steps over that seat to the dealer's partner. With
        // dealer 0 and seat 1 out, seat 2 leads.
        SetCurrentPlayer(IsSittingOut(left) ? -1 : left->GetIndex());
      }
      m_rHooks.RemoveChild();
      m_rHooks.SetNextState(8);
      m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
      break;
    default: break;
  }
}

// Takes the first marked card out of the dealer's hand, which brings it back to five, and ends the
// wait for a person's card. With no marked card it asserts and changes nothing.
void Euchre_Game::DealerDiscard() {
  EuchreHand* hand = m_pDealer->GetHand();
  EuchreCard* discard = nullptr;
  for (int i = 0; i < hand->Size() && !discard; ++i)
    if (hand->At(i)->IsMarked()) discard = hand->At(i);
  if (!discard) {
    ASSERT(discard);
    return;
  }
  m_pDiscard = discard;
  // Only a computer dealer's discard is passed to the AI; a person's is not told to it.
  if (m_pDealer->IsComputer() == 1) m_pAI->SetDiscard(discard, discard->GetEffectiveSuit());
  // The card object is used again in later hands, so the mark must not stay on it.
  discard->SetMarked(false);
  hand->RemoveCard(discard);
  discard->Hide();
  trayCount = 0;
  m_rHooks.ShowTray(false);
  m_bWaitingForHumanCard = false;
  hand->LayOut();
}

// Prepares the first trick once trump, bowers and discard are settled. People's hands are sorted
// again because trump has been made since they were last laid out.
void Euchre_Game::StartPlay() {
  for (auto& player : m_aPlayers)
    if (player->IsHuman() && !IsSittingOut(player.get())) player->GetHand()->Resort();
  EuchrePlayer* order[4];
  EuchrePlayer* p = m_pCurrent;
  // Lists the four players clockwise from the current one: with seat 2 current the order is 2, 3,
  // 0, 1.
  for (EuchrePlayer*& slot : order) {
    slot = p;
    p = GetPlayer(NextSeat(p->GetIndex()));
  }
  m_pAI->StartPlay(order, m_pLeftBower, m_pUpcard, GetTrump());
  // SitOutPartner gave the lead to the declarer's left. Under this option it goes to the dealer's
  // left, or to the dealer's partner if that seat sits out, the same choice PickUpStep makes.
  if (m_bAlone && IsLeftAlwaysLeads()) {
    EuchrePlayer* left = GetPlayer(NextSeat(m_pDealer->GetIndex()));
    SetCurrentPlayer(IsSittingOut(left) ? m_pDealer->GetPartner()->GetIndex() : left->GetIndex());
  }
  // Before the first trick the winner's seat holds the leader, so this must come after the last
  // change of the current player.
  m_pTrick->winnerSeat = m_pCurrent->GetIndex();
  ShowAllTricksWon();
  // Looked at now, while the declarer still holds all five cards; once play begins the hand
  // shrinks.
  m_bTopFiveTrumps = HoldsTopFiveTrumps(m_pDeclarer);
  m_rHooks.SetNextState(9);
}

// Picks a speaker and a line for the code and has it spoken. The script is cued on every path: by
// the remark when one is spoken, otherwise directly, so a caller must not cue it again.
void Euchre_Game::Talk(int code, EuchreScript cueScript) {
  bool anyComputer = false;
  for (auto& player : m_aPlayers) anyComputer = anyComputer || !player->IsHuman();
  if (!anyComputer) {
    m_rHooks.Cue(cueScript, 0);
    return;
  }
  // Draws until a computer player comes up. The check above guarantees there is one; with four
  // people the loop would not end.
  int randomSeat;
  do randomSeat = m_rHooks.Random(4);
  while (GetPlayer(randomSeat)->IsHuman());
  // Seats 1 and 3 sit on either side of seat 0, so this picks one of the bottom player's
  // opponents.
  const int opponent = m_rHooks.Random(2) ? 3 : 1;
  const EuchrePlayer* top = PlayerAtPosition(EUCHRE_TOP);
  const EuchrePlayer* bottom = PlayerAtPosition(EUCHRE_BOTTOM);
  const EuchrePlayer* left = PlayerAtPosition(EUCHRE_LEFT);
  const int declarer = m_pDeclarer ? m_pDeclarer->GetIndex() : -1;
  const int bottomTricks = bottom->GetTeamTricks();
  CardRemark request = EUCHRE_BLANK_REMARK;
  // Set for lines tied to a bid, which are also spoken when the bidder is a person. The other
  // lines need a computer speaker.
  bool humanToo = false;
  switch (code) {
    case 0: request.seat = randomSeat, request.situation = 1178; break;
    case 1: request.seat = declarer, request.situation = 4051, humanToo = true; break;
    case 2: request.seat = declarer, request.situation = 4052, humanToo = true; break;
    case 3:
      request.seat = declarer, request.situation = 4053, request.alternativeSituation = 4052, humanToo = true;
      break;
    case 4: request.seat = declarer, request.situation = 4050, humanToo = true; break;
    case 5: request.seat = declarer, request.alternativeSituation = 4052, humanToo = true; break;
    case 6: request.seat = m_pCurrent ? m_pCurrent->GetIndex() : -1, request.situation = 1084, humanToo = true; break;
    case 8:
    case 9: {
      const bool topSays = bottomTricks == 3;
      request.seat = topSays ? top->GetIndex() : opponent;
      request.situation = topSays ? (code == 8 ? 1141 : 1142) : (code == 8 ? 1135 : 1136);
      break;
    }
    case 10:
    case 11: {
      // The top player speaks when the bottom side has more tricks than the left side; on a tie or
      // when behind, an opponent does.
      const bool topSays = left->GetTeamTricks() < bottomTricks;
      request.seat = topSays ? top->GetIndex() : opponent;
      request.situation = topSays ? (code == 10 ? 1145 : 1144) : (code == 10 ? 1139 : 1138);
      request.importance = 0.75;
      break;
    }
    case 12: {
      const bool topSays = left->GetScore() < bottom->GetScore();
      request.seat = topSays ? top->GetIndex() : opponent;
      request.situation = topSays ? 1146 : 1140;
      break;
    }
    case 13: request.seat = randomSeat, request.situation = 1107; break;
    case 14:
    case 15:
    case 16:
    case 17: {
      // Indexed by trump number, undoing the 14 that ApplyBid added: code 16 is trump 2 and gives
      // 1055.
      static const int lines[4] = {1121, 1052, 1055, 1067};
      request.seat = declarer, request.situation = lines[code - 14], humanToo = true;
      break;
    }
    case 18:
    case 19:
      // The two codes mirror each other. With two tricks for the bottom side, code 18 is spoken by
      // an opponent and code 19 by the top player; with three it is the other way round.
      request.seat = (bottomTricks < 3) == (code == 18) ? opponent : top->GetIndex();
      request.alternativeSituation = code == 18 ? 1063 : 1046;
      request.importance = 0.75;
      break;
    case 20:
    case 21:
      request.seat = declarer, request.alternativeSituation = code == 20 ? 1063 : 1046;
      request.importance = 0.75;
      break;
    default: break;
  }
  // A seat of -1, as when there is no declarer, gives no player, and the script is then simply
  // cued.
  const EuchrePlayer* speaker = GetPlayer(request.seat);
  if (speaker && (speaker->IsComputer() == 1 || humanToo))
    m_rHooks.DoLipSyncComplete(request, cueScript);
  else
    m_rHooks.Cue(cueScript, 0);
}
