// What the Pinochle rules ask of the table and the shell: the player's
// Pinochle settings, who sits where, texts, the room script's next state and
// cue, messages and questions, balloons, sounds, moves sent, rewards and the
// profile. The defaults answer as a person at South against computers with
// default settings, the game speed 0 (every motion placed at once and the
// script cued), so tests and tools need no shell; they also keep what was
// asked of them for the tests to read. The room overrides them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Card/card.h"
#include "Card/pinochle/pinochlesettings.h"
#include "kivlib/platform/random.h"

// A move a seat sends; one handler (PinochleGame::HandleMove) applies it.
constexpr int GMPI_DEAL = 0;
constexpr int GMPI_BID = 1;
constexpr int GMPI_CHOOSETRUMP = 2;
constexpr int GMPI_PASS = 3;
constexpr int GMPI_MELD = 4;
constexpr int GMPI_PLAY = 5;

// The table-talk events.
constexpr int PSL_GAMEOVER = 0;
constexpr int PSL_BID = 2;
constexpr int PSL_CHOOSETRUMP = 3;
constexpr int PSL_MELD = 4;
constexpr int PSL_CARDPLAYED = 5;
constexpr int PSL_TRICKOVER = 6;
constexpr int PSL_HANDOVER = 7;
constexpr int PSL_DIX = 8;

struct PinochleMove {
  int type = 0;
  int seat = -1;
  int value = 0;  // bid, suit, card code, meld points
  int index = 0;  // the card's index in the hand
  // The message's data by kind: the deal's card codes in deck order; the
  // meld's list, points, group counter and per card code, meld id and marks.
  uint8_t values[128] = {};
};
const char* GetMoveName(int kind);

// What a seat says at the table: the shared remark (seat -1: nobody).
using PinochleChat = CardRemark;
inline bool ChatSpeaks(const PinochleChat& chat) {
  return chat.seat >= 0 && (chat.situation >= 0 || chat.alternativeSituation >= 0);
}

class PinochleHooks {
 public:
  virtual ~PinochleHooks() = default;

  virtual PinochleSettings& GetSettings() { return m_oSettings; }
  virtual bool IsPlayerHuman(int seat) { return seat == 0; }
  virtual const char* GetPlayerName(int seat) {
    static const char* const names[] = {"South", "West", "North", "East"};
    return seat >= 0 && seat < 4 ? names[seat] : "";
  }
  // The text of a string id; the id itself by default.
  virtual const char* GetString(const char* sid) { return sid; }
  // The shell's game speed of a kind (0 trick motions, 1 deal animation, 2
  // the pause before a computer acts); 0 places everything at once.
  virtual int GetGameSpeed(int /*kind*/) { return 0; }
  virtual bool GetShowAllHands() { return false; }
  virtual bool IsReplaying() { return replaying; }
  virtual void SetReplaying(bool on) { replaying = on; }
  // The development keys of the debug deal; "" and -1 when not set.
  virtual std::string GetDebugDeck() { return debugDeck; }
  virtual int GetDebugDealer() { return debugDealer; }
  // The turn marker on the seat's plaque.
  virtual void ShowTurnMarker(int /*seat*/) {}
  virtual void InterruptSpeech() {}
  // The trick review: the last trick, or every trick from the first or, with
  // keepTrick, at the trick shown last.
  virtual void OpenTrickReview(bool /*lastTrickOnly*/, bool /*keepTrick*/) {}
  virtual void ShowReplayButton(bool /*shown*/) {}
  virtual bool IsTutorialActive() { return tutorial; }
  virtual bool AreRewardsEnabled() { return rewardsOn; }
  virtual void GiveReward(int trigger) { rewards.push_back(trigger); }
  virtual void SaveProfile() {}
  virtual void ClearRewardsBlocked() {}
  virtual void EnableSaveMenuItem(bool /*on*/) {}
  virtual void EnableMenuItem(int /*id*/, bool /*on*/) {}
  // The tutorial panel takes the game's four topics, when there is one.
  virtual void LoadTutorialTopics() {}

  // The room script: the state its next cue runs, and the cue itself.
  virtual void SetNextState(int state) { nextState = state; }
  virtual void CueAfter(int ticks) { cueTicks = ticks; }
  virtual void CancelCue() { cueTicks = -1; }
  virtual bool RunsChildScript() { return dealState >= 0; }
  virtual void EndChildScript() { dealState = dealCue = -1; }
  // The deal script, the room script's child: started in its state 0, then
  // cued into a state after some ticks.
  virtual void StartDealScript() { CueDealScript(0, 0); }
  virtual void CueDealScript(int state, int ticks) {
    dealState = state;
    dealCue = ticks;
  }
  // The one generator of the table: the shuffle, the first dealer, the bid
  // jumps and who speaks. The default is the program's generator as it
  // stands (it seeds nothing).
  virtual Random& GetRandom() {
    if (!m_pRandom) m_pRandom = std::make_unique<Random>();
    return *m_pRandom;
  }

  // A message box with OK; the text already filled in.
  virtual void ShowMessage(const std::string& text, const char* captionSid) {
    messages.push_back(text);
    (void)captionSid;
  }
  // A Yes/No box: true for Yes.
  virtual bool AskYesNo(const char* textSid, const char* /*captionSid*/) {
    messages.push_back(textSid);
    return answerYes;
  }
  virtual void PlaySound(int /*sound*/) {}
  // A sound whose end cues the room script; at once without sound.
  virtual void PlayCueingSound(int sound) {
    PlaySound(sound);
    CueAfter(0);
  }
  // The seat's speech balloon; an empty text hides it.
  virtual void SetBalloon(int seat, const std::string& text) {
    if (seat >= 0 && seat < 4) balloons[seat] = text;
  }
  virtual void SendMove(const PinochleMove& move) { moves.push_back(move); }
  // A character's line at the table (the situation or its alternative set),
  // then the script's next state (-1: none) cued when the line is over; or,
  // with nobody speaking, the cue after the delay. At once until the
  // characters speak.
  virtual void Speak(int event, const PinochleChat& chat, int state, int delay) {
    talks.push_back(event);
    chats.push_back(chat);
    if (state < 0) return;
    SetNextState(state);
    CueAfter(ChatSpeaks(chat) ? 0 : delay);
  }
  // The win animation; the script is cued when it ends.
  virtual void PlayWinAnimation() { CueAfter(0); }
  // The person's dialogs: the bidding dialog (kept, hidden between turns),
  // the trump dialog (one per decision, closed once a suit is accepted)
  // and the meld box (shown or hidden; shown again to bring its tiles and
  // title up to date). The defaults keep what is open for the tests.
  virtual void ShowBiddingDialog() { biddingShown = true; }
  virtual void HideBiddingDialog() { biddingShown = false; }
  virtual void ShowTrumpDialog(const char* promptSid) {
    trumpShown = true;
    trumpPrompt = promptSid ? promptSid : "";
  }
  virtual void CloseTrumpDialog() { trumpShown = false; }
  virtual void ShowMeldBox(bool shown) { meldBoxShown = shown; }
  virtual void OpenStandings(bool /*fourHanded*/) {}

  std::vector<int> rewards;
  std::vector<std::string> messages;
  std::vector<PinochleMove> moves;
  std::vector<int> talks;
  std::vector<PinochleChat> chats;
  std::string balloons[4];
  int nextState = -1;
  int cueTicks = -1;
  int dealState = -1;
  int dealCue = -1;
  bool replaying = false;
  std::string debugDeck;
  int debugDealer = -1;
  bool tutorial = false;
  bool rewardsOn = true;
  bool answerYes = true;
  bool biddingShown = false;
  bool trumpShown = false;
  bool meldBoxShown = false;
  std::string trumpPrompt;

 private:
  PinochleSettings m_oSettings;
  std::unique_ptr<Random> m_pRandom;
};
