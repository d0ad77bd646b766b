/*
 * Keeps one player's reward account: how often each trigger was earned or item bought, the
 * balance, the total earned, and the list of decor items owned. Earning, buying and selling all
 * pass through RecordTrigger, which changes the counts and balance, writes the checklist and then
 * appends a ledger line. Buy and SellSpaceMakerItem change the decor list only after that
 * succeeds, then save it separately. The list is kept packed from slot 0, which the counting and
 * plaque search depend on.
 */
#include "shell/rewards.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "host/syncfile.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/rewardaward.h"
#include "shell/rewardcatalog.h"
#include "shell/roominterface.h"
#include "shell/notsaved.h"
#include "shell/shell.h"

namespace {

constexpr int CATEGORY_DECOR = 4;
constexpr int SOUND_BOUGHT = 2600004;

}  // namespace

// Both ranges are inclusive; the ids between them, costumes among them, are not decor.
bool IsDecorItem(int32_t itemId) { return (itemId >= 10043 && itemId <= 10182) || (itemId >= 10230 && itemId <= 10241); }

Rewards::Rewards(Player* owner) : m_poOwner(owner) {}
Rewards::~Rewards() = default;

// Maps an id to its slot in m_aCounts, or -1 when out of range, which callers must test before
// indexing.
int Rewards::IndexOf(int32_t id) const {
  Shell* shell = GetShell();
  const int32_t index = shell ? shell->GetChecklistIndex(id) : id;
  if (index < 0 || index >= REWARDS_CHECKLIST_SIZE) {
    Assert("index >= 0 && index < REWARDS_CHECKLIST_SIZE", __FILE__, __LINE__);
    return -1;
  }
  return index;
}

int32_t Rewards::GetTriggerCount(int32_t id) const {
  const int index = IndexOf(id);
  return index < 0 ? 0 : m_aCounts[index];
}

void Rewards::CountTrigger(int32_t id, bool buying) {
  const int index = IndexOf(id);
  if (index < 0) return;
  Shell* shell = GetShell();
  // Selling leaves the count alone, so it tells how often an item was bought, not how many are
  // still owned.
  if (buying || IsGameReward(id)) ++m_aCounts[index];
  AddToBalance(shell ? shell->GetRewardValue(id, buying) : 0);
}

void Rewards::AddToBalance(int32_t amount) {
  m_nBalance += amount;
  if (m_nBalance < 0) Assert("rewBalance >= 0", __FILE__, __LINE__);
  // Sale proceeds count as earned too, while purchases lower only the balance.
  if (amount > 0) m_nTotalEarned += amount;
}

bool Rewards::RecordTrigger(int32_t id, bool buying) {
  Shell* shell = GetShell();
  if (!shell || IndexOf(id) < 0) return false;
  // The ledger must be writable before anything is committed.
  FILE* ledger = OpenLedgerForAppend();
  if (!ledger) {
    // Saved at once, because the calls that follow may change errno.
    const int error = errno;
    Assert("false", __FILE__, __LINE__);
    TellNotSaved(GetString("SID_SHELL_REWARDNOTSAVED"), host::WriteFailureOf(error),
                 "SID_SHELL_REWARDNOTSAVED_TITLE");
    return false;
  }
  RewardsLedgerEntry entry;
  entry.id = id;
  entry.time = static_cast<int64_t>(std::time(nullptr));
  entry.amount = shell->GetRewardValue(id, buying);

  // These copies allow a full undo if the checklist cannot be written, so memory does not show a
  // reward the player was told is not saved.
  const int32_t oldBalance = m_nBalance;
  const int32_t oldTotal = m_nTotalEarned;
  const int index = IndexOf(id);
  const int32_t oldCount = m_aCounts[index];
  CountTrigger(id, buying);
  host::WriteFailure why = host::WriteFailure::NONE;
  if (!WriteChecklist(&why)) {
    m_nBalance = oldBalance;
    m_nTotalEarned = oldTotal;
    m_aCounts[index] = oldCount;
    FileClose(ledger);
    Assert("false", __FILE__, __LINE__);
    TellNotSaved(GetString("SID_SHELL_REWARDNOTSAVED"), why, "SID_SHELL_REWARDNOTSAVED_TITLE");
    return false;
  }
  RecordStream line;
  entry.Sync(line);
  const std::string& bytes = line.Bytes();
  const bool appended = std::fseek(ledger, 0, SEEK_END) == 0 &&
                        std::fwrite(bytes.data(), 1, bytes.size(), ledger) == bytes.size() &&
                        host::SyncOpenFile(ledger);
  FileClose(ledger);
  // The reward stands; only its line of history is missing.
  if (!appended) DebugPrintf("Rewards: the ledger line of reward %d could not be written\n", id);
  shell->OnRewardRecorded();
  return true;
}

bool Rewards::Buy(int32_t itemId) {
  Shell* shell = GetShell();
  if (!shell) return false;
  const int category = shell->GetCatalogCategory(itemId);
  const char* refusal = nullptr;
  // Decor may be bought repeatedly while slots remain; anything else sells once. A balance equal
  // to the price is enough.
  if (category != CATEGORY_DECOR && GetTriggerCount(itemId) > 0)
    refusal = "SID_SHELL_REWARDS_SOLDOUT";
  else if (m_nBalance < shell->GetCatalogItemPrice(itemId))
    refusal = "SID_SHELL_REWARDS_TOOEXPENSIVE";
  else if (category == CATEGORY_DECOR && CountSpaceMakerItems() >= REWARDS_SPACEMAKER_ITEMS)
    refusal = "SID_SHELL_REWARDS_TOOMANYITEMS";
  if (refusal) {
    ShowMessageBox(shell->GetString(refusal), shell->GetString("SID_SHELL_TRANSACTION_ERROR"), 0);
    return false;
  }
  if (!RecordTrigger(itemId, true)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  if (KIVshell) KIVshell->PlayOggSound(SOUND_BOUGHT, nullptr, true, 5, true, 1.0f, 0.5f, nullptr);
  if (category != CATEGORY_DECOR) return true;
  // The count is also the index of the first free slot, and the check above made sure one exists.
  SpaceMakerItem& entry = m_aSpaceMaker[CountSpaceMakerItems()];
  entry = SpaceMakerItem();
  entry.itemId = itemId;
  return SaveSpaceMaker();
}

bool Rewards::SellSpaceMakerItem(int index) {
  const int used = CountSpaceMakerItems();
  if (index < 0 || index >= used) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // Recorded before the list changes, so a failed sale leaves the item in place.
  if (!RecordTrigger(m_aSpaceMaker[index].itemId, false)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // Closes the gap, since an empty slot would hide the items after it. Selling slot 0 of three
  // moves 1 to 0 and 2 to 1, then clears slot 2.
  for (int i = index; i + 1 < used; ++i) m_aSpaceMaker[i] = m_aSpaceMaker[i + 1];
  m_aSpaceMaker[used - 1] = SpaceMakerItem();
  return SaveSpaceMaker();
}

int Rewards::CountSpaceMakerItems() const {
  // Item id 0 marks a free slot, and the first one ends the list.
  for (int i = 0; i < REWARDS_SPACEMAKER_ITEMS; ++i)
    if (m_aSpaceMaker[i].itemId == 0) return i;
  return REWARDS_SPACEMAKER_ITEMS;
}

SpaceMakerItem& Rewards::GetDecorItem(int slot) {
  if (slot < 0 || slot >= REWARDS_SPACEMAKER_ITEMS) {
    Assert("false", __FILE__, __LINE__);
    // A reference must be returned, so a bad slot yields the first one, which callers could then
    // change by mistake.
    slot = 0;
  }
  return m_aSpaceMaker[slot];
}

int32_t Rewards::GetShownPlaqueView(bool alternate) const {
  Shell* shell = GetShell();
  if (!shell) return 0;
  const int used = CountSpaceMakerItems();
  for (int i = 0; i < used; ++i) {
    const SpaceMakerItem& item = m_aSpaceMaker[i];
    if (!item.placed || !shell->IsPlaqueItem(item.itemId)) continue;
    CatalogItem found;
    if (!shell->GetCatalogItem(item.itemId, &found, 0) || found.m_nView <= 0) continue;
    // The first placed plaque with a picture is used. Its alternate is the next view number, so
    // 500 becomes 501, except for the marquee plaque, which keeps its own.
    return found.m_nView + (alternate && found.m_nView != MARQUEE_PLAQUE_VIEW ? 1 : 0);
  }
  return 0;
}

bool Rewards::IsGameChecklistComplete(int game) const {
  Shell* shell = GetShell();
  RoomInterface* descriptor = shell ? shell->GetRoomInterface(game) : nullptr;
  if (!descriptor) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // The limit covers the triggers of all games, as this game's ids may lie anywhere among them;
  // ids it does not name are passed over.
  const int32_t last = shell->GetNumGameRewardTriggers();
  for (int32_t id = 1; id <= last; ++id)
    if (descriptor->GetRewardName(id) && GetTriggerCount(id) <= 0) return false;
  return true;
}

// A piece may belong to several costumes, and buying any one of them is enough. A piece in no
// costume is free to everyone.
bool Rewards::IsFaceItemOwned(int32_t piece) const {
  Shell* shell = GetShell();
  if (!shell) return true;
  bool listed = false;
  for (int32_t group = CATALOG_FIRST_COSTUME; group <= CATALOG_LAST_COSTUME; ++group) {
    if (!shell->IsInCatalogGroup(group, piece)) continue;
    if (GetTriggerCount(group) > 0) return true;
    listed = true;
  }
  return !listed;
}
