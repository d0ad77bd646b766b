// The trick history and the saved game: checkpoints after every trick, the
// snapshot and history a save writes and a restore rebuilds the table from,
// the replay of a hand and its end, the points the review shows, and the
// development deal that fixes the pack and the dealer for tests.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "Card/cardtext.h"
#include "Card/pinochle/pinochlegame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

bool IsCheckpoint(int t) { return t >= 0 && t < PINOCHLE_HISTORY_CHECKPOINTS; }

// A card of the development deck ("10H", "AS", "9c"); 0 when the word is
// none.
uint8_t ParseWord(const std::string& word) {
  if (word.size() < 2 || word.size() > 3) return 0;
  const std::string rankText = word.substr(0, word.size() - 1);
  const char suitLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(word.back())));
  static const char* const RANKS[] = {"9", "10", "J", "Q", "K", "A"};
  int rank = 0;
  for (int i = 0; i < 6; ++i) {
    std::string upper = rankText;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (upper == RANKS[i]) rank = 9 + i;
  }
  const char* suits = "CDHS";
  const char* at = std::find(suits, suits + 4, suitLetter);
  if (rank == 0 || at == suits + 4) return 0;
  return MakePinochleCode(rank, static_cast<int>(at - suits) + 1);
}

}  // namespace

// --- Checkpoints -------------------------------------------------------------

bool PinochleGame::SaveCheckpoint(int t) {
  if (!ASSERT_HELD(IsCheckpoint(t))) return false;
  if (m_rHooks.IsReplaying() && (t == 0 || t == 1 || t == 25)) return true;
  GetCurrentState(saved.records[0]);
  history[t] = saved.records[0];
  std::copy(std::begin(history), std::end(history), saved.records + 1);
  if (t == 25) std::copy(std::begin(history), std::end(history), replayHistory);
  return true;
}

bool PinochleGame::RestoreCheckpoint(int t) {
  if (!ASSERT_HELD(IsCheckpoint(t))) return false;
  if (t == 25) std::copy(std::begin(replayHistory), std::end(replayHistory), history);
  saved.records[0] = history[t];
  return RestoreFromState();
}

void PinochleGame::PrepareSave() {
  GetCurrentState(saved.records[0]);
  std::copy(std::begin(history), std::end(history), saved.records + 1);
}

bool PinochleGame::RestoreFromState() {
  claimed = claimOffered = false;
  if (!m_rHooks.IsReplaying()) std::copy(saved.records + 1, saved.records + PINOCHLE_SAVE_RECORDS, history);
  m_rHooks.CancelCue();
  if (m_rHooks.RunsChildScript()) m_rHooks.EndChildScript();
  m_rHooks.InterruptSpeech();
  if (deck)
    for (int i = 0; i < deck->Size(); ++i) deck->At(i)->moving = false;
  CloseMeldBox();
  NewDeck();
  AssignSeats(false);
  if (!ApplyState(saved.records[0])) {
    // The snapshot asks for cards the pack cannot give: nothing of it is
    // kept, a new game starts.
    DebugPrintf("RestoreFromState: the snapshot does not fit the pack; a new game starts\n");
    NewGame();
    return false;
  }
  if (IsPartnershipGame()) ShowScoreBoard();
  else HideScoreBoard();
  m_rHooks.ShowTurnMarker(dealer);
  m_rHooks.ShowReplayButton(false);
  showAllHands = m_rHooks.GetShowAllHands();
  m_rHooks.EnableMenuItem(100054, trickNumber >= 2);
  ShowScores();
  NextTurn();
  return true;
}

// --- Points and replay -------------------------------------------------------

int PinochleGame::GetCardPoints(CardCode card) const {
  const int rank = GetRank(card) == ACELOW ? ACEHIGH : GetRank(card);
  if (!IsTwoHand()) return rank == ACEHIGH || rank == 10 || rank == KING ? 10 : 0;
  switch (rank) {
    case ACEHIGH: return 11;
    case 10: return 10;
    case KING: return 4;
    case QUEEN: return 3;
    case JACK: return 2;
    default: return 0;
  }
}

int PinochleGame::GetCheckpointLeader(int t) const { return IsCheckpoint(t) ? history[t].leader : -1; }

// Checkpoint t + 1 was stored when trick t was collected: each seat's last
// card is the one it put to that trick.
CardCode PinochleGame::GetCheckpointCard(int t, int seat) const {
  if (!IsCheckpoint(t + 1) || t < 1 || seat < 0 || seat >= GetNumberOfPlayers()) return EMPTY_CARD;
  const uint8_t code = history[t + 1].seats[seat].lastCard;
  if (!IsPinochleCode(code)) return EMPTY_CARD;
  return MakeCard(PinochleCodeRank(code), PinochleCodeSuit(code));
}

int PinochleGame::FindTrickOfCard(CardCode card, int seat, int occurrence) const {
  for (int t = 1; t <= GetNumberOfTricks(); ++t)
    if (GetCheckpointCard(t, seat) == card && occurrence-- == 0) return t;
  return 25;
}

int PinochleGame::GetTrickPoints(int t) const {
  if (!IsCheckpoint(t + 1) || t < 1) return 0;
  // The counters of the trick's cards, in the two-hand game's tricks with
  // the stock too: they count for its winner as in any other trick (the
  // meld the winner lays down after it is no part of the trick).
  int points = 0;
  for (int seat = 0; seat < GetNumberOfPlayers(); ++seat) {
    const CardCode card = GetCheckpointCard(t, seat);
    if (card != EMPTY_CARD) points += GetCardPoints(card);
  }
  if (t == GetNumberOfTricks()) points += GetGameType() == PGT_DOUBLEPACK ? 20 : 10;
  return points;
}

int PinochleGame::GetTrickHistoryText(int t, std::string* text) {
  const int winner = IsCheckpoint(t + 1) ? GetCheckpointLeader(t + 1) : -1;
  if (text) {
    const std::string points = std::to_string(GetTrickPoints(t));
    *text = FillTextFields(m_rHooks.GetString("SID_PINOCHLE_TRICKHISTORY_FORMAT"),
                           {m_rHooks.GetPlayerName(GetCheckpointLeader(t)), m_rHooks.GetPlayerName(winner),
                            points.c_str()});
  }
  return winner;
}

void PinochleGame::ReplayCommand(int command) {
  if (command == 100) {
    ASSERT(GetTrickNumber() >= 2);
    m_rHooks.OpenTrickReview(true, false);
    return;
  }
  if (command != 101) return;
  if (!m_rHooks.AskYesNo("SID_CARD_CONFIRMENDREPLAY", "SID_CARD_REPLAYHAND")) return;
  m_rHooks.InterruptSpeech();
  EndReplay();
}

void PinochleGame::EndReplay() {
  // The real hand's end comes back with its history; no replay is running
  // while it is rebuilt, so the saved history is not read over it.
  m_rHooks.SetReplaying(false);
  std::copy(std::begin(replayHistory), std::end(replayHistory), saved.records + 1);
  RestoreCheckpoint(25);
  m_rHooks.CancelCue();
  EndHand(2);
  m_rHooks.OpenTrickReview(false, true);
  m_rHooks.EnableMenuItem(100054, true);
}

// --- The development deal ----------------------------------------------------

void PinochleGame::ApplyDebugDeal() {
  const std::string text = m_rHooks.GetDebugDeck();
  if (!text.empty() && deck) {
    std::istringstream words(text);
    PinochleStateRecord pack;
    int count = 0;
    for (std::string word; words >> word; ++count)
      if (count < PINOCHLE_MAX_DECK) pack.deck[count] = ParseWord(word);
    if (count == deck->Size() && pack.DeckSize() == deck->Size()) {
      for (int i = 0; i < deck->Size(); ++i) {
        deck->At(i)->rank = PinochleCodeRank(pack.deck[i]);
        deck->At(i)->suit = PinochleCodeSuit(pack.deck[i]);
      }
    } else {
      DebugPrintf("PinochleDeck is not a whole pack of this game type; the shuffle stands\n");
    }
  }
  // A pack shuffled before the seats are made names no dealer.
  if (!players[0]) return;
  const int fixed = m_rHooks.GetDebugDealer();
  dealerFixed = false;
  if (fixed >= 0) {
    if (fixed < GetNumberOfPlayers()) {
      dealer = static_cast<int16_t>(fixed);
      dealerFixed = true;
    } else {
      DebugPrintf("PinochleDealer is not a seated player; the dealer stays\n");
    }
  }
  m_rHooks.ShowTurnMarker(dealer);
  leader = static_cast<int16_t>(GetNextSeat(dealer));
  std::string line = "\nSUMMARY: PINOCHLE DECK ORDER:\nPinochleDeck=";
  for (int i = 0; deck && i < deck->Size(); ++i) {
    char card[8];
    FormatCardCode(card, deck->At(i)->rank, deck->At(i)->suit, false);
    line += std::string(card) + " ";
  }
  DebugPrintf("%s\nPinochleDealer=%d\n\n", line.c_str(), dealer);
}
