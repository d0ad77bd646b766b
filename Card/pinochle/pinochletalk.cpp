// Table talk: at a bid, the trump named, a meld, a trump that takes the lead,
// a trick won, the end of a hand or game and a dix traded, one computer seat
// may say a line. The game picks the speaker and the situation; the room
// makes the character speak and cues the script when the line is over.
#include <vector>

#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

namespace {

// Character situations.
constexpr int SIT_BAD_RESULT_FOR_ME = 1046;
constexpr int SIT_CLUBS = 1052;
constexpr int SIT_DIAMONDS = 1055;
constexpr int SIT_GOOD_RESULT_FOR_ME = 1063;
constexpr int SIT_HEARTS = 1067;
constexpr int SIT_PASS = 1084;
constexpr int SIT_TRUMPED_LEAD = 1087;
constexpr int SIT_WIN_GAME = 1091;
constexpr int SIT_SPADES = 1121;
constexpr int SIT_TIE_GAME = 1126;
constexpr int SIT_WE_MADE_BID = 1135;
constexpr int SIT_WE_SET_OPPONENTS = 1136;
constexpr int SIT_WE_SET_OPPONENTS_BIG = 1137;
constexpr int SIT_WE_MADE_BID_PARTNER = 1141;
constexpr int SIT_PARTNERS_SET_OPPONENTS = 1142;
constexpr int SIT_PARTNERS_SET_OPPONENTS_BIG = 1143;
constexpr int SIT_PARTNER_TRUMPED_LEAD = 1163;
constexpr int SIT_HUMAN_WINS_GAME = 1167;
constexpr int SIT_FIRST_BID = 4101;
constexpr int SIT_RAISE_BID = 4102;
constexpr int SIT_BIG_MELD = 4103;
constexpr int SIT_SMALL_MELD = 4104;
constexpr int SIT_HUMAN_BIG_MELD = 4105;
constexpr int SIT_HUMAN_SMALL_MELD = 4106;

// The computer member of the seat's side: the seat, or its partner when the
// seat is a person.
PinochlePlayer* ComputerOfSide(PinochlePlayer* p) {
  if (!p || !p->IsHumanPlayer()) return p;
  return p->GetPartner();
}

bool IsTrump(const PinochleGame& g, const PinochleCard* c) { return c && c->suit == g.trumpSuit; }

}  // namespace

bool PinochleGame::IsOnBiddingTeam(const PinochlePlayer* p) const {
  return p && bidWinner >= 0 && (p->seat == bidWinner || p->GetPartner()->seat == bidWinner);
}

bool PinochleGame::HasTeamMadeBid(const PinochlePlayer* p) const {
  if (!IsOnBiddingTeam(p)) return false;
  const PinochlePlayer* partner = p->GetPartner();
  // A seat may be its own partner; the test keeps its meld from being counted twice.
  const int meld = p->meldPoints + (partner != p ? partner->meldPoints : 0);
  return GetPlayer(bidWinner)->bid < p->counters + meld;
}

// Compares the bidder's handScore with the bid, so it tells something useful once that score is up
// to date. A null seat, no bidder or a seat on the bidding side gives false.
bool PinochleGame::IsBidderOpponentSetting(const PinochlePlayer* p) const {
  const PinochlePlayer* bidder = GetPlayer(bidWinner);
  return p && bidder && !IsOnBiddingTeam(p) && bidder->handScore < bidder->bid;
}

bool PinochleGame::IsBidderShort(const PinochlePlayer* p) const {
  const PinochlePlayer* bidder = GetPlayer(bidWinner);
  return bidder && IsOnBiddingTeam(p) && bidder->handScore < bidder->bid;
}

// Counts the played pile alone, so cards still lying in the current trick count as remaining until
// they are gathered. With 10 counters in the pile of a single pack, (25 - 10) * 10 leaves 150.
int PinochleGame::GetRemainingCounterPoints() const {
  int played = 0;
  for (const PinochleCard* c : playedPile->Cards()) played += c->IsCounter() ? 1 : 0;
  return ((GetGameType() == PGT_DOUBLEPACK ? 50 : 25) - played) * 10;
}

// The upper limit of what the side can still reach: the meld of both partners, this seat's
// counters and every counter point not yet played, as if it took them all.
int PinochleGame::GetTeamPotential(const PinochlePlayer* p) const {
  if (!p) return 0;
  const PinochlePlayer* partner = p->GetPartner();
  return p->meldPoints + (partner != p ? partner->meldPoints : 0) + p->counters + GetRemainingCounterPoints();
}

// Draws a computer seat first, then lets the event keep it, replace it through say() or say
// nothing. An event that does not call say() leaves the situation at its default. The choice is
// not free of side effects: it sets the talkedAbout flags that hold back repeated lines, so it
// should run once for each event.
PinochleChat PinochleGame::ChooseTalk(int event, int tieOrWinSeat) {
  PinochleChat chat;
  chat.alternativeChance = 0.5;
  chat.importance = 1.0;
  std::vector<PinochlePlayer*> computers;
  for (int s = 0; s < GetNumberOfPlayers(); ++s)
    if (!players[s]->IsHumanPlayer()) computers.push_back(players[s].get());
  // Returns before a seat is filled in and before a random number is drawn.
  if (computers.empty() || event < 0) return chat;
  Random& random = m_rHooks.GetRandom();
  PinochlePlayer* speaker = computers[random.Range(static_cast<uint32_t>(computers.size()))];
  PinochlePlayer* current = GetPlayer(currentPlayer);
  int third = -1;
  auto say = [&](PinochlePlayer* who, int situation, int alternative = -1) {
    speaker = who;
    chat.situation = situation;
    chat.alternativeSituation = alternative;
  };
  switch (event) {
    case PSL_GAMEOVER: {
      // One number carries both outcomes: 2 means that seat 2 won, 102 that the game is tied and
      // seat 2's side speaks.
      if (tieOrWinSeat >= 100) {
        say(ComputerOfSide(GetPlayer(tieOrWinSeat - 100)), SIT_TIE_GAME);
        break;
      }
      if (!ASSERT_HELD(tieOrWinSeat >= 0 && tieOrWinSeat < GetNumberOfPlayers())) break;
      PinochlePlayer* winner = GetPlayer(tieOrWinSeat);
      // A person's win is remarked on by the drawn computer unless it is the winner's partner, who
      // speaks as a winner instead.
      if (winner->IsHumanPlayer() && speaker != winner->GetPartner()) say(speaker, SIT_HUMAN_WINS_GAME);
      else say(ComputerOfSide(winner), SIT_WIN_GAME);
      break;
    }
    case PSL_BID: {
      if (!current) break;
      if (current->passed) {
        chat.alternativeChance = 0;
        say(current, SIT_PASS);
        break;
      }
      int bids = 0;
      // With one seat marked as having bid, the current bid is the opening one; from two on it is
      // a raise, with a small chance of the opening line.
      for (int s = 0; s < (IsTwoHand() ? 2 : 4); ++s) bids += players[s]->hasBid ? 1 : 0;
      if (bids == 1) {
        say(current, SIT_FIRST_BID);
      } else {
        chat.alternativeChance = 0.1;
        say(current, SIT_RAISE_BID, SIT_FIRST_BID);
      }
      break;
    }
    case PSL_CHOOSETRUMP: {
      // Indexed by the suit number, so slot 0 is a filler; the range test below keeps other values
      // out of the table.
      static const int bySuit[] = {-1, SIT_CLUBS, SIT_DIAMONDS, SIT_HEARTS, SIT_SPADES};
      chat.alternativeChance = 0;
      if (current && trumpSuit >= CLUBS && trumpSuit <= SPADES) say(current, bySuit[trumpSuit]);
      break;
    }
    case PSL_MELD:
      chat.importance = 0.5;
      chat.alternativeChance = 0;
      if (!current) break;
      if (IsTwoHand()) {
        // The flag limits a seat to one remark on its meld for as long as it stays set, even when
        // the meld grows further.
        if (speaker == current && !current->talkedAboutMeld && (HasBigMeld(current) || current->meldPoints > 120)) {
          chat.importance = 0.75;
          chat.alternativeChance = 0.5;
          current->talkedAboutMeld = true;
          say(current, SIT_BIG_MELD, SIT_GOOD_RESULT_FOR_ME);
        }
      } else if (speaker == current) {
        const bool doublePack = GetGameType() == PGT_DOUBLEPACK;
        // Melds between the two limits get no line: in a single pack 130 is big, 10 is small and
        // 60 passes in silence.
        if (current->meldPoints > (doublePack ? 500 : 120)) say(current, SIT_BIG_MELD);
        else if (current->meldPoints < (doublePack ? 100 : 20)) say(current, SIT_SMALL_MELD);
      } else if (current->IsHumanPlayer()) {
        if (current->meldPoints > 120) say(speaker, SIT_HUMAN_BIG_MELD);
        else if (current->meldPoints < 20) say(speaker, SIT_HUMAN_SMALL_MELD);
      }
      break;
    case PSL_CARDPLAYED: {
      if (claimed || !current || !current->cardPlayed) break;
      chat.importance = 0.25;
      chat.alternativeChance = 0.1;
      bool trumpedLead = false;
      if (IsTwoHand()) {
        const PinochlePlayer* other = current->GetNextPlayer();
        // In the two-hand game the line needs an empty stock, a trump put on the other player's
        // plain card and a trick number below 17.
        trumpedLead = deck->GetTopCard() < 0 && IsTrump(*this, current->cardPlayed) && other && other->cardPlayed &&
                      !IsTrump(*this, other->cardPlayed) && trickNumber < 17;
      } else {
        const PinochlePlayer* lead = GetPlayer(leader);
        const PinochlePlayer* before = current->GetWinnerBefore();
        // The trump must also take the lead: the winner before this seat holds either a plain card
        // or a weaker trump. A lower trump under a higher one draws no remark.
        trumpedLead = current->seat != leader && lead && lead->cardPlayed && !IsTrump(*this, lead->cardPlayed) &&
                      IsTrump(*this, current->cardPlayed) && trickNumber < 5 && before && before->cardPlayed &&
                      (!IsTrump(*this, before->cardPlayed) ||
                       before->cardPlayed->GetStrength() < current->cardPlayed->GetStrength());
      }
      // The drawn speaker is not replaced when it has already talked about a trick, so the event
      // may pass in silence although another computer could speak.
      if (!trumpedLead || speaker->talkedAboutTrick) break;
      chat.importance = 0.75;
      if (speaker->IsPartnerWinning() && !IsTwoHand()) break;
      speaker->talkedAboutTrick = true;
      if (speaker == current) say(speaker, SIT_TRUMPED_LEAD, SIT_GOOD_RESULT_FOR_ME);
      else say(speaker, SIT_PARTNER_TRUMPED_LEAD);
      break;
    }
    case PSL_TRICKOVER: {
      // The trick has been gathered by now and the played cards cleared, so GetTrickWinner() would
      // find nothing; the winner EndTrick stored is used instead.
      PinochlePlayer* w = saveWinner;
      if (claimed || !ASSERT_HELD(w != nullptr)) break;
      PinochlePlayer* wPartner = w->GetPartner();
      // Both partners are marked, so the side does not announce the bid's outcome again when the
      // other partner wins a later trick.
      auto markBid = [](PinochlePlayer* a, PinochlePlayer* b) { a->talkedAboutBid = b->talkedAboutBid = true; };
      if (IsAuctionGame() && HasTeamMadeBid(w) && !w->talkedAboutBid) {
        chat.importance = 0.75;
        markBid(w, wPartner);
        if (!w->IsHumanPlayer() && !wPartner->IsHumanPlayer()) say(w, SIT_WE_MADE_BID, SIT_GOOD_RESULT_FOR_ME);
        else say(ComputerOfSide(w), SIT_WE_MADE_BID_PARTNER, SIT_GOOD_RESULT_FOR_ME);
        break;
      }
      if (IsAuctionGame()) {
        PinochlePlayer* side = ComputerOfSide(w);
        const PinochlePlayer* bidder = GetPlayer(bidWinner);
        // The bid is lost once the bidders' best possible total falls short. With a bid of 300, a
        // meld of 60, 80 in counters and 150 still to play, 290 is the most they can reach. The
        // next player stands for the bidding side, since this side's own partner sits opposite.
        if (side && bidder && !IsOnBiddingTeam(side) && !w->talkedAboutBid &&
            (side == current || side->GetPartner() == current) &&
            GetTeamPotential(side->GetNextPlayer()) < bidder->bid) {
          markBid(w, wPartner);
          say(side, side->GetPartner()->IsHumanPlayer() ? SIT_PARTNERS_SET_OPPONENTS : SIT_WE_SET_OPPONENTS);
          break;
        }
      }
      // With no news about the bid the trick itself is remarked on, at low importance. Both
      // situations are the same in each branch, so the alternative does not change the line.
      chat.importance = 0.25;
      chat.alternativeChance = 0.5;
      if (speaker == w) say(speaker, SIT_GOOD_RESULT_FOR_ME, SIT_GOOD_RESULT_FOR_ME);
      else if (IsTwoHand()) say(speaker, SIT_BAD_RESULT_FOR_ME, SIT_BAD_RESULT_FOR_ME);
      else if (speaker->GetPartner() == w) say(ComputerOfSide(w), SIT_GOOD_RESULT_FOR_ME, SIT_GOOD_RESULT_FOR_ME);
      else say(speaker, SIT_BAD_RESULT_FOR_ME, SIT_BAD_RESULT_FOR_ME);
      break;
    }
    case PSL_HANDOVER: {
      chat.importance = 0.75;
      chat.alternativeChance = 0.5;
      if (!IsAuctionGame()) break;
      const bool partnerHuman = speaker->GetPartner()->IsHumanPlayer();
      if (IsBidderOpponentSetting(speaker)) {
        const bool big = speaker->bid > (GetGameType() == PGT_DOUBLEPACK ? 750 : 250);
        if (partnerHuman) say(speaker, big ? SIT_WE_SET_OPPONENTS_BIG : SIT_WE_SET_OPPONENTS, SIT_GOOD_RESULT_FOR_ME);
        else say(speaker, big ? SIT_PARTNERS_SET_OPPONENTS_BIG : SIT_PARTNERS_SET_OPPONENTS, SIT_GOOD_RESULT_FOR_ME);
        third = SIT_GOOD_RESULT_FOR_ME;
      } else if (IsBidderShort(speaker)) {
        say(speaker, SIT_BAD_RESULT_FOR_ME, SIT_BAD_RESULT_FOR_ME);
        third = SIT_BAD_RESULT_FOR_ME;
      }
      break;
    }
    case PSL_DIX:
      if (IsTwoHand() && speaker == saveWinner) {
        chat.alternativeChance = 0;
        say(speaker, SIT_GOOD_RESULT_FOR_ME);
      }
      // Runs after the two-hand case and overrides it, so a computer whose turn it is becomes the
      // speaker.
      if (current && !current->IsHumanPlayer()) {
        chat.alternativeChance = 0;
        say(current, SIT_GOOD_RESULT_FOR_ME);
      }
      break;
    default: break;
  }
  // The second random draw happens only with a third situation set; the other events use the
  // speaker's draw alone.
  if (chat.alternativeSituation >= 0 && third >= 0 && random.Range(2) != 0) chat.alternativeSituation = third;
  // say() may have been given a null seat, for instance by ComputerOfSide; the chat's seat then
  // keeps its default.
  if (speaker) chat.seat = speaker->seat;
  return chat;
}

// Hands the room the line together with the state to run when it is over. The pending event is
// cleared so that state 2 does not raise it again, and a claimed hand gets no delay.
void PinochleGame::TalkAboutEvent(int event, int state, int delay, int tieOrWinSeat) {
  const PinochleChat chat = ChooseTalk(event, tieOrWinSeat);
  pendingTalkEvent = -1;
  m_rHooks.Speak(event, chat, state, claimed ? 0 : delay);
}
