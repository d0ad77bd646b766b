// Saved solitaire games of variants with records of different sizes: the
// saver takes any size up to the room's longest record and hands the stored
// size on; a record is listed and restored only when it is a sound record of
// the variant its settings name, and a refused one changes nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/gamesaver.h"
#include "shell/savedialog.h"
#include "tests/card/solitaire/solplay.h"

namespace {

using namespace soltest;

// A variant still to come (Poker Square's id) played as Klondike with a
// longer record: Klondike's, then a tail of its own.
constexpr int kLongVariant = 25;
constexpr int kTail = 100;
constexpr uint8_t kTailByte = 0x5A;

class LongKlondike : public Klondike {
 public:
  int GetSnapshotSize() override { return RECORD_SIZE + kTail; }
  void SaveSnapshot(void* out) override {
    Klondike::SaveSnapshot(out);
    std::memset(static_cast<uint8_t*>(out) + RECORD_SIZE, kTailByte, kTail);
  }
  void RestoreSnapshot(void* in) override {
    Klondike::RestoreSnapshot(in);
    tail = static_cast<uint8_t*>(in)[RECORD_SIZE];
  }
  uint8_t tail = 0;
};

class LongRoom : public RoomSol {
 public:
  Solitaire_Game* MakeGame(int id) override { return id == kLongVariant ? new LongKlondike : RoomSol::MakeGame(id); }
  int RecordSizeOf(int id) override { return id == kLongVariant ? Klondike::RECORD_SIZE + kTail : RoomSol::RecordSizeOf(id); }
  bool IsSoundRecord(int id, const uint8_t* data, int size) override {
    if (id != kLongVariant) return RoomSol::IsSoundRecord(id, data, size);
    return size == Klondike::RECORD_SIZE + kTail && IsSoundSolRecord(21, data, Klondike::RECORD_SIZE);
  }
};

class LongInterface : public SolitaireRoomInterface {
 public:
  kivRoom* CreateRoom() override { return new LongRoom; }
};

class SolSaverTest : public SolPlayTest {
 protected:
  std::string SavePath(int number) { return "user/user0/sol" + std::to_string(number) + ".sav"; }
  SaveRestoreDialog* Open(bool save) {
    solRoom->OpenSaveRestoreDialog(save);
    return g_poSaveRestoreDialog;
  }
  // Writes the saved game again under another name, with the variant and
  // the state given.
  void Rewrite(const std::string& bytes, int number, const char* name, int variant, const std::string& state) {
    SavedGameLimits limits;
    limits.seats = m_poShell->GetMaxPlayersInAnyGame();
    limits.settingsSize = SolitaireSettingsBlock::SIZE;
    limits.stateSize = 1 << 20;
    limits.exactState = false;
    SavedGame game;
    ASSERT_EQ(ReadSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits, game),
              SavedGameProblem::NONE);
    std::snprintf(game.header.name, sizeof game.header.name, "%s", name);
    const int32_t id = variant;
    std::memcpy(game.settings.data() + 272, &id, sizeof id);
    game.state.assign(state.begin(), state.end());
    m_root.Write(SavePath(number), WriteSavedGame(game));
  }
};

TEST_F(SolSaverTest, ALongerRecordComesBackAndAWrongOneIsNeitherListedNorRestored) {
  m_poShell->RegisterGame(SOL_GAME_NUMBER, new LongInterface);
  SetSolitaireOption(21, 0, true);
  ASSERT_NE(EnterKlondike(), nullptr);
  ClickStock();
  SaveRestoreDialog* dialog = Open(true);
  ASSERT_NE(dialog, nullptr);
  dialog->GetNameBox()->SetText("plain");
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frame();
  ASSERT_TRUE(m_root.Exists(SavePath(0)));
  const std::string file = m_root.Read(SavePath(0));
  const std::string record = Save();
  ASSERT_EQ(record.size(), static_cast<size_t>(Klondike::RECORD_SIZE));

  Rewrite(file, 1, "long", kLongVariant, record + std::string(kTail, static_cast<char>(kTailByte)));
  Rewrite(file, 2, "short", 21, record.substr(0, 1600));
  std::string damaged = record;
  damaged[0] = static_cast<char>(200);
  Rewrite(file, 3, "damaged", 21, damaged);
  Rewrite(file, 4, "misnamed", kLongVariant, record);

  dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_GE(dialog->FindSavedGame("plain"), 0);
  EXPECT_GE(dialog->FindSavedGame("long"), 0);
  EXPECT_EQ(dialog->FindSavedGame("short"), -1);
  EXPECT_EQ(dialog->FindSavedGame("damaged"), -1);
  EXPECT_EQ(dialog->FindSavedGame("misnamed"), -1) << "Klondike's size is not the long variant's";

  dialog->SelectRow(dialog->FindSavedGame("long"));
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frame();
  Settle();
  auto* restored = dynamic_cast<LongKlondike*>(solGame);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(GetSolitaireGameId(), kLongVariant);
  EXPECT_EQ(restored->tail, kTailByte);
  EXPECT_EQ(restored->GetHand(Klondike::WASTE)->Size(), 3);
  EXPECT_EQ(Difference(Visible(Save().substr(0, Klondike::RECORD_SIZE)), Visible(record)), "");

  // A file that turns bad after it was listed is refused when it is
  // chosen, and the table stays as it is.
  dialog = Open(false);
  ASSERT_NE(dialog, nullptr);
  dialog->SelectRow(dialog->FindSavedGame("plain"));
  Rewrite(file, 0, "plain", 21, damaged);
  host::Headless().ClearRecords();
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  const std::string before = Save();
  dialog->ButtonClicked(SaveRestoreDialog::ID_OK);
  Frame();
  EXPECT_EQ(solGame, restored);
  EXPECT_EQ(GetSolitaireGameId(), kLongVariant);
  EXPECT_EQ(Difference(Visible(Save().substr(0, Klondike::RECORD_SIZE)), Visible(before.substr(0, Klondike::RECORD_SIZE))), "");
  ASSERT_FALSE(host::Headless().ShownBoxes().empty());
  if (g_poSaveRestoreDialog) solRoom->CloseSaveRestoreDialog();
}

}  // namespace
