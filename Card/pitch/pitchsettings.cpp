/*
 * Moves the Pitch settings to and from their fixed block and gives the rules a checked view of
 * them. The getters and setters go through the settings the hooks hand out, so nothing is cached
 * here. Range checks sit in the getters: a stored value stays as it is, and only its reading falls
 * back to a default.
 */
#include "Card/pitch/pitchsettings.h"

#include "Card/pitch/pitchhooks.h"
#include "kivlib/platform/recordstream.h"

void PitchSettings::Sync(RecordStream& s) {
  s.Sync(sortOption);
  s.Sync(winningScore);
  // Covers offsets 2 and 3, so that skill starts at 4.
  s.Skip(2);
  s.Sync(skill);
  s.Sync(dealerMustBid);
  s.Sync(dealerMayMatch);
  // Covers offsets 10 and 11, so that gamesPlayed starts at 12.
  s.Skip(2);
  for (int32_t* field : {&gamesPlayed, &gamesWon, &smudgesBid, &smudgesMade}) s.Sync(*field);
}

void CopyPitchOptions(const PitchSettings& from, PitchSettings& to) {
  to.sortOption = from.sortOption;
  to.winningScore = from.winningScore;
  to.skill = from.skill;
  to.dealerMustBid = from.dealerMustBid;
  to.dealerMayMatch = from.dealerMayMatch;
}

int GetPitchSortOption(PitchHooks& h) { return h.GetSettings().sortOption != 0 ? 1 : 0; }

int GetPitchWinningScore(PitchHooks& h) {
  const int score = h.GetSettings().winningScore;
  return score == 7 || score == 11 || score == 21 ? score : 11;
}

int GetPitchSkillLevel(PitchHooks& h) {
  const int skill = h.GetSettings().skill;
  return skill >= 1 && skill <= 3 ? skill : 2;
}

bool GetPitchDealerMustBid(PitchHooks& h) { return h.GetSettings().dealerMustBid != 0; }
bool GetPitchDealerMayMatch(PitchHooks& h) { return h.GetSettings().dealerMayMatch != 0; }
void SetPitchSortOption(PitchHooks& h, int option) { h.GetSettings().sortOption = option ? 1 : 0; }
void SetPitchWinningScore(PitchHooks& h, int score) { h.GetSettings().winningScore = static_cast<uint8_t>(score); }
void SetPitchSkillLevel(PitchHooks& h, int skill) { h.GetSettings().skill = skill; }
void SetPitchDealerMustBid(PitchHooks& h, bool on) { h.GetSettings().dealerMustBid = on ? 1 : 0; }
void SetPitchDealerMayMatch(PitchHooks& h, bool on) { h.GetSettings().dealerMayMatch = on ? 1 : 0; }
