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
  virtual bool HasAnyPieces() const;
  // The lookups take the torso the clothing is for; this catalogue offers
  // the same clothing with every torso and ignores it.
  virtual int GetCount(int kind, int32_t torso = 0) const;
  // -1 for an index or a kind out of range.
  virtual int32_t GetPiece(int kind, int index, int32_t torso = 0) const;
  virtual int FindIndex(int kind, int32_t piece, int32_t torso = 0) const;
  // The player (else the signed-in user) may use the piece; a piece of 0 is
  // the one at the index.
  virtual bool IsPieceAvailable(int kind, int index, Player* player = nullptr, int32_t piece = 0) const;
  // A uniformly chosen index among the available pieces; -1 when none.
  int GetRandomAvailableIndex(int kind, int32_t torso = 0) const;
  // Each torso brings its own clothing: a torso choice resets the clothing,
  // and a clothing choice leaves the torso alone.
  virtual bool HasClothingPerTorso() const { return false; }
  // The torso that goes with a clothing piece; 0 for unknown clothing.
  int32_t GetTorsoForClothing(int32_t clothing) const;
  // Appends a piece (for catalogues made in code).
  void AddPiece(int kind, int32_t piece);

 protected:
  // For catalogues that read their lists themselves.
  struct NoLoad {};
  explicit FMResourceManager(NoLoad) {}
  // Writes the catalogue's copy into the faces folder once per manager,
  // when the file there has another length.
  void ExtractIniCopy();

 private:
  void LoadKindList(int kind);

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
