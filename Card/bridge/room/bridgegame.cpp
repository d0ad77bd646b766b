/*
 * Runs a rubber as a chain of short turns. TurnStep looks at the rules state, does the one thing
 * due next (deal, call, card, sweep, claim or end of hand) and returns; a script, a spoken remark
 * or a timed cue then brings the room back for the next turn. Flags in the hand state remember
 * what has already been done, so that a repeated visit moves on. When a person is to move,
 * TurnStep returns with no cue and the chain waits for that move, such as a call through
 * MakeHumanCall. Statistics and rewards are settled when a hand or rubber ends.
 */
#include "Card/bridge/room/bridgegame.h"

#include <cstdio>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgeaiplayer.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgeroom.h"
#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/shell.h"
#include "shell/util.h"

BridgeGame* bridgeGame = nullptr;

namespace {

constexpr int TURN_STATE = 1;
constexpr int CLAIM_PAUSE = 300;  // five seconds

// Reward triggers.
constexpr int TRIGGER_RUBBER_OVERTRICKS = 1;
constexpr int TRIGGER_RUBBER = 2;
constexpr int TRIGGER_RUBBER_SHUTOUT = 3;
// Sits just below the level triggers: with contract levels 1 to 7 those run from 5 to 11, so they
// meet neither this one nor the redouble's 12.
constexpr int TRIGGER_SHUTOUT_GAME = 4;
constexpr int TRIGGER_LEVEL0 = 4;  // + the level made
constexpr int TRIGGER_REDOUBLED_MADE = 12;
constexpr int TRIGGER_DEFEATED = 13;
constexpr int TRIGGER_DEFEATED_DOUBLED = 14;
constexpr int TRIGGER_FOUR_ACES = 15;

int GameSpeed(int kind) {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

void Continue(int ticks) {
  if (bridgeRoom) bridgeRoom->CueTurn(ticks);
}

bool ShowingStandings() { return bridgeRoom && bridgeRoom->IsShowingStandings(); }

// The seat's character speaks the remark; its end cues the turn with the
// cue value.
void Speak(const CardRemark& remark, int cueValue) {
  Shell* shell = GetShell();
  kivScript* script = bridgeRoom ? bridgeRoom->GetScript() : nullptr;
  // With no script to carry the remark, or nothing to say, the turn is still cued, or the game
  // would stop here.
  if (!shell || !script || remark.situation < 0) {
    Continue(cueValue);
    return;
  }
  script->SetNextState(TURN_STATE);
  shell->DoLipSyncComplete(LipSyncRequestOf(remark), script, cueValue, true);
}

std::string Format(const char* sid, const char* name) {
  char text[512];
  std::snprintf(text, sizeof text, GetString(sid), name ? name : "");
  return text;
}

}  // namespace

void BridgeGame::NewGame() {
  if (!bridgeState || !bridgeRoom) return;
  bridgeRoom->SetShowingStandings(false);
  bridgeState->NewRubber();
  if (bridgeDisplay) {
    bridgeDisplay->HideCallDialog();
    bridgeDisplay->HideAuctions();
    bridgeDisplay->HidePlaySummary();
    bridgeDisplay->HideRubberScore();
  }
  FreeTrialCache();
  if (bridgeRoom->IsTutorialActive()) {
    if (kivScript* script = bridgeRoom->GetScript()) script->SetNextState(TURN_STATE);
    return;
  }
  TurnStep();
}

void BridgeGame::TurnStep() {
  if (!bridgeState || !bridgeRoom || !bridgeAI) return;
  BridgeState& state = *bridgeState;
  BridgeHandState& h = state.GetHandState();
  if (bridgeDisplay) bridgeDisplay->Refresh();
  h.activeSeat = -1;

  // The number goes to 1 before the script starts; left at 0, the next turn would deal again.
  if (h.trickNumber == 0) {
    h.trickNumber = 1;
    bridgeRoom->RunTurnScript(new BridgeDealScript);
    return;
  }

  if (state.IsHandOver()) {
    EndOfHand();
    return;
  }

  if (state.IsTrickComplete()) {
    // A full trick takes two turns. The first scores it and sweeps the cards, the second clears
    // them and counts on; the flag keeps EndTrick from running twice for the same trick.
    if (!h.trickSwept) {
      h.trickSwept = 1;
      const int winner = EndTrick();
      if (winner < 0) {
        // Nothing to sweep to: reported, and the game goes on.
        Assert("false", "bridgegame", __LINE__);
        Continue(GameSpeed(2));
        return;
      }
      bridgeRoom->RunTurnScript(new BridgeSweepCardsScript(winner));
      return;
    }
    state.ClearPlayedCards();
    ++h.trickNumber;
    if (bridgeDisplay) {
      bridgeDisplay->ShowPlaySummary();
      bridgeDisplay->Refresh();
    }
    h.trickSwept = 0;
    Continue(0);
    return;
  }

  // The turn after a call. The flag is cleared first, so whether or not the caller adds a remark
  // on the denomination, the next turn goes on with the auction or the play.
  if (h.callAnnounced) {
    h.callAnnounced = 0;
    CardRemark remark;
    if (bridgeAI->GetRemark(BRIDGE_REMARK_DENOMINATION, remark, state.GetLastCaller(), SeatIsSilent(state.GetLastCaller()))) {
      Speak(remark, GameSpeed(3));
      return;
    }
    if (state.IsAuctionOver() && bridgeDisplay) bridgeDisplay->UpdateAuctions();
    Continue(GameSpeed(3));
    return;
  }

  const int bidder = state.GetCurrentBidder();
  if (bidder != -1) {
    if (bridgeDisplay) bridgeDisplay->UpdateAuctions();
    h.activeSeat = bidder;
    if (state.IsPlayedByHuman(bidder)) {
      if (bridgeDisplay) bridgeDisplay->ShowCallDialog();
      return;
    }
    if (bridgeDisplay) bridgeDisplay->ShowAuction(false);
    // A computer's call takes two turns, the first of which only waits while the auction is on
    // show; the play below uses playPending the same way.
    if (!h.callPending) {
      h.callPending = 1;
      Continue(GameSpeed(2));
      return;
    }
    h.callPending = 0;
    const int call = bridgeAI->GetCall(bidder, state.GetStrengthOfCurrentSeat(), state.GetOpponentStrength());
    MakeCall(bidder, call, false);
    h.callAnnounced = 1;
    CardRemark remark;
    if (bridgeAI->GetRemark(BRIDGE_REMARK_CALL, remark, bidder, SeatIsSilent(bidder))) {
      Speak(remark, 1);
      return;
    }
    // Without its announcement the turn would never come back.
    Assert("false", "bridgegame", __LINE__);
    Continue(GameSpeed(2));
    return;
  }

  const int seat = state.GetCurrentPlayerInPlay();
  if (seat < 0) {
    Assert("false", "bridgegame", __LINE__);
    Continue(GameSpeed(2));
    return;
  }
  if (bridgeDisplay) {
    bridgeDisplay->HideAuctions();
    bridgeDisplay->ShowPlaySummary();
  }
  h.activeSeat = seat;
  // The flag is set before asking, so a refused claim is not offered again while it stays set. An
  // accepted one is played out in the rules state at once and shown for the pause.
  if (!h.claimOffered && state.CanClaim(seat)) {
    h.claimOffered = 1;
    if (OfferClaim(seat)) {
      state.PlayOutClaim(seat);
      if (bridgeDisplay) {
        bridgeDisplay->ShowPlaySummary();
        bridgeDisplay->Refresh();
      }
      Continue(CLAIM_PAUSE);
      return;
    }
  }
  if (state.IsPlayedByHuman(seat)) return;
  if (!h.playPending) {
    h.playPending = 1;
    Continue(GameSpeed(2));
    return;
  }
  h.playPending = 0;
  PlayCard(seat, bridgeAI->GetPlay(seat, state.GetStrengthOfCurrentSeat(), state.GetOpponentStrength()));
}

// Works in stages over several turns: the hand's score, the rubber's record, the score sheet, then
// the next deal. Each stage sets its flag before it hands over, so the next visit falls through to
// the following one.
void BridgeGame::EndOfHand() {
  BridgeState& state = *bridgeState;
  BridgeHandState& h = state.GetHandState();
  if (!h.handScored) {
    // A passed-out hand has no contract, so nothing is scored or rewarded.
    if (h.passedOut) {
      if (bridgeDisplay) bridgeDisplay->HideAuctions();
    } else {
      if (bridgeDisplay) bridgeDisplay->ShowPlaySummary();
      state.ScoreHand();
      AwardRewards(0);
    }
    h.handScored = 1;
    if (bridgeDisplay) bridgeDisplay->Refresh();
    CardRemark remark;
    if (bridgeAI->GetRemark(BRIDGE_REMARK_HAND, remark, -1))
      Speak(remark, GameSpeed(2));
    else
      Continue(0);
    return;
  }
  const bool rubberOver = state.IsRubberOver();
  if (rubberOver && !h.rubberRecorded && !ShowingStandings()) {
    h.rubberRecorded = 1;
    RecordStatistic(0);
    RecordStatistic(2);
    AwardRewards(1);
    // South stands for its side and West for the other. The win animation needs the higher total
    // and the rubber itself, unless four-deal scoring is in force, where the total decides alone.
    // The score sheet then waits for the next visit.
    if (state.GetTotalScore(SOUTH) > state.GetTotalScore(WEST)) {
      RecordStatistic(1);
      if (state.IsFourDealInForce() || state.HasWonRubber(SOUTH)) {
        bridgeRoom->PlayWinAnimation(bridgeRoom->GetScript(), 0, -1);
        return;
      }
    }
  }
  // The score sheet once after every hand; then the next rubber or hand.
  if (!h.scoreShown) {
    h.scoreShown = 1;
    ShowScoreSheet();
    return;
  }
  if (bridgeDisplay) bridgeDisplay->HidePlaySummary();
  if (rubberOver) {
    bridgeRoom->SetShowingStandings(false);
    state.NewRubber();
  } else {
    h.rubberRecorded = h.handScored = h.scoreShown = 0;
    state.NewHand(false);
  }
  Continue(0);
}

// The score sheet waits for its OK (with nobody at the table it answers
// itself).
void BridgeGame::ShowScoreSheet() {
  if (bridgeDisplay)
    bridgeDisplay->ShowRubberScore();
  else
    Continue(0);
}

bool BridgeGame::SeatIsSilent(int seat) {
  Shell* shell = GetShell();
  if (!shell || seat < 0 || seat >= BRIDGE_NUM_PLAYERS || !shell->IsPlayerHuman(seat)) return false;
  Character* character = shell->GetCharacter(seat);
  return !character || !character->CanSpeak();
}

// A computer's claim is only announced and counts as accepted; a person is asked and may refuse. A
// seat that a person plays but does not sit in, such as the dummy, is named in the question.
bool BridgeGame::OfferClaim(int seat) {
  Shell* shell = GetShell();
  const char* caption = GetString("SID_BRIDGE_BRIDGE");
  const char* name = shell ? shell->GetPlayerName(seat) : "";
  if (!bridgeState->IsPlayedByHuman(seat)) {
    ShowMessageBox(Format("SID_CARD_AICLAIMTRICKS_FORMAT", name).c_str(), caption, host::MBS_OK);
    return true;
  }
  const std::string text = shell && shell->IsPlayerHuman(seat) ? std::string(GetString("SID_GENERIC_CLAIMTRICKS"))
                                                               : Format("SID_BRIDGE_CLAIMTRICKS_SPECIAL", name);
  return ShowMessageBox(text.c_str(), caption, host::MBS_YESNO) == host::IDR_YES;
}

// An invalid call changes nothing and cues nothing. With cueRoom set, the turn comes at once
// during the auction, and after a pause once the call has ended it.
void BridgeGame::MakeCall(int seat, int call, bool cueRoom) {
  if (!bridgeState || !bridgeState->ValidCall(seat, call)) {
    Assert("bridgeState->ValidCall(p, call)", "bridgegame", __LINE__);
    return;
  }
  bridgeState->MakeCall(seat, call);
  if (cueRoom) Continue(bridgeState->IsAuctionOver() ? GameSpeed(3) : 0);
}

// With no bidder or an invalid call nothing happens and the dialog stays up. The announced flag is
// set before Chat, whose cue brings the turn that reads it.
void BridgeGame::MakeHumanCall(int call) {
  if (!bridgeState || !bridgeRoom) return;
  const int seat = bridgeState->GetCurrentBidder();
  if (seat < 0 || !bridgeState->ValidCall(seat, call)) return;
  if (bridgeDisplay) bridgeDisplay->HideCallDialog();
  MakeCall(seat, call, false);
  bridgeState->GetHandState().callAnnounced = 1;
  Chat(seat, BRIDGE_REMARK_CALL);
}

void BridgeGame::PlayCard(int seat, CardCode card) {
  if (bridgeRoom) bridgeRoom->RunTurnScript(new BridgePlayCardScript(seat, card));
}

void BridgeGame::Chat(int seat, int kind) {
  CardRemark remark;
  if (bridgeAI && bridgeAI->GetRemark(kind, remark, seat, SeatIsSilent(seat)) && remark.situation >= 0) {
    Speak(remark, GameSpeed(2));
    return;
  }
  Continue(0);
}

void BridgeGame::Say(const CardRemark& remark) { Speak(remark, GameSpeed(2)); }

int BridgeGame::EndTrick() { return bridgeState ? bridgeState->EndTrick() : -1; }

void BridgeGame::FreeTrialCache() { BridgeAIPlayer::FreeTrialCache(); }

void BridgeGame::RecordStatistic(int kind) {
  if (!bridgeState || ShowingStandings() || bridgeState->IsDoubleDummyInForce()) return;
  BridgeState& state = *bridgeState;
  switch (kind) {
    case 0: state.SetRubbersPlayed(state.GetRubbersPlayed() + 1); break;
    case 1: state.SetRubbersWon(state.GetRubbersWon() + 1); break;
    // The margin is added, so totals of 900 and 400 raise the net by 500, and a total below West's
    // lowers it.
    case 2: state.SetNetPoints(state.GetNetPoints() + state.GetTotalScore(SOUTH) - state.GetTotalScore(WEST)); break;
    default: Assert("false", "bridgegame", __LINE__); return;
  }
  if (Shell* shell = GetShell()) shell->SaveUser();
}

void BridgeGame::AwardRewards(int kind) {
  Shell* shell = GetShell();
  // Rewards go to the person in South's seat; with nobody there (the
  // all-computer mode) there is nobody to pay.
  if (!bridgeState || !shell || !shell->AreRewardsEnabled() || !shell->IsPlayerHuman(SOUTH)) return;
  if ((bridgeRoom && bridgeRoom->IsTutorialActive()) || ShowingStandings() || bridgeState->IsDoubleDummyInForce())
    return;
  for (int trigger : RewardsEarned(*bridgeState, kind)) shell->GiveReward(SOUTH, trigger);
}

// Kind 0 judges the hand and any other kind the rubber. It pays nothing itself; AwardRewards hands
// out what it returns.
std::vector<int> BridgeGame::RewardsEarned(BridgeState& state, int kind) {
  std::vector<int> triggers;
  const BridgeHandState& h = state.GetHandState();
  if (!state.IsAuctionOver()) Assert("bridgeState->IsAuctionOver()", "bridgegame", __LINE__);
  if (h.passedOut || h.declarer < 0 || h.declarer >= BRIDGE_NUM_PLAYERS) return triggers;
  if (kind == 0) {
    // The level counts tricks beyond six, so a contract of four needs 4 + 6 = 10.
    const bool made = state.GetSideTricks(h.declarer) >= h.contractLevel + 6;
    if (state.IsSideHuman(h.declarer)) {
      if (!made) return triggers;
      // Three no trump made when redoubled gives 4 + 3 = 7 and then 12.
      triggers.push_back(TRIGGER_LEVEL0 + h.contractLevel);
      if (h.contractDoubles == 2) triggers.push_back(TRIGGER_REDOUBLED_MADE);
      if (h.shutoutGame) triggers.push_back(TRIGGER_SHUTOUT_GAME);
    } else {
      if (made) return triggers;
      triggers.push_back(TRIGGER_DEFEATED);
      if (h.contractDoubles > 0) triggers.push_back(TRIGGER_DEFEATED_DOUBLED);
    }
    // In no trump, 150 for honours means four aces in one hand. Because of the early returns
    // above, it counts only when the person's side made its contract or beat the other's.
    if (h.contractDenomination == BRIDGE_DENOMINATION_NOTRUMP && h.score[BRIDGE_ROW_HONOURS][0] == 150)
      triggers.push_back(TRIGGER_FOUR_ACES);
    return triggers;
  }
  if (!state.HasWonRubber(SOUTH)) return triggers;
  // One or the other, never both; the shutout below may come on top.
  triggers.push_back(h.madeOvertricks ? TRIGGER_RUBBER_OVERTRICKS : TRIGGER_RUBBER);
  if (state.GetTotalScore(WEST) == 0) triggers.push_back(TRIGGER_RUBBER_SHUTOUT);
  return triggers;
}
