// What the shell needs of the face creator: a player's created face (its
// 76-byte record of pieces, read from the faces folder) and the catalogue of
// face pieces. The face creator's dialogs and drawing fill these in.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"
#include "shell/facecatalogue.h"
#include "shell/facerecord.h"

class FaceCreatorFace : public kivObject {
 public:
  static constexpr int RECORD_SIZE = FACE_RECORD_SIZE;
  static constexpr int PIECE_KINDS = FACE_FEATURE_KINDS;

  FaceCreatorFace();
  ~FaceCreatorFace() override;

  // Reads the face file from the faces folder; false, with the record
  // unchanged, when it is missing, not exactly one record, or its name is
  // not a plain face name.
  bool Load(const char* name);
  // Every piece is of the talking set (0 or 1020000 and above).
  bool CanSpeak() const { return PiecesCanSpeak(m_oRecord.pieces); }
  const FaceRecord& GetRecord() const { return m_oRecord; }
  int32_t GetPiece(int kind) const;

 private:
  FaceRecord m_oRecord;
};
