/*
 * Reads the catalogue of face pieces into one list per kind and answers lookups between index,
 * piece number and availability. The constructor loads the lists one kind at a time, and the
 * lookups share GetCount as their range check. InitFaceCreator is separate: it prepares the faces
 * folder, starts the copy of the seed faces and registers the piece archives before they are
 * opened.
 */
#include "shell/facecatalogue.h"

#include <cstdio>
#include <future>
#include <string>
#include <system_error>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourceinifile.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/services.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/shell.h"

namespace {

// The index is the kind number and the text is the ini section read for it, so the order here must
// follow the kind constants.
const char* const kKindNames[FACE_FEATURE_KINDS] = {"TORSO", "CLOTHING", "HEAD",  "LEYE",       "REYE",   "HAIR",
                                                     "NOSE",  "MOUTH",    "LBROW", "RBROW", "FACIALHAIR", "GLASSES"};

bool IsKind(int kind) { return kind >= 0 && kind < FACE_FEATURE_KINDS; }

}  // namespace

FMResourceManager::FMResourceManager() {
  for (int kind = 0; kind < FACE_FEATURE_KINDS; ++kind) LoadKindList(kind);
}

FMResourceManager::~FMResourceManager() = default;

void FMResourceManager::LoadKindList(int kind) {
  // The first successful load records the resource number, and the later kinds read the same one.
  int32_t number = m_nIniResource ? m_nIniResource : CATALOGUE_RESOURCE;
  ResourceIniFile ini(number, nullptr, false);
  if (!ini.IsLoaded()) {
    ASSERT(ini.IsLoaded());
    // A kind that fails to load keeps an empty list, so its count is 0 and its pieces read as -1.
    return;
  }
  m_nIniResource = number;
  ExtractIniCopy();
  ini.SetSection(kKindNames[kind]);
  // Keys are numbered from 1 and the first missing or zero entry ends the list: with keys 1, 2 and
  // 4, just two pieces are read. Hence 0 is never a loaded piece, and IsPieceAvailable can use it
  // to mean the piece at the index.
  for (int n = 1;; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", n);
    int piece = ini.GetInt(key, 0);
    if (piece == 0) break;
    m_aLists[kind].push_back(piece);
  }
}

// A copy of the catalogue lies in the faces folder for the curious; it is
// rewritten when its length differs and nothing reads it back.
void FMResourceManager::ExtractIniCopy() {
  if (m_bIniExtracted) return;
  // Set before the attempt, so a failed copy is not tried again for each remaining kind.
  m_bIniExtracted = true;
  Resource copy(RT_INI, CATALOGUE_COPY_RESOURCE);
  if (!copy.GetData() || copy.GetSize() <= 0) return;
  std::string path = GetFaceFolder() + "\\facecreator.ini";
  if (host::FileSize(path) == copy.GetSize()) return;
  host::WriteFileSafely(path, copy.GetData(), static_cast<size_t>(copy.GetSize()));
}

bool FMResourceManager::HasAnyPieces() const {
  for (int kind = 0; kind < FACE_FEATURE_KINDS; ++kind)
    if (kind != CLOTHING && !m_aLists[kind].empty()) return true;
  return false;
}

// A kind out of range counts as empty; GetPiece and FindIndex depend on this before they index the
// lists.
int FMResourceManager::GetCount(int kind, int32_t) const { return IsKind(kind) ? static_cast<int>(m_aLists[kind].size()) : 0; }

int32_t FMResourceManager::GetPiece(int kind, int index, int32_t) const {
  if (index < 0 || index >= GetCount(kind)) return -1;
  return m_aLists[kind][static_cast<size_t>(index)];
}

int FMResourceManager::FindIndex(int kind, int32_t piece, int32_t) const {
  for (int i = 0; i < GetCount(kind); ++i)
    if (m_aLists[kind][static_cast<size_t>(i)] == piece) return i;
  return -1;
}

// With no player given and nobody signed in nothing is available, while a player without a rewards
// object may use everything.
bool FMResourceManager::IsPieceAvailable(int kind, int index, Player* player, int32_t piece) const {
  if (!player) {
    Shell* shell = GetShell();
    player = shell ? shell->GetUser() : nullptr;
  }
  if (!player) return false;
  if (piece == 0) piece = GetPiece(kind, index);
  const Rewards* rewards = player->GetRewards();
  return !rewards || rewards->IsFaceItemOwned(piece);
}

int FMResourceManager::GetRandomAvailableIndex(int kind, int32_t torso) const {
  std::vector<int> available;
  for (int i = 0; i < GetCount(kind, torso); ++i)
    if (IsPieceAvailable(kind, i)) available.push_back(i);
  if (available.empty()) return -1;
  return available[static_cast<size_t>(RandomNumber(static_cast<int>(available.size())))];
}

int32_t FMResourceManager::GetTorsoForClothing(int32_t clothing) const {
  int i = FindIndex(CLOTHING, clothing);
  if (i < 0) return 0;
  // Clothing comes in rows of six that alternate between two pairs of torsos. Index 5 is in row 0
  // and gives torso 5 % 2 = 1; index 8 is in row 1 and gives 8 % 2 + 2 = 2.
  int torso = (i / 6) % 2 == 1 ? i % 2 + 2 : i % 2;
  int32_t piece = GetPiece(TORSO, torso);
  return piece < 0 ? 0 : piece;
}

void FMResourceManager::AddPiece(int kind, int32_t piece) {
  if (IsKind(kind)) m_aLists[kind].push_back(piece);
}

namespace {

// Copies the program's seed faces into the faces folder, leaving every file
// already there alone.
void CopySeedFaces(const std::string& seeds, const std::string& folder) {
  for (const std::string& name : host::ListFolder(seeds)) {
    const std::string from = seeds + "/" + name;
    if (!host::IsFolder(from)) host::CopyFileTo(from, folder + "/" + name, true);
  }
}

}  // namespace

void InitFaceCreator() {
  const std::string folder = FaceFolderPath();
  host::MakeFolder(folder);
  if (host::IsFolder(folder)) {
    std::string seeds = "FaceCreator";
    MakeProgramPath(seeds);
    // Each copy is synced to the disk before it takes its name, which on a
    // first start keeps the window waiting for tens of milliseconds: the
    // copy runs beside the start, and the faces folder's readers wait for
    // it (GetFaceFolder).
    Shell* shell = GetShell();
    try {
      // The shell keeps the future because one returned by std::async waits in its destructor;
      // dropped here, it would hold up the start. The two paths are copied into the task, so it
      // does not depend on these locals.
      if (shell) shell->SetSeedFaceCopy(std::async(std::launch::async, CopySeedFaces, seeds, folder));
    } catch (const std::system_error&) {
      shell = nullptr;  // no thread to be had: copied here
    }
    if (!shell) CopySeedFaces(seeds, folder);
  }
  AddArchiveFolder(folder.c_str());
  for (int32_t base : {FMResourceManager::TALKING_PIECE_ARCHIVE, FMResourceManager::OLDER_PIECE_ARCHIVE}) {
    // Higher numbers are registered first: 1020010 down to 1020000, then 1000010 down to 1000000.
    for (int32_t number = base + 10; number >= base; --number) {
      char name[32];
      std::snprintf(name, sizeof name, "%d.prf", number);
      AddArchiveName(name);
    }
  }
  if (gApp) gApp->OpenArchives();
}
