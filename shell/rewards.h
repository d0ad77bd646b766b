// A person's reward account: the balance, how much was ever earned, how often
// each game trigger was earned and each catalogue item bought, the ledger of
// every credit and debit, and the decor items bought for the space around
// the portrait. It lives in three small files in the player's folder
// "user<n>\": the checklist "rchk<n>.log", the ledger "rled<n>.log" and the
// space maker "rspc<n>.log", written through at every change.
//
// Crash safety: the checklist and space-maker files are replaced whole (a
// temporary file renamed over the old one), so a crash leaves the old or the
// new file, never half of one. The ledger only grows; a change commits the
// checklist first and appends its ledger line after, so a crash between the
// two costs one line of history, never a reward. A torn ledger tail (a line
// cut short by a crash) is cut off before the next line goes on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/writefailure.h"
#include "kivlib/kivobject.h"

class Player;
class RecordStream;

constexpr int REWARDS_CHECKLIST_SIZE = 700;
constexpr int REWARDS_SPACEMAKER_ITEMS = 100;

// One bought decor entry: the catalogue item (0: a free entry), whether it is
// placed beside the portrait, its offsets from the figure, its layer, and its
// animation's state and step. 28 bytes in the file.
struct SpaceMakerItem {
  static constexpr size_t FILE_SIZE = 28;
  int32_t itemId = 0;
  uint8_t placed = 0;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t priorityDelta = 0;
  int32_t state = 0;
  int32_t counter = 0;

  void Sync(RecordStream& stream);
};

// One line of the ledger: what was earned or bought, when (seconds since
// 1970, UTC) and by how much the balance changed. 24 bytes in the file.
struct RewardsLedgerEntry {
  static constexpr size_t FILE_SIZE = 24;
  int32_t id = 0;
  int64_t time = 0;
  int32_t amount = 0;

  void Sync(RecordStream& stream);
};

// A ledger line as the ledger page shows it.
struct RewardsLedgerRow {
  static constexpr int TEXT_SIZE = 112;
  int64_t time = 0;
  char text[TEXT_SIZE] = {};
  int32_t amount = 0;
};

// Decor items are the catalogue's room pieces and the bonus ones.
bool IsDecorItem(int32_t itemId);

class Rewards : public kivObject {
 public:
  static constexpr size_t CHECKLIST_FILE_SIZE = 5 + 4 + 4 + 4 * REWARDS_CHECKLIST_SIZE;  // 2,813
  static constexpr size_t SPACEMAKER_FILE_SIZE = 5 + SpaceMakerItem::FILE_SIZE * REWARDS_SPACEMAKER_ITEMS;  // 2,805
  static constexpr size_t LEDGER_HEADER_SIZE = 5;
  static constexpr int32_t MARQUEE_PLAQUE_VIEW = 2600716;

  explicit Rewards(Player* owner);
  ~Rewards() override;

  // Reads the checklist and then the space-maker file, creating each when
  // missing. A damaged file is kept aside as "<name>.damaged" and the account
  // starts that part afresh.
  void Load(Player* owner);
  // Makes the player's folder, a fresh checklist and an empty ledger: for a
  // new player, before Load.
  void CreateFiles();

  // One credit (a trigger earned, an item sold) or debit (an item bought);
  // false when the files cannot be written, and then nothing changed.
  bool RecordTrigger(int32_t id, bool buying);
  bool Buy(int32_t itemId);
  bool SellSpaceMakerItem(int index);

  int32_t GetBalance() const { return m_nBalance; }
  int32_t GetTotalEarned() const { return m_nTotalEarned; }
  // Sets the balance in memory only (the "MassiveBucks" development key).
  void SetBalance(int32_t balance) { m_nBalance = balance; }
  void AddToBalance(int32_t amount);
  int32_t GetTriggerCount(int32_t id) const;
  void CountTrigger(int32_t id, bool buying);

  int32_t GetUserNumber();
  bool GetFolder(std::string* folder) const;
  bool IsGameChecklistComplete(int game) const;
  bool IsFaceItemOwned(int32_t piece) const;

  int CountSpaceMakerItems() const;
  SpaceMakerItem& GetDecorItem(int slot);
  // The first shown plaque's picture, its lit cel view (+ 1) when alternate,
  // except for the marquee plaque; 0 for none.
  int32_t GetShownPlaqueView(bool alternate) const;
  bool HasShownPlaque() const { return GetShownPlaqueView(false) > 0; }
  bool SaveSpaceMaker();

  // The newest entries, at most maxBlocks × 20, oldest first; the count.
  int ReadLedger(RewardsLedgerEntry** entries, int maxBlocks);
  static void BuildLedgerRows(const RewardsLedgerEntry* entries, RewardsLedgerRow** rows, int count);
  static void SortLedgerRows(RewardsLedgerRow* rows, int count);

  // The files, each opened and checked by its tag; null when there is none.
  FILE* OpenChecklistFile(const char* mode);
  FILE* OpenLedgerFile(const char* mode);
  FILE* OpenSpaceMakerFile(const char* mode);
  bool CreateChecklistFile();
  bool CreateLedgerFile();

  // Both directions of the checklist and space-maker files' records.
  void SyncChecklist(RecordStream& stream);
  void SyncSpaceMaker(RecordStream& stream);

  Player* GetPlayer() const { return m_poOwner; }

 private:
  enum FileKind { CHECKLIST, LEDGER, SPACEMAKER };
  std::string FileName(FileKind kind) const;
  FILE* OpenFile(FileKind kind, const char* mode);
  bool WriteChecklist(host::WriteFailure* failure = nullptr);
  enum LoadResult { PART_MISSING, PART_DAMAGED, PART_LOADED };
  // Reads a file of exactly size bytes into loaded; a damaged one is kept
  // aside.
  LoadResult ReadPart(FileKind kind, size_t size, void (Rewards::*sync)(RecordStream&), Rewards& loaded);
  void LoadChecklist();
  void LoadSpaceMaker();
  // Moves a damaged file aside and says so in the debug log.
  void KeepAside(const std::string& name, const char* why) const;
  // The checklist index of an id, -1 (with an assertion) outside the counts.
  int IndexOf(int32_t id) const;
  // Opens the ledger for an append: its tag checked (a damaged ledger is
  // kept aside and started afresh) and a torn last line cut off.
  FILE* OpenLedgerForAppend();

  int32_t m_aCounts[REWARDS_CHECKLIST_SIZE] = {};
  SpaceMakerItem m_aSpaceMaker[REWARDS_SPACEMAKER_ITEMS];
  int32_t m_nBalance = 0;
  int32_t m_nTotalEarned = 0;
  Player* m_poOwner;
  int32_t m_nUserNumber = -1;
};
