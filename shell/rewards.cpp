#include "shell/rewards.h"

#include "kivlib/platform/osutil.h"
#include "shell/rewardcatalog.h"
#include "shell/shell.h"

Rewards::Rewards(Player* player) : m_poPlayer(player) {}
Rewards::~Rewards() = default;

SpaceMakerItem& Rewards::GetDecorItem(int slot) {
  if (slot < 0 || slot >= DECOR_SLOTS) {
    Assert("false", __FILE__, __LINE__);
    slot = 0;
  }
  return m_aDecor[slot];
}

int32_t Rewards::GetPlaqueView(bool blinkOn) const {
  Shell* shell = GetShell();
  if (!shell) return 0;
  constexpr int32_t LARGE_PLAQUE = 2600716;
  for (const SpaceMakerItem& item : m_aDecor) {
    if (!item.placed || !shell->IsPlaqueItem(item.itemId)) continue;
    CatalogItem found;
    if (!shell->GetCatalogItem(item.itemId, &found, 0) || found.m_nView <= 0) continue;
    return found.m_nView + (blinkOn && found.m_nView != LARGE_PLAQUE ? 1 : 0);
  }
  return 0;
}

bool Rewards::Load(Player* player) {
  m_poPlayer = player;
  return true;
}

int32_t Rewards::GetTriggerCount(int32_t id) const {
  auto found = m_oCounts.find(id);
  return found == m_oCounts.end() ? 0 : found->second;
}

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

bool Rewards::RecordTrigger(int32_t id, int32_t count, bool buying) {
  m_oCounts[id] += count;
  if (Shell* shell = GetShell()) {
    m_nBalance += shell->GetRewardValue(id, buying);
    shell->OnRewardRecorded();
  }
  return true;
}

// ---------------------------------------------------------------------------
RewardTagDisplay::RewardTagDisplay() = default;
RewardTagDisplay::~RewardTagDisplay() = default;

void RewardTagDisplay::ShowTrigger(int32_t trigger, bool) { m_oTriggers.push_back(trigger); }
