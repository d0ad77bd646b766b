// Flower Garden (15): six beds built down in any suit, turning from ace to
// king, and a bouquet whose every card may be played at any time; the
// foundations build up in suit from the ace.
#pragma once

#include "Card/solitaire/room/solopen.h"

namespace sol {

class FlowerHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // A card an undo brings back to the bouquet takes its own place in the
  // fan again, among the cards on either side of it.
  void AddCard(SolCard* card) override;
};

class Flower : public OpenGame {
 public:
  static constexpr int BEDS = 6;
  static constexpr int BOUQUET = 6;
  static constexpr int FIRST_FOUNDATION = 7;
  static constexpr int BOUQUET_X = 110;

  void ApplyOptions() override { sixteen = IsOptionSet(0); }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;

  bool sixteen = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {17, 20, false, true}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new FlowerHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {sixteen}; }
  void RestoreCounters(const SolGameRecord& record) override;
};

}  // namespace sol
