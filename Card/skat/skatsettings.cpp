/*
 * Reads and changes the player's Skat options and moves them to or from a fixed-layout record. The
 * accessors hold no state: each asks the hooks for the one settings object and works on it by
 * reference, so a change shows at the next read. The setters don't call SaveProfile; writing the
 * profile is left to the caller.
 */
#include "Card/skat/skatsettings.h"

#include "Card/skat/skathooks.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

// The order of the calls is the record's layout, so moving, adding or dropping a field shifts all
// that follows and older records no longer match.
void SkatSettings::Sync(RecordStream& s) {
  for (int32_t* field : {&skillLevel, &gameType, &pointsToWin, &numHands, &ramschVersion}) s.Sync(*field);
  for (uint8_t* flag : {&skatToLastTrick, &durchmarschAllowed, &finishEarly, &schenkenAllowed, &kontraAllowed,
                        &kontraOnlyOnBid18, &alwaysAnnouncements, &sortAscending, &showPointsTaken, &showKeys,
                        &showLegalAndWinning})
    s.Sync(*flag);
  // Eleven one-byte flags and this byte make twelve, so the statistics start on a multiple of
  // four.
  s.Skip(1);
  for (int32_t& n : statistics) s.Sync(n);
}

int SkatSettings::GetSkillLevel(SkatHooks& h) { return h.GetSettings().skillLevel; }
void SkatSettings::SetSkillLevel(SkatHooks& h, int skillLevel) {
  ASSERT(skillLevel >= SKILL_POOR && skillLevel <= SKILL_EXPERT);
  h.GetSettings().skillLevel = skillLevel;
}
int SkatSettings::GetGameType(SkatHooks& h) { return h.GetSettings().gameType; }
// Changes only the type; the points target and the number of hands both keep their values.
void SkatSettings::SetGameType(SkatHooks& h, int gameType) {
  ASSERT(gameType == SKAT_GAMETYPE_HANDS || gameType == SKAT_GAMETYPE_POINTS);
  h.GetSettings().gameType = gameType;
}
// The points target counts only in a points game, so the game type must be set before this is read
// or written.
int SkatSettings::GetPointsToWin(SkatHooks& h) {
  SkatSettings* settings = &h.GetSettings();
  ASSERT(settings->gameType == SKAT_GAMETYPE_POINTS);
  return settings->pointsToWin;
}
void SkatSettings::SetPointsToWin(SkatHooks& h, int points) {
  SkatSettings* settings = &h.GetSettings();
  ASSERT(settings->gameType == SKAT_GAMETYPE_POINTS);
  settings->pointsToWin = points;
}
// The counterpart for a game of a fixed number of hands, with the same order: type first, then the
// count.
int SkatSettings::GetNumHands(SkatHooks& h) {
  SkatSettings* settings = &h.GetSettings();
  ASSERT(settings->gameType == SKAT_GAMETYPE_HANDS);
  return settings->numHands;
}
void SkatSettings::SetNumHands(SkatHooks& h, int hands) {
  SkatSettings* settings = &h.GetSettings();
  ASSERT(settings->gameType == SKAT_GAMETYPE_HANDS);
  settings->numHands = hands;
}
int SkatSettings::GetRamschVersion(SkatHooks& h) { return h.GetSettings().ramschVersion; }
void SkatSettings::SetRamschVersion(SkatHooks& h, int ramschVersion) {
  ASSERT(ramschVersion >= SKATR_NONE && ramschVersion <= SKATR_SCHIEBERAMSCH);
  h.GetSettings().ramschVersion = ramschVersion;
}

// Builds a getter and setter pair per flag: ShowKeys with showKeys gives GetShowKeys and
// SetShowKeys. Any nonzero byte reads as on, while the setter stores just 0 or 1.
#define SKAT_FLAG_ACCESSORS(Name, field)                                                       \
  bool SkatSettings::Get##Name(SkatHooks& h) { return h.GetSettings().field != 0; }            \
  void SkatSettings::Set##Name(SkatHooks& h, bool on) { h.GetSettings().field = on ? 1 : 0; }
SKAT_FLAG_ACCESSORS(SkatToLastTrick, skatToLastTrick)
SKAT_FLAG_ACCESSORS(DurchmarschAllowed, durchmarschAllowed)
SKAT_FLAG_ACCESSORS(FinishEarly, finishEarly)
SKAT_FLAG_ACCESSORS(SchenkenAllowed, schenkenAllowed)
SKAT_FLAG_ACCESSORS(KontraAllowed, kontraAllowed)
SKAT_FLAG_ACCESSORS(KontraOnlyOnBid18, kontraOnlyOnBid18)
SKAT_FLAG_ACCESSORS(AlwaysAnnouncements, alwaysAnnouncements)
SKAT_FLAG_ACCESSORS(SortAscending, sortAscending)
SKAT_FLAG_ACCESSORS(ShowPointsTaken, showPointsTaken)
SKAT_FLAG_ACCESSORS(ShowKeys, showKeys)
SKAT_FLAG_ACCESSORS(ShowLegalAndWinning, showLegalAndWinning)
#undef SKAT_FLAG_ACCESSORS
