// The opponents' lines: every line of a situation once before any again,
// missing line files skipped, speech requests reaching the right seat.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kivlib/platform/application.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/character.h"
#include "shell/characterlines.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

// Character 13 and situation 1028 together give the line base 13102800, which the tests below
// write out: 13 * 1000000 + 1028 * 100.
constexpr int32_t kChloe = 13;
constexpr int32_t kSituation = 1028;

class SpeechTest : public PlayerWorld {
 protected:
  // The situation's line count, and the lines whose files exist.
  void RecordLines(int32_t count, std::set<int> existing) {
    // Stands in for the line files on disk by adding resources straight to the running
    // application's manager. The count goes into the first of four bytes, so it must lie between 0
    // and 255. The set may leave gaps below the count, and that is how a test makes a line go
    // missing.
    ResourceManager* resources = gApp->m_poResourceManager;
    const uint8_t countBytes[4] = {static_cast<uint8_t>(count), 0, 0, 0};
    int32_t base = CharacterLines::GetSituationBase(kChloe, kSituation);
    resources->AddResource(new Resource(RT_CLC, base, countBytes, 4, resources));
    const uint8_t frames[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int line : existing) resources->AddResource(new Resource(RT_CDS, base + line, frames, 8, resources));
  }
};

TEST_F(SpeechTest, EveryLineIsSaidOnceBeforeAnyAgain) {
  Shell* shell = MakeStartedShell();
  RecordLines(3, {0, 1, 2});
  // Written out and not taken from GetSituationBase, so the numbering is checked along with the
  // choice.
  const int32_t base = 13102800;
  for (int round = 0; round < 3; ++round) {
    std::set<int32_t> said;
    for (int i = 0; i < 3; ++i) {
      int32_t line = shell->ChooseLine(kChloe, kSituation);
      EXPECT_GE(line, base);
      EXPECT_LE(line, base + 2);
      said.insert(line);
    }
    // Three draws give a set of three only if no line came twice within the round. The same line
    // may still end one round and open the next.
    EXPECT_EQ(said.size(), 3u) << "round " << round;
  }
  EXPECT_TRUE(shell->HasAnyLine(kChloe, kSituation));
}

TEST_F(SpeechTest, MissingLinesAreSkippedAndNoLineEndsTheSearch) {
  Shell* shell = MakeStartedShell();
  RecordLines(3, {0, 2});
  std::map<int32_t, int> counts;
  // Ten draws over two existing lines make five full rounds, so 13102800 and 13102802 come five
  // times each. A returned 13102801 or -1 would add a third key to the map and fail the
  // comparison.
  for (int i = 0; i < 10; ++i) ++counts[shell->ChooseLine(kChloe, kSituation)];
  EXPECT_EQ(counts, (std::map<int32_t, int>{{13102800, 5}, {13102802, 5}}));

  // A situation with lines on record but none of their files, and one with
  // no record at all: no line, and the choice returns.
  const uint8_t three[4] = {3, 0, 0, 0};
  ResourceManager* resources = gApp->m_poResourceManager;
  // The record promises three lines but no RT_CDS resource is added, so the search has to give up
  // with -1 after finding none of them.
  resources->AddResource(new Resource(RT_CLC, CharacterLines::GetSituationBase(kChloe, 1026), three, 4, resources));
  EXPECT_EQ(shell->ChooseLine(kChloe, 1026), -1);
  EXPECT_FALSE(shell->HasAnyLine(kChloe, 1026));
  EXPECT_EQ(shell->ChooseLine(kChloe, 1012), -1);
}

TEST_F(SpeechTest, TheSituationTableFollowsItsRule) {
  Shell* shell = MakeStartedShell();
  struct Entry {
    int situation;
    int32_t character, value;
  };
  // A pair without an entry gives -1. Situation 1185 shows that the character matters too: 13 and
  // 28 get different values and 2 gets none.
  for (Entry e :
       {Entry{1185, 13, 6021}, Entry{1185, 2, -1}, Entry{1028, 13, 110}, Entry{1186, 11, 6044}, Entry{1128, 14, 502},
        Entry{1012, 19, 200}, Entry{1096, 19, -1}, Entry{1185, 28, 6019}, Entry{1026, 28, 9}, Entry{1000, 13, -1}}) {
    EXPECT_EQ(shell->GetCharacterSituationEntry(e.situation, e.character), e.value)
        << e.situation << " " << e.character;
  }
  // The line takes the last two digits: 12 * 1000000 + 345 * 100 + 6 = 12034506.
  EXPECT_EQ(CharacterLines::GetLineResource(12, 345, 6), 12034506);
}

TEST_F(SpeechTest, RequestsReachTheSeatsFigure) {
  Shell* shell = MakeStartedShell();
  SeatPerson(shell, 0, "Anna");
  shell->GetPlayer(0)->CreateCharacter(-1, nullptr, true, true, true);
  shell->GetPlayer(1)->CreateCharacter(kChloe, nullptr, true, true, true);
  LipSyncRequest request;
  request.seat = 5;  // no such seat at a four-seat table
  shell->DoLipSyncComplete(request, nullptr, 0, true);
  // The sum covers both seats that have a figure, so the request for seat 5 was neither delivered
  // nor passed to another seat.
  EXPECT_EQ(shell->GetCharacter(0)->GetRequestCount() + shell->GetCharacter(1)->GetRequestCount(), 0);
  request.seat = 1;
  request.situation = kSituation;
  shell->DoLipSyncComplete(request, nullptr, 0, true);
  EXPECT_EQ(shell->GetCharacter(1)->GetRequestCount(), 1);
  EXPECT_EQ(shell->GetCharacter(1)->GetLastRequest().situation, kSituation);
  EXPECT_STREQ(shell->GetPlayerName(1), "SID_SHELL_CHLOE");

  // A tag comes off every plaque but the one kept.
  shell->GetCharacter(0)->GetPlaque()->AddTag(2600716);
  // Both plaques start with the tag, so the checks can tell removal from a tag that was not there.
  // The second argument below is the seat that keeps it.
  shell->GetCharacter(1)->GetPlaque()->AddTag(2600716);
  shell->RemoveTagEverywhere(2600716, 1);
  EXPECT_FALSE(shell->GetCharacter(0)->GetPlaque()->HasTag(2600716));
  EXPECT_TRUE(shell->GetCharacter(1)->GetPlaque()->HasTag(2600716));
}

}  // namespace
