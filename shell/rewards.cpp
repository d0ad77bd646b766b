#include "shell/rewards.h"

#include "shell/rewardcatalog.h"
#include "shell/shell.h"

Rewards::Rewards(Player* player) : m_poPlayer(player) {}
Rewards::~Rewards() = default;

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
