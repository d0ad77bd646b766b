#include "shell/characterlines.h"

#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/recordstream.h"

namespace {

// The resource's bytes, or none; the caller releases it.
Resource* Lookup(ResourceType type, int32_t number) {
  if (!gApp || !gApp->m_poResourceManager) return nullptr;
  return gApp->m_poResourceManager->GetResource(type, number);
}

// Accepts null, so a failed Lookup needs no check of its own.
void Release(Resource* resource) {
  if (resource && gApp && gApp->m_poResourceManager) gApp->m_poResourceManager->ReleaseResource(resource);
}

}  // namespace

bool CharacterLines::Init(int computerCharacters, int characterCount) {
  m_oUsed.clear();
  if (computerCharacters <= 0) {
    m_nCharacters = 0;
    return false;
  }
  m_nCharacters = characterCount > 0 ? characterCount : 0;
  GetSituationCount();  // the table sorts itself at its first use
  return true;
}

bool CharacterLines::SplitLineResource(int32_t resource, int32_t* character, int32_t* situation, int32_t* line) {
  if (line) *line = resource % 100;
  if (situation) *situation = resource / 100 % 10000;
  if (character) *character = resource / 1000000;
  return true;
}

void CharacterLines::ResetUsedLines() { m_oUsed.clear(); }

// Situations from 10000 up would spill into the character's digits. Below both limits the largest
// base is 999999900, which fits 32 bits.
int32_t CharacterLines::GetSituationBase(int32_t character, int32_t situation) {
  if (character >= 1000) Assert("iCID < 1000", __FILE__, __LINE__);
  if (situation >= 10000) Assert("iSituation < 10000", __FILE__, __LINE__);
  return static_cast<int32_t>(static_cast<int64_t>(character) * 1000000 + static_cast<int64_t>(situation) * 100);
}

// The count is the resource's first four bytes; a missing or shorter resource and a negative count
// all give 0.
int CharacterLines::GetLineCount(int32_t character, int32_t situation) {
  Resource* resource = Lookup(RT_CLC, GetSituationBase(character, situation));
  int32_t count = 0;
  if (resource && resource->GetData() && resource->GetSize() >= 4) {
    RecordStream in(resource->GetData(), 4);
    in.Sync(count);
  }
  Release(resource);
  return count < 0 ? 0 : count;
}

bool CharacterLines::LineExists(int32_t number) {
  Resource* resource = Lookup(RT_CDS, number);
  bool exists = resource && resource->GetSize() > 0;
  Release(resource);
  return exists;
}

bool CharacterLines::IsLineUsed(int32_t character, int32_t situation, int32_t line) const {
  if (line < 0 || line >= MAX_LINES) return false;
  auto found = m_oUsed.find(GetSituationBase(character, situation));
  if (found == m_oUsed.end()) return false;
  return (found->second.bits[line / 64] >> (line % 64)) & 1u;
}

void CharacterLines::SetLineUsed(int32_t character, int32_t situation, int32_t line) {
  if (line < 0 || line >= MAX_LINES) {
    Assert("iLine < 99", __FILE__, __LINE__);
    return;
  }
  m_oUsed[GetSituationBase(character, situation)].bits[line / 64] |= uint64_t{1} << (line % 64);
}

void CharacterLines::ResetSituation(int32_t character, int32_t situation) {
  m_oUsed.erase(GetSituationBase(character, situation));
}

bool CharacterLines::HasUnusedLine(int32_t character, int32_t situation) {
  int count = GetLineCount(character, situation);
  for (int line = 0; line < count && line < MAX_LINES; ++line) {
    // The count may include numbers with no recording, so a line must also exist; the used mark is
    // tested first, which spares a resource lookup.
    if (!IsLineUsed(character, situation, line) && LineExists(GetLineResource(character, situation, line))) return true;
  }
  return false;
}
