/*
 * Supplies the default answers of a game's descriptor, so that a game overrides only the questions
 * it answers differently. The class holds no data of its own: a default is a constant, an empty
 * body or a result built from other virtual methods. Those built from others follow an override by
 * themselves, as when the menu listing, the high score title and the reward texts draw on what the
 * game gives for its menu item, name and triggers. AllowsRewards alone looks outside the
 * descriptor, at the current room.
 */
#include "shell/roominterface.h"

#include <cstdio>

#include "shell/rewardtrigger.h"
#include "shell/roomqueries.h"
#include "shell/util.h"

RoomInterface::~RoomInterface() = default;

int32_t RoomInterface::GetGameId() { return -1; }
bool RoomInterface::IsListed() { return true; }
const MenuItemRecord* RoomInterface::GetListMenuItem() { return GetGamesMenuItem(); }
// Both calls are virtual, so a game drops out by overriding either one: IsListed returning false,
// or a null menu item. The item is not asked for when IsListed says no.
bool RoomInterface::IsListedWithItem() { return IsListed() && GetListMenuItem() != nullptr; }
const LegendEntry* RoomInterface::GetLegend() { return nullptr; }
const MenuItemRecord* RoomInterface::GetTutorialsMenuItem() { return nullptr; }
bool RoomInterface::OnLoginDone(int, int) { return true; }
bool RoomInterface::HasOwnGettingStarted() { return false; }
void RoomInterface::OnPause(bool) {}

// Both coordinates are written, so the caller need not set them first; an override must do the
// same.
void RoomInterface::GetWindowSize(kivPoint& size) {
  size.x = 800;
  size.y = 600;
}

bool RoomInterface::IsMachineGame() { return false; }
bool RoomInterface::UsesCardTutorialPanel() { return true; }
void RoomInterface::AddToMoneyTotals(int32_t, int32_t, int32_t, int32_t) {}
const char* RoomInterface::GetExtraText() { return nullptr; }
int32_t RoomInterface::GetHelpTopic() { return -1; }
int32_t RoomInterface::GetCurrentVariantId() { return 0; }
const char* RoomInterface::GetHelpAnchor(int32_t) { return nullptr; }
bool RoomInterface::HasOptionA(int) { return false; }
bool RoomInterface::HasOptionB(int) { return false; }

// ---------------------------------------------------------------------------
bool RoomInterface::HasHighScores() { return false; }
bool RoomInterface::ShowsHighScoreTag() { return false; }
bool RoomInterface::HasHighScoresAttractMode() { return false; }
const char* RoomInterface::GetHighScoresTitle() { return GetName(); }
const char* RoomInterface::GetHighScoresHeading() { return nullptr; }
const char* RoomInterface::GetHighScoresSubheading() { return nullptr; }
// Turning on HasHighScores alone leaves these as they are: no tables, table number -1 and no file
// name until the game overrides them too.
int32_t RoomInterface::GetNumHighScoreTables() { return 0; }
int32_t RoomInterface::GetDefaultHighScore(int, int) { return 0; }
int32_t RoomInterface::GetHighScoreTable() { return -1; }
const char* RoomInterface::GetHighScoresFileName() { return nullptr; }
int32_t RoomInterface::GetSeatScore(int) { return -1; }
// A tie counts as better: 500 against an old 500 gives true. A game where the lower score wins has
// to override this.
bool RoomInterface::IsBetterScore(int32_t newScore, int32_t oldScore) { return newScore >= oldScore; }

// A null or empty buffer is left untouched and still gives true. Text too long for the buffer is
// cut and terminated by snprintf.
bool RoomInterface::FormatScore(int32_t score, char* out, int outSize) {
  if (!out || outSize <= 0) return true;
  // The padding keeps inner zeros: 1005 splits into 1 and 5 and prints as "1,005". Negative scores
  // fail this test and print without a separator, -1500 as "-1500".
  if (score > 999)
    std::snprintf(out, static_cast<size_t>(outSize), "%d,%03d", score / 1000, score % 1000);
  else
    std::snprintf(out, static_cast<size_t>(outSize), "%d", score);
  return true;
}

bool RoomInterface::ShowsHighScoreValues() { return true; }
int32_t RoomInterface::GetHighScoresTagX() { return 500; }
int32_t RoomInterface::GetHighScoresTagY() { return 582; }
int32_t RoomInterface::GetHighScoresTagWidth() { return 143; }
int32_t RoomInterface::GetHighScoresTagView() { return 0; }

// ---------------------------------------------------------------------------
int32_t RoomInterface::GetRewardValue(int) { return 0; }

// The name is looked up only when GetRewardTrigger returns true, so an override must fill nameSid
// before it does. With the base hook the result is null for every id.
const char* RoomInterface::GetRewardName(int triggerId) {
  RewardTrigger trigger;
  return GetRewardTrigger(triggerId, trigger) ? GetString(trigger.nameSid) : nullptr;
}

const char* RoomInterface::GetRewardDescription(int triggerId) {
  RewardTrigger trigger;
  return GetRewardTrigger(triggerId, trigger) ? GetString(trigger.descriptionSid) : nullptr;
}

int32_t RoomInterface::GetNumRewardTriggers() { return 0; }
int32_t RoomInterface::GetRewardDivisor(int) { return 0; }
bool RoomInterface::GetRewardTrigger(int, RewardTrigger&) { return false; }
const char* RoomInterface::GetRewardSource(int) { return GetName(); }
const char* RoomInterface::GetRewardChecklistText(int) { return nullptr; }

// A game restored from a saved game earns nothing; the room that knows about
// restored games answers that once rooms can be restored.
// A restored game, or one whose notice was switched off, pays nothing.
bool RoomInterface::AllowsRewards() { return !CurrentRoomRestoredGame(); }

const char* RoomInterface::GetRewardsSubtitle() { return nullptr; }

// ---------------------------------------------------------------------------
int32_t RoomInterface::GetKidsNumber(int, int) { return 0; }
bool RoomInterface::HasKidsFlagA(int) { return false; }
// Flags B and E answer true, while the other kids flags answer false.
bool RoomInterface::HasKidsFlagB(int) { return true; }
bool RoomInterface::HasKidsFlagC() { return false; }
bool RoomInterface::HasKidsFlagD(int, int) { return false; }
void RoomInterface::OnKidsEvent(int) {}
void RoomInterface::OnKidsEvent2(int, int) {}
void RoomInterface::OnKidsEvent3(int, int) {}
void RoomInterface::OnKidsEvent4(int, int, int, int, int, int) {}
void RoomInterface::OnKidsEvent5(int, int, int, int, int, int) {}
const char* RoomInterface::GetKidsText() { return nullptr; }
int32_t RoomInterface::GetKidsCount() { return 0; }
bool RoomInterface::HasKidsFlagE() { return true; }
bool RoomInterface::HasKidsFlagF() { return false; }
int32_t RoomInterface::GetKidsValue(int, int) { return 0; }
int32_t RoomInterface::GetKidsTableRow(int) { return 0; }
int32_t RoomInterface::GetKidsValue2() { return 0; }
bool RoomInterface::KidsHintsOn() { return false; }
int32_t RoomInterface::GetKidsValue3() { return 0; }
bool RoomInterface::HasKidsFlagG() { return false; }
void RoomInterface::OnKidsEvent6(int) {}
