// The situation viewer (room 1003): one computer character on an empty
// table, the situations with their recorded lines (missing ones marked),
// playing a line, walking through lines, situations and characters, the
// modes, and the way out.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "kivlib/kivcheckbox.h"
#include "kivlib/platform/resource.h"
#include "roomtesting.h"
#include "shell/characterlines.h"
#include "shell/syncviewer.h"

namespace {

using namespace roomtest;

class ViewerTest : public RoomTest {
 protected:
  // The character's count of lines of a situation and the lines whose lip
  // files exist.
  static void RecordLines(int32_t character, int32_t situation, int32_t count, std::vector<int> existing) {
    ResourceManager* resources = gApp->m_poResourceManager;
    const uint8_t countBytes[4] = {static_cast<uint8_t>(count), 0, 0, 0};
    const int32_t base = CharacterLines::GetSituationBase(character, situation);
    resources->AddResource(new Resource(RT_CLC, base, countBytes, 4, resources));
    const uint8_t frames[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int line : existing) resources->AddResource(new Resource(RT_CDS, base + line, frames, 8, resources));
  }

  void StartViewer() {
    StartShell();
    m_poShell->GetUser()->Init(0, PLAYER_PORTRAIT);
    EnterRoom(ROOM_SYNC_VIEWER);
    m_poViewer = dynamic_cast<SyncViewerRoom*>(g_poCurRoom);
    ASSERT_NE(m_poViewer, nullptr);
  }

  static std::vector<std::string> Texts(kivListBox* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetNumItems(); ++i) texts.push_back(list->GetItemText(i));
    return texts;
  }
  void ChooseSituation(const char* name) { m_poViewer->GetSituationList()->SelectText(name, true); }
  Character* Face() { return m_poViewer->GetViewerPlayer()->GetCharacter(); }
  void SetCheck(int id, bool on) {
    kivCheckBox* box = m_poShell->pMainPlane->GetCheckBox(id);
    if (box->IsChecked() != on) box->Toggle();
  }

  SyncViewerRoom* m_poViewer = nullptr;
};

constexpr int32_t kChloe = 13, kBart = 1;  // the first two computer characters

TEST_F(ViewerTest, ItSeatsTheFirstCharacterAndListsEverySituationSorted) {
  StartViewer();
  EXPECT_EQ(m_poViewer->GetCharacterIndex(), 0);
  ASSERT_NE(Face(), nullptr);
  EXPECT_EQ(m_poViewer->GetViewerPlayer()->GetCharacterNumber(), kChloe);
  EXPECT_EQ(Face()->GetX(), 100);
  EXPECT_EQ(Face()->GetY(), 77);
  EXPECT_TRUE(Face()->IsShown());
  // The user's music is off while lines are listened to.
  EXPECT_EQ(m_poShell->GetUser()->GetSettings().m_bMusicOn, 0);
  EXPECT_EQ(m_poShell->pMainPlane->GetPictureNumber(), 2300107);

  EXPECT_EQ(m_poViewer->GetMode(), SyncViewerRoom::ID_SPEECH);
  EXPECT_TRUE(m_poShell->pMainPlane->GetCheckBox(SyncViewerRoom::ID_LOCK_CHARACTER)->IsChecked());
  const std::vector<std::string> names = Texts(m_poViewer->GetSituationList());
  ASSERT_EQ(static_cast<int>(names.size()), CharacterLines::GetSituationCount());
  for (size_t i = 1; i < names.size(); ++i) EXPECT_LE(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0);
  EXPECT_TRUE(Texts(m_poViewer->GetInstanceList()).empty());
}

TEST_F(ViewerTest, ASituationListsItsLinesMarkingTheMissingAndALineChosenIsSaid) {
  RecordLines(kChloe, 1026, 3, {0, 2});
  StartViewer();
  ChooseSituation("GENERIC_NEGATIVE_SAD");
  EXPECT_EQ(Texts(m_poViewer->GetInstanceList()), (std::vector<std::string>{"0", "1 [missing line]", "2"}));
  m_poViewer->GetInstanceList()->Select(2, true);
  EXPECT_EQ(Face()->GetLastLine(), CharacterLines::GetLineResource(kChloe, 1026, 2));
  // Play says it again.
  Face()->SayLine(-1, -1, nullptr, 0, true);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_PLAY);
  EXPECT_EQ(Face()->GetLastLine(), CharacterLines::GetLineResource(kChloe, 1026, 2));
}

// With the character locked (as it starts), Next walks the lines of one
// character and at the last line goes on to the next situation's first.
TEST_F(ViewerTest, NextAndPrevWalkTheLinesAndWrapToTheNeighbouringSituation) {
  RecordLines(kChloe, 1026, 2, {0, 1});  // GENERIC_NEGATIVE_SAD
  RecordLines(kChloe, 1028, 3, {0, 1, 2});  // GENERIC_POSITIVE_HAPPY, next in the sorted list
  StartViewer();
  ChooseSituation("GENERIC_NEGATIVE_SAD");
  kivListBox* situations = m_poViewer->GetSituationList();
  kivListBox* lines = m_poViewer->GetInstanceList();
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_NEXT_LINE);
  EXPECT_EQ(lines->GetSelection(), 0);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_NEXT_LINE);
  EXPECT_EQ(lines->GetSelection(), 1);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_NEXT_LINE);
  EXPECT_STREQ(situations->GetSelectedItem()->GetText(), "GENERIC_POSITIVE_HAPPY");
  EXPECT_EQ(lines->GetSelection(), 0);
  EXPECT_EQ(Face()->GetLastLine(), CharacterLines::GetLineResource(kChloe, 1028, 0));
  // Prev at the first line goes back to the last line of the situation before.
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_PREVIOUS_LINE);
  EXPECT_STREQ(situations->GetSelectedItem()->GetText(), "GENERIC_NEGATIVE_SAD");
  EXPECT_EQ(lines->GetSelection(), 1);
  EXPECT_EQ(m_poViewer->GetCharacterIndex(), 0);

  // With the situation locked and the character free, the walk goes on to
  // the next character's lines of the same situation.
  RecordLines(kBart, 1026, 1, {0});
  SetCheck(SyncViewerRoom::ID_LOCK_SITUATION, true);
  SetCheck(SyncViewerRoom::ID_LOCK_CHARACTER, false);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_NEXT_LINE);
  EXPECT_EQ(m_poViewer->GetCharacterIndex(), 1);
  EXPECT_STREQ(situations->GetSelectedItem()->GetText(), "GENERIC_NEGATIVE_SAD");
  EXPECT_EQ(Face()->GetLastLine(), CharacterLines::GetLineResource(kBart, 1026, 0));
}

TEST_F(ViewerTest, TheCharacterButtonsWrapRoundTheComputerCharacters) {
  StartViewer();
  const int count = m_poShell->GetNumAICharacters();
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_PREVIOUS_CHARACTER);
  EXPECT_EQ(m_poViewer->GetCharacterIndex(), count - 1);
  EXPECT_EQ(m_poViewer->GetViewerPlayer()->GetCharacterNumber(), m_poShell->GetCharacterId(count - 1));
  EXPECT_TRUE(Face()->IsShown());
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_NEXT_CHARACTER);
  EXPECT_EQ(m_poViewer->GetCharacterIndex(), 0);
  // Every click sets the mirroring from its check box.
  const bool left = Face()->IsOnLeftSide();
  SetCheck(SyncViewerRoom::ID_REVERSE, true);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_REVERSE);
  EXPECT_TRUE(Face()->m_bMirrored);
  // The side comes from where the head stands, never from the box.
  EXPECT_EQ(Face()->IsOnLeftSide(), left);
}

TEST_F(ViewerTest, SwitchingModeEmptiesAndRefillsBothLists) {
  RecordLines(kChloe, 1026, 2, {0, 1});
  StartViewer();
  ChooseSituation("GENERIC_NEGATIVE_SAD");
  ASSERT_FALSE(Texts(m_poViewer->GetInstanceList()).empty());
  m_poShell->pMainPlane->GetRadioButtonGroup(SyncViewerRoom::ID_MODES)->CheckId(SyncViewerRoom::ID_BLINKS);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_BLINKS);
  EXPECT_EQ(Texts(m_poViewer->GetSituationList()), std::vector<std::string>{"<blinks>"});
  EXPECT_TRUE(Texts(m_poViewer->GetInstanceList()).empty());
  m_poShell->pMainPlane->GetRadioButtonGroup(SyncViewerRoom::ID_MODES)->CheckId(SyncViewerRoom::ID_HABITS);
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_HABITS);
  // The figure's gestures from the character table, its revenge reactions
  // among them.
  const std::vector<std::string> habits = Texts(m_poViewer->GetSituationList());
  ASSERT_FALSE(habits.empty());
  EXPECT_EQ(habits.front(), "GESTURE1");
  EXPECT_NE(std::find(habits.begin(), habits.end(), "PIE_IN_FACE"), habits.end());
  EXPECT_TRUE(Texts(m_poViewer->GetInstanceList()).empty());
}

TEST_F(ViewerTest, ExitGoesBackToTheStartRoomAndTheViewersPlayerGoesWithIt) {
  StartViewer();
  m_poViewer->ButtonClicked(SyncViewerRoom::ID_EXIT);
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_MAIN_NAVIGATION);
  Frame();
  EXPECT_NE(dynamic_cast<MainNavigation*>(g_poCurRoom), nullptr);
}

TEST(SituationTable, LooksUpByIdAndByNameInAnyCase) {
  EXPECT_EQ(CharacterLines::FindSituation(4079).id, 4079);
  EXPECT_STREQ(CharacterLines::FindSituation(4079).name, "HEARTS_I_BREAK_HEARTS");
  EXPECT_EQ(CharacterLines::FindSituationByName("generic_choose_voice").id, 6000);
  EXPECT_STREQ(CharacterLines::FindSituation(9999).name, "NO_SITUATION");
  EXPECT_EQ(CharacterLines::FindSituationByName("nothing like it").id, -1);
  // Sorted by id; a few ids have two rows.
  for (int i = 1; i < CharacterLines::GetSituationCount(); ++i)
    EXPECT_LE(CharacterLines::GetSituationByIndex(i - 1).id, CharacterLines::GetSituationByIndex(i).id);
}

}  // namespace
