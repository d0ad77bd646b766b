/*
 * Runs a Gin match as a chain of single steps. NextStep looks at the state record, does one thing
 * and returns; the script, speech or window it starts leads to a later cue that enters it again.
 * Its place between entries is kept in flags of the record, such as handScored, standingsShown and
 * pauseDone, so each flag has to be set before the return and cleared when its stage may come
 * again. The move starters log a move and pass it to a child script, except Pass, which changes
 * the state at once. Rewards and statistics are taken from the scored state before the next hand
 * replaces it.
 */
#include "Card/gin/room/gingame.h"

#include <algorithm>
#include <cstdio>

#include "Card/cardtext.h"
#include "Card/gin/room/ginscripts.h"
#include "kivlib/platform/osutil.h"
#include "shell/util.h"

namespace {

constexpr int HUMAN_SEAT = 0;
constexpr int COMPUTER_SEAT = 1;
// Shell::GetGameSpeed kinds.
constexpr int SPEED_COMPUTER_PAUSE = 2;

// Cards of a development key: an ace written as 14 is Gin's low ace.
int ReadCards(const std::string& text, CardCode* cards, int slots, int most) {
  // Stops at the first position that parses to rank 0 and returns the number of cards written.
  // Slots after that are not touched, so callers clear the array first to get an EMPTY_CARD behind
  // a short list.
  int n = 0;
  for (int i = 0; n < most && n < slots; ++i) {
    int rank = 0, suit = 0;
    ParseCardCode(text.c_str(), i, rank, suit);
    if (rank == 0) break;
    cards[n++] = MakeCard(rank == ACEHIGH ? ACELOW : rank, suit);
  }
  return n;
}

}  // namespace

std::string GinCardText(CardCode card) {
  if (card == EMPTY_CARD) return "--";
  char code[8];
  FormatCardCode(code, GetRank(card), GetSuit(card), false);
  return code;
}

// Only stores the references. GinRoom passes itself while it is still being constructed, so
// nothing may be called on the room here, and all four objects must outlive the game.
GinGame::GinGame(GinState& state, GinAI& ai, GinRoomHooks& room, Random& random)
    : m_rState(state), m_rAI(ai), m_rRoom(room), m_rRandom(random) {}

void GinGame::StartMatch() {
  m_rRoom.DebugHook(1);
  m_rState.NewMatch();
  // During the tutorial no step is started; the flow stays parked until something else cues it.
  if (!m_rRoom.IsTutorialActive())
    NextStep();
  else
    m_rRoom.WaitForCue();
}

void GinGame::NextStep() {
  GinStateRecord& r = m_rState.m_oRecord;
  // A pending remark goes before everything else. It is cleared before it is spoken, so the next
  // entry does not repeat it; if the AI has no line, the same call carries on. WaitForCue must
  // precede Say, because Say may set a cue of its own, as GinRoom does without a shell.
  if (r.chatEvent != GIN_CHAT_NONE) {
    CardRemark line;
    const bool speak = m_rAI.GetChat(r.chatEvent, r.chatSeat, line);
    r.chatEvent = GIN_CHAT_NONE;
    r.chatSeat = -1;
    if (speak) {
      m_rRoom.WaitForCue();
      m_rRoom.Say(line, m_rRoom.GetGameSpeed(SPEED_COMPUTER_PAUSE));
      return;
    }
  }
  m_rRoom.RefreshDisplay();
  // Nobody is on turn while dealing, scoring or showing standings; the seat is set again further
  // down once a move is due.
  r.activeSeat = -1;

  if (m_rState.NeedsDeal()) {
    m_rRoom.StartChildScript(new GinDealScript(*this));
    return;
  }

  if (m_rState.IsHandOver()) {
    const int winner = m_rState.GetHandWinner();
    // A finished hand takes several entries: score and remark, end of match, standings, next hand.
    // A hand with winner -1 is not scored. ScoreHand runs before GiveRewards, which reads the
    // scores, totals and boxes.
    if (winner != -1 && !r.handScored) {
      r.handScored = true;
      m_rState.ScoreHand();
      GiveRewards(GIN_REWARDS_HAND);
      if (m_rState.IsGameOver()) GiveRewards(GIN_REWARDS_GAME);
      r.chatEvent = m_rState.IsMatchOver() ? GIN_CHAT_MATCH_OVER : GIN_CHAT_KNOCK;
      r.chatSeat = m_rState.GetHandWinner();
      m_rRoom.CueStep(0);
      return;
    }
    if (m_rState.IsMatchOver() && !r.matchEndHandled) {
      r.matchEndHandled = true;
      // Reads the last hand's handScore and gameTotal, so it has to run before the new hand, game
      // or match is set up below.
      RecordStatistics();
      GiveRewards(GIN_REWARDS_MATCH);
      const int matchWinner = m_rState.GetMatchWinner();
      // A human winner gets the animation, and the entry after it goes on to the standings because
      // matchEndHandled is already set. For a computer winner the standings follow in this same
      // call.
      if (m_rRoom.IsPlayerHuman(matchWinner)) {
        m_rRoom.WaitForCue();
        m_rRoom.PlayWinAnimation(matchWinner);
        return;
      }
    }
    if (!r.standingsShown) {
      r.standingsShown = true;
      m_rRoom.ShowStandings();
      return;
    }
    // Cleared together so the next hand passes through the same stages. The game and match checks
    // come after NewHand, so they depend on NewHand, and then NewGame, keeping whatever decides
    // that a game or match is over.
    r.handScored = r.matchEndHandled = r.standingsShown = false;
    m_rState.NewHand();
    if (m_rState.IsGameOver()) m_rState.NewGame();
    if (m_rState.IsMatchOver()) m_rState.NewMatch();
    m_rRoom.CueStep(0);
    return;
  }

  const int seat = r.currentSeat;
  r.activeSeat = seat;
  const bool computer = IsComputer(seat);
  // The first entry sets the flag and waits, the second one moves. Both draw starters clear it, so
  // the computer also pauses between its draw and its discard.
  if (computer && !r.pauseDone) {
    r.pauseDone = true;
    m_rRoom.CueStep(m_rRoom.GetGameSpeed(SPEED_COMPUTER_PAUSE));
    return;
  }
  // The card count tells the phase: a full hand means the seat has drawn and must discard.
  // Otherwise turns 1 and 2 offer the up card, to take or pass, and from turn 3 on the seat draws.
  const int cards = m_rState.CountHand(seat);
  if (cards == GIN_HAND_SIZE) {
    if (computer) {
      bool knock = false;
      const CardCode card = m_rAI.ChooseDiscard(seat, knock);
      Discard(seat, card, knock);
    } else {
      r.awaitingDiscard = true;
      m_rRoom.RefreshDisplay();
    }
  } else if (r.turn <= 2) {
    if (computer) {
      if (m_rAI.ShouldITakeUpCard(seat))
        DrawFromDiscards(seat);
      else
        Pass(seat);
    } else {
      r.awaitingUpCard = true;
      m_rRoom.RefreshDisplay();
    }
  } else if (computer) {
    // Same question as for the up card, but a refusal now means the stock instead of a pass. A
    // human seat falls through with no cue set, and the flow rests until the player draws.
    if (m_rAI.ShouldITakeUpCard(seat))
      DrawFromDiscards(seat);
    else
      DrawFromStock(seat);
  }
}

void GinGame::DrawFromStock(int seat) {
  m_rState.m_oRecord.pauseDone = false;
  const CardCode top = m_rState.GetTopStock();
  DebugPrintf(">>> DRAW FROM STOCK: player: %d, card: %s\n", seat, GinCardText(top).c_str());
  m_rRoom.StartChildScript(new GinDrawCardScript(*this, seat, false));
}

void GinGame::DrawFromDiscards(int seat) {
  GinStateRecord& r = m_rState.m_oRecord;
  r.pauseDone = false;
  // Taking the up card in turns 1 and 2 brings no remark; from turn 3 on the remark waits for the
  // next entry of NextStep.
  if (r.turn > 2) {
    r.chatEvent = GIN_CHAT_TOOK_DISCARD;
    r.chatSeat = seat;
  }
  const CardCode top = m_rState.GetTopDiscard();
  DebugPrintf(">>> DRAW FROM DISCARDS: player: %d, card: %s\n", seat, GinCardText(top).c_str());
  m_rRoom.StartChildScript(new GinDrawCardScript(*this, seat, true));
}

void GinGame::Discard(int seat, CardCode card, bool knock) {
  GinStateRecord& r = m_rState.m_oRecord;
  // Disarmed even when the knock is refused below, so the player has to arm it again.
  r.knockArmed = false;
  int deadwood = 0;
  // CanKnock also supplies the deadwood for the message: with 14 points against a knock value of
  // 10, the text is filled with 14 and then 10. A refused knock starts no script, so the card
  // stays in the hand and the turn goes on.
  if (knock && !m_rState.CanKnock(seat, card, &deadwood)) {
    m_rRoom.ShowMessage(FillNumberFields(m_rRoom.GetString("SID_GIN_INVALIDKNOCK_FORMAT"), {deadwood, r.knockValue}),
                        "SID_GIN_INVALIDKNOCK");
    m_rRoom.RefreshDisplay();
    return;
  }
  DebugPrintf(">>> DISCARD: player: %d, card: %s, knock: %s\n", seat, GinCardText(card).c_str(),
              knock ? "TRUE" : "FALSE");
  m_rRoom.StartChildScript(new GinDiscardScript(*this, seat, card, knock));
}

void GinGame::Pass(int seat) {
  GinStateRecord& r = m_rState.m_oRecord;
  r.chatEvent = GIN_CHAT_PASSED;
  r.chatSeat = seat;
  m_rState.Pass(seat);
  m_rRoom.CueStep(0);
  DebugPrintf(">>> PASS: player: %d\n", seat);
}

void GinGame::GiveRewards(int kind) {
  if (!m_rRoom.AreRewardsEnabled() || m_rRoom.IsTutorialActive() || m_rRoom.IsShowingStandings()) return;
  // Rewards need a human in seat 0 against the computer in seat 1; two humans or two computers
  // earn none.
  if (!m_rRoom.IsPlayerHuman(HUMAN_SEAT) || m_rRoom.IsPlayerHuman(COMPUTER_SEAT)) return;
  const GinStateRecord& r = m_rState.m_oRecord;
  auto give = [&](int trigger) { m_rRoom.GiveReward(HUMAN_SEAT, trigger); };

  if (kind == GIN_REWARDS_HAND) {
    CardCode grouping[GIN_GROUPING_SIZE];
    int deadwood = 0;
    m_rState.GroupHand(HUMAN_SEAT, r.seats[HUMAN_SEAT].hand, &deadwood, grouping);
    int melds = 0, setsOfFour = 0, longestRun = 0;
    // Walks the human's own grouping, whoever knocked. Groups below three cards are deadwood. Four
    // sevens and a three-card run, for example, give melds 2, setsOfFour 1 and longestRun 3.
    for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = GinState::NextGroup(grouping, g)) {
      const int size = GinState::GroupSize(grouping, g);
      if (size < 3) continue;
      ++melds;
      if (GinState::FindSetWith(grouping, grouping[g])) {
        if (size == 4) ++setsOfFour;
      } else if (GinState::FindRunWith(grouping, grouping[g])) {
        longestRun = std::max(longestRun, size);
      }
    }
    const int knocker = m_rState.GetKnocker();
    if (knocker == HUMAN_SEAT) {
      if (!m_rState.IsUndercut()) give(GIN_TRIGGER_HAND_WON);
      const bool gin = m_rState.IsGin();
      // Gin earns one reward by its number of melds, while a plain knock earns a meld reward only
      // with exactly one.
      if (gin) {
        if (deadwood != 0) Assert("bestDeadwood == 0", __FILE__, __LINE__);
        if (melds >= 3)
          give(GIN_TRIGGER_GIN_THREE_MELDS);
        else if (melds == 2)
          give(GIN_TRIGGER_GIN_TWO_MELDS);
        else if (melds == 1)
          give(GIN_TRIGGER_GIN_ONE_MELD);
      } else if (melds == 1) {
        give(GIN_TRIGGER_KNOCK_ONE_MELD);
      }
      // Down with the very first discard of the hand.
      if (GIN_DEAL_SIZE + CountGinCards(r.seats[HUMAN_SEAT].ownDiscards, GIN_DECK_SIZE) <= GIN_HAND_SIZE)
        give(gin ? GIN_TRIGGER_FIRST_DISCARD_GIN : GIN_TRIGGER_FIRST_DISCARD_KNOCK);
    } else if (m_rState.IsUndercut()) {
      if (knocker != COMPUTER_SEAT) Assert("ginState->GetKnocker() == notHumanIndex", __FILE__, __LINE__);
      give(GIN_TRIGGER_HAND_WON);
      int laidOff = 0;
      // Counts the human's single cards that fit the knocker's melds. Nothing is laid off against
      // gin, so the count then stays 0.
      if (!m_rState.IsGin()) {
        CardCode knockerGrouping[GIN_GROUPING_SIZE];
        m_rState.GroupHand(COMPUTER_SEAT, r.seats[COMPUTER_SEAT].hand, nullptr, knockerGrouping);
        for (int g = 0; g < GIN_GROUPING_SIZE && grouping[g] != EMPTY_CARD; g = GinState::NextGroup(grouping, g))
          if (GinState::GroupSize(grouping, g) == 1 && GinState::CanLayOff(grouping[g], grouping, knockerGrouping))
            ++laidOff;
      }
      // One or the other, never both: three cards laid off give the plain undercut, four the
      // special one.
      give(laidOff >= 4 ? GIN_TRIGGER_UNDERCUT_LAYING_OFF_FOUR : GIN_TRIGGER_UNDERCUT);
    }
    // Outside the winner branches, so the human earns these even in a hand the computer wins.
    if (setsOfFour >= 2) give(GIN_TRIGGER_TWO_SETS_OF_FOUR);
    if (longestRun >= 7) give(GIN_TRIGGER_RUN_OF_SEVEN);
  } else if (kind == GIN_REWARDS_GAME) {
    // A shutout replaces the ordinary game reward. Otherwise a positive handScore shows that the
    // human won the hand that ended the game.
    if (r.seats[COMPUTER_SEAT].gameTotal == 0)
      give(GIN_TRIGGER_GAME_SHUTOUT);
    else if (r.seats[HUMAN_SEAT].handScore > 0)
      give(GIN_TRIGGER_GAME_WON);
    if (r.seats[HUMAN_SEAT].boxes >= 6) give(GIN_TRIGGER_SIX_BOXES);
  } else if (kind == GIN_REWARDS_MATCH) {
    const int winner = m_rState.GetMatchWinner();
    if (!m_rRoom.IsPlayerHuman(winner)) return;
    if (winner != HUMAN_SEAT) Assert("humanIndex == ginState->GetMatchWinner()", __FILE__, __LINE__);
    give(GIN_TRIGGER_MATCH_WON);
    // A match of one single game cannot earn the match shutout.
    const bool oneGame = m_rState.GetGinMatchKind() == GIN_MATCH_GAMES && m_rState.GetGinMatchGames() == 1;
    if (!oneGame && r.seats[COMPUTER_SEAT].boxes == 0) give(GIN_TRIGGER_MATCH_SHUTOUT);
  }
}

// Counted once per match: the last hand and the last game. The averages are
// true running averages over everything counted so far.
void GinGame::RecordStatistics() {
  const GinSeat& human = m_rState.m_oRecord.seats[HUMAN_SEAT];
  const int hands = m_rState.GetGinHandsPlayed() + 1;
  const int handScore = human.handScore;
  m_rState.SetGinHandsPlayed(hands);
  if (handScore > m_rState.GetGinBestHandScore()) m_rState.SetGinBestHandScore(handScore);
  // The old average is weighted by the hands before this one: 20 over four hands and a new 45 give
  // (20 * 4 + 45) / 5 = 25. The product is formed in 64 bits so it cannot overflow int, and the
  // division drops the fraction.
  m_rState.SetGinAverageHandScore(static_cast<int>(
      (static_cast<int64_t>(m_rState.GetGinAverageHandScore()) * (hands - 1) + handScore) / hands));

  const int games = m_rState.GetGinGamesPlayed() + 1;
  const int gameTotal = human.gameTotal;
  m_rState.SetGinGamesPlayed(games);
  if (gameTotal > m_rState.GetGinBestGameScore()) m_rState.SetGinBestGameScore(gameTotal);
  m_rState.SetGinAverageGameScore(static_cast<int>(
      (static_cast<int64_t>(m_rState.GetGinAverageGameScore()) * (games - 1) + gameTotal) / games));

  m_rState.SetGinMatchesPlayed(m_rState.GetGinMatchesPlayed() + 1);
  if (m_rState.GetMatchWinner() == HUMAN_SEAT) m_rState.SetGinMatchesWon(m_rState.GetGinMatchesWon() + 1);
  m_rRoom.SaveUser();
}

// --- The development deal ---------------------------------------------------------

void GinGame::ApplyDebugDeal() {
  GinStateRecord& r = m_rState.m_oRecord;
  // Any value but 0 makes seat 1 the dealer; without the key the dealer stays. The other seat then
  // begins.
  r.dealer = m_rRoom.GetIniInt("GinDealer", r.dealer) != 0 ? 1 : 0;
  r.currentSeat = GinState::Opponent(r.dealer);
  ReadDebugHand("GinSouthHand", 0);
  ReadDebugHand("GinNorthHand", 1);
  ReadDebugDrawPile();
  for (int seat = 0; seat < GIN_NUM_PLAYERS; ++seat) LogSummary(seat);
  std::string line = "\nSUMMARY stock =";
  for (int i = 0; i < GIN_DECK_SIZE && r.stock[i] != EMPTY_CARD; ++i) line.append(" ").append(GinCardText(r.stock[i]));
  DebugPrintf("%s\n", line.c_str());
  line = "\nSUMMARY discards =";
  for (int i = 0; i < GIN_DECK_SIZE && r.discards[i] != EMPTY_CARD; ++i)
    line.append(" ").append(GinCardText(r.discards[i]));
  DebugPrintf("%s\n", line.c_str());
  DebugPrintf("SUMMARY dealer = %d\n", r.dealer);
}

void GinGame::ReadDebugHand(const char* key, int seat) {
  const std::string text = m_rRoom.GetIniString(key, 255);
  if (text.empty()) return;
  CardCode* hand = m_rState.m_oRecord.seats[seat].hand;
  // Clears the whole hand but reads only GIN_DEAL_SIZE cards, so the slot for the drawn card stays
  // empty. Without the key the dealt hand is kept.
  ClearCards(hand, GIN_HAND_SIZE);
  ReadCards(text, hand, GIN_HAND_SIZE, GIN_DEAL_SIZE);
}

void GinGame::ReadDebugDrawPile() {
  const std::string text = m_rRoom.GetIniString("GinDrawPile", 512);
  if (text.empty()) return;
  CardCode* stock = m_rState.m_oRecord.stock;
  ClearCards(stock, GIN_DECK_SIZE);
  ReadCards(text, stock, GIN_DECK_SIZE, GIN_DECK_SIZE - 2 * GIN_DEAL_SIZE);
}

void GinGame::LogSummary(int seat) {
  const GinSeat& s = m_rState.m_oRecord.seats[seat];
  const int other = GinState::Opponent(seat);
  // The label handsTotal prints gameScore, and matchTotal prints matchScore.
  DebugPrintf("\nSUMMARY player %d: handsTotal = %d, gameTotal = %d, matchTotal = %d:\n", seat, s.gameScore,
              s.gameTotal, s.matchScore);
  std::string line = "SUMMARY player " + std::to_string(seat) + " hand:";
  for (int i = 0; i < GIN_HAND_SIZE && s.hand[i] != EMPTY_CARD; ++i) line.append(" ").append(GinCardText(s.hand[i]));
  DebugPrintf("%s\n", line.c_str());
  CardCode own[GIN_GROUPING_SIZE], theirs[GIN_GROUPING_SIZE];
  int ownDeadwood = 0, theirDeadwood = 0;
  m_rState.GroupHand(seat, s.hand, &ownDeadwood, own);
  m_rState.GroupHand(other, m_rState.m_oRecord.seats[other].hand, &theirDeadwood, theirs);
  GinState::LogGrouping("GROUPED HAND FOR PLAYER", seat, own, ownDeadwood);
  GinState::LogGrouping("GROUPED HAND FOR OPPONENT", other, theirs, theirDeadwood);
  line = "THE FOLLOWING CARDS CAN BE PLAYED OFF:";
  int points = 0;
  // Tests this seat's single cards against the other hand's melds. A king and a four that both fit
  // would show a reduction of 14 points.
  for (int g = 0; g < GIN_GROUPING_SIZE && own[g] != EMPTY_CARD; g = GinState::NextGroup(own, g))
    if (GinState::GroupSize(own, g) == 1 && GinState::CanLayOff(own[g], own, theirs)) {
      line.append(" ").append(GinCardText(own[g]));
      points += GinState::GetCardPoints(own[g]);
    }
  DebugPrintf("%s (total playoff reduction = %d points)\n", line.c_str(), points);
}
