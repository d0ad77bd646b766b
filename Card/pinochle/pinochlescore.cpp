// Pinochle from the deal to the next deal: the auction with the dealer's
// forced bid and the double-pack redeal, trump, the dix, the turns to bid and
// to meld, the meld values and texts, the hand's score, the end of a hand
// and of a game, the statistics and the rewards.
#include "Card/cardtext.h"
#include "Card/pinochle/pinochleai.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"

namespace {

// Ten rows of four: run, royal marriage, aces, kings, queens, jacks,
// pinochle, dix, marriage, run on a marriage.
constexpr int32_t MELD_VALUES[10][4] = {
    {150, 1500, 3000, 6000}, {40, 80, 120, 160},  {100, 1000, 2000, 4000}, {80, 800, 1600, 3200},
    {60, 600, 1200, 2400},   {40, 400, 800, 1600}, {40, 300, 900, 2700},    {10, 20, 30, 40},
    {20, 40, 60, 80},        {150, 0, 0, 0}};

// The meld kinds are mapped by name because their numbers need not follow the table's rows. Both
// kinds of dix share row 7.
int MeldValueRow(int meldType, bool twoHand) {
  switch (meldType) {
    case mtRun: return 0;
    case mtRoyalMarriage: return 1;
    case mtAces: return 2;
    case mtKings: return 3;
    case mtQueens: return 4;
    case mtJacks: return 5;
    case mtPinochle: return 6;
    case mtDix:
    case mtTurnedDix: return 7;
    case mtMarriage: return 8;
    case mtRunOnMarriage: ASSERT(twoHand); return 9;
    default: ASSERT(false); return 0;
  }
}

// Indexed by suit number, with an unused entry at 0 so that clubs to spades are 1 to 4.
const char* const SUIT_CAPS[5] = {"", "SID_GENERIC_CLUBS_CAP", "SID_GENERIC_DIAMONDS_CAP", "SID_GENERIC_HEARTS_CAP",
                                  "SID_GENERIC_SPADES_CAP"};

}  // namespace

// The count picks the column, so the value is not the single meld times the count: two sets of
// aces give 1000, not 200. No meld or a count below 1 is worth 0 and leaves before the row lookup,
// which would assert on mtNone.
int GetMeldValue(int meldType, int count, bool twoHand) {
  if (meldType == mtNone || count < 1) return 0;
  if (count > 4) count = 4;
  return MELD_VALUES[MeldValueRow(meldType, twoHand)][count - 1];
}

// --- Melds -------------------------------------------------------------------

int PinochleGame::ScoreMeldListForPlayer(const PinochlePlayer* player) const {
  // The sum is taken row by row from the list as it stands: one run (150) and a double pinochle
  // (300) give 450.
  if (!ASSERT_HELD(nullptr != player)) return 0;
  int sum = 0;
  for (int i = 0; i < player->iMeldsInList; ++i)
    sum += GetMeldValue(player->melds[i].meldType, player->melds[i].count, IsTwoHand());
  return sum;
}

// Judges the last meld in the list, not the whole list. A pinochle is big from the second one on;
// queens and jacks around are not big at all. The count is read from the last row, so a pinochle
// answer relies on the list not being empty.
bool PinochleGame::HasBigMeld(const PinochlePlayer* player) const {
  const int kind = player->GetLastMeldType();
  if (kind == mtPinochle) return player->melds[player->iMeldsInList - 1].count > 1;
  return kind == mtAces || kind == mtKings || kind == mtRun;
}

std::string PinochleGame::GetMeldRowText(const PinochlePlayer* player, int row) const {
  if (!ASSERT_HELD(player && row >= 0 && row < MELD_TILES)) return "";
  const MeldEntry& e = player->melds[row];
  // Kinds from mtLast on get the empty text too, which keeps them from indexing meldFormat.
  if (e.meldType == mtNone || e.meldType >= mtLast) return m_rHooks.GetString("SID_PINOCHLE_EMPTYMELD");
  const int count = e.count > 4 ? 4 : e.count;
  const std::string value = std::to_string(GetMeldValue(e.meldType, count, IsTwoHand()));
  const char* format = meldFormat[e.meldType].c_str();
  // Kinds up to mtJacks are worded without a suit, so their format is given three fields and the
  // others four. This leans on the order of the meld kinds: a new kind must go on the right side
  // of mtJacks.
  if (e.meldType <= mtJacks)
    return FillTextFields(format, {meldCountText[count].c_str(), value.c_str(), emphasisText[count].c_str()});
  return FillTextFields(format, {meldCountText[count].c_str(), suitText[e.suit > 4 ? 0 : e.suit].c_str(),
                                 value.c_str(), emphasisText[count].c_str()});
}

// --- Bidding and trump -------------------------------------------------------

bool HoldsAnyMarriage(const PinochlePlayer& p) {
  // King and queen must be of the same suit; one such pair is enough.
  for (int suit = CLUBS; suit <= SPADES; ++suit)
    if (p.hand->FindCard(KING, suit) && p.hand->FindCard(QUEEN, suit)) return true;
  return false;
}

namespace {

// A seat that has neither bid nor passed is in neither count. Every seat below the number of
// players must be filled, as the pointers are used unchecked.
void CountBids(const PinochleGame& g, int& bids, int& passes) {
  bids = passes = 0;
  for (int s = 0; s < g.GetNumberOfPlayers(); ++s) {
    bids += g.GetPlayer(s)->hasBid ? 1 : 0;
    passes += g.GetPlayer(s)->passed ? 1 : 0;
  }
}


}  // namespace

// More than a question: it may force the dealer's bid, start a redeal or change the prompt that
// ChooseTrump later shows. True means trump can follow, either because everyone else passed and
// the dealer must bid, or because one bidder is left against passes from all the others.
bool PinochleGame::BiddingDone() {
  int bids = 0, passes = 0;
  CountBids(*this, bids, passes);
  if (bids == 0 && passes >= 3) {
    ASSERT(dealer == currentPlayer);
    PinochlePlayer* d = GetPlayer(dealer);
    // In double pack a dealer without a king and queen of one suit cannot be made to bid, so the
    // hand is dealt again. The dealer stays the same here, and false keeps the caller from going
    // on to trump.
    if (GetGameType() == PGT_DOUBLEPACK && d && !HoldsAnyMarriage(*d)) {
      m_rHooks.ShowMessage(m_rHooks.GetString("SID_PINOCHLE_MARRIAGEREQUIRED"), "SID_PINOCHLE_REDEAL");
      trickNumber = 0;
      ++handNumber;
      m_rHooks.SetNextState(1);
      m_rHooks.CueAfter(0);
      return false;
    }
    prompt = "SID_PINOCHLE_PASSDUMP";
    // ShowBidBalloon reads this flag, so it is set before the move goes out. The bid is the least
    // raise: a highBid of 250 makes it 260.
    forcedBid = true;
    SendMove(GMPI_BID, dealer, highBid + 10);
    return true;
  }
  prompt = "SID_PINOCHLE_SELECTTRUMP";
  return bids == 1 && passes == GetNumberOfPlayers() - 1;
}

// A person gets the dialog, starting at the least raise, and the turn ends there until a move
// comes. A computer either bids at once or, when delayed, only has state 12 cued after a pause set
// by the game speed.
void PinochleGame::BidTurn(bool delayed) {
  PinochlePlayer* player = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(player != nullptr)) return;
  waitingForHuman = true;
  m_rHooks.EnableSaveMenuItem(false);
  if (player->IsHumanPlayer()) {
    player->bid = static_cast<int16_t>(highBid + 10);
    m_rHooks.ShowBiddingDialog();
    acceptingMoves = true;
    return;
  }
  if (!delayed) {
    ComputerBid(player);
    return;
  }
  m_rHooks.SetNextState(12);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}

void PinochleGame::ComputerBid(PinochlePlayer* player) {
  if (!ASSERT_HELD(player != nullptr)) return;
  player->bid = static_cast<int16_t>(ai ? ai->GetBid(player) : 0);
  int bids = 0, passes = 0;
  CountBids(*this, bids, passes);
  // Everyone else has passed and nobody has bid, so this seat's own estimate is dropped. The flag
  // makes ShowBidBalloon show an empty balloon rather than a pass.
  if (bids == 0 && passes == GetNumberOfPlayers() - 1) {
    player->bid = 0;
    forcedBid = true;
  }
  // An estimate that does not beat the high bid goes out as 0: against 300, an estimate of 300
  // sends 0 and 310 sends 310.
  SendMove(GMPI_BID, player->seat, player->bid > highBid ? player->bid : 0);
}

void PinochleGame::ChooseTrump() {
  m_rHooks.CancelCue();
  PinochlePlayer* winner = GetPlayer(bidWinner);
  if (!ASSERT_HELD(winner != nullptr)) return;
  if (winner->IsHumanPlayer()) {
    m_rHooks.ShowTrumpDialog(prompt);
    return;
  }
  // Clubs stand unless EstimateHand changes the choice, so a trump is sent even without an AI.
  winner->chosenTrump = CLUBS;
  if (ai) ai->EstimateHand(winner);
  SendMove(GMPI_CHOOSETRUMP, winner->seat, winner->chosenTrump);
}

// The number shown is highBid, so the new bid must already be stored there when made is true.
void PinochleGame::ShowBidBalloon(bool made) {
  PinochlePlayer* player = GetPlayer(currentPlayer);
  if (!player) return;
  if (made) {
    const std::string format = m_rHooks.GetString("SID_PINOCHLE_BID_FORMAT");
    // The temporary string lives to the end of the whole statement, so the pointer stays good
    // while the text is filled in.
    player->SetBalloon(FillTextFields(format.c_str(), {std::to_string(highBid).c_str()}));
  } else if (forcedBid) {
    player->SetBalloon("");
  } else {
    player->SetBalloon(m_rHooks.GetString("SID_GENERIC_PASS"));
  }
}

void PinochleGame::ShowTrumpBalloon() {
  PinochlePlayer* winner = GetPlayer(bidWinner);
  // The range test guards the index into SUIT_CAPS; with no trump yet the balloon is left alone.
  if (winner && trumpSuit >= CLUBS && trumpSuit <= SPADES) winner->SetBalloon(m_rHooks.GetString(SUIT_CAPS[trumpSuit]));
}

// --- The dix and melding -----------------------------------------------------

bool PinochleGame::AllDixDecided() const {
  // An empty seat counts as undecided, so this is true only with four players seated.
  int decided = 0;
  for (const auto& p : players) decided += p && p->dixDecided ? 1 : 0;
  return decided == 4;
}

// On yes the balloon, the talk and the reward follow and no state is set here. On no the game
// moves on at once, to state 5 for two hands and 7 otherwise.
void PinochleGame::AskTradeDix() {
  if (m_rHooks.AskYesNo("SID_PINOCHLE_TRADEDIXQUERY", "SID_PINOCHLE_TRADEDIX")) {
    ShowExchanging();
    CheckReward(0, 0);
    return;
  }
  m_rHooks.SetNextState(IsTwoHand() ? 5 : 7);
  m_rHooks.CueAfter(0);
}

void PinochleGame::ShowExchanging() {
  const int type = GetGameType();
  PinochlePlayer* who = nullptr;
  // With four at the table the player whose turn it is exchanges; in the two-hand game it is
  // saveWinner. Any other type asserts and shows no balloon.
  if (type == PGT_TEAMPINOCHLE || type == PGT_FOURHANDPINOCHLE) who = GetPlayer(currentPlayer);
  else if (ASSERT_HELD(type == PGT_TWOHANDPINOCHLE)) who = saveWinner;
  if (who) who->SetBalloon(m_rHooks.GetString("SID_PINOCHLE_EXCHANGING"));
  TalkAboutEvent(PSL_DIX, 17, 120);
}

void PinochleGame::MeldTurn(bool delayed) {
  waitingForHuman = true;
  m_rHooks.EnableSaveMenuItem(false);
  acceptingMoves = true;
  PinochlePlayer* player = GetPlayer(currentPlayer);
  if (!ASSERT_HELD(player != nullptr)) return;
  // A seat melds once; a second turn for a seat that has melded is turned away before the box or
  // the AI is started.
  if (!ASSERT_HELD(!player->didMeld)) return;
  player->SetBalloon(m_rHooks.GetString("SID_PINOCHLE_MELDING"));
  if (player->IsHumanPlayer()) {
    meldMode = 1;
    m_rHooks.ShowMeldBox(true);
    meldingPlayer = player;
    return;
  }
  // As in BidTurn, a delayed computer turn is only cued here, as state 11.
  if (!delayed) {
    ComputerMeld(player);
    return;
  }
  m_rHooks.SetNextState(11);
  m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
}

void PinochleGame::ComputerMeld(PinochlePlayer* player) {
  if (!ASSERT_HELD(player != nullptr) || !ASSERT_HELD(!player->IsHumanPlayer()) || !ai) return;
  // MeldHand must run first, as SendMeld sends what it has laid out. Without an AI nothing is
  // sent.
  ai->MeldHand(player);
  SendMeld(player);
}

// A missing player counts as not having melded, so the answer is then false.
bool PinochleGame::AllMelded() const {
  for (int s = 0; s < GetNumberOfPlayers(); ++s)
    if (!players[s] || !players[s]->didMeld) return false;
  return true;
}

// --- Scoring -----------------------------------------------------------------

void PinochleGame::ScoreHand() {
  const int n = GetNumberOfPlayers();
  const bool partnership = IsPartnershipGame();
  // All hand scores are worked out before the bid is tested, since a failed bid overwrites them,
  // and the totals are added last. With 120 in counters, 40 in meld and a partner's meld of 60,
  // the hand is worth 220.
  for (int s = 0; s < n; ++s) {
    PinochlePlayer* p = players[s].get();
    p->handScore = 0;
    if (p->counters <= 0) continue;  // no counter: the meld is lost
    int score = p->counters + p->meldPoints;
    const PinochlePlayer* partner = p->GetPartner();
    // The last test keeps a player who is their own partner from counting the meld twice.
    if (partnership && partner && partner != p) score += partner->meldPoints;
    p->handScore = static_cast<int16_t>(score);
  }
  PinochlePlayer* bidder = GetPlayer(bidWinner);
  if (IsAuctionGame() && bidder) {
    PinochlePlayer* partner = bidder->GetPartner();
    const int bid = highBid;
    // A missed bid costs the bid itself, whatever was scored: 220 against a bid of 300 becomes
    // -300, for the partner as well. A score equal to the bid makes it.
    if (bidder->handScore < bid) {
      bidder->handScore = static_cast<int16_t>(-bid);
      if (partner) partner->handScore = static_cast<int16_t>(-bid);
      // Given only when the side that failed does not include seat 0.
      if (bidder->seat != 0 && (!partner || partner->seat != 0)) CheckReward(2, bid);
    } else if (bidder->IsHumanPlayer()) {
      CheckReward(1, bid);
    }
  }
  for (int s = 0; s < n; ++s) players[s]->total = static_cast<int16_t>(players[s]->total + players[s]->handScore);
  CheckReward(4, 0);
}

namespace {

// The seats whose totals count: those at positions 0..3, or 0 and 2.
std::vector<const PinochlePlayer*> SeatedPlayers(const PinochleGame& g) {
  std::vector<const PinochlePlayer*> seated;
  for (int position = 0; position < 4; ++position) {
    if (g.IsTwoHand() && position % 2 == 1) continue;
    // Position, not seat number, decides the place, so the list comes out in order of position.
    for (int s = 0; s < 4; ++s)
      if (g.GetPlayer(s) && g.GetPlayer(s)->position == position) seated.push_back(g.GetPlayer(s));
  }
  return seated;
}

int TotalAtPosition(const PinochleGame& g, int position) {
  for (const PinochlePlayer* p : SeatedPlayers(g))
    if (p->position == position) return p->total;
  // An empty position counts as a total of 0.
  return 0;
}

}  // namespace

bool PinochleGame::IsGameOver() const {
  // Reaching the target exactly ends the game, and one seated player there is enough.
  const int target = GetGameType() == PGT_DOUBLEPACK ? 3550 : 1000;
  for (const PinochlePlayer* p : SeatedPlayers(*this))
    if (p->total >= target) return true;
  return false;
}

// Position 0 must be strictly ahead, so a tie is not a win. With four single players all three
// others are compared; in the remaining four-seat games position 1 stands for the other side.
bool PinochleGame::HumanSideWon() const {
  const int own = TotalAtPosition(*this, 0);
  switch (GetGameType()) {
    case PGT_TWOHANDPINOCHLE: return own > TotalAtPosition(*this, 2);
    case PGT_FOURHANDPINOCHLE:
      return own > TotalAtPosition(*this, 1) && own > TotalAtPosition(*this, 2) && own > TotalAtPosition(*this, 3);
    default: return own > TotalAtPosition(*this, 1);
  }
}

// The end of a hand in stages: 0 scores it, 1 celebrates a win by the person's side, 2 opens the
// standings, and 3 starts the next hand or a new game. Stages 0 and 1 call on to 2 themselves,
// except where the game ends or the win animation starts.
void PinochleGame::EndHand(int stage) {
  switch (stage) {
    case 0:
      trumpIndicatorShown = false;
      dealer = static_cast<int16_t>(GetNextSeat(dealer));
      playedPile->Clear();
      // The totals must be in before the checkpoint is saved and before IsGameOver reads them.
      ScoreHand();
      ShowScores();
      RecordGameResult(false, false);
      SaveCheckpoint(25);
      // Tested before IsGameOver, so a replay never reaches EndGame and goes straight to the
      // standings.
      if (m_rHooks.IsReplaying()) return EndHand(2);
      if (IsGameOver()) return EndGame();
      TalkAboutEvent(PSL_HANDOVER, -1, 0);
      return EndHand(2);
    case 1:
      if (m_rHooks.IsReplaying()) return EndHand(2);
      if (HumanSideWon()) {
        m_rHooks.SetNextState(16);
        m_rHooks.PlayWinAnimation();
        CheckReward(5, 0);
        return;
      }
      return EndHand(2);
    case 2: m_rHooks.OpenStandings(GetGameType() == PGT_FOURHANDPINOCHLE); return;
    case 3:
      if (IsGameOver()) {
        NewGame();
      } else {
        ++handNumber;
        trickNumber = 0;
        // The bidding state goes back to its start: BidTurn offers 10 above this value, and a
        // bidWinner of -1 means nobody has won the auction.
        highBid = static_cast<int16_t>(GetOpeningHighBid());
        bidWinner = -1;
        trumpChosen = false;
        m_rHooks.SetNextState(1);
        m_rHooks.CueAfter(m_rHooks.GetGameSpeed(2));
      }
      showAllHands = m_rHooks.GetShowAllHands();
      m_rHooks.EnableMenuItem(100054, false);
      return;
    default: ASSERT(false);
  }
}

void PinochleGame::EndGame() {
  const int n = GetNumberOfPlayers();
  int winner = 0;
  // The comparison is strict, so among equal totals the lowest seat is kept as winner.
  for (int s = 1; s < n; ++s)
    if (players[s]->total > players[winner]->total) winner = s;
  // A tie is another seat (not the winner's partner) with the same total;
  // the first computer seat among them is reported as the winner.
  const PinochlePlayer* partner = IsPartnershipGame() ? players[winner]->GetPartner() : nullptr;
  bool tied = false, computerTie = false;
  int reported = winner;
  for (int s = 0; s < n; ++s) {
    if (s == winner || (partner && partner->seat == s) || players[s]->total != players[winner]->total) continue;
    tied = true;
    if (!computerTie && !m_rHooks.IsPlayerHuman(s)) {
      reported = s;
      computerTie = true;
    }
  }
  // A tie counts as a game played but not as one won, even if the person shares the top total.
  RecordGameResult(true, !tied && m_rHooks.IsPlayerHuman(winner));
  // Adding 100 marks a tie and keeps the seat readable: if seats 0 and 1 tie on 1020 and seat 1 is
  // a computer, the value is 101.
  tieOrWin = reported + (tied ? 100 : 0);
  TalkAboutEvent(PSL_GAMEOVER, 15, 0, tieOrWin);
}

void PinochleGame::RecordGameResult(bool counted, bool won) {
  // The profile is saved even when nothing is counted, as after an ordinary hand; a replay leaves
  // the counts alone.
  if (counted && !m_rHooks.IsReplaying()) {
    PinochleSettings& settings = m_rHooks.GetSettings();
    ++settings.gamesPlayed;
    if (won) ++settings.gamesWon;
  }
  m_rHooks.SaveProfile();
}

void PinochleGame::CheckReward(int event, int value) {
  // Nothing is given in a tutorial, in a replay, with rewards switched off, or when seat 0 is not
  // a person.
  if (!m_rHooks.AreRewardsEnabled() || m_rHooks.IsTutorialActive() || m_rHooks.IsReplaying() ||
      !m_rHooks.IsPlayerHuman(0))
    return;
  const int type = GetGameType();
  switch (event) {
    case 0: m_rHooks.GiveReward(140); return;
    case 1:
      // The steps are tested from the top down, so one bid earns one reward: 350 in team auction
      // gives 131. Types other than these two give none here.
      if (type == PGT_TEAMAUCTION) m_rHooks.GiveReward(value >= 400 ? 132 : value >= 300 ? 131 : 130);
      else if (type == PGT_DOUBLEPACK) m_rHooks.GiveReward(value >= 2000 ? 132 : value >= 1400 ? 131 : 130);
      return;
    case 2: m_rHooks.GiveReward(133); return;
    case 3: {
      const PinochlePlayer* p = GetPlayer(0);
      if (!p) return;
      bool marriageSuit[5] = {};
      bool royal = false, run = false, aroundAll = true;
      int pinochles = 0;
      int row = -1;
      for (int i = 0; i < p->iMeldsInList; ++i) {
        const MeldEntry& e = p->melds[i];
        // A suit out of range lands in entry 0, which the test for all four suits ignores.
        if (e.meldType == mtMarriage || e.meldType == mtRoyalMarriage) marriageSuit[e.suit <= SPADES ? e.suit : 0] = true;
        royal = royal || e.meldType == mtRoyalMarriage;
        run = run || e.meldType == mtRun || e.meldType == mtRunOnMarriage;
        if (e.meldType == mtPinochle && e.count > pinochles) pinochles = e.count;
      }
      // One kind missing from the four is enough to make this false.
      for (int kind : {mtAces, mtKings, mtQueens, mtJacks}) aroundAll = aroundAll && p->FindMeld(kind, 0, row) > 0;
      // Marriages in all four suits take the place of the royal marriage's reward, so the two are
      // not given together.
      if (marriageSuit[1] && marriageSuit[2] && marriageSuit[3] && marriageSuit[4]) m_rHooks.GiveReward(137);
      else if (royal) m_rHooks.GiveReward(136);
      if (run) m_rHooks.GiveReward(139);
      if (pinochles == 2 && type != PGT_DOUBLEPACK) m_rHooks.GiveReward(134);
      if (pinochles == 4) m_rHooks.GiveReward(135);
      if (aroundAll) m_rHooks.GiveReward(138);
      return;
    }
    case 4:
      // Every trick taken by the person's side: read from the trick
      // history, which is not kept yet.
      return;
    case 5: m_rHooks.GiveReward(128); return;
    default: return;
  }
}
