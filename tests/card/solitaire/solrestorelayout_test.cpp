// A saved solitaire game comes back on the table as it stands now: a record
// whose piles lay elsewhere (saved before a pile of its table moved) is laid
// out on the current piles, and a record saved on this table comes back
// byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordstream.h"
#include "tests/card/solitaire/solplay.h"

namespace {

using namespace soltest;

constexpr int kEuchreSolitaire = 14;

// Reads the variant's record, lets `change` alter it and writes it again;
// "" for a variant whose record is not of the common kinds.
template <class Change>
std::string Rewrite(int id, const std::string& bytes, Change change) {
  auto rewrite = [&](auto& record) {
    RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.Sync(in);
    change(record.nextX, record.nextY, record.common);
    RecordStream out;
    record.Sync(out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
  };
  // Euchre solitaire saves a hand only once its trump is named, which a
  // table just entered has not reached.
  if (!FindSolRecordLayout(id) || id == kEuchreSolitaire) return "";
  SolGameRecord record(id);
  return rewrite(record);
}

// The playing time goes on between a save and the next. The deal hides
// the covered cards of Canfield's and Eagle Wing's stacked reserve, and a
// restore lays them shown under the top card that covers them: the flag is
// no place on the table and is left out.
std::string WithoutTime(int id, const std::string& bytes) {
  return Rewrite(id, bytes, [](auto&, auto&, SolSnapshot& common) {
    common.elapsed = 0;
    for (size_t i = 0; i < common.shown.size(); ++i)
      if (common.inPlay[i]) common.shown[i] = 1;
  });
}

// The places of the cards and the piles' next places, each axis apart.
std::vector<int32_t> Places(int id, const std::string& bytes) {
  std::vector<int32_t> places;
  Rewrite(id, bytes, [&](auto& nextX, auto& nextY, SolSnapshot& common) {
    places.insert(places.end(), nextX.begin(), nextX.end());
    places.insert(places.end(), nextY.begin(), nextY.end());
    places.insert(places.end(), common.x.begin(), common.x.end());
    places.insert(places.end(), common.y.begin(), common.y.end());
  });
  return places;
}
std::string WithoutPlaces(int id, const std::string& bytes) {
  return Rewrite(id, WithoutTime(id, bytes), [](auto& nextX, auto& nextY, SolSnapshot& common) {
    std::fill(nextX.begin(), nextX.end(), 0);
    std::fill(nextY.begin(), nextY.end(), 0);
    common.x.fill(0);
    common.y.fill(0);
  });
}

// Where two records differ: offsets counted from the record's end, where
// the common part closes it.
std::string Differences(const std::string& a, const std::string& b) {
  std::string out;
  int shown = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()) && shown < 12; ++i)
    if (a[i] != b[i]) {
      out += " -" + std::to_string(a.size() - i);
      ++shown;
    }
  return out;
}

class SolRestoreLayoutTest : public SolPlayTest {
 protected:
  void Restore(const std::string& bytes) {
    solRoom->RestoreState(reinterpret_cast<const uint8_t*>(bytes.data()));
    Settle();
  }
  // The deck indices of the cards that lie in the table's piles.
  static std::set<int> PileCards() {
    std::set<int> cards;
    for (int i = 0; i < solGame->GetHandCount(); ++i)
      if (const SolHand* hand = solGame->GetHand(i))
        for (int k = 0; k < hand->Size(); ++k) cards.insert(solGame->deck->IndexOf(hand->GetCard(k)));
    return cards;
  }
};

TEST_F(SolRestoreLayoutTest, EveryVariantComesBackOnTheTableAsItStandsNow) {
  // Where each table's piles lay before: the whole table lower, to the
  // right, higher.
  const std::pair<int, int> moves[] = {{0, 20}, {12, 0}, {0, -8}};
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(EnterVariant(id), nullptr);
    if (WithoutTime(id, Save()).empty()) continue;
    // A few turns of the stock leave more than one card on the waste.
    for (int turn = 0; turn < 3 && solGame->stock && !solGame->stock->IsHidden() && !RoomSol::IsArcadeGame(id); ++turn)
      ClickStock();
    const std::string saved = Save();
    const std::set<int> cards = PileCards();
    Restore(saved);
    const std::string fresh = WithoutTime(id, Save());
    EXPECT_TRUE(WithoutTime(id, saved) == fresh)
        << "a game saved on this table comes back as it was:" << Differences(WithoutTime(id, saved), fresh);
    for (const auto& [dx, dy] : moves) {
      SCOPED_TRACE(testing::Message() << "moved by " << dx << "," << dy);
      const std::string old = Rewrite(id, saved, [&](auto& nextX, auto& nextY, SolSnapshot& common) {
        for (size_t p = 0; p < nextX.size(); ++p) {
          nextX[p] += dx;
          nextY[p] += dy;
        }
        for (int card : cards) {
          common.x[static_cast<size_t>(card)] += dx;
          common.y[static_cast<size_t>(card)] += dy;
        }
      });
      ASSERT_TRUE(IsSoundSolRecord(id, reinterpret_cast<const uint8_t*>(old.data()), old.size()));
      Restore(old);
      const std::string again = Save();
      EXPECT_TRUE(WithoutPlaces(id, again) == WithoutPlaces(id, fresh)) << "nothing but places changes";
      // Every pile's cards and next place where this table lays them. A
      // stacked pile's first card lies at its start, or two pixels left and
      // one up when the pile had been emptied before; once the table has
      // moved the record cannot tell the two apart (Pyramid's stock pile),
      // and either is this table's own place.
      const std::vector<int32_t> want = Places(id, fresh);
      const std::vector<int32_t> got = Places(id, again);
      ASSERT_EQ(want.size(), got.size());
      int off = 0;
      for (size_t i = 0; i < want.size(); ++i) off += std::abs(want[i] - got[i]) > 2;
      EXPECT_EQ(off, 0) << Differences(fresh, WithoutTime(id, again));
    }
    EXPECT_FALSE(Asserted()) << Log();
  }
}

}  // namespace
