// The book of spoken lines the opponents have already said, so that a
// character does not repeat itself: one set of used lines per character,
// held by the shell for its whole life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class CharacterLines {
 public:
  // One empty used-line set per character.
  void Init(int characterCount);
  // Forgets every used line of every character.
  void ResetUsedLines();
  int GetCharacterCount() const { return static_cast<int>(m_oUsed.size()); }

 private:
  // Per character, the used lines by situation base plus line number.
  std::vector<std::set<int64_t>> m_oUsed;
};
