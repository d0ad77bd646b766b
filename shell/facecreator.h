// What the shell needs of the face creator: a player's created face (its
// 76-byte record of pieces, read from the faces folder) and the catalogue of
// face pieces. The face creator's dialogs and drawing fill these in.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivobject.h"

class FaceCreatorFace : public kivObject {
 public:
  static constexpr int RECORD_SIZE = 76;
  static constexpr int PIECE_KINDS = 12;

  FaceCreatorFace();
  ~FaceCreatorFace() override;

  // Reads the face file's 76 bytes from the faces folder; false, with the
  // record unchanged, when the file cannot be read whole.
  bool Load(const char* name);
  // Every piece is of the talking set (0 or 1020000 and above).
  bool CanSpeak() const;
  const uint8_t* GetRecord() const { return m_aRecord; }
  int32_t GetPiece(int kind) const;

 private:
  uint8_t m_aRecord[RECORD_SIZE] = {};
};

// The face creator's catalogue of pieces, by face feature (0 to 11).
class FMResourceManager : public kivObject {
 public:
  FMResourceManager();
  ~FMResourceManager() override;

  // True when at least one feature has a piece.
  bool HasAnyPiece() const;
  // The index-th piece of a feature; 0 when there is none.
  int32_t GetPiece(int feature, int index) const;
  void AddPiece(int feature, int32_t piece);

 private:
  std::vector<int32_t> m_aPieces[FaceCreatorFace::PIECE_KINDS];
};
