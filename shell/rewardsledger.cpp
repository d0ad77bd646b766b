// The ledger page's rows: texts from the ledger's lines, and their order by
// the player's chosen column.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/shell.h"

// The rows are a new array that the caller frees with delete[]; without entries it stays null.
// Texts are built once here, so sorting by text compares what the page shows.
void Rewards::BuildLedgerRows(const RewardsLedgerEntry* entries, RewardsLedgerRow** rows, int count) {
  if (!rows) return;
  *rows = nullptr;
  if (!entries || count <= 0) return;
  *rows = new RewardsLedgerRow[static_cast<size_t>(count)];
  Shell* shell = GetShell();
  for (int i = 0; i < count; ++i) {
    const RewardsLedgerEntry& entry = entries[i];
    RewardsLedgerRow& row = (*rows)[i];
    row.time = entry.time;
    row.amount = entry.amount;
    const char* action = shell ? shell->GetRewardActionText(entry.id, entry.amount < 0) : nullptr;
    const char* name = shell ? shell->GetRewardName(entry.id) : nullptr;
    // A line of a reward no game knows any more still shows what it was.
    if (name)
      std::snprintf(row.text, sizeof row.text, "%s %s", action ? action : "", name);
    else
      std::snprintf(row.text, sizeof row.text, "%s #%d", action ? action : "", entry.id);
  }
}

namespace {

// Gives -1, 0 or 1, as in 0 - 1 = -1 for times 2 and 5. Subtracting the values themselves could
// overflow.
int CompareTime(const RewardsLedgerRow& a, const RewardsLedgerRow& b) { return (a.time > b.time) - (a.time < b.time); }
int CompareText(const RewardsLedgerRow& a, const RewardsLedgerRow& b) {
  const int c = std::strcmp(a.text, b.text);
  return (c > 0) - (c < 0);
}
int CompareAmount(const RewardsLedgerRow& a, const RewardsLedgerRow& b) {
  return (a.amount > b.amount) - (a.amount < b.amount);
}

}  // namespace

// Takes column and direction from the user's settings, so these must be changed before the call,
// as HandleCommand does.
void Rewards::SortLedgerRows(RewardsLedgerRow* rows, int count) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  const int key = user ? user->GetSettings().m_nChecklistSortColumn : 0;
  const bool descending = user && user->GetSettings().m_nChecklistSortDirection != 0;
  using Compare = int (*)(const RewardsLedgerRow&, const RewardsLedgerRow&);
  // Each line starts with the chosen column and goes on with the two that settle ties: rows of
  // equal time are ordered by text, then by amount.
  static const Compare kOrders[3][3] = {{CompareTime, CompareText, CompareAmount},
                                        {CompareText, CompareTime, CompareAmount},
                                        {CompareAmount, CompareTime, CompareText}};
  const Compare* order = kOrders[key >= 0 && key < 3 ? key : 0];
  // True when a belongs behind b. Sorting asks it with the arguments swapped, so for times 3 and 7
  // ascending, 3 comes first. Equal rows give false both ways, which std::sort requires.
  // Descending turns the tie-breaking columns round as well.
  auto outOfOrder = [&](const RewardsLedgerRow& a, const RewardsLedgerRow& b) {
    for (int k = 0; k < 3; ++k) {
      const int c = order[k](a, b);
      if (c != 0) return descending ? c < 0 : c > 0;
    }
    return false;
  };
  if (!rows || count < 2) return;
  // Every key takes part in the order, so rows that compare equal are alike.
  std::sort(rows, rows + count,
            [&](const RewardsLedgerRow& a, const RewardsLedgerRow& b) { return outOfOrder(b, a); });
}
