#include "shell/facecreator.h"

#include <cstring>
#include <string>

#include "kivlib/platform/recordstream.h"
#include "shell/util.h"

FaceCreatorFace::FaceCreatorFace() = default;
FaceCreatorFace::~FaceCreatorFace() = default;

bool FaceCreatorFace::Load(const char* name) {
  if (!name || !name[0]) return false;
  std::string path = GetString("SID_SHELL_FACECREATPATH_WIN");
  path += "\\";
  path += name;
  std::string bytes;
  if (!ReadWholeFileBytes(path.c_str(), bytes, 4096) || bytes.size() < RECORD_SIZE) return false;
  std::memcpy(m_aRecord, bytes.data(), RECORD_SIZE);
  return true;
}

int32_t FaceCreatorFace::GetPiece(int kind) const {
  if (kind < 0 || kind >= PIECE_KINDS) return 0;
  int32_t piece = 0;
  RecordStream in(m_aRecord + 4 * kind, 4);
  in.Sync(piece);
  return piece;
}

bool FaceCreatorFace::CanSpeak() const {
  for (int kind = 0; kind < PIECE_KINDS; ++kind) {
    int32_t piece = GetPiece(kind);
    if (piece != 0 && piece < 1020000) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
FMResourceManager::FMResourceManager() = default;
FMResourceManager::~FMResourceManager() = default;

bool FMResourceManager::HasAnyPiece() const {
  for (const auto& pieces : m_aPieces)
    if (!pieces.empty()) return true;
  return false;
}

int32_t FMResourceManager::GetPiece(int feature, int index) const {
  if (feature < 0 || feature >= FaceCreatorFace::PIECE_KINDS) return 0;
  const auto& pieces = m_aPieces[feature];
  return index >= 0 && static_cast<size_t>(index) < pieces.size() ? pieces[static_cast<size_t>(index)] : 0;
}

void FMResourceManager::AddPiece(int feature, int32_t piece) {
  if (feature >= 0 && feature < FaceCreatorFace::PIECE_KINDS) m_aPieces[feature].push_back(piece);
}
