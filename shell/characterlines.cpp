#include "shell/characterlines.h"

void CharacterLines::Init(int characterCount) {
  m_oUsed.assign(characterCount > 0 ? static_cast<std::size_t>(characterCount) : std::size_t{0}, {});
}

void CharacterLines::ResetUsedLines() {
  for (auto& used : m_oUsed) used.clear();
}
