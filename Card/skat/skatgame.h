// The turn dispatcher of Skat. The room script calls DoTurn; each call looks
// at the state, does one step (a character's line, a computer seat's
// decision, a dialog for the person, an animation) and arranges the next
// call. Around it stand the operations the dialogs and the animations call
// when the person acts or an animation ends. It reaches the room, the table,
// the dialogs and the shell only through SkatGameHooks, so it runs headless.
#pragma once

#include <string>

#include "Card/card.h"
#include "kivlib/kivobject.h"

class SkatAI;
class SkatState;

// The eight animations of the table. Each ends by cueing the next step.
enum class SkatScriptKind { Deal, ExchangeSkat, DeclareContract, PlayCard, TakeTrick, FinishEarly, RamschEffect,
                            EndGame };

struct SkatScriptCall {
  SkatScriptKind kind = SkatScriptKind::Deal;
  CardCode card1 = EMPTY_CARD;  // the skat pair (exchange, finish early), the card played
  CardCode card2 = EMPTY_CARD;
  int seat = -1;       // the seat playing a card
  bool said = false;   // it says Kontra or Re with the card
};

// A character's line: the room turns it into the shell's lip-sync request.
struct SkatChat {
  int seat = -1;
  int situation = -1;
  int alternative = -1;
  float chance = 0.0f;
  float importance = 1.0f;
};

// The line a character says for a bid (the table's short way of saying it);
// -1 below the lowest bid.
int SkatBidSituation(int bid);

// Sounds of the game.
constexpr int SKAT_SOUND_CONTRACT = 993118000;
constexpr int SKAT_SOUND_CONCEDE = 993118001;
constexpr int SKAT_SOUND_KONTRA = 3118003;
constexpr int SKAT_SOUND_FANFARE = 4021;  // an open hand shown, the Ramsch banner

class SkatGameHooks {
 public:
  virtual ~SkatGameHooks() = default;

  // --- The room script -------------------------------------------------------
  // The next DoTurn after the ticks.
  virtual void Advance(int /*ticks*/) {}
  // Starts the animation as the room script's child; false when there is
  // none to run (the game then applies its end at once and advances).
  virtual bool RunScript(const SkatScriptCall& /*call*/) { return false; }
  // The room's NewGame without the question (the last score dialog's OK).
  virtual void StartNewGame() {}

  // --- The table and its dialogs ----------------------------------------------
  virtual void Refresh(bool /*reveal*/) {}
  virtual void ResetDisplay() {}
  virtual void UpdateBidTexts() {}
  virtual void UpdateDeclarerPlaque() {}
  virtual void HideKontraButton() {}
  virtual void HideScoreDialogs() {}
  // The score dialog; false when it answers at once (nobody to read it), the
  // game then going on as its OK would.
  virtual bool ShowScoreDialog() { return false; }
  // The person's dialogs; each reports back through the game's operations.
  virtual void OpenBidDialog() {}
  virtual void HideBidDialog() {}
  virtual void OpenRamschGrandDialog() {}
  virtual void OpenPickupSkatDialog() {}
  virtual void OpenContractDialog() {}
  virtual void CloseContractDialog() {}
  virtual void OpenTrickReview(bool /*lastTrickOnly*/, bool /*keepTrick*/) {}
  virtual void LoadTutorialTopics() {}
  virtual void PlayWinAnimation() {}

  // --- The shell ----------------------------------------------------------------
  virtual int GetGameSpeed() { return 0; }
  // Starts the line; true when it cues the next step itself when it ends.
  virtual bool Speak(const SkatChat& /*chat*/, bool /*cue*/, int /*ticks*/) { return false; }
  virtual bool IsCharacterSpeechOn(bool /*forKontra*/) { return false; }
  virtual bool IsSoundOn() { return false; }
  virtual void PlaySound(int /*sound*/) {}
  // An OK box and a yes/no box (texts and caption are string keys but for
  // an already filled-in text).
  virtual void ShowMessage(const std::string& /*text*/, const char* /*captionSid*/) {}
  virtual bool AskYesNo(const char* /*textSid*/, const char* /*captionSid*/) { return true; }
  // A computer seat to comment on the person's play (-1 for none).
  virtual int PickRandomComputerSeat() { return -1; }
  virtual void Log(const std::string& /*line*/) {}
  virtual std::string GetIniString(const char* /*key*/) { return std::string(); }
  virtual int GetIniInt(const char* /*key*/, int fallback) { return fallback; }
  virtual bool GetIniBool(const char* /*key*/) { return false; }
  virtual bool AreRewardsEnabled() { return false; }
  virtual bool IsTutorialActive() { return false; }
  virtual void GiveReward(int /*seat*/, int /*triggerId*/) {}
};

class SkatGame : public kivObject {
 public:
  // The trick-taking step alone (the tools' sequencer uses it).
  explicit SkatGame(SkatState& state);
  SkatGame(SkatState& state, SkatAI& ai, SkatGameHooks& hooks);
  ~SkatGame() override = default;

  void Init();
  void NewGame();
  void DoTurn();

  // The current player has said, held or passed.
  void ProcessBid();
  void ProcessRamschGrandBid();
  // One seat's turn of the Schieberamsch exchange ends.
  void FinishSkatPass();
  void SetDeclarer(int p);
  // Play begins; whether the game is open.
  bool MakeContract();
  void OnCardPlayed();
  // The current trick, complete, goes to its winner, who leads next; a seat
  // that threw a plain card on a rich trick is noted as likely out of trumps.
  void TakeTrick();
  void NextHand();
  // The score dialog's OK: the next hand, or a new game after the last.
  void OnScoreDialogDone();
  // A concession (a defender's is schenken); false when the person declines.
  bool Concede(bool schenken);
  void SayKontra();
  void StartRamschEffect();
  void ReviewLastTrick();
  // The end of a replay: the real hand comes back with its score dialog and
  // the trick review on the trick it showed.
  void EndReplay();
  // A replayed hand that everyone passed ends at the next step.
  bool IsReplayEndDue() const { return m_bReplayEndDue; }
  void NextPlayer(bool advance);
  void Speak(int situation, bool cue, int ticks, int seat);
  // The development deal keys and the deal's summary in the log.
  void LoadDebugDeal();
  // What an animation changes, all at once: the stand-in scripts and a
  // table without animations call it when the animation would end.
  void FinishScript(const SkatScriptCall& call);
  // The 32 cards are out: the dealt hands kept, the auction opens with
  // middlehand and the snapshot for a replay with a new auction is taken.
  void FinishDeal();
  void GiveRewards(bool atGameEnd);

  // The saved game: the current record and the eleven snapshots (6,624
  // bytes). Reading checks every record first: false changes nothing.
  std::string SaveState() const;
  bool RestoreState(const uint8_t* data, size_t size);
  static bool AcceptsState(const uint8_t* data, size_t size);
  // The first two of the seat's twelve cards the rules take as its skat
  // (no jack is passed on in Schieberamsch); false when none are taken.
  static bool LayAwayFirstAccepted(SkatState& state, int p);

  bool IsBusy() const { return m_bBusy; }
  void SetBusy(bool on) { m_bBusy = on; }
  // The table is reset (a replay ended by the person): no animation, hand
  // end, Ramsch banner or open hand is still due from before.
  void ClearPendingSteps() { m_bBusy = m_bHandEnded = m_bRamschEffect = m_bShowOpenHand = false; }
  bool IsHandEnded() const { return m_bHandEnded; }
  bool IsForceRamsch() const { return m_bForceRamsch; }
  bool IsForceRamschTie() const { return m_bForceRamschTie; }
  // The Ramsch banner is still to run before the play.
  bool IsRamschEffectPending() const { return m_bRamschEffect; }

 private:
  void RunScript(const SkatScriptCall& call);
  void ComputerBid();
  void ComputerRamschGrandBid();
  void ExchangeSkat();
  void ChooseContract();
  void PlayStep();
  void ScoringStep();
  void GameOverStep();
  // The computer's two cards to lay away; after one refusal (reported) the
  // first pair the rules accept, so the hand never waits for ever.
  void LayAway(int p);
  int Skill() const;
  bool IsHuman(int p) const;
  void LogLine(const std::string& line);
  void SpeakHandOver(SkatChat& chat);
  void SpeakTrick(SkatChat& chat);

  SkatState& m_rState;
  SkatAI* m_pAI = nullptr;
  SkatGameHooks* m_pHooks = nullptr;
  bool m_bBusy = false;
  bool m_bGameOverShown = false;
  bool m_bForceRamsch = false;
  bool m_bForceRamschTie = false;
  bool m_bForceRamschGrandBid = false;
  bool m_bShowOpenHand = false;
  bool m_bHandEnded = false;
  bool m_bRamschEffect = false;
  bool m_bReplayEndDue = false;
};
