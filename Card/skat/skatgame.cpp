/*
 * Runs a game of Skat as a stage machine over a SkatState. DoTurn looks at the pending flags, the
 * last event and the stage, then does one step: a computer's decision, a dialog for a person, or a
 * script. RunScript offers a script to the hooks; if they decline it, FinishScript applies its
 * effect at once and the next turn is asked for with Advance. Dialogs and animations come back
 * through methods such as ProcessBid, OnCardPlayed and OnScoreDialogDone. Where a branch for a
 * person asks for no further turn, the game rests until that answer arrives. Speech, rewards and
 * the saved game build on the same state.
 */
#include "Card/skat/skatgame.h"

#include <cstdio>

#include "Card/skat/skatai.h"
#include "Card/skat/skatstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

namespace {

// Stands in for the room where the game runs on its own (the tools'
// trick-taking step).
SkatGameHooks& NoHooks() {
  // One shared object, made on first use, so m_pHooks points at something even for a game built
  // without a room, and no method has to test it for null.
  static SkatGameHooks hooks;
  return hooks;
}

// The characters' lines for the parts of a bid.
int UnitsLine(int units) {
  // The ids for 1 to 9 run in sequence, so 7 gives 1108 + 7 - 1 = 1114.
  if (units >= 1 && units <= 9) return 1108 + units - 1;
  switch (units) {
    case 16: return 4116;
    case 17: return 4114;
    case 18: return 4108;
    default: return -1;
  }
}

// Takes a round number of tens and returns its line, or -1 when there is none: 40 reads kLines[4],
// which is 4111.
int TensLine(int tens) {
  // No line says "ten": the eighteen line would say the wrong number for
  // 110, so that bid is left unspoken (the plaque shows it).
  static constexpr int kLines[] = {-1, -1, 4121, 4118, 4111, 4110, 4117, 4115, 4109, 4112};
  return tens >= 10 && tens <= 90 ? kLines[tens / 10] : -1;
}

// Text beyond 159 characters is cut off by snprintf. A format with a single %d may leave b out,
// because printf ignores surplus arguments.
std::string Format(const char* format, int a, int b = 0) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

// Gives a two-character name for the log, rank before suit. Rank 11 with suit 1 becomes "Jc", a
// ten is written as 0, and both rank 1 and rank 14 read as A. Anything outside the tables becomes
// a question mark, so a bad code can't index past them.
std::string CardLetters(CardCode card) {
  static const char kRanks[] = "0A234567890JQKA";
  static const char kSuits[] = "0cdhst";
  const int rank = GetRank(card), suit = GetSuit(card);
  std::string text;
  text += rank >= 0 && rank < 15 ? kRanks[rank] : '?';
  text += suit >= 0 && suit < 6 ? kSuits[suit] : '?';
  return text;
}

// Indexed by seat. LoadDebugDeal reads the hands under these names and writes its log with the
// same ones.
const char* const kHandKeys[SKAT_NUM_PLAYERS] = {"SkatSouthHand", "SkatWestHand", "SkatEastHand"};

}  // namespace

// Picks the spoken line for a bid, using just the part below the hundred. 18 gives 4108, 59 gives
// the line for nine (1116), 120 gives the one for twenty (4121). Returns -1 for a bid under the
// lowest, and also for one with no fitting line, such as 110.
int SkatBidSituation(int bid) {
  if (bid < SKAT_LOWEST_BID) return -1;
  // Only the hundred has a line of its own among the round hundreds.
  if (bid % 100 == 0) return 4113;
  // Up to 20 the rest is looked up whole, because 16, 17 and 18 have lines of their own. Above
  // that its last digit is used: 192 has rest 92 and is spoken as two.
  const int rest = bid % 100;
  if (bid % 10 != 0 || bid > 189) {
    const int line = UnitsLine(rest > 20 ? rest % 10 : rest);
    if (line > 0) return line;
  }
  // A round bid, or one whose units have no line (240 says "forty").
  return TensLine(rest / 10 * 10);
}

// Takes no AI. The decisions below test m_pAI first and fall back to a pass, a Grand or the first
// legal card.
SkatGame::SkatGame(SkatState& state) : m_rState(state), m_pHooks(&NoHooks()) {}

// Keeps the addresses of the AI and the hooks, so both must outlive the game.
SkatGame::SkatGame(SkatState& state, SkatAI& ai, SkatGameHooks& hooks)
    : m_rState(state), m_pAI(&ai), m_pHooks(&hooks) {}

// Reads the development switches once, so a changed setting counts from the next Init. The tie
// switch is handed on to the state as well.
void SkatGame::Init() {
  m_bBusy = m_bGameOverShown = m_bShowOpenHand = m_bHandEnded = m_bRamschEffect = false;
  m_bForceRamsch = m_pHooks->GetIniBool("SkatForceRamsch");
  m_bForceRamschTie = m_pHooks->GetIniBool("SkatForceRamschTie");
  m_rState.SetForceRamschTie(m_bForceRamschTie);
  m_bForceRamschGrandBid = m_pHooks->GetIniBool("SkatForceRamschGrandBid");
  m_pHooks->LoadTutorialTopics();
}

void SkatGame::NewGame() {
  m_pHooks->ResetDisplay();
  m_bGameOverShown = m_bShowOpenHand = m_bHandEnded = m_bRamschEffect = m_bReplayEndDue = false;
  // Must be off before play starts: a replay gives no rewards and ends differently when everyone
  // passes.
  m_rState.Hooks().SetReplaying(false);
  m_rState.NewGame();
  // Snapshots no hand has written yet hold the new deal, so a game saved
  // early is one a restore accepts.
  for (int k = 0; k < SKAT_NUM_SNAPSHOTS; ++k)
    if (!m_rState.GetSnapshot(k).IsValid()) m_rState.SetSnapshot(k, m_rState.current);
  NextPlayer(true);
  m_pHooks->Refresh(false);
  m_pHooks->Advance(0);
}

// Clamps the setting, so the AI never gets a level outside SKILL_POOR to SKILL_EXPERT.
int SkatGame::Skill() const {
  const int skill = SkatSettings::GetSkillLevel(m_rState.Hooks());
  return skill < SKILL_POOR ? SKILL_POOR : skill > SKILL_EXPERT ? SKILL_EXPERT : skill;
}

bool SkatGame::IsHuman(int p) const { return m_rState.Hooks().IsPlayerHuman(p); }

void SkatGame::LogLine(const std::string& line) { m_pHooks->Log(line); }

void SkatGame::NextPlayer(bool advance) {
  if (advance) m_rState.AdvancePlayer();
}

// A true answer from the hooks means they play the script, and FinishScript is then left to them.
// Otherwise the effect is applied here and the game goes on. It has to be one or the other, since
// applying a script twice would, for instance, deal or take a trick twice.
void SkatGame::RunScript(const SkatScriptCall& call) {
  if (m_pHooks->RunScript(call)) return;
  FinishScript(call);
  m_pHooks->Advance(0);
}

// --- The dispatcher -------------------------------------------------------------

void SkatGame::DoTurn() {
  SkatState& s = m_rState;
  // Tested before everything else. ProcessBid sets this flag when a replayed auction is passed out
  // and leaves the last table standing for a while; the turn after that wait has to end the
  // replay, not bid again.
  if (m_bReplayEndDue) {
    EndReplay();
    return;
  }
  // A bid is spoken one turn after it was made. With the pause flag set, the first turn speaks the
  // line and leaves SKAT_LE_PAUSE behind, the second merely waits, and the third reaches the stage
  // switch.
  if (s.GetLastEventSituation() != SKAT_LE_NONE) {
    // r refers to the live record, which SetLastEvent overwrites below, so the values are copied
    // out first.
    const SkatHandState& r = s.current;
    const int situation = r.lastEventSituation, seat = r.lastEventSeat;
    const bool pause = r.lastEventPause != 0;
    if (r.lastEventRefresh) m_pHooks->UpdateBidTexts();
    // Cleared before the line, so a line that cues at once finds it done.
    if (pause)
      s.SetLastEvent(SKAT_LE_PAUSE, seat, false, false);
    else
      s.SetLastEvent(SKAT_LE_NONE, 0, false, false);
    Speak(situation, true, 0, seat);
    return;
  }
  m_pHooks->Refresh(false);
  s.SetSpeaker(s.GetCurrentPlayer() >= 0 ? s.GetCurrentPlayer() : 0);
  // Set by MakeContract when an open hand is announced. It uses up one turn for the fanfare, and
  // play starts on the next.
  if (m_bShowOpenHand) {
    m_bShowOpenHand = false;
    ASSERT(s.GetGameStage() == SKAT_GS_PLAYING);
    ASSERT(s.IsOpenAnnounced());
    m_pHooks->PlaySound(SKAT_SOUND_FANFARE);
    m_pHooks->Advance(15);
    return;
  }
  // Comes ahead of the stage switch, so the effect is shown before the new Ramsch stage takes its
  // first step.
  if (m_bRamschEffect) {
    StartRamschEffect();
    return;
  }
  // A computer's move is made at once. For a person a dialog opens and no turn is asked for here,
  // so the dialog's answer has to carry the game on.
  switch (s.GetGameStage()) {
    case SKAT_GS_DEAL_CARDS:
      m_pHooks->HideScoreDialogs();
      RunScript({SkatScriptKind::Deal});
      break;
    case SKAT_GS_AUCTION_FM:
    case SKAT_GS_AUCTION_MR:
    case SKAT_GS_NO_BIDS_YET:
      if (s.IsCurrentPlayerHuman())
        m_pHooks->OpenBidDialog();
      else
        ComputerBid();
      break;
    case SKAT_GS_RAMSCH_GRAND_BID:
      if (s.IsCurrentPlayerHuman())
        m_pHooks->OpenRamschGrandDialog();
      else
        ComputerRamschGrandBid();
      break;
    case SKAT_GS_PICKUP_SKAT:
      // SetDeclarer chooses this stage just for a person; a computer declarer goes straight to the
      // exchange.
      ASSERT(s.IsCurrentPlayerHuman());
      m_pHooks->OpenPickupSkatDialog();
      break;
    case SKAT_GS_EXCHANGE_SKAT: ExchangeSkat(); break;
    case SKAT_GS_CHOOSE_CONTRACT:
      if (s.IsCurrentPlayerHuman())
        m_pHooks->OpenContractDialog();
      else
        ChooseContract();
      break;
    case SKAT_GS_PLAYING: PlayStep(); break;
    case SKAT_GS_SCORING: ScoringStep(); break;
    case SKAT_GS_GAME_OVER: GameOverStep(); break;
    default: ASSERT(!"a known game stage"); break;
  }
}

// Turns the AI's answer into either a pass flag or a bid. One of them must be set before
// ProcessBid, which reads HasPassed to learn what happened. Without an AI the answer is 0, a pass.
void SkatGame::ComputerBid() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  const int bid = m_pAI ? m_pAI->DecideBid(cur, Skill()) : 0;
  // Nothing is said above the top of the ladder.
  const bool overTop = s.GetGameStage() != SKAT_GS_NO_BIDS_YET && s.IsSayingBids() && s.GetBid() >= SKAT_HIGHEST_BID;
  if (bid < 1 || m_bForceRamsch || overTop)
    s.SetPassed(true, cur);
  else
    s.SetBid(bid);
  ProcessBid();
}

// The forced Grand wins over the forced Ramsch, and the forced Ramsch in turn keeps the AI from
// being asked.
void SkatGame::ComputerRamschGrandBid() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  const bool grand =
      m_bForceRamschGrandBid || (!m_bForceRamsch && m_pAI && m_pAI->DecideRamschGrandBid(cur, Skill()));
  if (grand) {
    LogLine(Format("Player %d declares Ramsch Grand Bid...\n", cur));
    // This round is reached when nobody has bid, so the lowest bid is entered to give the Grand a
    // value to be measured against.
    s.SetBid(SKAT_LOWEST_BID);
  } else {
    s.SetPassed(true, cur);
  }
  ProcessRamschGrandBid();
}

// Serves two stages: the declarer's exchange and the round in which each seat may take up the skat
// and pass two cards on. The passing flag tells them apart.
void SkatGame::ExchangeSkat() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  const bool passing = s.GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT;
  // Read before anything is picked up or laid away, because the script at the end needs the two
  // cards as they lay at the start.
  const CardCode first = s.GetSkat()[0], second = s.GetSkat()[1];
  if (IsHuman(cur)) {
    // The person lays away at the skat tray, whose button goes on.
    if (s.HasPickedUpSkat(cur)) return;
    // Reached on the person's first turn here. No Advance follows, as the game waits for two cards
    // to be laid away.
    s.DeclarerPicksUpSkat();
    m_pHooks->Refresh(false);
    return;
  }
  // In the passing round a yes means that the skat goes on unseen. Either way a yes leaves the two
  // cards untouched and skips LayAway.
  const bool hand = m_pAI && m_pAI->DecideHandGame(cur, Skill());
  s.SetHandGame(hand);
  if (!hand) {
    if (passing) {
      s.SetReceivedSkat(first, second);
      s.PickUpSkat(cur);
    } else {
      s.DeclarerPicksUpSkat();
    }
    LayAway(cur);
  }
  // Kept means taken up in this round. FinishSkatPass plays its sound for a seat that did not do
  // so.
  if (passing) s.SetKeptSkat(cur, !hand);
  RunScript({SkatScriptKind::ExchangeSkat, first, second});
}

// Laying away must succeed or the seat would hold two cards too many. If the AI's pair is refused,
// the first pair the state accepts goes instead.
void SkatGame::LayAway(int p) {
  SkatState& s = m_rState;
  CardCode first = EMPTY_CARD, second = EMPTY_CARD;
  if (m_pAI) m_pAI->DecideSkatCards(p, Skill(), &first, &second);
  if (m_pAI && s.DiscardToSkat(p, first, second)) return;
  ASSERT(!"the computer's two cards to lay away are refused");
  LayAwayFirstAccepted(s, p);
}

// Tries each pair of slots once, with i below j, and skips empty ones. DiscardToSkat carries out
// the discard when it accepts, so the search must stop at the first success. False means no pair
// was taken.
bool SkatGame::LayAwayFirstAccepted(SkatState& s, int p) {
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
    for (int j = i + 1; j < SKAT_HAND_SLOTS; ++j) {
      const CardCode a = s.GetHandCard(p, i), b = s.GetHandCard(p, j);
      if (a != EMPTY_CARD && b != EMPTY_CARD && s.DiscardToSkat(p, a, b)) return true;
    }
  return false;
}

// Settles contract, then announcements, then the question of resigning, so that the later
// decisions can rest on the earlier ones.
void SkatGame::ChooseContract() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  // A Grand accepted in the Ramsch round already had its contract set by ProcessRamschGrandBid.
  if (s.GetRamschStage() != RAMSCH_GS_GRAND_ACCEPTED) {
    int contract = m_pAI ? m_pAI->DecideContract(cur, Skill()) : SKATCT_GRAND;
    // Only a contract strictly between SKATCT_NONE and SKATCT_RAMSCH can be declared; anything
    // else is replaced by a Grand.
    if (!ASSERT_HELD(contract > SKATCT_NONE && contract < SKATCT_RAMSCH)) contract = SKATCT_GRAND;
    s.SetContract(contract);
  }
  if (s.IsHandGame() || SkatSettings::GetAlwaysAnnouncements(s.Hooks()) || s.GetContract() == SKATCT_NULL)
    s.SetAnnouncements(m_pAI ? m_pAI->DecideAnnouncement(cur, Skill()) : SKATA_NONE);
  // Concede has already moved the stage to scoring and asked for the next turn, so the declaring
  // script must not run after it.
  if (m_pAI && m_pAI->DecideResign(cur, Skill()) && Concede(false)) {
    s.ChooseResignContract();
    return;
  }
  RunScript({SkatScriptKind::DeclareContract});
}

void SkatGame::PlayStep() {
  SkatState& s = m_rState;
  m_pHooks->CloseContractDialog();
  // OnCardPlayed leaves the turn where it is after the last card of a trick. The full trick is
  // therefore taken here, before anybody is asked for a card.
  if (s.IsTrickOver()) {
    TakeTrick();
    RunScript({SkatScriptKind::TakeTrick});
    return;
  }
  const int cur = s.GetCurrentPlayer();
  if (!s.GetRequestedFinishHandEarly() && s.CanFinishHandEarly(cur)) {
    // Set before the question, so a player who says no isn't asked again on the following turn.
    // FinishScript also reads it to know that the rest is to be played out.
    s.SetRequestedFinishHandEarly(true);
    if (IsHuman(cur)) {
      if (!m_pHooks->AskYesNo("SID_SKAT_WINRESTOFTRICKS", "SID_SKAT_SKAT")) {
        m_pHooks->Advance(0);
        return;
      }
    } else {
      std::string text = s.Hooks().GetString("SID_CARD_AICLAIMTRICKS_FORMAT");
      // The name is put in by search and replace instead of printf, so a text without %s is simply
      // shown as it is.
      const size_t at = text.find("%s");
      if (at != std::string::npos) text.replace(at, 2, s.Hooks().GetPlayerName(cur));
      m_pHooks->ShowMessage(text, "SID_SKAT_SKAT");
    }
    m_pHooks->Refresh(true);
    // Tells ScoringStep that this hand still has to be scored and counted.
    m_bHandEnded = true;
    RunScript({SkatScriptKind::FinishEarly, s.GetSkat()[0], s.GetSkat()[1]});
    return;
  }
  if (IsHuman(cur)) return;  // the card comes from the table
  bool said = false;
  // A computer decides on Kontra before it picks its card. The announcement travels with the
  // card's script as "said", and FinishScript speaks it when the card lands.
  if (m_pAI && s.CanKontraNow(true)) {
    said = cur == s.GetDeclarer() ? m_pAI->DecideRe(cur, Skill()) : m_pAI->DecideKontra(cur, Skill());
    if (said) {
      // Doubles each time: 2 after Kontra, 4 after Re.
      s.MultiplyKontra(2);
      s.SetKontraTrick(cur, s.GetTrickNumber());
    }
  }
  CardCode card = m_pAI ? m_pAI->DecideCard(cur, Skill()) : EMPTY_CARD;
  if (!s.PlayCard(cur, card)) {
    // A refused card is reported; the first legal one keeps the hand going.
    for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
      card = s.GetHandCard(cur, i);
      if (card != EMPTY_CARD && s.IsLegalPlay(cur, card, 0) && s.PlayCard(cur, card)) break;
    }
  }
  // The card is read back from the state, since it may be the substitute and not the AI's choice.
  // PlayCard has already recorded it, so the script's end just moves the turn on.
  RunScript({SkatScriptKind::PlayCard, s.GetCardPlayed(cur, 0), EMPTY_CARD, cur, said});
}

// Visited twice for an ordinary hand. The first visit, with m_bHandEnded set, scores, speaks,
// counts and rewards, then clears the flag; the second shows the score. Scoring has to precede the
// IsGameOver test, because this hand's points may end the game. In that case the stage changes and
// GameOverStep shows the score.
void SkatGame::ScoringStep() {
  SkatState& s = m_rState;
  ASSERT(s.IsHandOver());
  if (m_bHandEnded) {
    int values[SKAT_NUM_PLAYERS];
    s.ScoreHand(true, values);
  }
  if (s.IsGameOver()) {
    m_bHandEnded = false;
    s.UpdateHandStatistics();
    GiveRewards(false);
    s.SetGameStage(SKAT_GS_GAME_OVER);
    m_bGameOverShown = false;
    m_pHooks->Advance(0);
  } else if (m_bHandEnded) {
    Speak(SKAT_LE_HAND_OVER, true, 0, -1);
    m_bHandEnded = false;
    s.UpdateHandStatistics();
    GiveRewards(false);
  } else if (!m_pHooks->ShowScoreDialog()) {
    // With no dialog to wait for, its OK is taken as given.
    OnScoreDialogDone();
  }
}

// The first visit counts the game and runs the closing script, the second shows the score. The
// flag is set before the counting, so the game enters the statistics once.
void SkatGame::GameOverStep() {
  if (m_bGameOverShown) {
    if (!m_pHooks->ShowScoreDialog()) OnScoreDialogDone();
    return;
  }
  m_bGameOverShown = true;
  m_rState.UpdateGameStatistics();
  GiveRewards(true);
  RunScript({SkatScriptKind::EndGame});
}

// --- The operations the dialogs and animations call ----------------------------------

void SkatGame::ProcessBid() {
  // Expects the current player's bid or pass to be in the state already. The first two seats bid
  // against each other, the dealer then meets the survivor, and if there is still no bid the
  // forehand may play or pass. What happened is stored as the last event, and DoTurn speaks it on
  // the next turn.
  SkatState& s = m_rState;
  s.SetAwaitingFirstBid(false);
  m_pHooks->HideBidDialog();
  const int cur = s.GetCurrentPlayer();
  const int stage = s.GetGameStage();
  const bool passed = s.HasPassed(cur);
  // One seat names bids and the other holds them. In SKAT_GS_NO_BIDS_YET there is no opponent, so
  // neither flag is set.
  const bool saying = stage != SKAT_GS_NO_BIDS_YET && s.IsSayingBids();
  const bool answering = stage != SKAT_GS_NO_BIDS_YET && !saying;
  s.SetSpeaker(cur);
  // The usual wait after a bid. Between two computers it shrinks to speed + 1 below: at speed 2
  // that is 3 ticks, not 14.
  int ticks = 4 * m_pHooks->GetGameSpeed() + 6;
  bool decided = false;
  int situation = SKAT_LE_NONE;
  if (passed) {
    LogLine(Format("== BID:  Player %d passed\n", cur));
    situation = SKAT_LE_PASS;
    if (stage == SKAT_GS_AUCTION_FM) {
      // The top bid has been named and is now refused. The dealer couldn't go higher, so the other
      // bidder wins without a second round.
      if (s.GetBid() == SKAT_HIGHEST_BID && answering) {
        SetDeclarer(s.GetNextPlayer(cur));
        decided = true;
      } else {
        s.SetGameStage(SKAT_GS_AUCTION_MR);
        s.SetCurrentPlayer(s.GetDealer());
      }
    } else if (stage == SKAT_GS_AUCTION_MR) {
      // With a bid standing, the one seat that hasn't passed is the declarer. With none, the
      // forehand gets the last chance.
      if (s.GetBid() != 0) {
        int i = 0;
        while (i < SKAT_NUM_PLAYERS && s.HasPassed(i)) ++i;
        if (ASSERT_HELD(i != SKAT_NUM_PLAYERS)) SetDeclarer(i);
        decided = true;
      } else {
        s.SetGameStage(SKAT_GS_NO_BIDS_YET);
        s.SetCurrentPlayer(s.GetForehand());
      }
    } else if (s.GetRamschVersion() != SKATR_NONE) {
      // All three have passed and the rules call for Ramsch. The plain version goes straight to
      // play, while the others first offer a round of Grand bids.
      s.SetContract(SKATCT_RAMSCH);
      m_bRamschEffect = true;
      s.SetCurrentPlayer(s.GetForehand());
      if (s.GetRamschVersion() == SKATR_RAMSCH) {
        s.SetRamschStage(RAMSCH_GS_PLAYING);
      } else {
        // The auction left these flags set. They must be cleared, because ProcessRamschGrandBid
        // uses them to see when the offer has gone all the way round.
        for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetPassed(false, p);
        s.SetRamschStage(RAMSCH_GS_GRAND_BID);
      }
      decided = true;
    } else if (s.IsReplaying()) {
      if (IsHuman(cur)) m_pHooks->UpdateBidTexts();
      m_pHooks->Refresh(false);
      // Leaves the passed-out table on view for 200 ticks before EndReplay. Returning here avoids
      // setting a last event, so nothing more is spoken.
      m_bReplayEndDue = true;
      m_pHooks->Advance(200);
      return;
    } else {
      // No Ramsch in the rules: the hand is dropped unplayed. NewHand can finish the game, in
      // which case the closing steps take over.
      s.NewHand();
      if (s.IsGameOver()) {
        s.SetGameStage(SKAT_GS_GAME_OVER);
        m_bGameOverShown = false;
      }
      decided = true;
    }
  } else if (stage == SKAT_GS_NO_BIDS_YET) {
    // The forehand needs no opponent's answer, so the first bid wins at once.
    SetDeclarer(cur);
    LogLine(Format("== BID:  Player %d won bid on NO_BIDS_YET\n", cur));
    decided = true;
    situation = SKAT_LE_BID;
  } else {
    LogLine(Format(saying ? "== BID:  Player %d raised bid to %d\n" : "== BID:  Player %d accepted %d bid\n", cur,
                   s.GetBid()));
    if (!IsHuman(cur) && !IsHuman(s.GetNextPlayer(cur))) ticks = m_pHooks->GetGameSpeed() + 1;
    // Holding the top bid ends the auction, as nothing higher can be named.
    if (s.GetBid() == SKAT_HIGHEST_BID && answering) {
      SetDeclarer(cur);
      decided = true;
    } else {
      s.SetCurrentPlayer(s.GetNextPlayer(cur));
    }
    situation = saying ? SKAT_LE_BID : SKAT_LE_HOLD;
    if (IsHuman(cur)) s.SetSpeaker(s.GetCurrentPlayer());
  }
  if (IsHuman(cur)) m_pHooks->UpdateBidTexts();
  // Advance must only schedule the turn here. The event is written on the following line, and a
  // turn run at once would miss it.
  m_pHooks->Advance(ticks);
  s.SetLastEvent(situation, cur, true, decided);
}

// Handles one seat's answer to the offer of a Grand before Ramsch. A pass moves on, and an
// acceptance makes that seat the declarer straight away.
void SkatGame::ProcessRamschGrandBid() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  s.SetSpeaker(cur);
  bool decided = false;
  int situation;
  if (s.HasPassed(cur)) {
    LogLine(Format("== BID:  Player %d passed Ramsch Grand bid\n", cur));
    NextPlayer(true);
    if (IsHuman(cur)) s.SetSpeaker(s.GetCurrentPlayer());
    // Finding a pass flag on the next seat means the circle is closed: with forehand 0, seats 0, 1
    // and 2 pass, and the step back to 0 finds its flag set. The passing of the skat then starts
    // at the forehand.
    if (s.HasPassed(s.GetCurrentPlayer())) {
      s.SetCurrentPlayer(s.GetForehand());
      // Recorded before the passing round can change the two cards.
      s.SetOriginalSkat(s.GetSkat()[0], s.GetSkat()[1]);
      s.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
      m_bRamschEffect = true;
      decided = true;
    }
    situation = SKAT_LE_PASS;
  } else {
    LogLine(Format("== BID:  Player %d accepts Grand Ramsch Bid\n", cur));
    s.SetRamschStage(RAMSCH_GS_GRAND_ACCEPTED);
    s.SetContract(SKATCT_GRAND);
    s.SetDeclarer(cur);
    // The skat has not been seen by anyone, so the Grand counts as a hand game.
    s.SetHandGame(true);
    situation = SKAT_LE_CONTRACT;
  }
  if (IsHuman(cur)) m_pHooks->UpdateBidTexts();
  m_pHooks->Advance(5 * m_pHooks->GetGameSpeed() + 10);
  s.SetLastEvent(situation, cur, situation == SKAT_LE_PASS, decided);
}

// Ends one seat's part in the passing round. Once the turn is back at the forehand everyone has
// had the skat, and play begins.
void SkatGame::FinishSkatPass() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  LogLine(Format("== SCHIEBERAMSCH EXCHANGE SKAT:  Player %d done exchanging\n", cur));
  if (!s.HasKeptSkat(cur)) m_pHooks->PlaySound(SKAT_SOUND_KONTRA);
  NextPlayer(true);
  if (s.GetCurrentPlayer() != s.GetForehand()) {
    s.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
  } else {
    s.SetRamschStage(RAMSCH_GS_PLAYING);
    m_bRamschEffect = true;
  }
}

void SkatGame::SetDeclarer(int p) {
  SkatState& s = m_rState;
  s.SetDeclarer(p);
  // Settled now, while the skat still lies as dealt and before the exchange can alter it.
  s.current.skatLoweredMatadors = s.DoesSkatLowerMatadors() ? 1 : 0;
  // A person is asked first whether to take up the skat; a computer decides inside ExchangeSkat.
  s.SetGameStage(IsHuman(p) ? SKAT_GS_PICKUP_SKAT : SKAT_GS_EXCHANGE_SKAT);
  s.SetCurrentPlayer(p);
}

// Starts the play of the tricks. The result is true only for an open hand, which also makes the
// next DoTurn play the fanfare.
bool SkatGame::MakeContract() {
  SkatState& s = m_rState;
  // The declarer had the turn for choosing, but the first card belongs to the trick's leader.
  s.SetCurrentPlayer(s.GetLeader(0));
  if (s.GetRamschStage() == RAMSCH_GS_GRAND_ACCEPTED)
    s.SetRamschStage(RAMSCH_GS_PLAYING);
  else
    s.SetGameStage(SKAT_GS_PLAYING);
  char line[160];
  std::snprintf(line, sizeof line, "== MAKE CONTRACT:  Player %d declares %s contract\n", s.GetDeclarer(),
                s.Hooks().GetString(SkatState::GetContractName(s.GetContract())));
  LogLine(line);
  if (s.current.announcements == SKATA_NONE) return false;
  m_pHooks->PlaySound(SKAT_SOUND_CONTRACT);
  m_pHooks->UpdateDeclarerPlaque();
  const bool open = s.IsOpenAnnounced();
  if (open) m_bShowOpenHand = true;
  return open;
}

// Call it after PlayCard and while the turn is still with the seat that played, since the log
// reads that seat's card. After the third card the turn stays put, and PlayStep takes the trick.
void SkatGame::OnCardPlayed() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  LogLine("== PLAY:  Player " + std::to_string(cur) + " played " + CardLetters(s.GetCardPlayed(cur, 0)) + "\n");
  s.NoteVoid();
  if (!s.IsTrickOver()) NextPlayer(true);
}

// The deal stage is set after NewHand. A finished game must not come here; ScoringStep sends it to
// GameOverStep.
void SkatGame::NextHand() {
  SkatState& s = m_rState;
  s.NewHand();
  ASSERT(!s.IsGameOver());
  s.SetGameStage(SKAT_GS_DEAL_CARDS);
  m_pHooks->Advance(0);
}

void SkatGame::OnScoreDialogDone() {
  if (m_rState.GetGameStage() == SKAT_GS_GAME_OVER)
    m_pHooks->StartNewGame();
  else
    NextHand();
}

// Returns false, with nothing changed, when a person answers no. A computer isn't asked. Setting
// m_bHandEnded along with the stage makes ScoringStep score the hand, and schenken affects just
// the wording of the question.
bool SkatGame::Concede(bool schenken) {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  if (IsHuman(cur) &&
      !m_pHooks->AskYesNo("SID_SKAT_VERIFYCONCEDE", schenken ? "SID_SKAT_CONFIRMSCHENKEN" : "SID_SKAT_CONFIRMRESIGN"))
    return false;
  LogLine(Format("== CONCEDE:  Player %d concedes...\n", cur));
  s.SetConceder(cur);
  s.SetGameStage(SKAT_GS_SCORING);
  m_bHandEnded = true;
  m_pHooks->PlaySound(SKAT_SOUND_CONCEDE);
  m_pHooks->Advance(0);
  return true;
}

void SkatGame::SayKontra() {
  SkatState& s = m_rState;
  const int cur = s.GetCurrentPlayer();
  // Done first, because the log line and Speak both read the multiplier afterwards: 2 is Kontra,
  // anything else is Re.
  s.MultiplyKontra(2);
  m_pHooks->HideKontraButton();
  m_pHooks->PlaySound(SKAT_SOUND_KONTRA);
  s.SetKontraTrick(cur, s.GetTrickNumber());
  char line[80];
  std::snprintf(line, sizeof line, "== KONTRA:  Player %d says %s...\n", cur,
                s.GetKontraMultiplier() == 2 ? "Kontra" : "Re");
  LogLine(line);
  Speak(SKAT_LE_KONTRA, true, 0, cur);
}

void SkatGame::StartRamschEffect() {
  // Cleared before the script, or the next turn would start the effect again.
  m_bRamschEffect = false;
  RunScript({SkatScriptKind::RamschEffect});
}

void SkatGame::ReviewLastTrick() {
  if (m_rState.CanReviewTricks()) m_pHooks->OpenTrickReview(true, false);
}

// Puts back the hand that the replay had displaced, then returns to the score and the trick
// review.
void SkatGame::EndReplay() {
  m_bReplayEndDue = false;
  m_rState.Hooks().SetReplaying(false);
  m_rState.RestoreCurrent();
  m_pHooks->Refresh(false);
  // Nobody to read the score (the all-computer mode): the game goes on as
  // after its OK.
  if (!m_pHooks->ShowScoreDialog()) {
    OnScoreDialogDone();
    return;
  }
  m_pHooks->OpenTrickReview(false, true);
}

// --- What the animations change ------------------------------------------------------

void SkatGame::FinishScript(const SkatScriptCall& call) {
  // The part of a script that changes the game. The Speak calls here pass no cue, because
  // RunScript asks for the next turn itself and a cue would ask for a second one.
  SkatState& s = m_rState;
  switch (call.kind) {
    case SkatScriptKind::Deal:
      s.DealAll();
      FinishDeal();
      break;
    case SkatScriptKind::FinishEarly:
    case SkatScriptKind::ExchangeSkat:
      // Both kinds share this case. An ordinary exchange isn't in the playing stage and skips the
      // block, so only an early finish plays out the rest.
      if (s.GetRequestedFinishHandEarly() && s.GetTrickNumber() <= SKAT_HAND_SIZE &&
          s.GetGameStage() == SKAT_GS_PLAYING) {
        // The rest played out for the claimant; the cards leave the hands
        // as the table shows them going.
        s.PlayOutRest();
        for (SkatPlayerRecord& seat : s.current.players)
          for (CardCode card : seat.played)
            if (card != EMPTY_CARD) RemoveCard(seat.hand, SKAT_HAND_SLOTS, card);
        s.SetGameStage(SKAT_GS_SCORING);
      }
      // A finished claim needs nothing further, and a person's exchange is ended by the tray.
      if (s.GetGameStage() == SKAT_GS_SCORING || IsHuman(s.GetCurrentPlayer())) break;
      if (s.GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT)
        FinishSkatPass();
      else if (s.GetGameStage() == SKAT_GS_EXCHANGE_SKAT)
        s.SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
      break;
    case SkatScriptKind::DeclareContract:
      // An accepted Ramsch Grand was already announced through the last event, so it isn't spoken
      // twice.
      if (s.GetRamschStage() != RAMSCH_GS_GRAND_ACCEPTED) Speak(SKAT_LE_CONTRACT, false, 0, -1);
      if (s.current.announcements != SKATA_NONE) Speak(SKAT_LE_ANNOUNCE, false, 0, -1);
      MakeContract();
      break;
    case SkatScriptKind::PlayCard:
      if (call.said) {
        Speak(SKAT_LE_KONTRA, false, 0, call.seat);
        m_pHooks->UpdateDeclarerPlaque();
        m_pHooks->PlaySound(SKAT_SOUND_KONTRA);
      }
      m_pHooks->PlaySound(4020);
      OnCardPlayed();
      break;
    case SkatScriptKind::TakeTrick:
      s.NextTrick();
      // The last trick gets no remark of its own, as ScoringStep speaks about the whole hand.
      if (!s.IsGameOver() && !s.IsHandOver()) Speak(SKAT_LE_TRICK, false, 0, -1);
      if (s.IsHandOver()) {
        s.SetGameStage(SKAT_GS_SCORING);
        m_bHandEnded = true;
      }
      break;
    case SkatScriptKind::RamschEffect: m_pHooks->PlaySound(SKAT_SOUND_FANFARE); break;
    case SkatScriptKind::EndGame:
      Speak(SKAT_LE_GAME_OVER, false, 0, -1);
      if (!s.IsReplaying()) {
        const int winner = s.GetGameWinner();
        if (winner >= 0 && IsHuman(winner)) m_pHooks->PlayWinAnimation();
      }
      break;
  }
}

// The order matters. The development deal may swap cards and move the dealer, so it precedes both
// the record of the hands and the search for the forehand. The snapshot comes last, to hold the
// complete start of the auction.
void SkatGame::FinishDeal() {
  SkatState& s = m_rState;
  LoadDebugDeal();
  s.RecordDealtHands();
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  // Middlehand opens by naming bids to the forehand.
  const int middlehand = s.GetNextPlayer(s.GetForehand());
  s.SetCurrentPlayer(middlehand);
  s.SetSpeaker(middlehand);
  s.SetSnapshot(0, s.current);
}

// --- Speech ---------------------------------------------------------------------------

void SkatGame::Speak(int situation, bool cue, int ticks, int seat) {
  // Picks a line for the situation and sends it to the hooks. With cue set, the game also has to
  // go on afterwards: either the spoken line brings the next turn, or Advance does. Situations
  // without a line still advance, so a silent character can't stall the game.
  SkatState& s = m_rState;
  if (seat < 0) seat = s.GetCurrentPlayer();
  SkatChat chat;
  chat.seat = seat;
  const bool can = seat >= 0 && seat < SKAT_NUM_PLAYERS && s.CanPlayerSpeak(seat);
  switch (situation) {
    // Nothing is said for a pause. The caller's ticks are replaced, and the cue below turns them
    // into a plain wait.
    case SKAT_LE_PAUSE: ticks = 5 * m_pHooks->GetGameSpeed() + 45; break;
    case SKAT_LE_BID:
      if (can && ASSERT_HELD(s.GetBid() >= SKAT_LOWEST_BID)) chat.situation = SkatBidSituation(s.GetBid());
      break;
    case SKAT_LE_HOLD:
      if (can) chat.situation = 4123;
      break;
    case SKAT_LE_PASS:
      if (can) chat.alternative = 1084, chat.chance = 1.0f;
      break;
    case SKAT_LE_HAND:
      if (can && s.IsHandGame()) chat.situation = 4129;
      break;
    case SKAT_LE_CONTRACT:
      if (!can) break;
      switch (s.GetContract()) {
        case SKATCT_NULL: chat.situation = 4128; break;
        case SKATCT_GRAND: chat.situation = 4127; break;
        case SKATCT_CLUBS: chat.alternative = 1052; break;
        case SKATCT_SPADES: chat.alternative = 1121; break;
        case SKATCT_HEARTS: chat.alternative = 1067; break;
        case SKATCT_DIAMONDS: chat.alternative = 1055; break;
        default: break;
      }
      if (chat.alternative > 0) chat.chance = 1.0f;
      break;
    case SKAT_LE_ANNOUNCE:
      // Only one line is spoken, so the highest announcement is tested first: an open hand can
      // include schwarz and schneider too.
      if (can)
        chat.situation = s.IsOpenAnnounced() ? 4124 : s.IsSchwarzAnnounced() ? 4126
                         : s.IsSchneiderAnnounced()                          ? 4125
                                                                             : -1;
      break;
    case SKAT_LE_KONTRA:
      if (!can) break;
      // Kontra changes what the hand is worth, so with both speech and sound off it is shown as a
      // message.
      if (m_pHooks->IsCharacterSpeechOn(true) || m_pHooks->IsSoundOn()) {
        chat.situation = s.GetKontraMultiplier() == 2 ? 4130 : 4131;
      } else {
        std::string text = s.Hooks().GetString("SID_SKAT_PLAYERSAYSKONTRA_FORMAT");
        const char* fields[] = {s.Hooks().GetPlayerName(seat),
                                s.Hooks().GetString(s.GetKontraMultiplier() == 2 ? "SID_SKAT_KONTRA" : "SID_SKAT_RE")};
        // Each pass fills the first %s left in the text, so the name goes in before the word for
        // Kontra or Re.
        for (const char* field : fields) {
          const size_t at = text.find("%s");
          if (at != std::string::npos) text.replace(at, 2, field);
        }
        m_pHooks->ShowMessage(text, "SID_SKAT_ANNOUNCEMENTS");
      }
      break;
    case SKAT_LE_TRICK: SpeakTrick(chat); break;
    case SKAT_LE_HAND_OVER: SpeakHandOver(chat); break;
    case SKAT_LE_GAME_OVER: {
      const int winner = s.IsGameOver() ? s.GetGameWinner() : -1;
      if (winner < 0) break;
      chat.chance = 1.0f;
      // A person has no lines; one of the computer players comments instead.
      if (IsHuman(winner)) {
        chat.seat = m_pHooks->PickRandomComputerSeat();
        chat.alternative = 1025;
      } else {
        chat.seat = winner;
        chat.alternative = 1027;
      }
      break;
    }
    default: break;
  }
  const bool chosen = chat.seat >= 0 && (chat.situation > 0 || chat.alternative > 0);
  // If the hooks take the line, they also take over the cue. Otherwise the line is offered without
  // one and Advance carries the game on.
  if (chosen && m_pHooks->IsCharacterSpeechOn(false) && m_pHooks->Speak(chat, cue, ticks)) return;
  if (chosen) m_pHooks->Speak(chat, false, ticks);
  if (cue) m_pHooks->Advance(ticks);
}

void SkatGame::SpeakTrick(SkatChat& chat) {
  SkatState& s = m_rState;
  // NextTrick has already moved the count on, so the trick just taken is one back.
  const int trick = s.GetTrickNumber() - 1;
  if (trick < 1 || trick > SKAT_HAND_SIZE) return;
  const int winner = s.GetTrickWinner(trick);
  const int points = s.GetTrickPoints(trick);
  chat.seat = winner;
  // Only a rich trick is worth a word.
  if (winner < 0 || points <= 15) {
    chat.seat = -1;
    return;
  }
  chat.chance = 1.0f;
  chat.importance = 0.75f;
  const bool badToTake = s.GetContract() == SKATCT_NULL || s.GetContract() == SKATCT_RAMSCH;
  // A fellow defender is pleased, an opponent is not. Ramsch has no partners, and when taking
  // tricks is bad an opponent says nothing.
  if (IsHuman(winner)) {
    chat.seat = m_pHooks->PickRandomComputerSeat();
    if (winner != s.GetDeclarer() && chat.seat != s.GetDeclarer() && s.GetContract() != SKATCT_RAMSCH)
      chat.alternative = 1063;
    else if (badToTake)
      chat.seat = -1, chat.chance = 0.0f;
    else
      chat.alternative = 1064;
  } else if (badToTake) {
    // The stronger line needs 25 points or more: ace, ten and king make 11 + 10 + 4 = 25, while a
    // queen in place of the king stops at 24.
    chat.alternative = points > 24 ? 1025 : 1026;
  } else {
    chat.alternative = points > 24 ? 1027 : 1028;
  }
}

void SkatGame::SpeakHandOver(SkatChat& chat) {
  SkatState& s = m_rState;
  // A seat of -1 means silence, which is what the early returns below rely on.
  chat.seat = -1;
  if (s.GetConceder() >= 0) return;
  int subject = -1;
  bool won = false, close = false, clear = false;
  if (s.GetContract() == SKATCT_RAMSCH) {
    if (s.IsDurchmarsch()) {
      subject = s.GetDurchmarschPlayer();
      won = clear = true;
    } else {
      int list[SKAT_NUM_PLAYERS];
      // When two or more share the most points there is no single loser to talk about.
      if (s.GetRamschMostPoints(list, nullptr, nullptr) != 1) return;
      subject = list[0];
      const int points = s.GetRamschLoserPoints();
      // The 120 points split evenly are 40 each, so a loser under 46 missed by little.
      close = points < 46;
      clear = points > 104;
    }
  } else {
    subject = s.GetDeclarer();
    const bool gameWon = s.IsGameWon(&close, &clear);
    // Taking enough points isn't sufficient. A declarer whose game is worth less than the bid has
    // lost.
    won = gameWon && s.IsBidMade();
  }
  if (subject < 0) return;
  chat.chance = 1.0f;
  chat.importance = 0.75f;
  if (IsHuman(subject)) {
    if (s.GetContract() == SKATCT_RAMSCH) {
      // The first computer seat round from the subject that did not take
      // the last trick.
      chat.seat = -1;
      // For subject 0 the order is 1, 2, 0. If no seat fits, the value stays -1 and nobody speaks.
      for (int i = 1; i <= SKAT_NUM_PLAYERS && chat.seat < 0; ++i) {
        const int p = (subject + i) % SKAT_NUM_PLAYERS;
        if (!IsHuman(p) && p != s.GetTrickWinner(SKAT_HAND_SIZE)) chat.seat = p;
      }
    } else {
      chat.seat = m_pHooks->PickRandomComputerSeat();
    }
    chat.alternative = won ? 1064 : clear ? 1027 : 1028;
  } else {
    chat.seat = subject;
    chat.alternative = won ? (close ? 1119 : clear ? 1027 : 1028) : (close ? 1118 : clear ? 1025 : 1026);
  }
}

// --- The development deal -----------------------------------------------------------

void SkatGame::LoadDebugDeal() {
  SkatState& s = m_rState;
  // A card named by a key changes places with the card in its slot, so the
  // pack keeps its 32 cards each once.
  auto place = [&s](CardCode* slot, CardCode wanted) {
    // An entry that names no card, or the one already there, changes nothing.
    if (wanted == EMPTY_CARD || *slot == wanted) return;
    // Pointers to every place a card can lie, the three hands and the skat, so one search covers
    // the pack. If a card is named twice, the later slot gets it.
    CardCode* places[SKAT_NUM_PLAYERS * SKAT_HAND_SIZE + SKAT_SKAT_SIZE];
    int n = 0;
    for (SkatPlayerRecord& p : s.current.players)
      for (int i = 0; i < SKAT_HAND_SIZE; ++i) places[n++] = &p.hand[i];
    for (CardCode& c : s.current.skat) places[n++] = &c;
    for (int i = 0; i < n; ++i)
      if (*places[i] == wanted) {
        *places[i] = *slot;
        *slot = wanted;
        return;
      }
  };
  auto read = [](const std::string& text, int index) {
    int rank = 0, suit = 0;
    ParseCardCode(text.c_str(), index, rank, suit);
    // An entry without both a rank and a suit becomes EMPTY_CARD, and the dealt card stays in that
    // slot.
    return rank > 0 && suit > 0 ? MakeCard(rank, suit) : EMPTY_CARD;
  };
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    const std::string text = m_pHooks->GetIniString(kHandKeys[p]).substr(0, 255);
    if (text.empty()) continue;
    for (int i = 0; i < SKAT_HAND_SIZE; ++i) place(&s.current.players[p].hand[i], read(text, i));
  }
  const std::string skat = m_pHooks->GetIniString("SkatSkat").substr(0, 255);
  if (!skat.empty())
    for (int i = 0; i < SKAT_SKAT_SIZE; ++i) place(&s.current.skat[i], read(skat, i));
  // The present dealer is the default, and a number that isn't a seat is ignored.
  const int dealer = m_pHooks->GetIniInt("SkatDealer", s.GetDealer());
  if (dealer >= 0 && dealer < SKAT_NUM_PLAYERS) s.SetDealer(dealer);

  auto cards = [](const CardCode* from, int count) {
    std::string text;
    char buffer[8];
    for (int i = 0; i < count; ++i) {
      FormatCardCode(buffer, GetRank(from[i]), GetSuit(from[i]), false);
      text += buffer;
      text += " ";
    }
    return text;
  };
  std::string log = "SUMMARY: HANDS:\n";
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    log += std::string(kHandKeys[p]) + "=" + cards(s.current.players[p].hand, SKAT_HAND_SIZE) + "\n";
  log += "SkatSkat=" + cards(s.current.skat, SKAT_SKAT_SIZE) + "\n";
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) log += Format("   Player %d score: %d\n", p, s.GetScore(p));
  log += Format("SkatDealer=%d\n", s.GetDealer()) + "\n";
  LogLine(log);
}

// --- Rewards ---------------------------------------------------------------------------

void SkatGame::GiveRewards(bool atGameEnd) {
  // Called once after a hand and once more, with atGameEnd, when the game is over. The second call
  // gives just the reward for winning, so the hand's rewards aren't repeated.
  SkatState& s = m_rState;
  SkatHooks& h = s.Hooks();
  if (!m_pHooks->AreRewardsEnabled() || m_pHooks->IsTutorialActive() || s.IsReplaying()) return;
  const bool kontra = SkatSettings::GetKontraAllowed(h);
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    // Rewards belong to people, so computer seats are passed over.
    if (h.IsPlayerAI(p)) continue;
    auto give = [&](int id) { m_pHooks->GiveReward(p, id); };
    if (atGameEnd) {
      if (s.GetGameWinner() == p) give(171);
      continue;
    }
    if (s.GetContract() == SKATCT_RAMSCH) {
      if (s.GetDurchmarschPlayer() == p) {
        give(185);
      } else if (s.GetRamschLoser() != p) {
        give(184);
        if (s.IsVirgin(p)) give(186);
      }
      continue;
    }
    const bool won = s.IsGameWon(nullptr, nullptr) && s.IsBidMade();
    const int points = s.GetPilePoints(SKAT_DECLARER_PILE, true);
    // Kontra and Re reward the winning side.
    auto kontraRewards = [&] {
      if (!kontra) return;
      // Re can follow only a Kontra, so it is tested first; the other way round its reward would
      // never be reached.
      if (s.GetRePlayer() >= 0)
        give(189);
      else if (s.GetKontraPlayer() >= 0)
        give(190);
    };
    if (p == s.GetDeclarer()) {
      const bool open = s.IsOpenAnnounced();
      if (won) {
        const int contract = s.GetContract();
        if (s.IsHandGame()) give(172);
        if (contract != SKATCT_NULL && s.IsPlayingWithout(p, true) && s.CountMatadors(p, contract, true) > 3)
          give(173);
        if (contract == SKATCT_NULL) {
          give(s.IsHandGame() ? (open ? 182 : 180) : (open ? 181 : 179));
        } else {
          const bool clean = !s.HaveDefendersTakenTrick();
          // The branches run from the highest announcement down. A schneider announcement can add
          // the reward for taking all tricks, but 177, for 90 points or more, needs neither: the
          // defenders then have at most 30 of the 120.
          if (open) {
            give(178);
          } else if (s.IsSchwarzAnnounced()) {
            give(174);
          } else if (s.IsSchneiderAnnounced()) {
            give(176);
            if (clean) give(175);
          } else if (clean) {
            give(175);
          } else if (points >= 90) {
            give(177);
          }
          if (contract == SKATCT_GRAND) give(183);
          if (!open && !s.IsSchwarzAnnounced()) {
            // Rewards for just making it: 90 is the least that fulfils an announced schneider, and
            // 61 the least that wins without one.
            if (points == 90 && s.IsSchneiderAnnounced())
              give(192);
            else if (points == 61 && !s.IsSchneiderAnnounced())
              give(191);
          }
        }
        // The higher step replaces the lower one: a bid of 120 earns 188 alone.
        if (s.GetBid() >= 100)
          give(188);
        else if (s.GetBid() >= 50)
          give(187);
        kontraRewards();
      }
      // The skat as dealt: kept when it was taken up, else still on the table.
      const CardCode* skat = s.GetOriginalSkat()[0] != EMPTY_CARD ? s.GetOriginalSkat() : s.GetSkat();
      // Stands outside the test for a win, so a declarer who found two jacks gets it after a loss
      // too.
      if (GetRank(skat[0]) == JACK && GetRank(skat[1]) == JACK) give(195);
    } else if (!won) {
      // With 60 points the declarer was a single point short of the 61 needed.
      give(points == 60 ? 194 : 193);
      kontraRewards();
    }
  }
}

// --- The saved game -----------------------------------------------------------------------

std::string SkatGame::SaveState() const {
  // Writes the current hand first and then the snapshots in order, the layout ReadRecords expects.
  // Each is copied into a local record because Sync also serves for reading and can alter its
  // object, which this const method must not allow.
  RecordStream out;
  SkatHandState record = m_rState.current;
  record.Sync(out);
  for (int k = 0; k < SKAT_NUM_SNAPSHOTS; ++k) {
    record = m_rState.GetSnapshot(k);
    record.Sync(out);
  }
  return out.Bytes();
}

namespace {

// The twelve records, each one a saved game may hold; false when any is not.
bool ReadRecords(const uint8_t* data, size_t size, SkatHandState (&records)[SKAT_NUM_SNAPSHOTS + 1]) {
  // The length must match exactly, so short data and data with a tail are both refused before
  // anything is read.
  if (!data || size != static_cast<size_t>(SKAT_RECORD_SIZE * (SKAT_NUM_SNAPSHOTS + 1))) return false;
  RecordStream in(data, size);
  for (SkatHandState& record : records) {
    record.Sync(in);
    // Stops at the first bad record. Those before it are already filled in, so a caller must not
    // use the array after false.
    if (in.Failed() || !record.IsValid()) return false;
  }
  return true;
}

}  // namespace

// Runs the same checks as RestoreState on a local array, leaving the game in progress alone.
bool SkatGame::AcceptsState(const uint8_t* data, size_t size) {
  SkatHandState records[SKAT_NUM_SNAPSHOTS + 1];
  return ReadRecords(data, size, records);
}

// All records are read and checked before the first change, so refused data leaves the current
// game as it was.
bool SkatGame::RestoreState(const uint8_t* data, size_t size) {
  SkatHandState records[SKAT_NUM_SNAPSHOTS + 1];
  if (!ReadRecords(data, size, records)) return false;
  m_pHooks->ResetDisplay();
  m_rState.current = records[0];
  // Record 0 is the current hand, so snapshot k lies at k + 1.
  for (int k = 0; k < SKAT_NUM_SNAPSHOTS; ++k) m_rState.SetSnapshot(k, records[k + 1]);
  // These flags belong to effects that were pending in the game being replaced; left set, they
  // would go off in the restored one.
  m_bBusy = m_bShowOpenHand = m_bRamschEffect = m_bReplayEndDue = false;
  m_bGameOverShown = false;
  m_pHooks->Refresh(false);
  m_pHooks->Advance(0);
  return true;
}
