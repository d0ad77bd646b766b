#include "shell/facesettings.h"

#include <strings.h>

#include <cstring>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "shell/shell.h"

FaceSettings::FaceSettings() { Load(false); }

FaceSettings::~FaceSettings() = default;

bool FaceSettings::Load(bool filterUnavailable) {
  nonTalkingLeftOut = false;
  Clear();
  std::string folder = GetFaceFolder();
  bool anyFace = false;
  for (const std::string& name : host::ListFolder(folder)) {
    size_t length = name.size();
    if (length <= 4 || strcasecmp(name.c_str() + length - 4, ".fac") != 0) continue;
    anyFace = true;
    // Names that could lead out of the folder, and damaged files, are skipped.
    if (!IsPlainFaceName(name.c_str())) continue;
    if (host::FileSize(folder + "\\" + name) != FACE_RECORD_SIZE) continue;
    if (!AddFace(name.c_str(), filterUnavailable)) nonTalkingLeftOut = true;
  }
  return anyFace;
}

bool FaceSettings::AddFace(const char* name, bool filterUnavailable) {
  auto item = std::make_unique<FaceListItem>();
  ReadFaceFile(name, item->record);
  if (!PiecesCanSpeak(item->record.pieces)) return false;
  if (!IsPlainFaceName(name)) return true;
  std::snprintf(item->name, sizeof item->name, "%s", name);
  int existing = Find(name);
  if (existing >= 0) {
    m_aFaces[static_cast<size_t>(existing)]->record = item->record;
    return true;
  }
  if (filterUnavailable) {
    Shell* shell = GetShell();
    if (shell && !shell->AreFacePiecesOwned(item->record.pieces)) return true;
  }
  auto place = m_aFaces.begin();
  while (place != m_aFaces.end() && strcasecmp((*place)->name, name) <= 0) ++place;
  m_aFaces.insert(place, std::move(item));
  return true;
}

void FaceSettings::Clear() { m_aFaces.clear(); }

const char* FaceSettings::GetName(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_aFaces[static_cast<size_t>(index)]->name;
}

int FaceSettings::Find(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (std::strcmp(m_aFaces[static_cast<size_t>(i)]->name, name) == 0) return i;
  return -1;
}

void FaceSettings::CopyRecord(int index, FaceRecord* out) const {
  if (out && index >= 0 && index < GetCount()) *out = m_aFaces[static_cast<size_t>(index)]->record;
}

void FaceSettings::DeleteFaceAt(int index) {
  ASSERT(index >= 0 && index < GetCount());
  if (index < 0 || index >= GetCount()) return;
  std::string name = m_aFaces[static_cast<size_t>(index)]->name;
  m_aFaces.erase(m_aFaces.begin() + index);
  host::RemoveFile(GetFacePath(name.c_str()));
  host::RemoveFile(GetVoicePath(name.c_str()));
}
