// The state of one deal, whatever the player's input: the pack and the
// piles of the pattern, a sprite per card, the cards in flight and those
// being dragged, the script analyser of the pile events, the undo records of
// the player's current step, the game's state machine and its result.
// Every card operation records what it changes so that undo can replay the
// records backwards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bonus/engine/text.h"
#include "bonus/game/builtins.h"
#include "bonus/game/cardsprite.h"
#include "bonus/game/gamebuttons.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/intlist.h"
#include "bonus/game/levelstate.h"
#include "bonus/game/movehistory.h"
#include "bonus/game/pack.h"
#include "bonus/game/tablepile.h"

class CGameControl;
class CGameList;
class CGameSettings;
class CGameSprites;
class CSoundEngine;
class CSpriteGroup;
class CSubtractiveRandom;

enum GameState : int32_t {
  GAME_IDLE = 0,
  GAME_DRAGGING = 1,
  GAME_FLYING = 2,
  GAME_FINISHING = 3,
  GAME_CLEARING = 4,
};

enum GameResult : int32_t {
  RESULT_CAN_FINISH = 0,
  RESULT_WON = 1,
  RESULT_LOST = 2,
  RESULT_UNTESTED = 3,
};

class CCardGame : public CLevelGame {
 public:
  // Where flying cards are placed in depth once the pack is set up.
  static constexpr int32_t kFlightDepthBase = -10000;
  // Off the screen, above and below: the targets of the sweep.
  static constexpr int32_t kOffTop = -1;
  static constexpr int32_t kOffBottom = -2;

  // The game becomes the current game. The group, the random numbers, the
  // settings and the game list belong to the in-game screen.
  CCardGame(CSpriteGroup* group, CSubtractiveRandom* random, CGameSettings* settings, CGameList* gameList);
  CCardGame(const CCardGame&) = delete;
  CCardGame& operator=(const CCardGame&) = delete;
  ~CCardGame() override;

  // The game the script built-ins work on: the newest one made, null once
  // it is deleted.
  static CCardGame* Current();

  // What the game in play refines.
  virtual void SetView(CGameSprites* sprites);
  virtual void Undo();
  virtual int32_t CanFinish() { return 0; }
  virtual int32_t Hint(int32_t checkOnly, int32_t second);
  virtual int32_t AddScore(int32_t points, int32_t record);
  virtual void AddToSequence(int32_t n);
  virtual void CutSequence();
  // A new list that belongs to the caller; none here.
  virtual std::unique_ptr<CIntList> GetSequenceList() { return nullptr; }
  virtual void OnMouseMove(int32_t x, int32_t y);
  virtual void OnButtonUp(int32_t x, int32_t y);
  virtual void OnButtonDown(int32_t x, int32_t y);
  // The frame step; the code of the level's newest event, 0 when none.
  virtual int32_t Update(int32_t step, int32_t x, int32_t y);
  virtual int32_t Reset(int32_t ownsPiles);
  virtual int32_t GetThinkTime(int32_t n, int32_t total) {
    (void)n;
    (void)total;
    return 0;
  }

  // Set-up. Piles are made by the maker (plain piles without one); the
  // maker stays the caller's.
  void SetPileMaker(CPileMaker* maker) { m_pPileMaker = maker; }
  void SetWinScript(const char* list) { m_winScript = list; }
  void LoadPack(CGameSprites* sprites, const char* packScript, int32_t x, int32_t y);
  void AddPile(CGameSprites* sprites, const CPile& record, CSoundEngine* sound);
  void AddJokerCard() override;
  void AddRemoverCard() override;
  // Shuffles the pack and takes the top priority from the piles.
  void FinishSetup();
  void SetScoreLabel(CGameControl* label);
  void SetScoreOffset(int32_t offset) { m_nScoreOffset = offset; }

  // Access. Piles are 0-based; null or -1 for what is not there.
  CTablePile* GetPile(int32_t index);
  const CTablePile* GetPile(int32_t index) const;
  int32_t GetPileCount() const override { return static_cast<int32_t>(m_piles.size()); }
  void GetPileEffectPoint(int32_t pile, int32_t& x, int32_t& y, int32_t& depth) const;
  int32_t PileAt(int32_t x, int32_t y) const;
  int32_t PileOfCard(int32_t id) const;
  int32_t GetDraggedPile() const;
  int32_t IsDragging() const { return m_nDragging; }
  // A drag made for the player (a hint): the flag and the dragged card.
  void SetDragState(int32_t dragging, int32_t card) {
    m_nDragging = dragging;
    m_nDraggedCard = card;
  }
  int32_t IsPileOpen(int32_t pile) const;
  CCardSprite* GetCardSprite(int32_t id);
  int32_t GetCardSpriteCount() const { return static_cast<int32_t>(m_cardSprites.size()); }

  // Card operations: each records what it changes in the open step.
  void MoveCard(int32_t from, int32_t to, int32_t id, int32_t check, int32_t extra);
  void RotateCard(int32_t id);
  int32_t TakeFromPack(int32_t pile, int32_t kind) override;
  void TakeCardFromPack(int32_t pile, int32_t suit, int32_t value);
  void PackToPile(int32_t id, int32_t pile, const CCard& card);
  void PutPileToPack(int32_t pile);
  void ReturnToPack(int32_t pile, int32_t id);
  void ClickPile(int32_t pile);
  int32_t CanClickPile(int32_t pile);
  void UpdateStockStates();
  void ResetStockStates();
  void RecordPileNumber(int32_t pile, int32_t previous);
  void RecordShowNumber(int32_t label, int32_t previous);
  void RecordLevelBonus(int32_t what, int32_t amount) override;
  void MarkCard(int32_t id, int32_t on);
  // Restart 0 lets a sound that still plays go on.
  void PlaySound(int32_t n, int32_t restart = 1);
  void StopDealSounds(int32_t which);

  // Score.
  int32_t AddBonus(int32_t points);
  void ShowScore(int32_t value);

  // Undo.
  void CommitStep();
  void ReplayStepBackwards();
  void RestartOpenStep();
  // The script globals at the start of the deal, which undo of the first
  // step brings back.
  void SaveStartValues() { m_analyser->SaveGlobals(m_startValues); }
  void CheckResult();

  // Card flights.
  void MoveCards(int32_t from, int32_t to, int32_t id, int32_t onTop, const CCard* card);
  void StartDrag(int32_t id);
  void SetGrabOffset(int32_t x, int32_t y) {
    m_nGrabX = x;
    m_nGrabY = y;
  }
  void FollowDrag(int32_t x, int32_t y);
  void ReturnDrag();
  void FlightStep();
  void ArrangeDeal();
  void LayOutPiles();
  int32_t IsCardInFlight(int32_t id) const;
  void ApplyCardBack(CGameSprites* sprites);
  // Hides every card, every pile and the take-score button.
  void HideTable();

  int32_t GetState() const { return m_nState; }
  int32_t GetPreviousState() const { return m_nPreviousState; }
  // Keeps the old state as the previous one; clearing the table makes its
  // piles fully opaque first.
  void SetState(int32_t state);
  int32_t GetResult() const { return m_nResult; }
  void SetResult(int32_t result) { m_nResult = result; }
  int32_t GetStockState() const { return m_nStockState; }
  int32_t GetTopPriority() const { return m_nTopPriority; }
  int32_t GetTopPriorityCards() const { return m_nTopPriorityCards; }
  float GetLaunchDelay() const { return m_fLaunchDelay; }
  int32_t GetFlightCount() const { return m_flights.GetCount(); }
  const CCardFlight& GetFlight(int32_t i) const { return m_flights[i]; }
  int32_t GetDraggedCard() const { return m_nDraggedCard; }
  const CPileBase& GetDraggedCards() const { return m_dragged; }
  int32_t GetDealSoundCard(int32_t which) const { return m_nDealSoundCards[which ? 1 : 0]; }
  bool IsResortNeeded() const { return m_bResort; }
  // The in-game screen sorts the table after each press and each deal.
  void ResortNow() { SortSprites(); }
  int32_t GetFadeStep() const { return m_nFadeStep; }

  GAnalyser& GetAnalyser() { return *m_analyser; }
  CPack& GetPack() { return m_pack; }
  CGameButtons& GetButtons() { return m_buttons; }
  CLevelState& GetLevelState() { return m_levelState; }
  CMoveStep& GetOpenStep() { return m_openStep; }
  CMoveHistory& GetHistory() { return m_history; }
  CGameSettings* GetSettings() const { return m_pSettings; }
  CGameSprites* GetSprites() const { return m_pSprites; }

  // What the level state asks of its game.
  GAnalyser* GetLevelAnalyser() override { return m_analyser.get(); }
  CGameButtons* GetLevelButtons() override { return &m_buttons; }
  CPileBase* GetPileRecord(int32_t index) override { return GetPile(index); }
  void HideStockCounter() override;
  int32_t GetStepCount() const override { return m_history.GetCount(); }
  CString GetTypeName() const override;

 protected:
  // The end of flights: the dragged cards are let go and the result tested.
  // The game in play goes on from the result.
  virtual void EndFlights();
  // Sorts the sprite group by depth (the larger first) and clears the flag.
  void SortSprites();
  void SetStockState(int32_t state) { m_nStockState = state; }
  void ClearTopPriorityCards() { m_nTopPriorityCards = 0; }
  void AddLaunchDelay(float frames) { m_fLaunchDelay += frames; }
  void ResetLaunchDelay() { m_fLaunchDelay = 0; }
  int32_t& FinishCountdown() { return m_nFinishCountdown; }
  // Drops the flights whose cards rest (every flight without the effects):
  // the number left.
  int32_t DropRestingFlights();
  // The drag is over: no dragged card, not dragging.
  void EndDrag() {
    m_nDragging = 0;
    m_nDraggedCard = -1;
  }

  CSubtractiveRandom* m_pRandom;
  CGameList* m_pGameList;
  CIntList m_startValues;

 private:
  void Record(int32_t kind, int32_t card, int32_t source, int32_t target, int32_t extra);
  // Runs the onopen scripts of the piles that the card opened by leaving
  // the last place of its pile.
  void OpenCheck(int32_t pile, int32_t card);
  CCard* FindCardInPile(int32_t pile, int32_t id);
  void AddCardSprite(int32_t picture, int32_t fadeMode);
  void AddDragged(const CCard& card);
  // Brings the card's running flight, if any, to rest and drops it.
  void StopFlightOf(int32_t id);
  // True when the flight carries the card as leader or follower.
  bool FlightCarries(const CCardFlight& flight, int32_t id) const;
  // One flight's frame with the effects on: true once its cards rest.
  bool StepFlight(const CCardFlight& flight);
  int32_t RestingDepth(const CTablePile& pile, int32_t index) const { return (pile.GetZ() - index - 1) * 3; }
  void SetStockStateOf(CTablePile& pile, int32_t state);

  int32_t m_nState = GAME_IDLE;
  int32_t m_nPreviousState = GAME_IDLE;
  CCardFlightList m_flights;
  float m_fLaunchDelay = 0;
  int32_t m_nFlightDepthBase = 0;
  bool m_bResort = false;
  CSpriteGroup* m_pGroup;
  CGameSettings* m_pSettings;
  CTextBuffer m_winScript;
  std::unique_ptr<GAnalyser> m_analyser;
  CBuiltinHandlers m_builtins{*this};
  int32_t m_nOwnsPiles = 0;
  CPack m_pack;
  CGameButtons m_buttons;
  int32_t m_nTopPriority = 0;
  int32_t m_nDragging = 0;
  int32_t m_nDealSoundCards[2] = {-1, -1};
  int32_t m_nGrabX = 0, m_nGrabY = 0;
  CPileBase m_dragged;
  int32_t m_nDraggedCard = -1;
  std::vector<std::unique_ptr<CCardSprite>> m_cardSprites;
  std::vector<std::unique_ptr<CTablePile>> m_piles;
  CMoveStep m_openStep;
  CMoveHistory m_history;
  int32_t m_nTopPriorityCards = 0;
  CGameControl* m_pScoreLabel = nullptr;
  CGameSprites* m_pSprites = nullptr;
  int32_t m_nFinishCountdown = 0;
  CLevelState m_levelState;
  int32_t m_nResult = RESULT_UNTESTED;
  CTablePile* m_pStock = nullptr;
  int32_t m_nStockState = 0;
  int32_t m_nScoreOffset = 0;
  int32_t m_nFadeStep = 10;
  CPileMaker m_plainMaker;
  CPileMaker* m_pPileMaker = &m_plainMaker;
};
