/*
 * Decides whether a player earns a game reward, what rewards and catalogue items are worth, and
 * which texts describe them. GiveReward checks the room's state, records the trigger in the
 * player's account and then shows the notice for seat 0. Ids split at IsGameReward: game triggers
 * are looked up through the room descriptor that names them, other ids through the catalogue. A
 * trigger's worth comes from its rank, the amount its game gives and a divisor, joined in
 * ScaleRankedAmount. The face piece check at the end asks the same reward account what has been
 * bought.
 */
#include "shell/rewardaward.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/rewardtrigger.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "shell/facecreator.h"
#include "shell/player.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/rewardtagdisplay.h"
#include "shell/roominterface.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"

const int32_t g_aRewardRankTable[20] = {1400,   2700,   5400,    10600,   20400,   41000,  83700,
                                        162000, 247100, 333700,  418200,  502600,  574400, 646200,
                                        729400, 812600, 1056200, 1298800, 1298800, 1298800};

// Interpolates the table at the rank, then scales by amount / rank, so an amount equal to the rank
// earns the full table value. Rank 75 lies halfway between 1400 and 2700, giving 2050; with amount
// 75 and divisor 2 that is 2050 / 100 = 20, then 10. Below rank 50 the line starts from 0, so rank
// 25 gives 700.
int32_t ScaleRankedAmount(int32_t rank, int32_t amount, int32_t divisor) {
  if (rank <= 0) return 0;
  constexpr int last = 19;
  int i = rank / 50 - 1;
  int32_t low, high;
  if (i < 0) {
    low = 0;
    high = g_aRewardRankTable[0];
  } else if (i >= last) {
    low = high = g_aRewardRankTable[last];
  } else {
    low = g_aRewardRankTable[i];
    high = g_aRewardRankTable[i + 1];
  }
  int64_t v = low;
  if (rank % 50 != 0) v += static_cast<int64_t>(high - low) * (rank % 50) / 50;
  double factor = static_cast<double>(amount) / rank;
  if (divisor <= 0) divisor = 1;
  int64_t result = static_cast<int64_t>(static_cast<double>(v) * factor) / 100 / divisor;
  if (result < 0) result = 0;
  // Rounding down must not make a positive award vanish, so it pays at least 1; a negative amount
  // has already become 0.
  if (result == 0 && factor > 0) result = 1;
  return result > INT32_MAX ? INT32_MAX : static_cast<int32_t>(result);
}

// Without an account or a piece list there is nothing to restrict, so the answer is true. The list
// is indexed by feature number and must reach index 11.
bool AreFacePiecesOwnedBy(const FMResourceManager& catalogue, const Rewards* rewards, const int32_t* pieces) {
  if (!rewards || !pieces) return true;
  // The right eye and brow follow the left ones.
  static const int kFeatures[] = {1, 2, 3, 5, 6, 7, 8, 10, 11};
  for (int feature : kFeatures) {
    int32_t piece = pieces[feature] != 0 ? pieces[feature] : catalogue.GetPiece(feature, 0);
    if (!rewards->IsFaceItemOwned(piece)) return false;
  }
  return true;
}

namespace {

// The game whose descriptor names the trigger, or -1.
int OwningGame(Shell& shell, int32_t id) {
  // The first descriptor with a name for the id wins, so a trigger id should belong to one game
  // only.
  for (int game = 0; game < shell.GetNumberOfGameRooms(); ++game) {
    RoomInterface* descriptor = shell.GetRoomInterface(game);
    if (descriptor && descriptor->GetRewardName(id)) return game;
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
void Shell::GiveReward(int seat, int32_t trigger) {
  if (!IsPlayerHuman(seat)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (!AreRewardsEnabled() || CurrentRoomTutorialActive() || CurrentRoomShowingStandings()) return;
  // The setting is tested only for being non-empty, so even "0" lets a restored game earn. Without
  // a settings object the buffer stays empty and restored games earn nothing.
  char allowRestore[64] = {};
  if (gApp && gApp->m_poSettings)
    gApp->m_poSettings->GetString("AllowRewardRestore", "", allowRestore, sizeof allowRestore);
  // A restored game earns nothing, unless the settings allow it.
  if (CurrentRoomRestoredGame() && !allowRestore[0]) return;
  RoomInterface* game = GetCurrentRoomInterface();
  if (game && !game->AllowsRewards()) return;

  Player* player = GetPlayer(seat);
  Rewards* rewards = player->GetRewards();
  if (!rewards) {
    Assert("rewards", __FILE__, __LINE__);
    return;
  }
  rewards->RecordTrigger(trigger, false);
  char name[128] = {};
  GetGameName(m_nCurRoom, name, sizeof name);
  DebugPrintf("REWARD GIVEN: Game %s, Reward #%d, Value = PB %d\n", name, trigger, GetRewardValue(trigger, false));

  if (seat != 0) return;
  if (RewardTagDisplay* notice = CurrentRoomRewardNotice()) {
    notice->ShowTrigger(trigger, false);
    // A notice already opening is not restarted; the trigger is added to its pending ones instead.
    if (!notice->IsOpenAnimationRunning())
      notice->PlayOpen();
    else
      notice->AddPendingTrigger();
    notice->Show();
  }
}

// The result is signed as a change to the balance: a purchase is negative, a sale or game reward
// positive. For game rewards the buying flag makes no difference.
int32_t Shell::GetRewardValue(int32_t id, bool buying) {
  if (!IsGameReward(id)) return buying ? -GetCatalogItemPrice(id) : GetCatalogItemSellValue(id);
  int game = OwningGame(*this, id);
  if (game < 0) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  return ScaleRewardAmount(id, GetRoomInterface(game)->GetRewardValue(id), GetRewardDivisor(game, id));
}

int32_t Shell::ScaleRewardAmount(int32_t id, int32_t amount, int32_t divisor) {
  // A catalogue id has rank -1, for which the scaling returns 0.
  return ScaleRankedAmount(GetTriggerRank(id), amount, divisor);
}

int32_t Shell::GetTriggerRank(int32_t id) {
  if (!IsGameReward(id)) return -1;
  int game = OwningGame(*this, id);
  RewardTrigger trigger;
  // OwningGame returns only games that have a descriptor, so testing game < 0 first is enough to
  // protect the call.
  if (game < 0 || !GetRoomInterface(game)->GetRewardTrigger(id, trigger)) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  return trigger.rank;
}

// A non-zero divisor from the game itself wins. Otherwise ranks from 450 up are divided by 6, and
// lower ones by one more than the game's number of low-ranked triggers. With ranks 100, 200, 450
// and 600, the first two get 3 and the others 6.
int32_t Shell::GetRewardDivisor(int game, int32_t id) {
  RoomInterface* descriptor = GetRoomInterface(game);
  if (!descriptor) return 1;
  if (int32_t own = descriptor->GetRewardDivisor(id)) return own;
  if (GetTriggerRank(id) >= 450) return 6;
  int lowRanked = 0;
  bool named = false;
  for (int32_t trigger = 1; trigger <= 287; ++trigger) {
    if (!descriptor->GetRewardName(trigger)) {
      // A game's trigger ids are taken to be one unbroken run, so the first gap after it ends the
      // search.
      if (named) break;
      continue;
    }
    named = true;
    RewardTrigger record;
    if (descriptor->GetRewardTrigger(trigger, record) && record.rank < 450) ++lowRanked;
  }
  return 1 + lowRanked;
}

int32_t Shell::GetNumGameRewardTriggers() {
  int32_t count = 0;
  for (int game = 0; game < GetNumberOfGameRooms(); ++game)
    if (RoomInterface* descriptor = GetRoomInterface(game)) count += descriptor->GetNumRewardTriggers();
  return count;
}

// Catalogue items follow the game triggers: with 100 triggers, item 10000 gets index 101. A change
// in the number of triggers therefore shifts every catalogue index.
int32_t Shell::GetChecklistIndex(int32_t id) { return IsGameReward(id) ? id : id - 9999 + GetNumGameRewardTriggers(); }

const char* Shell::GetRewardName(int32_t id) {
  if (!IsGameReward(id)) return GetCatalogItemName(id);
  int game = OwningGame(*this, id);
  if (game < 0) {
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  return GetRoomInterface(game)->GetRewardName(id);
}

const char* Shell::GetRewardDescription(int32_t id) {
  if (!IsGameReward(id)) return GetCatalogItemDescription(id);
  int game = OwningGame(*this, id);
  if (game < 0) {
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  return GetRoomInterface(game)->GetRewardDescription(id);
}

const char* Shell::GetRewardActionText(int32_t id, bool buying) {
  if (IsGameReward(id)) {
    int game = OwningGame(*this, id);
    if (game < 0) {
      Assert("false", __FILE__, __LINE__);
      return nullptr;
    }
    return GetRoomInterface(game)->GetRewardSource(id);
  }
  // Only decor can have a selling text; the other categories give their purchase text whatever
  // buying says.
  switch (GetCatalogCategory(id)) {
    case 1:
      return GetString("SID_SHELL_REWARDS_PURCHASE_BG");
    case 2:
      return GetString("SID_SHELL_REWARDS_PURCHASE_CARDBACK");
    case 3:
      return GetString("SID_SHELL_REWARDS_PURCHASE_MUSIC");
    case 5:
      return GetString("SID_SHELL_REWARDS_PURCHASE_FACECREAT");
    default:
      return GetString(buying ? "SID_SHELL_REWARDS_PURCHASE_DECOR" : "SID_SHELL_REWARDS_SELL_DECOR");
  }
}

// A debit (a negative amount) keeps its sign in front of the digits, so the
// groups of three never carry a sign of their own.
void Shell::FormatMoney(char* out, int outSize, int32_t amount, bool withDollar) {
  if (!out || outSize <= 0) return;
  char lead = withDollar ? '$' : ' ';
  const char* sign = amount < 0 ? "-" : "";
  // Widened before negating, since the lowest int32_t has no positive counterpart. With the dollar
  // sign, -1234567 becomes "$-1,234,567.00".
  int64_t value = amount < 0 ? -static_cast<int64_t>(amount) : amount;
  size_t size = static_cast<size_t>(outSize);
  if (value >= 1000000)
    std::snprintf(out, size, "%c%s%d,%03d,%03d.00", lead, sign, static_cast<int>(value / 1000000),
                  static_cast<int>(value / 1000 % 1000), static_cast<int>(value % 1000));
  else if (value >= 1000)
    std::snprintf(out, size, "%c%s%d,%03d.00", lead, sign, static_cast<int>(value / 1000),
                  static_cast<int>(value % 1000));
  else
    std::snprintf(out, size, "%c%s%d.00", lead, sign, static_cast<int>(value));
}

int32_t Shell::GetRewardsPage() {
  Player* user = GetUser();
  return user ? user->GetSettings().m_nRewardsPage : 20000;
}

void Shell::SetRewardsPage(int32_t page) {
  if (Player* user = GetUser()) user->GetSettings().m_nRewardsPage = page;
}

// RecordTrigger calls this once the checklist is written, even when the ledger line failed.
void Shell::OnRewardRecorded() {}

bool Shell::AreFacePiecesOwned(const int32_t* pieces) {
  FMResourceManager* catalogue = CurrentRoomFaceCatalogue();
  // With no pieces to check against, the user is told and the face is let through.
  if (!catalogue || !catalogue->HasAnyPieces()) {
    const char* app = GetAppName();
    char text[512];
    std::snprintf(text, sizeof text, GetString("SID_SHELL_MISSINGFACECREAT_FORMAT"), app ? app : "");
    ShowMessageBox(text, app ? app : "", 0);
    return true;
  }
  // A player selected in the login dialog comes before the current user, so the check uses that
  // player's account.
  Player* player = LoginDialogSelectedPlayer();
  if (!player) player = GetUser();
  return AreFacePiecesOwnedBy(*catalogue, player ? player->GetRewards() : nullptr, pieces);
}
