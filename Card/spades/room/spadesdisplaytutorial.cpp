// The table's part in the Spades lesson: it rebuilds the table for any step,
// runs the steps' deal, bids, cards, sweeps and remarks, accepts only the
// moves the lesson asks for (saying what it waits for) and points at the
// sign, plaques, standings and cards the tutor speaks of.
#include <string>
#include <vector>

#include "Card/cardroom.h"
#include "Card/cardroomscript.h"
#include "Card/cardtext.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroom.h"
#include "Card/spades/room/spadesshellhooks.h"
#include "Card/spades/room/spadesstandings.h"
#include "Card/spades/spadesai.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadesstate.h"
#include "Card/spades/spadestutorial.h"
#include "host/host.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/tutorial.h"
#include "shell/util.h"

namespace {

constexpr int SOUTH = 0, WEST = 1, NORTH = 2, EAST = 3;
constexpr int POINT_CARD = 1, POINT_THING = 2;

SpadesState* State() { return spadesRoom ? spadesRoom->GetState() : nullptr; }

// The running tutorial's lesson of a step.
int LessonOfStep(int step) {
  return spadesRoom && spadesRoom->GetTutorial() ? spadesRoom->CheckTutorialStep(step)
                                                 : FindSpadesTutorialLesson(step);
}

// The standings' points the scoring lesson speaks of, by step from 91.
constexpr kivPoint kStandingsPoints[] = {{592, 134}, {596, 156}, {592, 222}, {590, 306},
                                         {590, 326}, {590, 326}, {590, 326}, {592, 392}};

kivPoint Centre(kivFeature* feature) {
  return {feature->GetX() + feature->GetWidth() / 2, feature->GetY() + feature->GetHeight() / 2};
}

// A pointer is {x, y, kind}.
struct Pointer {
  kivPoint at;
  int kind;
};

void AddPlaque(std::vector<Pointer>& pointers, int seat) {
  Character* figure = cardtable::SeatCharacter(seat);
  if (Plaque* plaque = figure ? figure->GetPlaque() : nullptr) pointers.push_back({Centre(plaque), POINT_THING});
}

// The tutorial's seat bids (its figure has looked at its cards).
void SetTutorialBid(int seat, int bid) {
  if (SpadesState* state = State()) {
    state->live.seats[seat].bid = static_cast<int8_t>(bid);
    state->live.seats[seat].blind = 0;
  }
}

void PlayTutorialCard(const SpadesTutorialPlayCardState& play) {
  if (SpadesGame* game = spadesRoom ? spadesRoom->GetGame() : nullptr) game->StartPlayCard(play.seat, CardOf(play));
}

// A remark of the seat, spoken by the table's speech, which cues the lesson
// on; with nothing to say the lesson goes on after the usual pause.
void Say(const SpadesChat& chat) {
  if (ShellSpadesHooks* hooks = spadesRoom ? spadesRoom->GetHooks() : nullptr) hooks->Speak(chat);
}

void SayTutorialChat(int event, int seat) {
  SpadesAI* ai = spadesRoom ? spadesRoom->GetAI() : nullptr;
  SpadesChat chat;
  if (ai && ai->ChooseComment(event, chat, seat, false, false)) {
    Say(chat);
    return;
  }
  Assert("false", __FILE__, __LINE__);
  if (spadesRoom) spadesRoom->CueTurn(spadesRoom->GetHooks() ? spadesRoom->GetHooks()->GetGameSpeed(2) : 0);
}

void SayTutorialLine(int seat, int situation) { Say(SpadesChat{seat, situation, situation, 0.0, 1.0}); }

}  // namespace

void SpadesDisplay::SetUpTutorialStep(int lesson, int step) {
  StopActivity();
  HideBidControls();
  HideStandings();
  m_nTutorialWaitStep = 0;
  if (spadesRoom) spadesRoom->SeatLessonCharacters();
  SpadesState* state = State();
  if (!state) return;
  SetUpSpadesTutorialState(*state, lesson, step, LessonOfStep);
  if (lesson == SPADES_TUTORIAL_BIDDING && (step == SPADES_TUTORIAL_STEP_EAST_BIDS || step == SPADES_TUTORIAL_STEP_SHOW_HAND))
    ShowBidControls();
  if (lesson == SPADES_TUTORIAL_SCORING && m_poStandings) {
    // The tutor talks the standings through: they take no input meanwhile.
    m_poStandings->SetDisabled(true);
    m_poStandings->ShowStandings();
  }
}

void SpadesDisplay::RunTutorialAction(int lesson, int step) {
  SpadesState* state = State();
  if (!spadesRoom || !state) return;
  if (lesson == SPADES_TUTORIAL_BIDDING) {
    switch (step) {
      case SPADES_TUTORIAL_STEP_DEAL: spadesRoom->RunTurnScript(new SpadesDealScript); break;
      case SPADES_TUTORIAL_STEP_EAST_BIDS:
        SetTutorialBid(EAST, 0);
        SayTutorialChat(SPADES_EVENT_BID, EAST);
        break;
      case SPADES_TUTORIAL_STEP_SHOW_HAND:
      case SPADES_TUTORIAL_STEP_BID_5: spadesRoom->ContinueTutorial(true); break;
      case SPADES_TUTORIAL_STEP_WEST_BIDS:
        SetTutorialBid(WEST, 4);
        SayTutorialChat(SPADES_EVENT_BID, WEST);
        break;
      default: break;
    }
    return;
  }
  if (lesson == SPADES_TUTORIAL_PLAYING && step == SPADES_TUTORIAL_STEP_WEST_GROANS)
    SayTutorialLine(WEST, SPADES_TUTORIAL_BAD_RESULT_SITUATION);
  if (lesson == SPADES_TUTORIAL_SCORING) {
    if (step == SPADES_TUTORIAL_STEP_WEST_GRUMBLES) SayTutorialLine(WEST, SPADES_TUTORIAL_BAD_RESULT_SITUATION);
    if (step == SPADES_TUTORIAL_STEP_EAST_GLOATS) SayTutorialLine(EAST, SPADES_TUTORIAL_GOOD_RESULT_SITUATION);
    return;
  }
  if (lesson != SPADES_TUTORIAL_TRICKS && lesson != SPADES_TUTORIAL_PLAYING) return;
  for (const SpadesTutorialPlayCardState* play = GetSpadesTutorialPlays(); play->step; ++play)
    if (play->step == step) PlayTutorialCard(*play);
  for (const int32_t* sweep = GetSpadesTutorialSweeps(); *sweep; ++sweep)
    if (*sweep == step) spadesRoom->RunTurnScript(new SpadesSweepCardsScript(state->GetCurrentTrickWinner()));
}

bool SpadesDisplay::IsTutorialPlayAllowed(int seat, int value) {
  if (seat != SOUTH) {
    Assert("seat == SOUTH", __FILE__, __LINE__);
    return false;
  }
  if (m_nTutorialWaitStep == SPADES_TUTORIAL_STEP_BID_5) return value == SPADES_TUTORIAL_BID;
  // While the lesson waits for Show Hand no bid is taken (its message says
  // so).
  if (m_nTutorialWaitStep == SPADES_TUTORIAL_STEP_SHOW_HAND) return false;
  const SpadesTutorialPlayCardState* play = FindSpadesTutorialPlay(m_nTutorialWaitStep);
  if (!play) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  if (play->seat != SOUTH) {
    Assert("spadesTutorialPlayCardStates[i][1] == SOUTH", __FILE__, __LINE__);
    return false;
  }
  return value == CardOf(*play);
}

void SpadesDisplay::ShowInvalidPlay(int reason) {
  if (reason != SPADES_INVALID_TUTORIAL) {
    if (const char* key = GetSpadesReasonKey(reason))
      ShowMessageBox(GetString(key), GetString("SID_GENERIC_INVALIDPLAY"), host::MBS_OK);
    return;
  }
  const char* caption = GetString("SID_TUTORIAL_TUTORIAL");
  if (const char* key = GetSpadesTutorialMessage(m_nTutorialWaitStep))
    ShowMessageBox(GetString(key), caption, host::MBS_OK);
  for (const SpadesTutorialPlayCardState* play = GetSpadesTutorialPlays(); play->step; ++play) {
    if (play->step != m_nTutorialWaitStep) continue;
    const char* name = GetCardName(play->rank, play->suit);
    const std::string text = FillTextFields(GetString("SID_CARD_TUTORIAL_MUST_PLAY_CARD_FORMAT"), {name ? name : ""});
    ShowMessageBox(text.c_str(), caption, host::MBS_OK);
  }
}

// The card the person is to play next comes first, then what the step
// speaks of.
void SpadesDisplay::GetTutorialPointers(int /*lesson*/, int step, int nextStep, int32_t* out) {
  if (!out) return;
  std::vector<Pointer> pointers;
  const SpadesTutorialPlayCardState* play = FindSpadesTutorialPlay(nextStep);
  SpadesPlayerDisplay* south = GetPlayer(SOUTH);
  if (play && play->seat == SOUTH && south)
    if (SpadesCardDisplay* card = south->FindHandCard(CardOf(*play)))
      pointers.push_back({CardRoom::GetPointerPosition(card), POINT_CARD});
  if (step == SPADES_TUTORIAL_STEP_BROKEN_SIGN && m_poBrokenView) pointers.push_back({Centre(m_poBrokenView), POINT_THING});
  if (step == 21 || step == 22) {
    // One array holds both pairs: a choice between two brace lists would
    // leave the loop walking a list whose elements are already gone.
    static constexpr int kPairs[2][2] = {{NORTH, SOUTH}, {EAST, WEST}};
    for (int seat : kPairs[step == 21 ? 0 : 1]) AddPlaque(pointers, seat);
  }
  if (step >= 91 && step <= 98) pointers.push_back({kStandingsPoints[step - 91], POINT_CARD});
  for (size_t i = 0; i < pointers.size() && i < TUTORIAL_MAX_POINTERS; ++i) {
    out[3 * i] = pointers[i].at.x;
    out[3 * i + 1] = pointers[i].at.y;
    out[3 * i + 2] = pointers[i].kind;
  }
}

bool SpadesDisplay::IsTutorialTricksLesson() const {
  const Tutorial* tutorial = spadesRoom && spadesRoom->IsTutorialActive() ? spadesRoom->GetTutorial() : nullptr;
  return tutorial && tutorial->GetCurrentTopic() == SPADES_TUTORIAL_TRICKS;
}

bool SpadesDisplay::IsTutorialDealing() const {
  const Tutorial* tutorial = spadesRoom && spadesRoom->IsTutorialActive() ? spadesRoom->GetTutorial() : nullptr;
  return tutorial && spadesRoom->IsScriptBusy() && tutorial->GetCurrentStep() == SPADES_TUTORIAL_STEP_DEAL;
}

void SpadesDisplay::ClearTutorialMark() {
  m_nTutorialWaitStep = 0;
  if (m_poStandings) m_poStandings->SetDisabled(false);
}
