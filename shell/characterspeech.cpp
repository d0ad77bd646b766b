// The shell's entry points for the opponents' talk: speaking a game's
// request through the seat's figure, choosing a line not said yet, stopping
// speech, the games' sound call, plaque tags and partners' names.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/player.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"

// The request is filled whole, so an old one can be reused. A situation or alternative of -1
// stands for none, the chance runs from 0 to 1, and an importance of 0.5 leaves the player's
// chattiness as it is.
void Shell::MakeLipSyncRequest(LipSyncRequest& out, int seat, int situation, int alternative, double chance,
                               double importance) {
  out.seat = seat;
  out.situation = situation;
  out.alternativeSituation = alternative;
  out.alternativeChance = chance;
  out.importance = importance;
}

// Hands the request to the seat's figure with voice -1, which lets the figure work out its own
// voice. The cue goes along with it, so exactly one of the two paths here takes charge of the
// waiting script.
void Shell::DoLipSyncComplete(const LipSyncRequest& request, kivScript* cueScript, int cueValue,
                              bool allowCharacterToCharacter) {
  Player* player = GetPlayer(request.seat);
  Character* character = player ? player->GetCharacter() : nullptr;
  if (request.seat < 0 || request.seat >= GetNumSeats()) Assert("false", __FILE__, __LINE__);
  if (character) return character->DoLipSyncComplete(request, cueScript, cueValue, -1, allowCharacterToCharacter);
  // A seat without a figure says nothing; the game goes on after the ticks
  // it would have waited.
  if (cueScript) cueScript->CueAfter(cueValue);
}

// False tells Character::DoLipSyncComplete that the request stands as the game made it. A mapping
// that returns true and leaves both situations at -1 makes the figure stay silent.
bool Shell::MapSituation(LipSyncRequest&) { return false; }
bool Shell::MapAlternateSituation(LipSyncRequest&) { return false; }

// Every line of a situation is said once before any is said again. The
// choice is made among the unused lines that exist, so a situation whose
// line files are missing answers -1 instead of drawing for ever.
int32_t Shell::ChooseLine(int32_t character, int situation) {
  CharacterLines& lines = m_oCharacterLines;
  // The first test finds a situation whose lines are all used up and clears its marks; the second,
  // after clearing, can fail only when there is nothing to say at all.
  if (!lines.HasUnusedLine(character, situation)) {
    lines.ResetSituation(character, situation);
    if (!lines.HasUnusedLine(character, situation)) {
      Assert("false", __FILE__, __LINE__);
      return -1;
    }
  }
  int count = lines.GetLineCount(character, situation);
  if (count == 0) Assert("iTotalLines", __FILE__, __LINE__);
  std::vector<int32_t> unused;
  for (int line = 0; line < count && line < CharacterLines::MAX_LINES; ++line) {
    // Keeps line numbers, not resources. With four lines, 0 and 2 used and the file of 3 missing,
    // the list is {1}, and the answer is the situation's base plus 1.
    if (!lines.IsLineUsed(character, situation, line) &&
        lines.LineExists(CharacterLines::GetLineResource(character, situation, line)))
      unused.push_back(line);
  }
  // An empty list must not reach the draw, which would index into nothing.
  if (unused.empty()) return -1;
  int32_t line = unused[static_cast<size_t>(RandomNumber(static_cast<int>(unused.size())))];
  // The mark is set on choosing, not on speaking, so a caller that drops the line has still used
  // it up.
  lines.SetLineUsed(character, situation, line);
  return CharacterLines::GetSituationBase(character, situation) + line;
}

// Ignores the used marks, so it stays true when every line has been said. Callers ask this first
// to keep a voice without lines away from the asserts in ChooseLine.
bool Shell::HasAnyLine(int32_t character, int situation) {
  int count = m_oCharacterLines.GetLineCount(character, situation);
  for (int line = 0; line < count && line < CharacterLines::MAX_LINES; ++line)
    if (m_oCharacterLines.LineExists(CharacterLines::GetLineResource(character, situation, line))) return true;
  return false;
}

void Shell::ResetCharacterLines() { m_oCharacterLines.ResetUsedLines(); }

// Turns a situation and the character it concerns into the situation number another speaker uses
// to talk about that character. The situation picks a column and the character a row; -1 means
// there is no such talk.
int32_t Shell::GetCharacterSituationEntry(int situation, int32_t character) {
  int column;
  switch (situation) {
    case 1028:
      column = 0;
      break;
    case 1026:
      column = 1;
      break;
    case 1012:
      column = 2;
      break;
    case 1014:
      column = 3;
      break;
    case 1096:
      column = 4;
      break;
    case 1128:
      column = 5;
      break;
    case 1063:
      column = 6;
      break;
    case 1046:
      column = 7;
      break;
    case 1185:
      column = 10;
      break;
    case 1186:
      column = 11;
      break;
    default:
      return -1;
  }
  // A character's position in this list is the k of every formula below and the index into
  // kFifthThousand, so reordering either list changes which lines are spoken.
  static const int32_t kFirstGroup[] = {13, 1, 14, 15, 16, 17, 18, 3, 4, 7, 9, 11};
  static const int32_t kFifthThousand[] = {5000, 5001, 5003, 5004, 5007, 5010, 5011, 5002, 5005, 5006, 5008, 5009};
  for (int k = 0; k < 12; ++k) {
    if (kFirstGroup[k] != character) continue;
    // Character 14 has k = 2: situation 1026 takes column 1 and gives 12, while 1186 takes column
    // 11 and gives 6026.
    const int32_t row[12] = {110 + k, 10 + k,  210 + k, 310 + k,           600 + k,      500 + k,
                             800 + k, 700 + k, 900 + k, kFifthThousand[k], 6021 + 2 * k, 6022 + 2 * k};
    return row[column];
  }
  // These ten have entries only for columns 0 to 3, 10 and 11. Character 21 has j = 2, so 1186
  // gives 6006. Their numbers there end at 6020, just before the first group's 6021.
  if (character >= 19 && character <= 28) {
    int j = character - 19;
    const int32_t row[12] = {100 + j, j, 200 + j, 300 + j, -1, -1, -1, -1, -1, -1, 6001 + 2 * j, 6002 + 2 * j};
    return row[column];
  }
  return -1;
}

bool Shell::IsAnyCharacterTalking() {
  for (Player* player : m_oSeats)
    if (player && !player->IsEmpty() && player->IsTalking()) return true;
  return false;
}

bool Shell::IsAnyOtherCharacterTalking(int seat) {
  for (int other = 0; other < GetNumSeats(); ++other) {
    Player* player = GetPlayer(other);
    if (other == seat || !player) continue;
    // A computer player is asked through IsTalking, but a person through IsSpeaking.
    if (player->IsComputer() && player->IsTalking()) return true;
    if (player->IsHuman() && player->IsSpeaking()) return true;
  }
  return false;
}

void Shell::StopAllTalking() {
  for (Player* player : m_oSeats) {
    Character* character = player && !player->IsEmpty() ? player->GetCharacter() : nullptr;
    if (character && character->IsTalking()) character->StopTalking(true);
  }
}

// Unlike StopAllTalking, this picks figures by IsSpeaking, passes false to StopTalking and hides
// the figure as well.
void Shell::InterruptSpeech() {
  for (Player* player : m_oSeats) {
    Character* character = player && !player->IsEmpty() ? player->GetCharacter() : nullptr;
    if (character && character->IsSpeaking()) {
      character->StopTalking(false);
      character->Show(false, 0);
    }
  }
}

int Shell::PlayGameSound(int sound, kivScript* cueScript, bool compressed, int priority, bool loop, float volume,
                         float pan, Resource** out) {
  CurrentRoomStampIdleClock();
  return PlayOggSound(sound, cueScript, compressed, priority, loop, volume, pan, out);
}

// The seat given as exceptSeat keeps its tag; a value that is no seat, such as -1, spares nobody.
void Shell::RemoveTagEverywhere(int32_t view, int exceptSeat) {
  int occupied = NumPlayersInGame();
  for (int seat = 0; seat < occupied && seat < GetNumSeats(); ++seat) {
    if (seat == exceptSeat) continue;
    Player* player = GetPlayer(seat);
    Character* character = player ? player->GetCharacter() : nullptr;
    if (character && character->GetPlaque()) character->GetPlaque()->RemoveTag(view);
  }
}

void Shell::FormatPartnerNames(const char* name1, const char* name2, kivText* text) {
  if (!text) return;
  if (!name1) name1 = "";
  if (!name2) name2 = "";
  std::string ampersand = GetString("SID_GENERIC_AMPERSAND");
  char line[256];
  std::snprintf(line, sizeof line, "%s %s", name1, ampersand.c_str());
  // The text object itself serves as the measure: the first name with the ampersand is set, and if
  // it reads back changed it did not fit on one line.
  text->SetTextFit(line);
  const char* readBack = text->GetText();
  bool fits = readBack && std::strcmp(readBack, line) == 0;
  char final[512];
  // With "&" as the ampersand, Ann and Bob become "Ann &" over "Bob" when the first line fits,
  // else "Ann" over "& Bob".
  if (fits)
    std::snprintf(final, sizeof final, "%s %s\n%s", name1, ampersand.c_str(), name2);
  else
    std::snprintf(final, sizeof final, "%s\n%s %s", name1, ampersand.c_str(), name2);
  text->SetText(final);
}
