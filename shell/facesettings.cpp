/*
 * Keeps an in-memory list of the faces folder and remembers each record it has read, so a repeated
 * listing need not open unchanged files. Load rebuilds the list from the folder, AddFace puts in a
 * single face, and DeleteFaceAt drops one along with its files. m_aFaces holds what is listed
 * while m_oRead holds what was read; Clear empties only the first.
 */
#include "shell/facesettings.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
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
    // Set before the later checks, so a folder whose faces are all skipped still returns true with
    // an empty list.
    anyFace = true;
    // Names that could lead out of the folder, and damaged files, are skipped.
    if (!IsPlainFaceName(name.c_str())) continue;
    const int64_t size = host::FileSize(folder + "\\" + name);
    if (size != FACE_RECORD_SIZE) {
      // Forgets the earlier read, since a file that later returns to 76 bytes may hold another
      // face and must be read again.
      m_oRead.erase(name);
      continue;
    }
    const FaceRecord& record = ReadOnce(name, size);
    if (!PiecesCanSpeak(record.pieces)) {
      nonTalkingLeftOut = true;
      continue;
    }
    if (filterUnavailable && !IsOwned(record)) continue;
    auto item = std::make_unique<FaceListItem>();
    std::snprintf(item->name, sizeof item->name, "%s", name.c_str());
    item->record = record;
    m_aFaces.push_back(std::move(item));
  }
  // Sorted by name without regard to case; equal names keep the folder's
  // order.
  std::stable_sort(m_aFaces.begin(), m_aFaces.end(),
                   [](const auto& a, const auto& b) { return strcasecmp(a->name, b->name) < 0; });
  return anyFace;
}

const FaceRecord& FaceSettings::ReadOnce(const std::string& name, int64_t size) {
  auto found = m_oRead.find(name);
  // Only the size tells that a file changed; new content of the same length is picked up by
  // AddFace, which replaces the entry.
  if (found != m_oRead.end() && found->second.size == size) return found->second.record;
  ReadFace& face = m_oRead[name];
  face.record = FaceRecord{};
  face.size = size;
  // A file that cannot be read leaves the record empty, which cannot speak.
  ReadFaceFile(name.c_str(), face.record);
  return face.record;
}

bool FaceSettings::IsOwned(const FaceRecord& record) const {
  Shell* shell = GetShell();
  return !shell || shell->AreFacePiecesOwned(record.pieces);
}

bool FaceSettings::AddFace(const char* name, bool filterUnavailable) {
  auto item = std::make_unique<FaceListItem>();
  ReadFaceFile(name, item->record);
  if (!PiecesCanSpeak(item->record.pieces)) return false;
  if (!IsPlainFaceName(name)) return true;
  m_oRead[name] = ReadFace{item->record, FACE_RECORD_SIZE};
  std::snprintf(item->name, sizeof item->name, "%s", name);
  int existing = Find(name);
  if (existing >= 0) {
    m_aFaces[static_cast<size_t>(existing)]->record = item->record;
    return true;
  }
  if (filterUnavailable && !IsOwned(item->record)) return true;
  // Stops after names that compare equal, so the order matches Load's sort: B.fac joins a.fac,
  // b.fac, c.fac right after b.fac.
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

// Compares with case, unlike the sort, so a.fac does not find A.fac.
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
  // Copied first, because erasing the item frees the buffer that holds the name, and both paths
  // still need it.
  std::string name = m_aFaces[static_cast<size_t>(index)]->name;
  m_aFaces.erase(m_aFaces.begin() + index);
  m_oRead.erase(name);
  host::RemoveFile(GetFacePath(name.c_str()));
  host::RemoveFile(GetVoicePath(name.c_str()));
}
