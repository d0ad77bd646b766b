// Cribbage Square, solitaire variant 10: the stock turns up one card at a
// time; each goes into an empty cell of a four by four square or into the
// crib. When the square is full the card turned up last is the starter and
// every row and column counts as a cribbage hand with it; 75 points win.
// Nine labels beside the square can show each line's points as it fills.
#pragma once

#include <array>
#include <string>

#include "Card/solitaire/room/solgrid.h"
#include "Card/solitaire/solgridscore.h"

class kivText;

namespace sol {

class CribSquare : public GridGame {
 public:
  static constexpr int CELLS = 16;
  static constexpr int NEXT = 16;
  static constexpr int CRIB = 17;
  static constexpr int LINES = 8;
  static constexpr int LABELS = 9;
  static constexpr int FIRST_LABEL_ID = 1000000;

  ~CribSquare() override;

  int Cells() const override { return CELLS; }
  int NextPile() const override { return NEXT; }
  int DiscardPile() const override { return CRIB; }
  void OnNextCardLeft() override;

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override { return k == 0 ? noWastePile : scoringSummary; }
  void PlaceButtons() override;
  int FindFoundationFor(SolCard* card) override;
  int FindTableauFor(SolCard* card) override;
  void Undo() override;
  void RefreshHands() override;
  bool IsWon() override;
  int GetScore() override;
  void ShowHandScores() override;
  void SetScoreLabels(bool on) override { scoringSummary = on; }

  // The line's cards (four cells, then the starter) as they lie now.
  CribLine Line(int line);
  bool HasHeels();
  // The text a label shows for the line's points.
  static std::string LineText(const CribPoints& points);
  kivText* Label(int i) const { return lineLabels[static_cast<size_t>(i)]; }

  bool scoringSummary = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;

 private:
  void MakeLabels();

  std::array<kivText*, LABELS> lineLabels{};
};

}  // namespace sol
