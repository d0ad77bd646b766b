// The row of chip buttons under the table with which the person in turn
// builds a bet: four chips of consecutive values (a click adds one, a right
// click takes one off, a held button repeats), two arrows that shift all
// four one value down or up, an eraser that clears the bet, and the bet's
// amount beside them. The values offered follow the player's bankroll and
// the table's maximum. The casino room owns one set and enables it while a
// person may bet.
#pragma once

#include <cstdint>

#include "kivlib/kivbutton.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/money.h"

class BetTag;
class BettingControls;
class CasinoPlayer;
class CasinoRoom;
class kivText;

class CasinoChipButton : public kivButton {
 public:
  CasinoChipButton(BettingControls& controls, double value);
  double GetValue() const { return m_dValue; }
  // Shows another value with its own picture.
  void SetValue(double value);

  void Click() override;
  void RightClick() override;
  void RightMouseDown(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;

  // The picture of a chip of that value.
  static int32_t ViewOf(double value);
  // What one chip of that value adds: whole dollars, or a quarter's cents.
  static Money AmountOf(double value);

 private:
  BettingControls& m_rControls;
  double m_dValue;
};

class ChipButtonCycleButton : public kivButton {
 public:
  enum { DOWN = 0, UP = 1 };
  ChipButtonCycleButton(BettingControls& controls, int direction);
  void Click() override;

 private:
  BettingControls& m_rControls;
  int m_nDirection;
};

// The eraser: pointing at it shows its hint.
class ClearCurrentBetButton : public kivButton {
 public:
  explicit ClearCurrentBetButton(BettingControls& controls);
  ~ClearCurrentBetButton() override;
  void HandleEvent(kivEvent& event) override;
  void Click() override;
  BetTag* GetTag() const { return m_poTag; }

 private:
  void DeleteTag();

  BettingControls& m_rControls;
  BetTag* m_poTag = nullptr;
};

class BettingControls : public kivObject {
 public:
  static constexpr int CHIPS = 4;
  static constexpr int32_t CHIP_VIEW = 1016;
  static constexpr int32_t CYCLER_VIEW = 1032;
  static constexpr int32_t ERASER_VIEW = 1070;
  static constexpr int TEXT_FONT = 31;
  static constexpr int TAG_FONT = 103;
  // Where the bet's amount stands while it is shown.
  static constexpr int TEXT_X = 363;
  static constexpr int TEXT_Y = 456;
  // Every value a chip can show, from the quarter up.
  static constexpr double LADDER[] = {0.25,  1,      5,      10,     25,      50,      100,      500,      1000,
                                      5000,  10000,  25000,  50000,  100000,  500000,  1000000, 10000000, 100000000};
  static constexpr int LADDER_SIZE = static_cast<int>(sizeof LADDER / sizeof LADDER[0]);

  explicit BettingControls(CasinoRoom& room);
  ~BettingControls() override;
  BettingControls(const BettingControls&) = delete;
  BettingControls& operator=(const BettingControls&) = delete;

  void Init();
  void Enable();
  void Disable();
  void UpdateChipRange();
  void UpdateButtonStates();
  void CycleChips(int direction);
  void UpdateBetText();
  void AdjustBet(const Money& amount);
  void ClearBet();

  // The largest chip a bankroll may use at a table with that maximum (0: no
  // maximum).
  static int32_t MaxChipFor(int32_t bankrollDollars, int32_t tableMaximum);
  // A bet after a chip's amount is added (or taken off, when negative),
  // capped by the table's maximum and the bankroll and never below nothing.
  static Money AdjustedBet(const Money& bet, const Money& amount, const Money& bankroll, int32_t tableMaximum);

  CasinoChipButton* GetChip(int i) const { return i >= 0 && i < CHIPS ? m_apChips[i] : nullptr; }
  ChipButtonCycleButton* GetCycler(int direction) const { return m_apCyclers[direction ? 1 : 0]; }
  ClearCurrentBetButton* GetEraser() const { return m_poEraser; }
  kivText* GetBetText() const { return m_poBetText; }
  int32_t GetMaxChip() const { return m_nMaxChip; }

 private:
  // The room's player in turn when that player is a person, else null.
  CasinoPlayer* HumanPlayer();
  CasinoPlayer* CurrentPlayer();

  CasinoRoom& m_rRoom;
  CasinoChipButton* m_apChips[CHIPS] = {};
  ChipButtonCycleButton* m_apCyclers[2] = {};
  ClearCurrentBetButton* m_poEraser = nullptr;
  kivText* m_poBetText = nullptr;
  int32_t m_nMaxChip = 50;
};
