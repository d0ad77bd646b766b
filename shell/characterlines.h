// The book of spoken lines the opponents have already said, so that a
// character does not repeat itself: per character and situation, which of
// its lines (up to 128) were used. A line's resource number is
// character × 1000000 + situation × 100 + line; a situation's number of lines
// is the first int32 of its "CLC " resource (numbered by the situation's
// base), and a line exists when its "CDS " resource is not empty. Held by the
// shell for its whole life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// One row of the situation table: a kind of moment the characters comment
// on, by number and name.
struct Situation {
  static constexpr int NAME_SIZE = 68;
  int32_t id;
  char name[NAME_SIZE];
};

class CharacterLines {
 public:
  static constexpr int MAX_LINES = 128;

  // Forgets every used line and puts the situation table in id order. False,
  // keeping no book, when there are no computer characters to speak.
  bool Init(int computerCharacters, int characterCount);
  // Forgets every used line of every character.
  void ResetUsedLines();
  int GetCharacterCount() const { return m_nCharacters; }

  static int32_t GetSituationBase(int32_t character, int32_t situation);
  static int32_t GetLineResource(int32_t character, int32_t situation, int32_t line) {
    return GetSituationBase(character, situation) + line;
  }
  // The parts of a line's resource number; a null out is skipped. Always true.
  static bool SplitLineResource(int32_t resource, int32_t* character, int32_t* situation, int32_t* line);
  // The situation's number of recorded lines, 0 when it has none.
  int GetLineCount(int32_t character, int32_t situation);
  bool LineExists(int32_t resource);
  bool IsLineUsed(int32_t character, int32_t situation, int32_t line) const;
  void SetLineUsed(int32_t character, int32_t situation, int32_t line);
  void ResetSituation(int32_t character, int32_t situation);
  // Some line below the count is unused and exists.
  bool HasUnusedLine(int32_t character, int32_t situation);

  // The situation table (situations.cpp), 848 rows sorted by id; a few ids
  // have two rows, of which the first counts.
  static int GetSituationCount();
  // The row at index; the "NO_SITUATION" row, with an assertion, outside.
  static const Situation& GetSituationByIndex(int index);
  // The first row with that id, else the "NO_SITUATION" row.
  static const Situation& FindSituation(int32_t id);
  // The row of that name in any case, else the "NO_SITUATION" row.
  static const Situation& FindSituationByName(const char* name);

 private:
  struct Used {
    uint64_t bits[2] = {0, 0};
  };
  int m_nCharacters = 0;
  // By situation base.
  std::map<int32_t, Used> m_oUsed;
};
