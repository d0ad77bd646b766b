// The reward account and its three files: byte-exact files of the main
// changes, the refusals of a purchase, decor entries, the ledger's reading
// and sorting, damaged files, and a child killed at random while it earns
// and buys.
#include "shell/rewards.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/host.h"
#include "tests/shell/playertesting.h"

namespace {

using playertest::PlayerWorld;

constexpr int32_t BACKGROUND = 10000;  // price 65, category 1
constexpr int32_t POSTER = 10043;      // the first decor item
constexpr int N = 287;

std::string Le32(int32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return out;
}

std::string Le64(int64_t v) { return Le32(static_cast<int32_t>(v)) + Le32(static_cast<int32_t>(v >> 32)); }

int32_t Get32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

int64_t Get64(const std::string& bytes, size_t at) {
  return static_cast<int64_t>(static_cast<uint32_t>(Get32(bytes, at))) |
         static_cast<int64_t>(Get32(bytes, at + 4)) << 32;
}

std::string Tag(const char* letters) { return std::string(letters, 4) + '\0'; }

// The checklist file as it must be: tag, balance, total earned, 700 counts.
std::string Checklist(int32_t balance, int32_t total, const std::map<int, int32_t>& counts = {}) {
  std::string out = Tag("REWC") + Le32(balance) + Le32(total);
  for (int i = 0; i < REWARDS_CHECKLIST_SIZE; ++i) {
    auto found = counts.find(i);
    out += Le32(found == counts.end() ? 0 : found->second);
  }
  return out;
}

std::string LedgerLine(int32_t id, int64_t time, int32_t amount) {
  return Le32(id) + Le32(0) + Le64(time) + Le32(amount) + Le32(0);
}

// The space-maker file with the given items, none placed, in order.
std::string SpaceMaker(const std::vector<int32_t>& items) {
  std::string out = Tag("REWS");
  for (int i = 0; i < REWARDS_SPACEMAKER_ITEMS; ++i) {
    const int32_t id = i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : 0;
    out += Le32(id) + std::string(4, '\0') + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  }
  return out;
}

class RewardsTest : public PlayerWorld {
 protected:
  // A started shell whose game 0 has one trigger, worth 25.
  void SetUp() override {
    PlayerWorld::SetUp();
    shell = MakeStartedShell(true);
    game0->ranks = {93};
    game0->ownDivisor = 1;
  }

  // The user's account, its profile user<number>.log.
  Rewards* Account(const char* profile = "user0.log", bool createFiles = true) {
    Player* user = shell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath(profile);
    Rewards* rewards = user->GetRewards();
    if (createFiles) rewards->CreateFiles();
    rewards->Load(user);
    return rewards;
  }

  std::string File(const std::string& name) {
    std::ifstream in(Folder() + "/user0/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(Folder() + "/user0/" + name); }
  // The user folder, where the account's folder lies: the current folder.
  std::string Folder() { return std::filesystem::current_path().string(); }
  void Put(const std::string& name, const std::string& bytes) { m_root.Write("user/user0/" + name, bytes); }

  // The one box shown since the last call, by its text.
  std::string ShownBox() {
    const auto& boxes = host::Headless().ShownBoxes();
    std::string text = boxes.size() == 1 ? boxes[0].text : "(" + std::to_string(boxes.size()) + " boxes)";
    host::Headless().ClearRecords();
    return text;
  }

  playertest::PlayerShell* shell = nullptr;
};

TEST_F(RewardsTest, NIsPinnedWhateverGamesExist) {
  EXPECT_EQ(shell->GetNumGameRewardTriggers(), N);
  EXPECT_EQ(shell->Shell::GetNumGameRewardTriggers(), 1);  // the base still sums the games
  EXPECT_EQ(shell->GetChecklistIndex(BACKGROUND), N + 1);
  EXPECT_EQ(shell->GetChecklistIndex(10241), N + 242);
}

TEST_F(RewardsTest, TheUserNumberComesFromTheProfileName) {
  struct Case {
    const char* profile;
    int32_t number;
  } cases[] = {{"user12.log", 12},         {"user0.log", 0},   {"user.log", -1},
               {"user12", -1},             {"user12345678.log", -1},  // eight digits
               {"/tmp/x9/user3.log", 3}};  // only the file's own name counts
  for (const Case& c : cases) {
    Rewards rewards(shell->GetUser());
    shell->GetUser()->SetProfilePath(c.profile);
    EXPECT_EQ(rewards.GetUserNumber(), c.number) << c.profile;
  }
  Rewards rewards(shell->GetUser());
  shell->GetUser()->SetProfilePath("user12.log");
  rewards.CreateFiles();
  EXPECT_TRUE(m_root.Exists("user/user12/rchk12.log"));
  EXPECT_TRUE(m_root.Exists("user/user12/rled12.log"));
}

TEST_F(RewardsTest, ANewAccountsFilesAreExact) {
  Rewards* rewards = Account();
  EXPECT_EQ(File("rchk0.log"), Checklist(0, 0));
  EXPECT_EQ(File("rchk0.log").size(), 2813u);
  EXPECT_EQ(File("rled0.log"), Tag("REWL"));
  EXPECT_EQ(File("rspc0.log"), SpaceMaker({}));
  EXPECT_EQ(File("rspc0.log").size(), 2805u);
  EXPECT_EQ(rewards->GetBalance(), 0);
}

TEST_F(RewardsTest, LoadingWithoutFilesCreatesTheChecklistAndSpaceMaker) {
  Account("user0.log", false);
  EXPECT_EQ(File("rchk0.log"), Checklist(0, 0));
  EXPECT_EQ(File("rspc0.log"), SpaceMaker({}));
  EXPECT_FALSE(Exists("rled0.log"));  // only at the first change
}

TEST_F(RewardsTest, ATriggerWorthTwentyFive) {
  Rewards* rewards = Account();
  const int64_t before = std::time(nullptr);
  ASSERT_TRUE(rewards->RecordTrigger(1, false));
  const int64_t after = std::time(nullptr);
  EXPECT_EQ(File("rchk0.log"), Checklist(25, 25, {{1, 1}}));
  const std::string ledger = File("rled0.log");
  ASSERT_EQ(ledger.size(), 5u + 24u);
  const int64_t when = Get64(ledger, 5 + 8);
  EXPECT_TRUE(when >= before && when <= after);
  EXPECT_EQ(ledger, Tag("REWL") + LedgerLine(1, when, 25));
  EXPECT_EQ(rewards->GetTriggerCount(1), 1);
  EXPECT_EQ(rewards->GetTotalEarned(), 25);
  // Both the checklist and the ledger's new line are on the disk.
  host::Headless().ClearRecords();
  ASSERT_TRUE(rewards->RecordTrigger(1, false));
  EXPECT_EQ(host::Headless().FileSyncs(), 2);
  EXPECT_EQ(File("rled0.log").size(), 5u + 2 * 24u);
}

TEST_F(RewardsTest, BuyingWithSixtyFourThenSixtyFiveThenAgain) {
  Rewards* rewards = Account();
  rewards->SetBalance(64);
  const std::string checklist = File("rchk0.log"), ledger = File("rled0.log");
  EXPECT_FALSE(rewards->Buy(BACKGROUND));
  EXPECT_EQ(ShownBox(), shell->GetString("SID_SHELL_REWARDS_TOOEXPENSIVE"));
  EXPECT_EQ(File("rchk0.log"), checklist);  // nothing written
  EXPECT_EQ(File("rled0.log"), ledger);

  rewards->SetBalance(65);
  ASSERT_TRUE(rewards->Buy(BACKGROUND));
  EXPECT_EQ(ShownBox(), "(0 boxes)");
  EXPECT_EQ(rewards->GetBalance(), 0);
  EXPECT_EQ(File("rchk0.log"), Checklist(0, 0, {{N + 1, 1}}));
  const std::string line = File("rled0.log").substr(5);
  EXPECT_EQ(line, LedgerLine(BACKGROUND, Get64(line, 8), -65));

  rewards->SetBalance(1000);
  EXPECT_FALSE(rewards->Buy(BACKGROUND));
  EXPECT_EQ(ShownBox(), shell->GetString("SID_SHELL_REWARDS_SOLDOUT"));
  EXPECT_EQ(rewards->GetTriggerCount(BACKGROUND), 1);
}

TEST_F(RewardsTest, DecorIsBoughtAgainAndAgainUntilAHundred) {
  Rewards* rewards = Account();
  for (int i = 0; i < 98; ++i) rewards->GetDecorItem(i).itemId = POSTER;
  rewards->SetBalance(100000);
  const int32_t price = shell->GetCatalogItemPrice(POSTER);
  ASSERT_TRUE(rewards->Buy(POSTER));
  ASSERT_TRUE(rewards->Buy(POSTER));
  EXPECT_EQ(rewards->CountSpaceMakerItems(), 100);
  EXPECT_EQ(File("rspc0.log"), SpaceMaker(std::vector<int32_t>(100, POSTER)));
  EXPECT_FALSE(rewards->Buy(POSTER));
  EXPECT_EQ(ShownBox(), shell->GetString("SID_SHELL_REWARDS_TOOMANYITEMS"));
  EXPECT_EQ(rewards->GetBalance(), 100000 - 2 * price);
  EXPECT_EQ(rewards->GetTriggerCount(POSTER), 2);
}

TEST_F(RewardsTest, SellingEntryThreeOfAHundred) {
  Rewards* rewards = Account();
  std::vector<int32_t> items;
  for (int i = 0; i < 100; ++i) items.push_back(POSTER + i);
  for (int i = 0; i < 100; ++i) rewards->GetDecorItem(i).itemId = items[static_cast<size_t>(i)];
  const int32_t value = shell->GetCatalogItemSellValue(POSTER + 3);
  ASSERT_GT(value, 0);
  ASSERT_TRUE(rewards->SellSpaceMakerItem(3));
  items.erase(items.begin() + 3);
  EXPECT_EQ(rewards->CountSpaceMakerItems(), 99);
  EXPECT_EQ(File("rspc0.log"), SpaceMaker(items));  // entry 99 zeroed, none doubled
  EXPECT_EQ(rewards->GetTriggerCount(POSTER + 3), 0);  // a sale counts nothing
  EXPECT_EQ(rewards->GetTotalEarned(), value);
  EXPECT_EQ(rewards->GetBalance(), value);
}

TEST_F(RewardsTest, ASaleForNothingStillWritesItsLine) {
  Rewards* rewards = Account();
  rewards->GetDecorItem(0).itemId = 10095;
  ASSERT_TRUE(rewards->SellSpaceMakerItem(0));
  const std::string line = File("rled0.log").substr(5);
  EXPECT_EQ(line, LedgerLine(10095, Get64(line, 8), 0));
}

TEST_F(RewardsTest, TheLedgerGivesItsNewestEntries) {
  Rewards* rewards = Account();
  std::string ledger = Tag("REWL");
  for (int i = 1; i <= 2; ++i) ledger += LedgerLine(i, 1000 + i, i * 10);
  Put("rled0.log", ledger);
  RewardsLedgerEntry* entries = nullptr;
  ASSERT_EQ(rewards->ReadLedger(&entries, 100), 2);
  EXPECT_EQ(entries[0].id, 1);
  EXPECT_EQ(entries[1].amount, 20);
  EXPECT_EQ(entries[1].time, 1002);
  delete[] entries;

  ledger = Tag("REWL");
  for (int i = 1; i <= 2005; ++i) ledger += LedgerLine(i, i, 1);
  // A line cut short by a crash shifts nothing: lines count from the tag.
  Put("rled0.log", ledger + std::string(10, '\x7f'));
  ASSERT_EQ(rewards->ReadLedger(&entries, 100), 2000);
  EXPECT_EQ(entries[0].id, 6);
  EXPECT_EQ(entries[1999].id, 2005);
  delete[] entries;
  // The next line goes on after the last whole one.
  ASSERT_TRUE(rewards->RecordTrigger(1, false));
  const std::string grown = File("rled0.log");
  ASSERT_EQ(grown.size(), 5u + 24u * 2006u);
  EXPECT_EQ(grown.substr(0, ledger.size()), ledger);
  EXPECT_EQ(Get32(grown, 5 + 24 * 2005), 1);
}

TEST_F(RewardsTest, LedgerRowsSortByTheChosenColumn) {
  struct Row {
    int64_t time;
    const char* text;
    int32_t amount;
  };
  const Row rows[] = {{300, "b", 5}, {100, "c", 50}, {200, "a", 20}, {100, "c", 20}};
  struct Case {
    int32_t key, descending;
    std::vector<int> order;  // indexes into rows
  } cases[] = {{0, 0, {3, 1, 2, 0}},  // time, then text, then amount
               {0, 1, {0, 2, 1, 3}},
               {1, 0, {2, 0, 3, 1}},  // text, then time, then amount
               {2, 1, {1, 2, 3, 0}},  // amount: 50, 20, 20, 5; the tie by time descending
               {2, 0, {0, 3, 2, 1}}};
  Player* user = shell->GetUser();
  for (const Case& c : cases) {
    user->GetSettings().m_nChecklistSortColumn = c.key;
    user->GetSettings().m_nChecklistSortDirection = c.descending;
    RewardsLedgerRow sorted[4];
    for (int i = 0; i < 4; ++i) {
      sorted[i].time = rows[i].time;
      std::snprintf(sorted[i].text, sizeof sorted[i].text, "%s", rows[i].text);
      sorted[i].amount = rows[i].amount;
    }
    Rewards::SortLedgerRows(sorted, 4);
    for (int i = 0; i < 4; ++i) {
      const Row& want = rows[c.order[static_cast<size_t>(i)]];
      EXPECT_EQ(sorted[i].time, want.time) << c.key << c.descending << " row " << i;
      EXPECT_STREQ(sorted[i].text, want.text) << c.key << c.descending << " row " << i;
      EXPECT_EQ(sorted[i].amount, want.amount) << c.key << c.descending << " row " << i;
    }
  }
}

TEST_F(RewardsTest, ALedgerLineOfAnUnknownRewardShowsItsNumber) {
  const RewardsLedgerEntry entries[] = {{1, 5, 25}, {99, 6, 7}};
  RewardsLedgerRow* rows = nullptr;
  Rewards::BuildLedgerRows(entries, &rows, 2);
  ASSERT_NE(rows, nullptr);
  EXPECT_NE(std::string(rows[0].text).find(shell->GetRewardName(1)), std::string::npos);
  EXPECT_NE(std::string(rows[1].text).find("#99"), std::string::npos) << rows[1].text;
  EXPECT_EQ(rows[1].amount, 7);
  delete[] rows;
}

// A checklist or space-maker file of the wrong size or tag is kept aside and
// the account starts that part afresh; nothing is read from it.
TEST_F(RewardsTest, DamagedFilesAreKeptAsideAndStartedAfresh) {
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {{"rchk0.log", Checklist(500, 500).substr(0, 2000)},
               {"rchk0.log", Checklist(500, 500) + "x"},
               {"rchk0.log", "RXWC" + Checklist(500, 500).substr(4)},
               {"rspc0.log", SpaceMaker({POSTER}).substr(0, 100)},
               {"rspc0.log", "REWX" + SpaceMaker({POSTER}).substr(4)}};
  for (const Case& c : cases) {
    Account();
    Put(c.file, c.bytes);
    Rewards* rewards = Account("user0.log", false);
    EXPECT_EQ(File(std::string(c.file) + ".damaged"), c.bytes) << c.file;
    EXPECT_EQ(rewards->GetBalance(), 0) << c.file;
    EXPECT_EQ(rewards->CountSpaceMakerItems(), 0) << c.file;
    EXPECT_EQ(File("rchk0.log"), Checklist(0, 0)) << c.file;
    EXPECT_EQ(File("rspc0.log"), SpaceMaker({})) << c.file;
    EXPECT_NE(shelltest::DebugText().find("kept aside"), std::string::npos);
  }
}

TEST_F(RewardsTest, ADamagedLedgerIsKeptAsideAndEarningGoesOn) {
  Rewards* rewards = Account();
  Put("rled0.log", "garbage");
  ASSERT_TRUE(rewards->RecordTrigger(1, false));
  EXPECT_EQ(File("rled0.log.damaged"), "garbage");
  EXPECT_EQ(File("rled0.log").size(), 5u + 24u);
  EXPECT_EQ(rewards->GetBalance(), 25);
}

TEST_F(RewardsTest, AChecklistThatCannotBeWrittenChangesNothing) {
  Rewards* rewards = Account();
  std::filesystem::remove(m_root / "user/user0/rchk0.log");
  std::filesystem::create_directory(m_root / "user/user0/rchk0.log");
  EXPECT_FALSE(rewards->RecordTrigger(1, false));
  EXPECT_EQ(rewards->GetBalance(), 0);
  EXPECT_EQ(rewards->GetTriggerCount(1), 0);
  EXPECT_EQ(File("rled0.log"), Tag("REWL"));  // no line for a reward not given
}

TEST_F(RewardsTest, IdsOutsideTheChecklistAreRefused) {
  Rewards* rewards = Account();
  for (int32_t id : {-5, 700, 9999, 10000 + 700 - N, 20000}) {
    EXPECT_EQ(rewards->GetTriggerCount(id), 0) << id;
    rewards->CountTrigger(id, true);
    EXPECT_EQ(rewards->GetBalance(), 0) << id;
    EXPECT_FALSE(rewards->RecordTrigger(id, true)) << id;
  }
  EXPECT_EQ(File("rchk0.log"), Checklist(0, 0));
  EXPECT_EQ(File("rled0.log"), Tag("REWL"));
}

TEST_F(RewardsTest, EntriesThatAreNoDecorAreDroppedOnLoad) {
  Account();
  Put("rspc0.log", SpaceMaker({POSTER, BACKGROUND, 10230, 10183, 10241, 0, POSTER}));
  Rewards* rewards = Account("user0.log", false);
  EXPECT_EQ(rewards->CountSpaceMakerItems(), 3);
  EXPECT_EQ(rewards->GetDecorItem(0).itemId, POSTER);
  EXPECT_EQ(rewards->GetDecorItem(1).itemId, 10230);
  EXPECT_EQ(rewards->GetDecorItem(2).itemId, 10241);
}

TEST_F(RewardsTest, TheLastTriggerCountsForItsGamesChecklist) {
  game0->ranks.assign(N, 93);  // triggers 1 to N
  Rewards* rewards = Account();
  for (int32_t id = 1; id < N; ++id) rewards->CountTrigger(id, false);
  EXPECT_FALSE(rewards->IsGameChecklistComplete(0));
  rewards->CountTrigger(N, false);
  EXPECT_TRUE(rewards->IsGameChecklistComplete(0));
}

// A child earns, buys and sells as fast as it can and is killed at a random
// moment, again and again; after every kill the files load whole, and the
// balance is the ledger's sum, or that plus the one change whose line the
// kill cut off (each kill costs at most one line of history).
TEST_F(RewardsTest, KilledAtRandomTheFilesAlwaysAddUp) {
  // A kill is no power cut: the files need not reach the disk, and in
  // memory (/dev/shm, where there is one) hundreds of kills take seconds.
  std::string memory = "/dev/shm/pellor-rewards-XXXXXX";
  const bool inMemory = std::filesystem::is_directory("/dev/shm") && mkdtemp(memory.data());
  const std::filesystem::path home = std::filesystem::current_path();
  if (inMemory) std::filesystem::current_path(memory);
  struct Back {
    std::filesystem::path home;
    std::string memory;
    bool used;
    ~Back() {
      std::filesystem::current_path(home);
      std::error_code ec;
      if (used) std::filesystem::remove_all(memory, ec);
    }
  } back{home, memory, inMemory};
  Account();
  const int32_t price = shell->GetCatalogItemPrice(POSTER);
  const int32_t value = shell->GetCatalogItemSellValue(POSTER);
  std::mt19937 random(104);
  std::uniform_int_distribution<int> delay(0, 2000);
  constexpr int kKills = 200;
  int withLines = 0;
  int64_t missingBefore = 0;  // changes whose lines earlier kills cost
  for (int round = 0; round < kKills; ++round) {
    // The child says when it has made its first change, so that the kill
    // lands at a random moment of a busy account, however slow the disk.
    int going[2];
    ASSERT_EQ(pipe(going), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(going[0]);
      Rewards* rewards = Account("user0.log", false);
      for (;;) {
        rewards->RecordTrigger(1, false);
        if (rewards->CountSpaceMakerItems() == REWARDS_SPACEMAKER_ITEMS)
          rewards->SellSpaceMakerItem(0);
        else if (rewards->GetBalance() >= price)
          rewards->Buy(POSTER);
        if (write(going[1], "x", 1) != 1) _exit(1);
      }
    }
    close(going[1]);
    char seen = 0;
    ASSERT_EQ(read(going[0], &seen, 1), 1) << "round " << round;
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(going[0]);

    const std::string checklist = File("rchk0.log"), spaces = File("rspc0.log"), ledger = File("rled0.log");
    ASSERT_EQ(checklist.size(), Rewards::CHECKLIST_FILE_SIZE) << "round " << round;
    ASSERT_EQ(checklist.substr(0, 5), Tag("REWC"));
    ASSERT_EQ(spaces.size(), Rewards::SPACEMAKER_FILE_SIZE) << "round " << round;
    ASSERT_EQ(spaces.substr(0, 5), Tag("REWS"));
    ASSERT_GE(ledger.size(), 5u);
    ASSERT_EQ(ledger.substr(0, 5), Tag("REWL"));
    int64_t sum = 0;
    for (size_t at = 5; at + 24 <= ledger.size(); at += 24) sum += Get32(ledger, at + 16);
    if (ledger.size() > 5) ++withLines;
    const int64_t missing = Get32(checklist, 5) - sum - missingBefore;
    missingBefore += missing;
    EXPECT_TRUE(missing == 0 || missing == 25 || missing == -price || missing == value)
        << "round " << round << ": balance " << Get32(checklist, 5) << ", ledger " << sum;
    Rewards* loaded = Account("user0.log", false);
    ASSERT_FALSE(Exists("rchk0.log.damaged") || Exists("rspc0.log.damaged") || Exists("rled0.log.damaged"));
    ASSERT_EQ(loaded->GetBalance(), Get32(checklist, 5));
  }
  EXPECT_GT(withLines, kKills / 2);  // the child did get going
}

}  // namespace
