// The bid ladder, the auction's roles, matadors and the game values.
#include "Card/skat/skatstate.h"
#include "kivlib/platform/osutil.h"


namespace {

// The entries must keep rising, because GetBidInfo climbs to the first one not below the bid and
// takes its neighbours. That climb has no end test, so the last entry must not be lower than
// SKAT_HIGHEST_BID.
constexpr int kLadder[SKAT_NUM_BIDS] = {18,  20,  22,  23,  24,  27,  30,  33,  35,  36,  40,  44,  45,  46,  48,  50,
                                        54,  55,  59,  60,  63,  66,  70,  72,  77,  80,  81,  84,  88,  90,  96,  99,
                                        100, 108, 110, 117, 120, 121, 126, 130, 132, 135, 140, 143, 144, 150, 153, 154,
                                        156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204, 216, 240, 264};

// The jacks from the highest, then the trump suit's cards from the ace down.
constexpr int kMatadorRanks[] = {ACEHIGH, TEN, KING, QUEEN, NINE, EIGHT, SEVEN};
constexpr int kJackSuits[] = {CLUBS, SPADES, HEARTS, DIAMONDS};

}  // namespace

// A bid of -1 asks about the current bid. A bid of 0 leaves the defaults of SkatBidInfo in place,
// and a number outside the ladder's range comes back with bid set to -1.
void SkatState::GetBidInfo(SkatBidInfo* info, int bid) const {
  if (!ASSERT_HELD(info)) return;
  if (bid == -1) bid = current.bid;
  *info = SkatBidInfo();
  info->bid = bid;
  if (bid == 0) return;
  if (bid < 0 || bid > SKAT_HIGHEST_BID) {
    info->bid = -1;
    return;
  }
  int i = 0;
  while (kLadder[i] < bid) ++i;
  // The top rung is its own next bid, and the bottom rung has 0 before it. A number between rungs
  // is measured from the rung above: 25 stops at 27, so its neighbours are 30 and 24, and bid then
  // becomes -1.
  info->nextBid = i + 1 < SKAT_NUM_BIDS ? kLadder[i + 1] : kLadder[i];
  info->previousBid = i > 0 ? kLadder[i - 1] : 0;
  if (kLadder[i] != bid) info->bid = -1;
}

bool SkatState::IsLegalBid(int bid) { return IsSkatBidValue(bid); }

void SkatState::SetBid(int bid) {
  if (!ASSERT_HELD(IsLegalBid(bid)) || !ASSERT_HELD(GetGameStage() < SKAT_GS_PICKUP_SKAT)) return;
  current.bid = bid;
  if (bid > 0 && current.currentPlayer >= 0) current.players[current.currentPlayer].saidBid = 1;
}

int SkatState::GetNextBid(int bid) const {
  SkatBidInfo info;
  GetBidInfo(&info, bid);
  return info.nextBid;
}

int SkatState::GetPreviousBid(int bid) const {
  SkatBidInfo info;
  GetBidInfo(&info, bid);
  return info.previousBid;
}

bool SkatState::HasPassed(int p) const {
  if (p == -1) p = current.currentPlayer;
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return false;
  return current.players[p].passed != 0;
}

void SkatState::SetPassed(bool value, int p) {
  if (p == -1) p = current.currentPlayer;
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return;
  current.players[p].passed = value ? 1 : 0;
}

int SkatState::GetNumPassed() const {
  int n = 0;
  for (const SkatPlayerRecord& p : current.players) n += p.passed != 0;
  return n;
}

// In the first duel the player facing forehand names the numbers, in the second the dealer does.
// Before the first bid nobody counts as a speaker; in other stages the assertion fires and the
// answer is true.
bool SkatState::IsSayingBids() const {
  switch (current.gameStage) {
    case SKAT_GS_AUCTION_FM: return current.currentPlayer != GetForehand();
    case SKAT_GS_AUCTION_MR: return current.currentPlayer == current.dealer;
    case SKAT_GS_NO_BIDS_YET: return false;
    default: ASSERT(false); return true;
  }
}

bool SkatState::IsAnsweringBid() const {
  switch (current.gameStage) {
    case SKAT_GS_AUCTION_FM: return current.currentPlayer == GetForehand();
    case SKAT_GS_AUCTION_MR: return current.currentPlayer != current.dealer;
    default: ASSERT(false); return true;
  }
}

int SkatState::GetBidOpponent() const {
  const int forehand = GetForehand();
  if (current.gameStage == SKAT_GS_AUCTION_FM)
    return current.currentPlayer == forehand ? (forehand + 1) % SKAT_NUM_PLAYERS : forehand;
  if (current.gameStage == SKAT_GS_AUCTION_MR) {
    if (current.currentPlayer != current.dealer) return current.dealer;
    int i = 0;
    while (i < SKAT_NUM_PLAYERS && (current.players[i].passed || i == current.dealer)) ++i;
    if (!ASSERT_HELD(i != SKAT_NUM_PLAYERS)) return -1;
    return i;
  }
  return -1;
}

bool SkatState::HasSaidBid() const {
  return current.currentPlayer >= 0 && current.players[current.currentPlayer].saidBid != 0;
}

void SkatState::SetPlayerSaidBid(int p, bool value) {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return;
  current.players[p].saidBid = value ? 1 : 0;
}

int SkatState::GetBidContract(int p) const {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return SKATCT_NONE;
  return current.players[p].bidContract;
}

void SkatState::SetBidContract(int p, int contract) {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS) || !ASSERT_HELD(contract >= SKATCT_NONE && contract < SKATCT_RAMSCH))
    return;
  current.players[p].bidContract = contract;
}

int SkatState::GetBidMultipliers(int p) const {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return 0;
  return current.players[p].bidMultipliers;
}

void SkatState::SetBidMultipliers(int p, int bits) {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS) || !ASSERT_HELD(bits >= 0 && bits < 64)) return;
  current.players[p].bidMultipliers = static_cast<int8_t>(bits);
}

int SkatState::GetSortOrder() const {
  return current.gameStage < SKAT_GS_PLAYING ? current.players[0].bidContract : current.contract;
}

void SkatState::SetAnnouncements(int bits) {
  if (!ASSERT_HELD(bits >= 0 && bits <= SKATA_OPEN)) return;
  current.announcements = static_cast<int8_t>(bits);
}

// Counts the unbroken run of top trumps that the player has, or lacks, starting from the jack of
// clubs. Jacks of clubs and spades without hearts give 2; lacking both but holding hearts also
// gives 2. Contracts other than the suit games and Grand give 0.
int SkatState::CountMatadors(int p, int contract, bool includeSkat) const {
  if (p == -1) p = current.gameStage > SKAT_GS_CHOOSE_CONTRACT ? current.declarer : current.currentPlayer;
  // Once the contract is settled it replaces the argument, so trying out other contracts works
  // only up to SKAT_GS_CHOOSE_CONTRACT.
  if (current.gameStage > SKAT_GS_CHOOSE_CONTRACT) contract = current.contract;
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS) ||
      !ASSERT_HELD(current.gameStage > SKAT_GS_DEAL_CARDS && current.gameStage <= SKAT_GS_GAME_OVER))
    return 0;
  if (contract <= SKATCT_NULL || contract > SKATCT_GRAND) return 0;
  CardCode order[11];
  int n = 0;
  for (int suit : kJackSuits) order[n++] = MakeCard(JACK, suit);
  const int trump = GetTrumpSuit(contract);
  if (trump >= CLUBS && trump <= SPADES)
    for (int rank : kMatadorRanks) order[n++] = MakeCard(rank, trump);
  const bool with = IsCardHeld(p, order[0], includeSkat);
  int count = 1;
  while (count < n && IsCardHeld(p, order[count], includeSkat) == with) ++count;
  return count;
}

bool SkatState::IsPlayingWithout(int p, bool includeSkat) const {
  if (!ASSERT_HELD(p >= 0 && p < SKAT_NUM_PLAYERS)) return false;
  return !IsCardHeld(p, MakeCard(JACK, CLUBS), includeSkat);
}

// Compares the run with and without the skat, counted as a Grand so that only jacks matter. A hand
// whose highest jack is hearts plays without 2; a jack of spades in the skat cuts that to 1.
bool SkatState::DoesSkatLowerMatadors() const {
  if (!ASSERT_HELD(GetGameStage() < SKAT_GS_CHOOSE_CONTRACT && GetRamschStage() == RAMSCH_GS_NONE)) return false;
  const int declarer = current.declarer;
  // With the jack of clubs in hand, the skat can lengthen the run but not shorten it.
  if (IsCardHeld(declarer, MakeCard(JACK, CLUBS), false)) return false;
  return CountMatadors(declarer, SKATCT_GRAND, true) < CountMatadors(declarer, SKATCT_GRAND, false);
}

bool SkatState::CanResignNow() const {
  if (current.contract == SKATCT_RAMSCH || current.ramschStage != RAMSCH_GS_NONE || current.handGame) return false;
  if (current.gameStage != SKAT_GS_CHOOSE_CONTRACT) return false;
  return current.currentPlayer == current.declarer && current.skatLoweredMatadors != 0;
}

int SkatState::GetNullValue(bool hand, bool open) {
  if (open) return hand ? 59 : 46;
  return hand ? 35 : 23;
}

int SkatState::GetBaseValue(int contract) const {
  if (contract == SKATCT_NONE) contract = current.contract;
  if (!ASSERT_HELD(contract >= SKATCT_NULL && contract <= SKATCT_GRAND)) return 0;
  switch (contract) {
    case SKATCT_NULL: return GetNullValue(current.handGame != 0, IsAnnounced(SKATA_NULL_OPEN));
    case SKATCT_CLUBS: return 12;
    case SKATCT_SPADES: return 11;
    case SKATCT_HEARTS: return 10;
    case SKATCT_DIAMONDS: return 9;
    default: return 24;
  }
}

int SkatState::GetPileTricks(int pile) const {
  int tricks = 0;
  for (int winner : current.trickWinner)
    if (winner >= 0 && (winner == current.declarer) == (pile == SKAT_DECLARER_PILE)) ++tricks;
  return tricks;
}

int SkatState::GetGameValue(std::string* text) const {
  if (!ASSERT_HELD(IsHandOver())) return 1000;
  if (current.contract == SKATCT_NULL) {
    const int value = GetNullValue(current.handGame != 0, IsAnnounced(SKATA_NULL_OPEN));
    if (text) *text = Text("SID_SKAT_GAMEWORTH_FORMAT", {std::to_string(value).c_str()}) + ".";
    return value;
  }
  if (!ASSERT_HELD(current.contract >= SKATCT_CLUBS && current.contract <= SKATCT_GRAND)) return 0;
  // The level starts with the matadors, skat included, and the steps below add to it before the
  // multiplication. Clubs with 2, game and hand reach level 4, and 4 times 12 is 48.
  int level = CountMatadors(current.declarer, current.contract, true);
  std::string details;
  if (text)
    details = std::string("(") + Text(IsPlayingWithout(current.declarer, true) ? "SID_SKAT_AGAINST" : "SID_SKAT_WITH") +
              " " + std::to_string(level);
  // Each step of the reckoning, told with the level it reaches.
  auto step = [&](int levels, const char* sid) {
    level += levels;
    if (!text) return;
    const std::string now = std::to_string(level), before = std::to_string(level - 1);
    details += levels == 2 ? Text(sid, {before.c_str(), now.c_str()}) : Text(sid, {now.c_str()});
  };
  step(1, "SID_SKAT_GAMEPOINT_FORMAT");
  if (current.handGame) step(1, "SID_SKAT_HANDPOINT_FORMAT");
  // An announced Schneider brings two levels without a look at the piles; otherwise 90 points on
  // either side bring one, with the skat counted for the declarer. Schwarz below works alike, with
  // an empty pile as its test.
  if (IsSchneiderAnnounced())
    step(2, "SID_SKAT_SCHNEIDERMADEANNOUNCED_FORMAT");
  else if (GetPilePoints(SKAT_DECLARER_PILE, true) >= 90 || GetPilePoints(SKAT_OPPONENT_PILE, false) >= 90)
    step(1, "SID_SKAT_SCHNEIDERMADEPOINT_FORMAT");
  if (IsSchwarzAnnounced())
    step(2, "SID_SKAT_SCHWARZMADEANNOUNCED_FORMAT");
  else if (GetPileCardCount(SKAT_DECLARER_PILE) == 0 || GetPileCardCount(SKAT_OPPONENT_PILE) == 0)
    step(1, "SID_SKAT_SCHWARZMADEPOINT_FORMAT");
  if (IsAnnounced(SKATA_OPEN)) step(1, "SID_SKAT_OPENPOINT_FORMAT");
  const int base = GetBaseValue(current.contract);
  const int value = level * base;
  if (text) {
    // The sum first ("2 x 9 = 18"), then where its two numbers come from.
    details += Text("SID_SKAT_TIMES_FORMAT", {Text(GetContractName(current.contract)).c_str(),
                                              std::to_string(base).c_str()});
    const std::string product = Text("SID_SKAT_PRODUCT_FORMAT", {std::to_string(level).c_str(),
                                                                 std::to_string(base).c_str(),
                                                                 std::to_string(value).c_str()});
    *text = Text("SID_SKAT_GAMEWORTH_FORMAT", {product.c_str()}) + " " + details;
  }
  return value;
}

// Prices a contract from its arguments, before it is played, so only announced extras count.
// Spades with 1, hand and Schneider announced is 1 + 1 + 1 + 2 = 5 levels, worth 55. CountMatadors
// ignores the contract argument after SKAT_GS_CHOOSE_CONTRACT, so ask no later than that.
int SkatState::GetDeclaredValue(int p, int contract, bool hand, int announcements, bool includeSkat) const {
  // The announcement bits: 1 Schneider, 2 Schwarz, 4 open.
  if (contract == SKATCT_NULL) return GetNullValue(hand, (announcements & 4) != 0);
  if (!ASSERT_HELD(contract >= SKATCT_CLUBS && contract <= SKATCT_GRAND)) return 0;
  // Schneider announced counts twice (made and announced), Schwarz
  // announced twice more, open once.
  const int levels = CountMatadors(p, contract, includeSkat) + 1 + (hand ? 1 : 0) + ((announcements & 1) ? 2 : 0) +
                     ((announcements & 2) ? 2 : 0) + ((announcements & 4) ? 1 : 0);
  return levels * GetBaseValue(contract);
}

bool SkatState::IsBidMade(std::string* valueText, std::string* bidText, const char* humanName) const {
  const int value = GetGameValue(valueText);
  if (bidText) {
    const char* name = NameOf(current.declarer, humanName);
    const std::string verdict = Text(value < current.bid ? "SID_SKAT_DIDNOTMAKE" : "SID_SKAT_MADE");
    *bidText = Text("SID_SKAT_MADELOSTBID_FORMAT", {name, std::to_string(current.bid).c_str(), name, verdict.c_str()});
  }
  // Equality is enough: a game worth 18 makes a bid of 18. A concession by the defenders that
  // counts carries the bid at any value.
  return value >= current.bid || HaveDefendersConceded();
}

std::string SkatState::GetBidText(bool longForm) const {
  if (!ASSERT_HELD(GetGameStage() >= SKAT_GS_PLAYING && GetContract() != SKATCT_RAMSCH)) return "";
  const std::string announced = AnnouncementText();
  if (current.ramschStage == RAMSCH_GS_PLAYING && current.contract == SKATCT_GRAND) {
    std::string text = Text("SID_SKAT_RAMSCHGRANDBID");
    if (longForm && !announced.empty()) text += " " + announced;
    return text;
  }
  const std::string bid = std::to_string(current.bid);
  const std::string hand = current.handGame ? Text("SID_SKAT_SPACEHAND") : "";
  if (longForm) {
    const std::string contract = Text(GetContractName(current.contract));
    std::string text = Text("SID_SKAT_LONGFORMBID_FORMAT", {bid.c_str(), contract.c_str()});
    text += hand;
    if (!announced.empty()) text += " " + announced;
    return text;
  }
  const std::string initials = Text("SID_SKAT_CONTRACT_INITIALS");
  // The initials hold one byte per contract in the order of the contract numbers, starting at 1. A
  // contract below 1 wraps to a huge index and gets the question mark, like one past the end.
  const size_t at = static_cast<size_t>(current.contract - 1);
  return bid + " " + (at < initials.size() ? initials.substr(at, 1) : "?") + hand;
}

// A won game scores its value and a lost one minus twice that. When the bid was not made, won is
// ignored and the loss rests on the bid instead of the cards. Kontra is not included.
int SkatState::GetHandResultValue(bool won, bool made) const {
  ASSERT_HELD(IsHandOver());
  if (made) {
    const int value = GetGameValue();
    return won ? value : -2 * value;
  }
  const int base = GetBaseValue(current.contract);
  if (base <= 0) return 0;
  // Rounds the bid up to a multiple of the base value: 33 in clubs gives (33 + 11) / 12 = 3, so
  // 36, and a result of -72. The test above keeps a base of 0 out of the division.
  const int value = (current.bid + base - 1) / base * base;
  return -2 * value;
}

// Picks the contract whose rounded-up loss is smallest, trying them in turn by writing each into
// current.contract, where GetHandResultValue reads it.
void SkatState::ChooseResignContract() {
  if (!ASSERT_HELD(GetRamschStage() == RAMSCH_GS_NONE)) return;
  // Clearing comes first because an announced open Null would be priced at 46 instead of 23.
  current.announcements = SKATA_NONE;
  int best = SKATCT_NONE;
  int bestResult = 0;
  for (int contract = SKATCT_NULL; contract <= SKATCT_GRAND; ++contract) {
    current.contract = contract;
    const int result = GetHandResultValue(false, false);
    // A loss of exactly twice the bid cannot be bettered, and the contract being tried is already
    // in place.
    if (result == -2 * current.bid) return;
    if (best == SKATCT_NONE || result > bestResult) {
      best = contract;
      bestResult = result;
    }
  }
  // The loop leaves its last trial contract behind, so the choice has to be written back.
  current.contract = best;
}
