// The blackjack table's side of the tutorial panel: the tips of the
// betting phase and of the hand, the coach's advice written into them, the
// practice warning and the hint.
#include <string>

#include "casino/blackjack/blackjackai.h"
#include "casino/blackjack/room/blackjackdialogs.h"
#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoshell.h"
#include "casino/casinotutorial.h"
#include "kivlib/platform/services.h"

namespace {

// Each tip carries one of these two widths; its height is left to the content.
constexpr int NARROW = 400;
constexpr int WIDE = 475;

// Builds a topic whose unused bytes are all zero, because the struct is value-initialised. The
// copy loops stop before the terminator and rely on those zeros to end the key, so a key must be
// shorter than its array.
constexpr CardTutorialTopic Topic(const char* caption, const char* text, int width) {
  CardTutorialTopic topic{};
  for (int i = 0; caption[i]; ++i) topic.captionKey[i] = caption[i];
  for (int i = 0; text[i]; ++i) topic.textKey[i] = text[i];
  topic.width = width;
  topic.height = -1;  // fitted to the content
  return topic;
}

// The array parameter is a reference with the size in its type, so a list of another size does not
// compile. The title key is ended by the zeros of the value-initialised record, as in Topic.
CasinoTutorialRecord Record(int32_t id, uint8_t hint, const CardTutorialTopic (&topics)[CasinoTutorialRecord::TOPICS]) {
  CasinoTutorialRecord record{};
  record.id = id;
  record.hint = hint;
  const char* title = "SID_TUTORIAL_TIPS";
  for (int i = 0; title[i]; ++i) record.titleKey[i] = title[i];
  for (int i = 0; i < CasinoTutorialRecord::TOPICS; ++i) record.topics[i] = topics[i];
  return record;
}

// Topic 8 is empty: it ends the tips drawn on the panel.
const CasinoTutorialRecord& BettingTips() {
  // Built on the first call and kept for the life of the program, so the reference handed out
  // stays valid. The record holds copies of the topics, which is why the topics are declared
  // before it.
  static const CardTutorialTopic topics[CasinoTutorialRecord::TOPICS] = {
      Topic("SID_TUTORIAL_BETTING", "SID_TUTORIAL_BJ_BETINSTRUTIONS", NARROW),
      Topic("SID_TUTORIAL_STRATEGY", "SID_TUTORIAL_BJ_STRATEGY", NARROW),
      Topic("SID_TUTORIAL_DEALANIMATION", "SID_TUTORIAL_BJ_DEAL", WIDE),
      Topic("SID_TUTORIAL_ADJUSTBET", "SID_TUTORIAL_ADJUSTBET_INSTRUCTIONS", WIDE),
      Topic("SID_TUTORIAL_CARDCOUNTING", "SID_TUTORIAL_BJ_CARDCOUNTING", WIDE),
      Topic("SID_TUTORIAL_PLAYERS", "SID_TUTORIAL_CHANGEPLAYER", WIDE),
      Topic("SID_TUTORIAL_CHANGEGAME", "SID_TUTORIAL_BJ_GAMESETUP", WIDE),
      Topic("SID_TUTORIAL_STATISTICS", "SID_TUTORIAL_STATISTICS_INSTRUCTIONS", WIDE),
      Topic("", "", WIDE),
      Topic("SID_TUTORIAL_PRACTICEMODE", "SID_TUTORIAL_PRACTICEMODEINSTRUCTIONS", NARROW),
      Topic("SID_TUTORIAL_HINTBUTTON", "SID_TUTORIAL_HINTINSTRUCTIONS", NARROW),
  };
  static const CasinoTutorialRecord record = Record(0, 0, topics);
  return record;
}

// Takes the place of the betting record while a hand is played. It differs in its id, in the hint
// value of 1, and in topics 0, 1 and 3, whose words belong to the hand.
const CasinoTutorialRecord& PlayingTips() {
  static const CardTutorialTopic topics[CasinoTutorialRecord::TOPICS] = {
      Topic("SID_TUTORIAL_PLAY", "SID_TUTORIAL_BJ_STATUS", NARROW),
      Topic("SID_TUTORIAL_STRATEGY", "SID_GENERIC_EMPTY", NARROW),
      Topic("SID_TUTORIAL_DEALANIMATION", "SID_TUTORIAL_BJ_DEAL", WIDE),
      Topic("SID_TUTORIAL_BJ_MOUSETRICKS", "SID_TUTORIAL_BJ_MOUSETRICKS_INSTRUCTIONS_WIN", WIDE),
      Topic("SID_TUTORIAL_CARDCOUNTING", "SID_TUTORIAL_BJ_CARDCOUNTING", WIDE),
      Topic("SID_TUTORIAL_PLAYERS", "SID_TUTORIAL_CHANGEPLAYER", WIDE),
      Topic("SID_TUTORIAL_CHANGEGAME", "SID_TUTORIAL_BJ_GAMESETUP", WIDE),
      Topic("SID_TUTORIAL_STATISTICS", "SID_TUTORIAL_STATISTICS_INSTRUCTIONS", WIDE),
      Topic("", "", WIDE),
      Topic("SID_TUTORIAL_PRACTICEMODE", "SID_TUTORIAL_PRACTICEMODEINSTRUCTIONS", NARROW),
      Topic("SID_TUTORIAL_HINTBUTTON", "SID_TUTORIAL_HINTINSTRUCTIONS", NARROW),
  };
  static const CasinoTutorialRecord record = Record(2, 1, topics);
  return record;
}

// Turns the coach's text into one string: Render calls back for each key it needs, and the
// callback copies the looked-up words into a string of its own.
std::string Words(const BlackjackCoachText& text) {
  return text.Render([](const char* key) { return std::string(GetString(key)); });
}

// The coach's topic into the panel: its caption and words, and its chart
// with the highlight over the hand's cell.
void Write(CasinoTutorialDialog& panel, const BlackjackCoachTopic& topic) {
  panel.SetTopicTexts(topic.topic, GetString(topic.caption.c_str()), Words(topic.text));
  // The chart is set only when the topic brings one; otherwise this call leaves the panel's
  // pictures as they were.
  if (topic.picture)
    panel.SetTopicPictures(topic.topic, topic.picture, topic.highlight, topic.highlightX, topic.highlightY);
}

}  // namespace

const CasinoTutorialRecord& BlackjackBettingTips() { return BettingTips(); }
const CasinoTutorialRecord& BlackjackPlayingTips() { return PlayingTips(); }

// With the tutorial off this clears the panel instead, so a caller need not test the mode first.
// With it on, m_pState must exist.
void BlackjackRoom::ShowBettingTips() {
  if (!casinoTutorialDialog) return;
  if (!IsTutorialModeOn()) {
    CloseTips();
    return;
  }
  // The fixed tips are loaded first and the coach's topic is then written into its own place among
  // them. In the other order the loading would put the fixed words back.
  casinoTutorialDialog->LoadTopics(CasinoTutorialRecord::TOPICS, &BettingTips());
  Write(*casinoTutorialDialog, m_pState->ShowCountAdvice(m_pState->GetTrueCount()));
}

// Tips are shown only for the seat whose turn it is: asked for seat 2 while seat 3 plays, the
// panel is cleared. The mode is tested first, so m_pState is not touched while the tutorial is
// off.
void BlackjackRoom::ShowPlayingTips(int seat) {
  if (!casinoTutorialDialog) return;
  if (!IsTutorialModeOn() || seat != m_pState->GetCurrentSeat()) {
    CloseTips();
    return;
  }
  casinoTutorialDialog->LoadTopics(CasinoTutorialRecord::TOPICS, &PlayingTips());
  // Both pieces of advice carry their own topic number, so they fill the places they name in the
  // list just loaded.
  Write(*casinoTutorialDialog, m_pState->ShowActionChoices());
  Write(*casinoTutorialDialog, m_pState->ShowHandAdvice());
}

void BlackjackRoom::CloseTips() {
  if (casinoTutorialDialog) casinoTutorialDialog->ClearTopics();
}

void BlackjackRoom::ShowPracticeWarning() {
  if (casinoTutorialDialog) casinoTutorialDialog->ShowPracticeWarning();
}

void BlackjackRoom::OnHintRequested(int /*value*/) {
  CasinoShell* shell = Casino();
  // A missing shell counts as no tournament. The tests of m_pState and m_pAI guard the calls
  // below.
  if (!IsTutorialModeOn() || (shell && shell->IsTournamentActive()) || !m_pState || !m_pAI) return;
  // The AI is asked for a play only while the action dialog waits for an answer; at other moments
  // the request does nothing here.
  if (m_pActionDialog && IsActionAsked()) m_pActionDialog->ShowAdvice(m_pAI->GetPlayAction(m_pState->GetCurrentSeat()));
  if (m_pInsuranceDialog && IsInsuranceAsked()) m_pInsuranceDialog->ShowAdvice();
}
