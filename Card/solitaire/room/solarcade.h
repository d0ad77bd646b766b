// The arcade games' table widgets and their rounds: the countdown with its
// three digits, the standings dialog after each round, the two-digit
// counters, and the round protocol the five games share (a round step at
// each deal, the clock started by the player's first action, the score and
// time bonus added to the total when the round ends, the last round only
// with a qualifying total).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/solarcade.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivtimer.h"

class kivProp;
class kivText;
class kivView;

namespace sol {

struct SolGameRecord;

enum ArcadeSound : int32_t {
  SOUND_ARCADE_HURRY = 7001,
  SOUND_ARCADE_TIME_UP = 7002,
  SOUND_ARCADE_FIVE_CARDS = 7003,
  SOUND_ARCADE_TWENTY_ONE = 7004,
  SOUND_ARCADE_ELEVEN = 7005,
  SOUND_ARCADE_CLEARED = 7006,
  SOUND_ARCADE_START = 7007,
  SOUND_ARCADE_BUST = 7008,
  SOUND_ARCADE_FIRST_PEAK = 7009,
  SOUND_ARCADE_TOWER_CARD = 7014,
  SOUND_ARCADE_PAIR = 7012,
  SOUND_ARCADE_RUN = 7013,
};
constexpr int32_t ARCADE_FIRST_SOUND = 7001;
constexpr int32_t ARCADE_LAST_SOUND = 7014;
constexpr int32_t ARCADE_DIGITS_VIEW = 1012;
constexpr int ARCADE_MINUS_CEL = 11;
constexpr int32_t ARCADE_BADGE_VIEW = 1013;

// The round's countdown: three digits (tens, units and a ticking tenth), the
// hurry-up at ten seconds, the end of the round at zero. It keeps running
// under dialogs: the room steps it while one is up.
class SolTimer : public kivSystemTimer {
 public:
  SolTimer();
  ~SolTimer() override;
  virtual void CreateDigits();
  virtual void RestartFrom(int seconds);
  void Doit() override;
  void ShowTime(int flag) override;
  void ShowTime() { ShowTime(0); }

  kivProp* tensDigit = nullptr;
  kivProp* unitsDigit = nullptr;
  kivProp* tickDigit = nullptr;
  bool warned = false;
};

class SolDialogOkayButton : public kivButton {
 public:
  void Click() override;
};

// After each round: the time bonus, the round's score and the total; its OK
// deals the next round (or the first round of a new game).
class SolArcadeStandingsDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3100243;
  static constexpr int TITLE_ID = 1001001;
  static constexpr int32_t OK_VIEW = 3300229;
  SolArcadeStandingsDialog();
  ~SolArcadeStandingsDialog() override;
  void Init() override;
  void Show();
  kivButton* GetOkButton() const { return okButton; }
  const char* GetTitleText() const;
  // The three values shown: bonus, round score, total.
  int GetValue(int index) const { return values[static_cast<size_t>(index)]; }
  // The captions over the three values, and the values' texts.
  kivText* GetCaption(int index) const { return captions[static_cast<size_t>(index)]; }
  kivText* GetValueText(int index) const { return valueTexts[static_cast<size_t>(index)]; }
  // The line saying what total the last round needed, when the game ended
  // short of it; null otherwise.
  kivText* GetQualifyingNote() const { return qualifyingNote; }

  bool finalStanding = false;

 private:
  SolDialogOkayButton* okButton = nullptr;
  std::array<int, 3> values{};
  std::array<kivText*, 3> captions{};
  std::array<kivText*, 3> valueTexts{};
  kivText* qualifyingNote = nullptr;
};

// Two digits of the digit strip: the units always shown, the tens only
// from 10.
class ArcadeCounter {
 public:
  ~ArcadeCounter();
  void Create(int unitsX, int tensX, int y);
  void ShowValue(int value);
  void Hide();
  int GetValue() const { return value; }

 private:
  kivView* units = nullptr;
  kivView* tens = nullptr;
  int value = 0;
};

// One pile of an arcade table as its game lays it out.
struct ArcadePileSpec {
  int kind = 0;
  int x = 0;
  int y = 0;
  bool spread = true;
  int step = 17;  // the fan's step down
  int capacity = 0;
  int dealCount = 0;
  bool outline = false;
  bool marker = false;
  int sequenceRule = 0;
  int emptyRule = 0;
  int leaveRule = 2;
  // The places of an overlapping layout (Pick 2, Sum 11, Three Towers):
  // the pile lays its cards there in deal order.
  const std::vector<LayoutSpot>* layout = nullptr;
};

// An overlapping layout dealt whole at (x, y) and the draw spot at (drawX,
// drawY) that holds up to `drawCapacity` cards (Pick 2, Sum 11, Three
// Towers).
std::vector<ArcadePileSpec> LayoutAndDrawPiles(int x, int y, const std::vector<LayoutSpot>& layout, int drawX, int drawY,
                                               int drawCapacity);

class ArcadeHand : public SolHand {
 public:
  explicit ArcadeHand(const ArcadePileSpec& spec) : spec(spec) {}
  void SetUpHand(int index) override;
  void AdvanceFan() override;
  void BackUpFan() override;
  // The first place of the layout no card lies at; (-1, -1) when full.
  void FindFreePosition(int& x, int& y) override;
  // The layout cards the card's place covers take it as their coverer.
  void UpdateNeighbours(SolCard* card) override;
  int GetPositionIndex(SolCard* card) override;
  // The layout place of the card; -1 when it lies at none.
  int SpotOf(const SolCard* card) const;
  bool IsFull() const { return spec.layout && Size() >= static_cast<int>(spec.layout->size()); }

  const ArcadePileSpec spec;

 private:
  void PlaceNextLayoutCard();
  // One step along the fan, or the next spot of the layout.
  void Fan(int sign);
};

// The round protocol of the five arcade games, their piles made from one
// table per game and their saved records.
class ArcadeGame : public Solitaire_Game {
 public:
  ~ArcadeGame() override;

  // The round step, the game's own counters, then the round's clock set.
  void ApplyOptions() override;
  void EndArcadeRound(bool forced) override;
  bool IsWon() override;
  // The frame's end test never ends an arcade round.
  bool HasMovesLeft() override { return true; }
  // The piles on the first deal, emptied on later ones.
  void CreateHands() override;
  SolHand* GetHand(int index) override;
  int GetSnapshotSize() override;
  void SaveSnapshot(void* record) override;
  // Reads a record that has passed the record check.
  void RestoreSnapshot(void* record) override;
  // A layout card read from a record lies at its spot's height.
  void LayRestoredCard(SolHand* hand, SolCard* card) override;

  const ArcadeRules& Rules() const { return rules; }
  // The player's first action of the round starts the clock.
  void StartRound();
  bool RoundEnded() const { return roundEnded; }
  // The round just ended was the qualifying round and its total fell short:
  // the game ended there.
  bool MissedQualifying() const { return missedQualifying; }
  kivView* GetBackground() const { return background; }
  ArcadeHand* Pile(int index) const;
  int PileCount() const { return static_cast<int>(hands.size()); }

 protected:
  ArcadeGame();
  virtual std::vector<ArcadePileSpec> Layout() = 0;
  virtual ArcadeHand* MakeHand(const ArcadePileSpec& spec, int) { return new ArcadeHand(spec); }
  // Clears the game's own counters of the round.
  virtual void ClearRoundCounters() {}
  // Whether a restored round's clock goes on at once (false: with the next
  // card placed).
  virtual bool ResumesClockOnRestore() { return true; }
  virtual void SaveCounters(SolGameRecord&) {}
  virtual void RestoreCounters(const SolGameRecord&) {}
  void ShowBackground();
  // Each covered card of the layout takes the cards at its coverer places
  // as its coverers (and as the ones dealt).
  static void LinkCoverers(ArcadeHand* layout);
  // The layout cards lose the card as their coverer.
  static void Uncover(ArcadeHand* layout, const SolCard* card);

  const ArcadeRules rules;
  kivView* background = nullptr;
  bool roundEnded = false;
  bool missedQualifying = false;
  std::vector<ArcadeHand*> hands;
};

}  // namespace sol
