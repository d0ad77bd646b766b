/*
 * Ties the solitaire variants to the shell: menu tables, the statistics page, upkeep of the
 * settings block and reward lookups, keyed by a variant id from 0 to SOL_NUM_VARIANTS - 1.
 * Favourites commands and trigger ids are turned back into that id by subtracting a base, so both
 * runs of numbers must stay consecutive. On the statistics page a group choice refills the list of
 * variants, and a selection in that list redraws the lines of one variant. The menu tables are
 * function statics, and the favourites row is rewritten in place when the games menu asks for its
 * item.
 */
#include "Card/solitaire/room/solroominterface.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/solgameinfo.h"
#include "Card/solitaire/solsettings.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/platform/osutil.h"
#include "shell/dialogparts.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/rewardtrigger.h"
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/statisticsdialog.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int32_t kMenuSolitaire = 3101001;
constexpr int32_t kMenuOneDeckAF = 3101002;
constexpr int32_t kMenuOneDeckGZ = 3101003;
constexpr int32_t kMenuTwoDeck = 3101004;
constexpr int32_t kMenuArcade = 3101005;
// The three group commands must stay consecutive and in the order of the group numbers:
// FillStatistics adds the group to the first one and SelectInStatistics subtracts it again, so
// 3101060 stands for group 1.
constexpr int32_t kMenuSingleDeck = 3101059;
constexpr int32_t kMenuDoubleDeck = 3101060;
constexpr int32_t kMenuArcadeGroup = 3101061;
// Index of the favourites row in Definitions(); it moves if a row is added or removed above that
// one.
constexpr int kFavoritesRow = 4;
// The statistics page's own features.
constexpr int kStatsGamesList = 1;
constexpr int kStatsGroupList = 4;
// ShowVariantStatistics deletes texts 1 to 6 at each change of variant. The two captions have ids
// above that range, so they stay on the page.
constexpr int kStatsGroupLabel = 9;
constexpr int kStatsGamesLabel = 10;

bool InRange(int id) { return id >= 0 && id < SOL_NUM_VARIANTS; }

// A copy of the block of game 16 of a player; false when it has none.
bool ReadPlayerBlock(Player* player, SolitaireSettingsBlock& block) {
  // A null player ends the test before its settings are fetched. The caller gets its own copy, so
  // changing it does not touch the player's block.
  return player && ReadGameSettingsRecord(player->GetGameSettings(SOL_GAME_NUMBER),
                                          player->GetGameSettingsSize(SOL_GAME_NUMBER), block);
}

// Builds the row of one menu from the variants first to last, both included, closed by MENU_END.
// For 45 to 49 the commands fill places 0 to 4 and the end mark takes place 5. Nothing checks the
// length, so a range must leave one place free for the mark.
MenuDefinition Definition(int32_t menu, int first, int last) {
  MenuDefinition row{menu, {}};
  int n = 0;
  for (int id = first; id <= last; ++id) row.items[n++] = GetVariantMenuCommand(id);
  row.items[n] = MENU_END;
  return row;
}

// The rows are built on the first call and the same array is returned from then on. It is not
// const because GetGamesMenuItem rewrites the favourites row, and the change shows to whoever
// holds the pointer. A row with MENU_END as its id closes the table.
MenuDefinition* Definitions() {
  static MenuDefinition rows[] = {
      Definition(kMenuOneDeckAF, 0, 18),
      Definition(kMenuOneDeckGZ, 19, 34),
      Definition(kMenuTwoDeck, 35, 44),
      Definition(kMenuArcade, 45, 49),
      {SOL_MENU_FAVORITES, {MENU_END}},
      // Undo, then the ways to another solitaire from the table: the
      // favourites and the chooser of every variant.
      {kMenuSolitaire, {100051, MENU_SEPARATOR, SOL_MENU_FAVORITES, SOL_MENU_ALL_VARIATIONS, MENU_END}},
      {SOL_MENU_GAME_TYPES, {kMenuSingleDeck, kMenuDoubleDeck, kMenuArcadeGroup, MENU_END}},
      {MENU_END, {MENU_END}},
  };
  return rows;
}

MenuItemRecord* Items() {
  // Six fixed rows, one for each variant, three for the groups and the closing one. A new row
  // below needs this sum raised with it.
  static MenuItemRecord rows[6 + SOL_NUM_VARIANTS + 3 + 1];
  static bool filled = false;
  if (!filled) {
    int n = 0;
    // The third field repeats the id for entries that have a row of their own in Definitions(),
    // and is -1 for the others.
    rows[n++] = {kMenuOneDeckAF, "SID_SOLITAIRE_MENU_1DECKAF", kMenuOneDeckAF, 0};
    rows[n++] = {kMenuOneDeckGZ, "SID_SOLITAIRE_MENU_1DECKGZ", kMenuOneDeckGZ, 0};
    rows[n++] = {kMenuTwoDeck, "SID_SOLITAIRE_MENU_2DECK", kMenuTwoDeck, 0};
    rows[n++] = {kMenuArcade, "SID_SOLITAIRE_MENU_ARCADEGAMES", kMenuArcade, 0};
    rows[n++] = {SOL_MENU_ALL_VARIATIONS, "SID_SOLITAIRE_MENU_ALL_VARIATIONS", -1, 0};
    rows[n++] = {SOL_MENU_FAVORITES, "SID_SOLITAIRE_MENU_FAVORITES", SOL_MENU_FAVORITES, 0};
    for (int id = 0; id < SOL_NUM_VARIANTS; ++id) rows[n++] = {GetVariantMenuCommand(id), VariantMenuKey(id), -1, 0};
    rows[n++] = {kMenuSingleDeck, "SID_SOLITAIRE_MENU_SINGLEDECK", -1, 0};
    rows[n++] = {kMenuDoubleDeck, "SID_SOLITAIRE_MENU_DOUBLEDECK", -1, 0};
    rows[n++] = {kMenuArcadeGroup, "SID_SOLITAIRE_MENU_ARCADE", -1, 0};
    // The closing row is written without advancing n, which by now is the last index of the array.
    rows[n] = {MENU_END, "SID_GENERIC_EMPTY", -1, 0};
    filled = true;
  }
  return rows;
}

// Name and description keys are the same for each variant; only the id and the rank differ.
// GetRewardDescription puts the variant's name into the text.
RewardTrigger TriggerOf(int id) {
  RewardTrigger row;
  row.id = SOL_FIRST_TRIGGER + id;
  row.nameSid = "SID_SOLITAIRE_REWARDS_TRIGGERNAME1";
  row.descriptionSid = "SID_SOLITAIRE_REWARDS_TRIGGERDESC1";
  row.rank = SolitaireRewardBase(id);
  return row;
}

// The reverse of the id made in TriggerOf: SOL_FIRST_TRIGGER + 7 gives 7. A trigger below the
// first or past the last variant gives -1, which the reward methods test before they use the id.
int TriggerVariant(int triggerId) {
  const int id = triggerId - SOL_FIRST_TRIGGER;
  return InRange(id) ? id : -1;
}

bool InSolitaireRoom() {
  Shell* shell = GetShell();
  return shell && shell->GetCurRoom() == SOL_GAME_NUMBER;
}

}  // namespace

const char* GetSolitaireVariantName(int id) {
  if (!InRange(id)) {
    Assert("false", "solroominterface", 334);
    return "";
  }
  return GetString(VariantNameKey(id));
}

std::string SolitaireWonText(int won, int played) {
  // Also keeps the division below from a zero divisor.
  if (played <= 0) return "0";
  char text[64];
  // The share is worked out in float and widened for printf: 1 won of 3 played gives "1 (33.33%)".
  std::snprintf(text, sizeof text, "%d (%.2f%%)", won,
                static_cast<double>(static_cast<float>(won) / static_cast<float>(played) * 100.0f));
  return text;
}

void BuildFavoritesMenu(int32_t* items, int size) {
  if (!items || size <= 0) return;
  // One place is held back for MENU_END, so a size of 1 yields just the end mark. The separator
  // counts against the limit like an entry.
  const int limit = std::min(SOL_MAX_FAVORITE_ENTRIES, size - 1);
  int n = 0;
  bool otherWritten = false;
  bool separated = false;
  // Position 0 of the chooser is passed over; the search starts at 1.
  for (int position = 1; position < SOL_CHOOSER_POSITIONS && n < limit; ++position) {
    const int id = GetChooserGame(position);
    if (!IsSolitaireFavorite(id)) continue;
    if (RoomSol::IsArcadeGame(id)) {
      // Written at most once, and only when a variant that is not arcade came earlier. A list of
      // arcade favourites alone has no separator.
      if (otherWritten && !separated) {
        items[n++] = MENU_SEPARATOR;
        separated = true;
        // The separator may have taken the last place, so the limit is tested again before the
        // command is written.
        if (n >= limit) break;
      }
    } else {
      otherWritten = true;
    }
    items[n++] = GetVariantMenuCommand(id);
  }
  items[n] = MENU_END;
}

// ---------------------------------------------------------------------------
SolitaireRoomInterface::SolitaireRoomInterface()
    : CardDescriptor({.gameNumber = SOL_GAME_NUMBER, .gameId = SOL_GAME_ID, .nameSid = "SID_SOLITAIRE_SOLITAIRE",
                      .shortName = "sol", .defaultPlayers = 1, .maxPlayers = 4,
                      .settingsSize = SolitaireSettingsBlock::SIZE, .statisticsLines = 3, .menuBarId = kMenuSolitaire,
                      .numRewardTriggers = SOL_NUM_VARIANTS}) {}

kivRoom* SolitaireRoomInterface::CreateRoom() { return new RoomSol; }

int32_t SolitaireRoomInterface::GetCurrentVariantId() { return GetSolitaireVariantNumber(GetSolitaireGameId()); }

// Searches for the variant whose number equals the topic, the reverse of GetCurrentVariantId; null
// when no variant has it.
const char* SolitaireRoomInterface::GetHelpAnchor(int32_t topic) {
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id)
    if (GetSolitaireVariantNumber(id) == topic) return VariantHelpAnchor(id);
  return nullptr;
}

void SolitaireRoomInterface::GetPlayerCounts(PlayerCounts& counts, int mode) {
  const int id = mode == -1 ? GetSolitaireGameId() : mode;
  // Variant 5 alone takes up to four players, all human; the others are for one. A mode of -1 asks
  // about the current variant.
  const int most = id == 5 ? 4 : 1;
  counts.minPlayers = 1;
  counts.maxPlayers = most;
  counts.minHumans = 1;
  counts.maxHumans = most;
  counts.minComputers = counts.maxComputers = 0;
}

void SolitaireRoomInterface::SetDefaultOptions(GameSettingsBlock* block) {
  if (!block) return;
  SolitaireSettingsBlock settings;
  // The result of the read is not tested, unlike in ResetStatistics: the defaults are written to
  // the block either way.
  ReadGameSettingsRecord(block, SolitaireSettingsBlock::SIZE, settings);
  settings.SetDefaultOptions();
  WriteGameSettingsRecord(settings, block, SolitaireSettingsBlock::SIZE);
}

// Takes the options and the current variant from the given block over to the current settings,
// then gives the block itself a fresh set of favourites. Without a block, a user with solitaire
// settings, or a readable record, nothing changes.
void SolitaireRoomInterface::StoreOptions(GameSettingsBlock* block) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  SolitaireSettingsBlock source;
  if (!block || !user || !user->GetGameSettings(SOL_GAME_NUMBER) ||
      !ReadGameSettingsRecord(block, SolitaireSettingsBlock::SIZE, source))
    return;
  // Each variant has eight option bits, copied one by one.
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id)
    for (int bit = 0; bit < 8; ++bit) SetSolitaireOption(id, bit, TestOptionBit(source, id, bit));
  SetSolitaireGameId(sol::GetGameId(source));
  // The copied block offers Klondike alone as its favourite.
  source.favorites.fill(0);
  source.favorites[SOL_DEFAULT_VARIANT] = 1;
  // Only the favourites differ from what was read; the block keeps its other fields.
  WriteGameSettingsRecord(source, block, SolitaireSettingsBlock::SIZE);
}

void SolitaireRoomInterface::ResetStatistics(GameSettingsBlock* block) {
  if (!block) return;
  SolitaireSettingsBlock settings;
  // A block that cannot be read is left as it was.
  if (!ReadGameSettingsRecord(block, SolitaireSettingsBlock::SIZE, settings)) return;
  settings.ResetStatistics();
  WriteGameSettingsRecord(settings, block, SolitaireSettingsBlock::SIZE);
}

bool SolitaireRoomInterface::LaunchesItself() {
  if (Shell* shell = GetShell()) shell->GoToRoom(SOL_CHOOSER_ROOM, false);
  return true;
}

void SolitaireRoomInterface::FillStatistics(StatisticsDialog* dialog, int) {
  if (!dialog) return;
  // Right of the players' list, under the lines: the group to list under
  // its caption, then its variants under theirs.
  dialog->AddText(nullptr, kStatsGroupLabel, GetString("SID_SOLITAIRE_GAMETYPES_COLON"), 72, 200, 20, 268, 156, 1, 5, -1);
  // The choices come from the SOL_MENU_GAME_TYPES row, so the drop list sends the three group
  // commands that SelectInStatistics understands.
  kivDropListButton* groups = dialog->AddDropListButton(nullptr, kStatsGroupList, 3300209, 268, 176, 1,
                                                        SOL_MENU_GAME_TYPES, true, "", 31, 31, 31, -1);
  dialog->AddText(nullptr, kStatsGamesLabel, GetString("SID_SOLITAIRE_SOLITAIREGAMES_COLON"), 72, 200, 20, 268, 202, 1,
                  5, -1);
  // Its caption stands above the frame: the first variant on the first row.
  dialogparts::AddShellListFromTop(dialog, new StatisticsSolitaireGamesListBox(dialog), kStatsGamesList, 268, 222, 1);
  // Away from the solitaire room the page opens on group 0, the single-deck games.
  int group = 0;
  if (InSolitaireRoom()) group = GetSolitaireGroup(GetSolitaireGameId());
  const int32_t command = kMenuSingleDeck + group;
  if (groups) groups->SelectItem(command, false);
  // Must come after the list box is added: this call looks the list up by its id to fill it.
  SelectInStatistics(command);
}

// Only adds items; SelectInStatistics empties the list first, otherwise the groups would pile up.
void SolitaireRoomInterface::FillGamesList(int group, StatisticsDialog* dialog) {
  kivListBox* list = dialog ? dialog->GetListBox(kStatsGamesList) : nullptr;
  if (!list) {
    Assert("false", "solroominterface", 757);
    return;
  }
  int first = 0;
  // With last below first, the loop lists nothing if the range is left unset.
  int last = -1;
  GetSolitaireIdRange(group, &first, &last);
  std::string current;
  for (int id = first; id <= last; ++id) {
    // The id travels as the item's value, so a selection still finds its variant after the sort
    // has moved the rows.
    list->AddItem(nullptr, GetSolitaireVariantName(id), -1, id);
    if (InSolitaireRoom() && id == GetSolitaireGameId()) current = GetSolitaireVariantName(id);
  }
  list->SortItems();
  // Sorting changes the positions, so the current variant is looked up by name afterwards. If it
  // is not in this group, the first row is selected.
  const int at = current.empty() ? -1 : list->FindItem(current.c_str());
  list->Select(at >= 0 ? at : 0, true);
}

void StatisticsSolitaireGamesListBox::OnSelectionChanged() {
  kivListBox::OnSelectionChanged();
  // The cast of a null pointer gives null, so a missing shell or descriptor ends in no update.
  auto* descriptor = dynamic_cast<SolitaireRoomInterface*>(GetShell() ? GetShell()->GetRoomInterface(SOL_GAME_NUMBER) : nullptr);
  if (kivListBoxItem* item = GetSelectedItem(); item && descriptor) descriptor->ShowVariantStatistics(item->GetValue(), dialog);
}

// Returns 1 when the command was dealt with, 0 when it is not one of the groups. The base class is
// asked first. A group command counts as handled even with no dialog open.
int32_t SolitaireRoomInterface::SelectInStatistics(int command) {
  if (CardDescriptor::SelectInStatistics(command)) return 1;
  if (command < kMenuSingleDeck || command > kMenuArcadeGroup) return 0;
  if (kivListBox* list = g_poStatisticsDialog ? g_poStatisticsDialog->GetListBox(kStatsGamesList) : nullptr) {
    list->RemoveAllItems();
    FillGamesList(command - kMenuSingleDeck, g_poStatisticsDialog);
  }
  return 1;
}

void SolitaireRoomInterface::ShowVariantStatistics(int id, StatisticsDialog* dialog) {
  SolitaireSettingsBlock block;
  if (!dialog || !InRange(id) || !ReadPlayerBlock(dialog->GetPlayer(), block)) return;
  // The lines of the variant shown before go first.
  for (int text = 1; text <= 6; ++text) dialog->DeleteText(nullptr, text);
  // One word holds two figures: games played in the high half, and games won or an average score
  // in the low half, as HoldsAverageScore tells. Halves of 4 and 3 show 4 played and "3 (75.00%)"
  // won.
  const int32_t word = block.stats[static_cast<size_t>(id)];
  const int played = StatHighHalf(word);
  const int low = StatLowHalf(word);
  dialog->AddNumberLine(0, GetString("SID_GENERIC_GAMESPLAYED_COLON"), played);
  if (HoldsAverageScore(id))
    dialog->AddNumberLine(1, GetString("SID_SOLITAIRE_AVGSCORE_COLON"), low);
  else
    dialog->AddLine(1, GetString("SID_GENERIC_GAMESWON_COLON"), SolitaireWonText(low, played).c_str());
  if (RoomSol::IsArcadeGame(id)) {
    char best[16];
    std::snprintf(best, sizeof best, "%d", GetArcadeBest(block, id));
    dialog->AddLine(2, GetString("SID_SOLITAIRE_ARCADEBEST_COLON"), best);
  }
}

int SolitaireRoomInterface::GetPlayed(int id) { return GetSolitairePlayed(id); }
int SolitaireRoomInterface::GetWon(int id) { return GetSolitaireWon(id); }

const MenuItemRecord* SolitaireRoomInterface::GetGamesMenuItem() {
  MenuDefinition* rows = Definitions();
  // The favourites may have changed since the last call, so the row is rebuilt here. The test of
  // its id keeps another row from being overwritten should the table's order change.
  if (rows[kFavoritesRow].menuId == SOL_MENU_FAVORITES) BuildFavoritesMenu(rows[kFavoritesRow].items, MENU_MAX_ITEMS);
  return CardDescriptor::GetGamesMenuItem();
}

const MenuDefinition* SolitaireRoomInterface::GetMenuDefinitions() { return Definitions(); }

const MenuItemRecord* SolitaireRoomInterface::GetMenuItems() { return Items(); }

namespace {

// To the chooser; from a table, only once the player agrees to leave the
// game under way there (which then counts it).
void GoToChooser(Shell* shell) {
  if (!shell) return;
  Room* room = GetCurrentRoom();
  if (room && shell->IsGameRoom(-1) && !room->ConfirmLeaveGame()) return;
  shell->GoToRoom(SOL_CHOOSER_ROOM, false);
}

}  // namespace

bool SolitaireRoomInterface::HandleMenuCommand(int command, int menuId) {
  Shell* shell = GetShell();
  // Tested first, since a command from this menu is read as a variant: its distance from
  // SOL_FIRST_VARIANT_COMMAND is the id.
  if (menuId == SOL_MENU_FAVORITES) {
    if (shell) shell->GoToGame(SOL_GAME_NUMBER, command - SOL_FIRST_VARIANT_COMMAND, false);
    return true;
  }
  if (menuId == SOL_GAME_ID || command == SOL_MENU_ALL_VARIATIONS) {
    GoToChooser(shell);
    return true;
  }
  if (menuId == MENU_GAMES || menuId == MENU_GAMES_IN_GAME) {
    // The games menus carry other games' commands too; false leaves those to the caller.
    if (command != SOL_GAME_ID) return false;
    GoToChooser(shell);
    return true;
  }
  return false;
}

// The shell enters room 16 itself once this returns.
bool SolitaireRoomInterface::OnLoginDone(int, int variant) {
  // Set before the user is saved. A variant out of range keeps the earlier choice.
  if (InRange(variant)) SetSolitaireGameId(variant);
  if (Shell* shell = GetShell()) shell->SaveUser();
  return true;
}

const char* SolitaireRoomInterface::GetHighScoresTitle() {
  if (!solRoom) Assert("roomSol", "solroominterface", 852);
  return GetSolitaireVariantName(GetSolitaireGameId());
}

int32_t SolitaireRoomInterface::GetRewardValue(int triggerId) {
  const int id = TriggerVariant(triggerId);
  return id < 0 ? 0 : SolitaireRewardBase(id);
}

// Written bounded: a long text is cut to the buffer.
const char* SolitaireRoomInterface::GetRewardDescription(int triggerId) {
  const int id = TriggerVariant(triggerId);
  if (id < 0) return nullptr;
  // The translated text is the format and takes the variant's name as its one argument. The result
  // lives in a member, so the next call overwrites it.
  std::snprintf(m_szDescription, sizeof m_szDescription, GetString("SID_SOLITAIRE_REWARDS_TRIGGERDESC1"),
                GetSolitaireVariantName(id));
  return m_szDescription;
}

bool SolitaireRoomInterface::GetRewardTrigger(int triggerId, RewardTrigger& out) {
  const int id = TriggerVariant(triggerId);
  // On false, out is left untouched.
  if (id < 0) return false;
  out = TriggerOf(id);
  return true;
}

const char* SolitaireRoomInterface::GetRewardSource(int triggerId) {
  const int id = TriggerVariant(triggerId);
  if (id < 0) return nullptr;
  std::snprintf(m_szSource, sizeof m_szSource, "%s (%s)", GetName(), GetSolitaireVariantName(id));
  return m_szSource;
}

bool SolitaireRoomInterface::AllowsRewards() {
  // A game in which undo was used earns no rewards; otherwise, or with no game, the base class
  // decides.
  if (solGame && solGame->undoUsed) return false;
  return RoomInterface::AllowsRewards();
}

}  // namespace sol
