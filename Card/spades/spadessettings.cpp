/*
 * Moves the player's Spades options and statistics to and from a fixed 44-byte block, and gives
 * the game static access to the copy the hooks hold. Sync and the setters pass values through
 * unchecked, so a bad one is dealt with only on reading, where the Read methods run the score
 * limits and the skill through Choice. The tutorial overrides finishEarly and both score limits
 * without touching the stored fields.
 */
#include "Card/spades/spadessettings.h"

#include <initializer_list>

#include "Card/spades/spadeshooks.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

namespace {

// A value outside its choices (a profile edited by hand) reads as the first
// choice of its group on the options page, so the page, the game's end and
// the rewards all take it the same way.
int Choice(int value, std::initializer_list<int> choices) {
  // Only an exact match counts, with no rounding to a near choice: a stored winning score of 600
  // reads as 250, the first in its list, while the field itself keeps 600.
  for (int choice : choices)
    if (value == choice) return value;
  Assert("a settings value among its choices", __FILE__, __LINE__);
  return *choices.begin();
}

}  // namespace

// The order and widths here are the saved layout. Each flag is one byte, and the three skipped
// after it bring the next 32-bit value to a multiple of four: winningScore lands at 4, skill at
// 16, and the seven values from there end at 44.
void SpadesSettings::Sync(RecordStream& s) {
  s.Sync(finishEarly);
  s.Skip(3);
  s.Sync(winningScore);
  s.Sync(losingScore);
  s.Sync(sortAscending);
  s.Skip(3);
  for (int32_t* field : {&skill, &gamesPlayed, &gamesWon, &nilBids, &nilBidsMade, &doubleNilBids, &doubleNilBidsMade})
    s.Sync(*field);
}

int SpadesSettings::ReadWinningScore() const { return Choice(winningScore, {250, 500, 750, 1000}); }
int SpadesSettings::ReadLosingScore() const { return Choice(losingScore, {-100, -200, -300, -400}); }
int SpadesSettings::ReadSkill() const { return Choice(skill, {1, 2, 3}); }

// The tutorial plays by the usual rules whatever the player chose.
bool SpadesSettings::GetFinishEarly(SpadesHooks& h) { return !h.IsTutorialActive() && h.GetSettings().finishEarly; }
int SpadesSettings::GetWinningScore(SpadesHooks& h) {
  return h.IsTutorialActive() ? 500 : h.GetSettings().ReadWinningScore();
}
int SpadesSettings::GetLosingScore(SpadesHooks& h) {
  return h.IsTutorialActive() ? -300 : h.GetSettings().ReadLosingScore();
}
// Sorting and skill have no tutorial value; the stored choice holds there too.
bool SpadesSettings::GetSortAscending(SpadesHooks& h) { return h.GetSettings().sortAscending != 0; }
int SpadesSettings::GetSkill(SpadesHooks& h) { return h.GetSettings().ReadSkill(); }
int SpadesSettings::GetGamesPlayed(SpadesHooks& h) { return h.GetSettings().gamesPlayed; }
int SpadesSettings::GetGamesWon(SpadesHooks& h) { return h.GetSettings().gamesWon; }
int SpadesSettings::GetNilBids(SpadesHooks& h) { return h.GetSettings().nilBids; }
int SpadesSettings::GetNilBidsMade(SpadesHooks& h) { return h.GetSettings().nilBidsMade; }
int SpadesSettings::GetDoubleNilBids(SpadesHooks& h) { return h.GetSettings().doubleNilBids; }
int SpadesSettings::GetDoubleNilBidsMade(SpadesHooks& h) { return h.GetSettings().doubleNilBidsMade; }
void SpadesSettings::SetFinishEarly(SpadesHooks& h, bool on) { h.GetSettings().finishEarly = on ? 1 : 0; }
void SpadesSettings::SetWinningScore(SpadesHooks& h, int score) { h.GetSettings().winningScore = score; }
void SpadesSettings::SetLosingScore(SpadesHooks& h, int score) { h.GetSettings().losingScore = score; }
void SpadesSettings::SetSortAscending(SpadesHooks& h, bool on) { h.GetSettings().sortAscending = on ? 1 : 0; }
void SpadesSettings::SetSkill(SpadesHooks& h, int skill) { h.GetSettings().skill = skill; }
void SpadesSettings::SetGamesPlayed(SpadesHooks& h, int n) { h.GetSettings().gamesPlayed = n; }
void SpadesSettings::SetGamesWon(SpadesHooks& h, int n) { h.GetSettings().gamesWon = n; }
void SpadesSettings::SetNilBids(SpadesHooks& h, int n) { h.GetSettings().nilBids = n; }
void SpadesSettings::SetNilBidsMade(SpadesHooks& h, int n) { h.GetSettings().nilBidsMade = n; }
void SpadesSettings::SetDoubleNilBids(SpadesHooks& h, int n) { h.GetSettings().doubleNilBids = n; }
void SpadesSettings::SetDoubleNilBidsMade(SpadesHooks& h, int n) { h.GetSettings().doubleNilBidsMade = n; }
