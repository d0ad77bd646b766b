// The eight animations of the Skat table, each run as the room script's
// child: the deal, the skat taken up or laid away (or passed on, or given to
// whoever gets it at the end of the hand), the contract declared, a card
// played, the trick taken, a hand finished early, the Ramsch banner and the
// end of the game. Each flies its cards at the player's game speed, does its
// part of the game through the flow's operations and hands the room script
// back its step; two of them start another in their place.
//
// The scripts know nothing of windows: what they move and where things lie
// they ask of a SkatScriptTable. The room answers with its card pictures;
// the simulator and the tests answer with SkatHeadlessTable, so the scripts
// play whole games without a window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Card/card.h"
#include "Card/cardmover.h"
#include "Card/cardscripttable.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skatstate.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

// The game speed's kinds: the raw setting, whether the deal flies (1 or 0),
// the setting × 10, the trick's pause (× 15 above 2, else 45) and the card
// motion's ticks per step (0: no flight).
constexpr int SKAT_SPEED_RAW = 0;
constexpr int SKAT_SPEED_DEAL = 1;
constexpr int SKAT_SPEED_TENS = 2;
constexpr int SKAT_SPEED_TRICK_PAUSE = 3;
constexpr int SKAT_SPEED_CARD = 4;

// Game sounds of the animations.
constexpr int SKAT_SOUND_SHUFFLE = 4001;
constexpr int SKAT_SOUND_CARD = 4002;
constexpr int SKAT_SOUND_SWEEP = 4016;
constexpr int SKAT_SOUND_PLAY = 4020;

// The Ramsch banner's fade: this much alpha every two ticks.
constexpr int SKAT_BANNER_STEP = 10;
constexpr int SKAT_BANNER_TICKS = 2;
// The pause between two tied receivers of the Ramsch skat.
constexpr int SKAT_RECEIVER_PAUSE = 45;
// A hand finished early shows its claim this long.
constexpr int SKAT_FINISH_EARLY_PAUSE = 300;

// What the scripts ask of the table, the room and the shell. A script
// handed back makes the room script step next.
class SkatScriptTable : public CardScriptTable<SkatState, SkatGame> {
 public:
  virtual bool IsWinAnimationOn() { return false; }
  // The flow's busy flag on (the table then takes no input, the Schenken
  // button is disabled or hidden and the Kontra button hidden) and off.
  virtual void BeginAnimation() { GetGame().SetBusy(true); }
  virtual void EndAnimation() { GetGame().SetBusy(false); }
  // The seat's line for the flow's event; the script is cued after the ticks.
  virtual void Speak(int event, kivScript* cue, int ticks, int seat);
  // The script enters the state after the ticks.
  virtual void Wait(kivScript* script, int state, int ticks) { script->CueIn(state, ticks); }
  // The declarer's plaque shows the Kontra or Re just said.
  virtual void UpdateDeclarerPlaque() {}
  // The shared win animation; the cue script is cued when it ends.
  virtual void PlayWinAnimation(kivScript* cue) = 0;
  // The Ramsch banner at the alpha (below 0: hidden), and the key panel's
  // contract value shown as it fades.
  virtual void SetBannerAlpha(int /*alpha*/) {}
  virtual int GetBannerAlpha() { return 0; }
  virtual void ShowContractValue() {}
  // The script hands over to the next one, which runs in its place; the
  // script is deleted, so nothing of it may be touched after.
  virtual void Replace(kivScript* script, kivScript* next) = 0;

  // --- Pictures -------------------------------------------------------------
  // Whether the picture is still on its way (a flight of a table without
  // pictures ends as it begins).
  virtual bool IsFlying(CardMover* /*card*/) { return false; }
  // The picture showing the card in the seat's hand (null when none shows
  // it) and the skat's picture.
  virtual CardMover* FindHandCard(int seat, CardCode card) = 0;
  virtual CardMover* GetSkatCard(int i) = 0;
  // The skat picture showing the card, null when none does.
  virtual CardMover* FindSkatCard(CardCode card) = 0;

  // --- Places ---------------------------------------------------------------
  virtual kivPoint GetSkatPosition(int i);
  virtual kivPoint GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool flip);
  virtual kivPoint GetTrickCardPosition(int position);
  virtual int GetHandCardPriority(int n, int handSize, bool faceUp);
};

// Deals 3, the skat 2, then 4 and 3 to each seat, forehand first, card by
// card into the hands, redrawing the table after each; then the auction.
class SkatDealScript : public kivScript {
 public:
  explicit SkatDealScript(SkatScriptTable& table);
  ~SkatDealScript() override;
  void DoState() override;
  CardMover* GetFlyingCard() const { return m_pCard.get(); }

 private:
  SkatScriptTable& m_rTable;
  int m_nSeat = 0;
  int m_nPacket = 0;
  int m_nDealt = 0;
  int m_nDeck = 0;
  std::unique_ptr<CardMover> m_pCard;
  CardCode m_anSkat[SKAT_SKAT_SIZE] = {EMPTY_CARD, EMPTY_CARD};
};

// The two skat cards fly to the seat that takes them (the declarer, the
// seat passed to in Schieberamsch, or whoever gets the skat at the end of
// the hand, each tied receiver of a Ramsch in turn); a computer declarer
// then lays two cards away.
class SkatExchangeSkatScript : public kivScript {
 public:
  SkatExchangeSkatScript(SkatScriptTable& table, CardCode c1, CardCode c2);
  void ChangeState(int state) override;
  int GetExchanger() const { return m_nExchanger; }

 private:
  void NextReceiver();
  SkatScriptTable& m_rTable;
  CardMover* m_pMoving = nullptr;
  CardCode m_anCards[SKAT_SKAT_SIZE];
  int m_nCounter = 0;
  int m_nReceiversLeft = 1;
  int m_nExchanger = 0;
  int m_anReceivers[SKAT_NUM_PLAYERS] = {};
};

// The declarer says the contract and any announcement; play begins.
class SkatDeclareContractScript : public kivScript {
 public:
  explicit SkatDeclareContractScript(SkatScriptTable& table) : m_rTable(table) {}
  void DoState() override;

 private:
  SkatScriptTable& m_rTable;
};

// The seat's card flies to its place in the trick (the flow has already
// played it); with Kontra or Re said first.
class SkatPlayCardScript : public kivScript {
 public:
  SkatPlayCardScript(SkatScriptTable& table, int seat, CardCode card, CardMover* view, bool speakFirst)
      : m_rTable(table), m_bSpeakFirst(speakFirst), m_nSeat(seat), m_nCard(card), m_pView(view) {}
  void DoState() override;
  CardMover* GetMovingCard() const { return m_pView; }

 private:
  SkatScriptTable& m_rTable;
  bool m_bSpeakFirst;
  int m_nSeat;
  CardCode m_nCard;
  CardMover* m_pView;
};

// The complete trick goes to its winner; after the last trick the skat goes
// to whoever it counts for (not after a null game or an announced Schwarz).
class SkatTakeTrickScript : public kivScript {
 public:
  explicit SkatTakeTrickScript(SkatScriptTable& table) : m_rTable(table) {}
  void ChangeState(int state) override;

 private:
  SkatScriptTable& m_rTable;
  CardMover* m_apViews[SKAT_NUM_PLAYERS] = {};
  int m_nWinner = -1;
};

// A hand claimed: the claim shows a while, then the skat goes out.
class SkatFinishEarlyScript : public kivScript {
 public:
  SkatFinishEarlyScript(SkatScriptTable& table, CardCode c1, CardCode c2) : m_rTable(table), m_anSkat{c1, c2} {}
  void ChangeState(int state) override;

 private:
  SkatScriptTable& m_rTable;
  CardCode m_anSkat[SKAT_SKAT_SIZE];
};

// The Ramsch banner fades in and out (only its sound with the win
// animations off).
class SkatRamschEffectScript : public kivScript {
 public:
  explicit SkatRamschEffectScript(SkatScriptTable& table) : m_rTable(table) {}
  void ChangeState(int state) override;

 private:
  SkatScriptTable& m_rTable;
  int m_nStep = SKAT_BANNER_STEP;
};

// The game's last line, and the win animation when a person won (not at the
// end of a replayed hand).
class SkatEndGameScript : public kivScript {
 public:
  explicit SkatEndGameScript(SkatScriptTable& table) : m_rTable(table) {}
  void ChangeState(int state) override;

 private:
  SkatScriptTable& m_rTable;
};

// The script for the flow's call, made for the table.
kivScript* MakeSkatScript(SkatScriptTable& table, const SkatScriptCall& call);

// A table without pictures, for the simulator and the tests: a script runs
// to its end at once, its waits, flights and sounds ending as soon as they
// begin. At a speed above 0 the scripts still take their flights, which are
// logged with the refreshes and sounds.
class SkatHeadlessTable : public SkatScriptTable {
 public:
  SkatHeadlessTable(SkatState& state, SkatGame& game);
  ~SkatHeadlessTable() override;

  // Runs a script made for this table (and any it hands over to) to its end
  // and deletes it; false when it stalls.
  bool Run(kivScript* script);
  // Starts a script; Step runs one state of it at a time (of the script it
  // handed over to, once it has), false once the last has handed back.
  void Begin(kivScript* script);
  bool Step();
  // The script running now (null once handed back).
  kivScript* Current() const { return m_pCurrent; }

  void SetSpeed(int speed) { m_nSpeed = speed; }
  void SetWinAnimation(bool on) { m_bWinAnimation = on; }
  void SetShowAllHands(bool on) { m_bShowAll = on; }
  // No picture shows a card of a hand or of the skat (a table that lost
  // them).
  void SetHandPicturesMissing(bool missing) { m_bNoHandPictures = missing; }
  const std::vector<CardFlight>& GetFlights() const { return m_aFlights; }
  const std::vector<int>& GetSounds() const { return m_aSounds; }
  const std::vector<int>& GetSpoken() const { return m_aSpoken; }
  // The banner's alpha each time it was set.
  const std::vector<int>& GetBannerAlphas() const { return m_aAlphas; }
  int GetRefreshCount() const { return m_nRefreshes; }
  int GetWinAnimations() const { return m_nWinAnimations; }
  int GetBusyChanges() const { return m_nBusyChanges; }
  // The waits the scripts asked for, in ticks, in order.
  const std::vector<int>& GetWaits() const { return m_aWaits; }
  // Called at every refresh, for a test to look at the record then.
  std::function<void()> onRefresh;

  SkatState& GetState() override { return m_rState; }
  SkatGame& GetGame() override { return m_rGame; }
  int GetGameSpeed(int kind) override;
  void PlaySound(int sound, kivScript*) override { m_aSounds.push_back(sound); }
  void Refresh() override;
  bool ShowsAllHands() override { return m_bShowAll; }
  bool IsWinAnimationOn() override { return m_bWinAnimation; }
  void BeginAnimation() override;
  void EndAnimation() override;
  void Speak(int event, kivScript* cue, int ticks, int seat) override;
  void Wait(kivScript* script, int state, int ticks) override;
  void PlayWinAnimation(kivScript*) override { ++m_nWinAnimations; }
  void SetBannerAlpha(int alpha) override;
  int GetBannerAlpha() override { return m_nAlpha; }
  void HandBack(kivScript* script) override;
  void Replace(kivScript* script, kivScript* next) override;
  std::unique_ptr<CardMover> MakeCard() override;
  CardMover* GetHandCard(int seat, int slot) override;
  CardMover* FindHandCard(int seat, CardCode card) override;
  CardMover* GetSkatCard(int i) override;
  CardMover* FindSkatCard(CardCode card) override;
  CardMover* GetTrickCard(int seat) override;
  kivPoint GetDealerAnchor(int seat) override { return {seat * 100, 0}; }
  kivPoint GetCharacterPoint(int seat) override { return {seat * 100, 600}; }

 private:
  HeadlessCardMover* Picture();
  SkatState& m_rState;
  SkatGame& m_rGame;
  kivScript* m_pCurrent = nullptr;
  kivScript* m_pDone = nullptr;
  int m_nSpeed = 0;
  int m_nRefreshes = 0;
  int m_nWinAnimations = 0;
  int m_nBusyChanges = 0;
  int m_nAlpha = -1;
  bool m_bWinAnimation = true;
  bool m_bShowAll = false;
  bool m_bNoHandPictures = false;
  std::vector<CardFlight> m_aFlights;
  std::vector<int> m_aSounds;
  std::vector<int> m_aSpoken;
  std::vector<int> m_aAlphas;
  std::vector<int> m_aWaits;
  std::vector<std::unique_ptr<HeadlessCardMover>> m_aPictures;
};
