// The face creator's catalogue: for each kind of face piece, the piece
// numbers in the order the creator offers them, read from the catalogue's
// ini resource. Also the face creator's start-up step.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivobject.h"
#include "shell/facerecord.h"

class Player;

class FMResourceManager : public kivObject {
 public:
  static constexpr int32_t CATALOGUE_RESOURCE = 1022005;
  static constexpr int32_t CATALOGUE_COPY_RESOURCE = 1000001;
  // The piece archives are "%d.prf" from these numbers up to ten more.
  static constexpr int32_t TALKING_PIECE_ARCHIVE = 1020000;
  static constexpr int32_t OLDER_PIECE_ARCHIVE = 1000000;

  // Reads the twelve lists from the catalogue resource.
  FMResourceManager();
  ~FMResourceManager() override;

  // Some kind other than the clothing has a piece.
  bool HasAnyPieces() const;
  int GetCount(int kind) const;
  // -1 for an index or a kind out of range.
  int32_t GetPiece(int kind, int index) const;
  int FindIndex(int kind, int32_t piece) const;
  // The player (else the signed-in user) may use the piece; a piece of 0 is
  // the one at the index.
  bool IsPieceAvailable(int kind, int index, Player* player = nullptr, int32_t piece = 0) const;
  // A uniformly chosen index among the available pieces; -1 when none.
  int GetRandomAvailableIndex(int kind) const;
  // The torso that goes with a clothing piece; 0 for unknown clothing.
  int32_t GetTorsoForClothing(int32_t clothing) const;
  // Appends a piece (for catalogues made in code).
  void AddPiece(int kind, int32_t piece);

 private:
  void LoadKindList(int kind);
  void ExtractIniCopy();

  int32_t m_nIniResource = 0;
  bool m_bIniExtracted = false;
  std::vector<int32_t> m_aLists[FACE_FEATURE_KINDS];
};

// The face creator's start-up step, run before the shell starts: makes the
// faces folder, copies the program's seed faces into it without replacing
// any file already there (so deleted seed faces come back and changed ones
// stay), and makes the piece archives "%d.prf" readable from the archive
// folders, the faces folder among them.
void InitFaceCreator();
