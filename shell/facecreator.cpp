#include "shell/facecreator.h"

FaceCreatorFace::FaceCreatorFace() = default;
FaceCreatorFace::~FaceCreatorFace() = default;

bool FaceCreatorFace::Load(const char* name) { return ReadFaceFile(name, m_oRecord); }

int32_t FaceCreatorFace::GetPiece(int kind) const {
  return kind >= 0 && kind < PIECE_KINDS ? m_oRecord.pieces[kind] : 0;
}
