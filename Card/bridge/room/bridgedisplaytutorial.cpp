// The table's part in the Bridge lesson: it places the dialogs for the
// lesson, rebuilds the table for any step, runs the steps' scripted calls,
// cards, sweeps and remarks, accepts only the moves the lesson asks for and
// points at the buttons and cards the presenter speaks of.
#include <cstdio>
#include <initializer_list>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/bridgetutorial.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/cardroom.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// Each pointer takes three integers, so slots 0 to 5 fill up to 18 values in the caller's array.
constexpr int MAX_POINTERS = 6;
constexpr int DRAG_BAR_HEIGHT = 28;
constexpr int POINT_CARD = 1;

// The running tutorial's lesson of a step.
int LessonOfStep(int step) { return bridgeRoom ? bridgeRoom->CheckTutorialStep(step) : FindBridgeTutorialLesson(step); }

bool OneOf(int step, std::initializer_list<int> steps) {
  for (int s : steps)
    if (s == step) return true;
  return false;
}

// A call entered straight into the rules state, and the caller's remark on
// it, whose end cues the tutorial on.
void TutorialCall(int seat, int call) {
  // Goes to the rules directly, past BridgeGame::MakeCall, so ValidCall is not asked here and the
  // turn is not cued; DoTutorialStep follows it with a remark that does the cueing.
  if (bridgeState) bridgeState->MakeCall(seat, call);
}

// Without a usable remark there is no speech whose end could move the lesson on, so the room is
// cued at once instead; otherwise the lesson would stop at this step.
void TutorialRemark(int kind, int seat) {
  CardRemark remark;
  if (!bridgeAI || !bridgeGame || !bridgeAI->GetRemark(kind, remark, seat) || remark.situation < 0) {
    Assert("false", "bridgetutorial", __LINE__);
    if (bridgeRoom) bridgeRoom->CueTurn(0);
    return;
  }
  bridgeGame->Say(remark);
}

// Writes pointers into the caller's flat array as x, y and kind, so slot 2 fills elements 6, 7 and
// 8. A null array or a slot beyond the limit is ignored.
class Pointers {
 public:
  explicit Pointers(int32_t* out) : m_pOut(out) {}
  void Set(int slot, kivPoint at, int kind) {
    if (!m_pOut || slot < 0 || slot >= MAX_POINTERS) return;
    m_pOut[3 * slot] = at.x;
    m_pOut[3 * slot + 1] = at.y;
    m_pOut[3 * slot + 2] = kind;
    if (slot >= m_nCount) m_nCount = slot + 1;
  }
  void Add(kivPoint at, int kind) { Set(m_nCount, at, kind); }

 private:
  int32_t* m_pOut;
  int m_nCount = 0;
};

}  // namespace

bool BridgeDisplay::IsTutorialShowAllHands() const {
  return bridgeRoom && bridgeRoom->IsTutorialActive() && bridgeState && IsBridgeTutorialShowAllHands(*bridgeState);
}

// Three dialogs are disabled for the whole lesson; the call dialog is not, because
// SetUpTutorialStep switches it step by step.
void BridgeDisplay::ArrangeForTutorial() {
  if (m_poPlaySummary) {
    m_poPlaySummary->SetDisabled(true);
    m_poPlaySummary->MoveTo(3, 3);
  }
  if (m_poCallDialog) {
    m_poCallDialog->SetDragBarHeight(-1);
    m_poCallDialog->MoveTo(BRIDGE_CALL_DIALOG_X, BRIDGE_CALL_DIALOG_Y);
  }
  if (m_poBiddingAuction) {
    m_poBiddingAuction->SetDisabled(true);
    m_poBiddingAuction->MoveTo(BRIDGE_AUCTION_X, BRIDGE_AUCTION_Y);
  }
  if (m_poRubberScore) {
    m_poRubberScore->SetDisabled(true);
    m_poRubberScore->Center(0, -40);
  }
}

void BridgeDisplay::RestoreAfterTutorial() {
  m_nTutorialStep = 0;
  for (kivDialogBox* dialog : {static_cast<kivDialogBox*>(m_poPlaySummary), static_cast<kivDialogBox*>(m_poCallDialog),
                               static_cast<kivDialogBox*>(m_poBiddingAuction),
                               static_cast<kivDialogBox*>(m_poRubberScore)})
    if (dialog) dialog->SetDisabled(false);
  if (m_poCallDialog) m_poCallDialog->SetDragBarHeight(DRAG_BAR_HEIGHT);
}

// Animations stop and the dialogs are hidden before the rules state is replaced, so nothing of the
// step shown before runs on into the new one; the lesson then adds back the dialogs it needs.
void BridgeDisplay::SetUpTutorialStep(int lesson, int step) {
  StopAnimations();
  HideCallDialog();
  HideAuctions();
  HidePlaySummary();
  HideRubberScore();
  m_nTutorialStep = 0;
  if (bridgeRoom) bridgeRoom->SeatLessonCharacters();
  ShowCharacters();
  if (!bridgeState) return;
  SetUpBridgeTutorialState(*bridgeState, lesson, step, LessonOfStep);

  if (lesson == BRIDGE_TUTORIAL_BIDDING) {
    if (step >= BRIDGE_TUTORIAL_STEP_AUCTION_SHOWN) {
      UpdateAuctions();
      ShowAuction(false);
    }
    // The call dialog belongs to steps 19 to 22, 27 to 29, 31 to 36 and 41. Only 29 and 41 enable
    // it, for the person's bids of one heart and four hearts.
    const bool shown = (step >= 19 && step <= 22) || OneOf(step, {27, 28, 29, 41}) || (step >= 31 && step <= 36);
    if (shown && m_poCallDialog) {
      m_poCallDialog->Update();
      m_poCallDialog->SetDisabled(!OneOf(step, {29, 41}));
    }
  }
  if (lesson == BRIDGE_TUTORIAL_PLAYING || lesson == BRIDGE_TUTORIAL_SCORING) ShowPlaySummary();
  if (lesson == BRIDGE_TUTORIAL_SCORING && step == BRIDGE_TUTORIAL_STEP_SCORE_SHOWN) ShowRubberScore();
}

// Picks the action by lesson: the trick lesson's remark, then the bidding lesson's switch, then
// the tables of cards and sweeps. The bidding lesson returns before the tables, so its steps never
// play a card from them.
void BridgeDisplay::DoTutorialStep(int lesson, int step) {
  if (!bridgeState || !bridgeRoom || !bridgeGame) return;
  if (lesson == BRIDGE_TUTORIAL_TRICKS && step == BRIDGE_TUTORIAL_STEP_WEST_REMARK) {
    CardRemark remark;
    remark.seat = WEST;
    remark.situation = BRIDGE_TUTORIAL_WEST_SITUATION;
    remark.alternativeSituation = BRIDGE_TUTORIAL_WEST_SITUATION;
    remark.importance = 1.0;
    bridgeGame->Say(remark);
    return;
  }
  if (lesson == BRIDGE_TUTORIAL_BIDDING) {
    constexpr int THREE_HEARTS = BridgeBid(3, BRIDGE_DENOMINATION_HEARTS);
    switch (step) {
      case BRIDGE_TUTORIAL_STEP_DEAL: bridgeRoom->RunTurnScript(new BridgeDealScript); break;
      case 24:
      case 40:
      case 45:
        TutorialCall(EAST, BRIDGE_CALL_PASS);
        TutorialRemark(BRIDGE_REMARK_CALL, EAST);
        break;
      case BRIDGE_TUTORIAL_STEP_BID_1H:
      case BRIDGE_TUTORIAL_STEP_BID_4H: bridgeRoom->ContinueTutorial(true); break;
      case 37:
      case 43:
        TutorialCall(WEST, BRIDGE_CALL_PASS);
        TutorialRemark(BRIDGE_REMARK_CALL, WEST);
        break;
      case 38:
        TutorialCall(NORTH, THREE_HEARTS);
        TutorialRemark(BRIDGE_REMARK_CALL, NORTH);
        break;
      // North speaks again about the three hearts entered in step 38, so no second call is made.
      case 39: TutorialRemark(BRIDGE_REMARK_DENOMINATION, NORTH); break;
      case 44:
        TutorialCall(NORTH, BRIDGE_CALL_PASS);
        TutorialRemark(BRIDGE_REMARK_CALL, NORTH);
        break;
      default: Assert("false", "bridgetutorial", __LINE__); break;
    }
    return;
  }
  if (lesson != BRIDGE_TUTORIAL_TRICKS && lesson != BRIDGE_TUTORIAL_PLAYING) return;
  for (const BridgeTutorialPlay* play = GetBridgeTutorialPlays(); play->step; ++play)
    if (play->step == step) bridgeGame->PlayCard(play->seat, CardOf(*play));
  // The winner is worked out from the trick as it stands now, so its cards must already be in the
  // rules state.
  for (const int32_t* sweep = GetBridgeTutorialSweeps(); *sweep; ++sweep)
    if (*sweep == step) bridgeRoom->RunTurnScript(new BridgeSweepCardsScript(bridgeState->GetCurrentTrickWinner()));
}

// One number serves for both kinds of move: a call while the step expects one, otherwise a card
// code. The seat must be the one to move and be played by a person, or the move is refused.
bool BridgeDisplay::IsTutorialMoveAllowed(int seat, int move) {
  if (!bridgeState || seat < 0 || seat >= BRIDGE_NUM_PLAYERS || !bridgeState->IsPlayedByHuman(seat) ||
      bridgeState->GetCurrentPlayer() != seat) {
    Assert("false", "bridgetutorial", __LINE__);
    return false;
  }
  // Zero means that the step expects no call, and only then is the table of cards consulted.
  if (const int call = BridgeTutorialExpectedCall(m_nTutorialStep)) return move == call;
  const BridgeTutorialPlay* play = FindBridgeTutorialPlay(m_nTutorialStep);
  if (!play) {
    Assert("false", "bridgetutorial", __LINE__);
    return false;
  }
  // North's cards count as the person's only while the person plays North's hand, as when South is
  // declarer and North is dummy.
  if (!(play->seat == SOUTH || (play->seat == NORTH && bridgeState->IsPlayedByHuman(NORTH)))) {
    Assert(
        "(bridgeTutorialPlayCardStates[i][1] == SOUTH) || (bridgeTutorialPlayCardStates[i][1] == NORTH && "
        "bridgeState->IsPlayedByHuman(NORTH))",
        "bridgetutorial", __LINE__);
    return false;
  }
  return move == CardOf(*play);
}

void BridgeDisplay::ShowPlayError(int code) {
  if (code == 1) {
    ShowMessageBox(GetString("SID_BRIDGE_MUSTFOLLOWSUIT"), GetString("SID_GENERIC_INVALIDPLAY"), host::MBS_OK);
    return;
  }
  if (code != 2) return;
  const char* caption = GetString("SID_TUTORIAL_TUTORIAL");
  if (const char* hint = GetBridgeTutorialHint(m_nTutorialStep)) ShowMessageBox(GetString(hint), caption, host::MBS_OK);
  for (const BridgeTutorialPlay* play = GetBridgeTutorialPlays(); play->step; ++play) {
    if (play->step != m_nTutorialStep) continue;
    const char* name = GetCardName(play->rank, play->suit);
    char text[512];
    std::snprintf(text, sizeof text, GetString("SID_CARD_TUTORIAL_MUST_PLAY_CARD_FORMAT"), name ? name : "");
    ShowMessageBox(text, caption, host::MBS_OK);
  }
}

// Marks the places for the step first, then the card for the key, which may be a different step. A
// target that cannot be found gives the point (0, 0) but still takes its slot.
void BridgeDisplay::GetTutorialPointers(int lesson, int step, int key, int32_t* out) {
  Pointers pointers(out);
  BridgeCallDialog* dialog = m_poCallDialog;
  // Button positions are relative to the dialog, so both offsets are added to reach the button's
  // centre: a dialog at x 100 with a button at 20 that is 30 wide gives 100 + 20 + 15 = 135.
  auto button = [dialog](int call) -> kivPoint {
    kivButton* b = dialog ? dialog->GetCallButton(call) : nullptr;
    if (!b) return {0, 0};
    return {dialog->GetX() + b->GetX() + b->GetWidth() / 2, dialog->GetY() + b->GetY() + b->GetHeight() / 2};
  };
  auto card = [this](int seat, CardCode code) -> kivPoint {
    BridgePlayerDisplay* player = GetPlayer(seat);
    BridgeCardDisplay* display = player ? player->FindHandCard(code) : nullptr;
    return display ? CardRoom::GetPointerPosition(display) : kivPoint{0, 0};
  };
  auto bid = [](int level, int denomination) { return BridgeBid(level, denomination); };
  switch (step) {
    case 19:
      if (dialog) pointers.Add({dialog->GetX() + 177, dialog->GetY() + 14}, 2);
      break;
    case 21:
      pointers.Set(0, button(bid(2, BRIDGE_DENOMINATION_CLUBS)), 2);
      // Slot 1 is skipped, so the pointer to pass is the third and elements 3 to 5 of the array
      // are not written.
      pointers.Set(2, button(BRIDGE_CALL_PASS), 3);
      break;
    case 25:
      // Six cards fill every slot there is.
      for (const char* name : {"KS", "AH", "JH", "JD", "AC", "JC"}) {
        int rank = 0, suit = 0;
        ParseCardCode(name, 0, rank, suit);
        pointers.Add(card(SOUTH, MakeCard(rank, suit)), POINT_CARD);
      }
      break;
    case 28:
    case 29: pointers.Add(button(bid(1, BRIDGE_DENOMINATION_HEARTS)), 2); break;
    case 31:
      pointers.Add(button(bid(1, BRIDGE_DENOMINATION_SPADES)), 2);
      pointers.Add(button(bid(2, BRIDGE_DENOMINATION_CLUBS)), 2);
      pointers.Add(button(bid(3, BRIDGE_DENOMINATION_DIAMONDS)), 2);
      pointers.Add(button(BRIDGE_CALL_PASS), 3);
      break;
    case 33:
      for (int denomination = BRIDGE_DENOMINATION_CLUBS; denomination <= BRIDGE_DENOMINATION_NOTRUMP; ++denomination)
        pointers.Add(button(bid(1, denomination)), 1);
      break;
    case 35: pointers.Add(button(BRIDGE_CALL_DOUBLE), 3); break;
    case 41: pointers.Add(button(bid(4, BRIDGE_DENOMINATION_HEARTS)), 2); break;
    default: break;
  }
  // The card goes to slot 0 and replaces the step's first pointer if there is one. North's cards
  // are pointed at only in the playing lesson.
  for (const BridgeTutorialPlay* play = GetBridgeTutorialPlays(); play->step; ++play)
    if (play->step == key && (play->seat == SOUTH || (play->seat == NORTH && lesson == BRIDGE_TUTORIAL_PLAYING)))
      pointers.Set(0, card(play->seat, CardOf(*play)), POINT_CARD);
}
