// A made face's record (the whole content of its ".fac" file), its voice
// file beside it and the faces folder they live in.
#pragma once

#include <cstdint>
#include <string>

class RecordStream;

// The twelve kinds of face piece, in record order.
enum FaceFeatureKind : int {
  TORSO = 0,
  CLOTHING,
  HEAD,
  LEYE,
  REYE,
  HAIR,
  NOSE,
  MOUTH,
  LBROW,
  RBROW,
  FACIALHAIR,
  GLASSES,
  FACE_FEATURE_KINDS
};

constexpr int FACE_RECORD_SIZE = 76;
// Pieces from this number up have the lip-sync cels.
constexpr int32_t FIRST_TALKING_PIECE = 1020000;
// A face name is a plain file name of at most this many characters.
constexpr size_t MAX_FACE_NAME = 24;
// The face creator names its faces "%07d.fac" from 0 up to one below this.
constexpr int MAX_FACE_FILES = 1000;

// The voices of made faces: the character ids whose lines they speak.
constexpr int HUMAN_VOICE_MALE_1 = 33;
constexpr int HUMAN_VOICE_MALE_5 = 37;
constexpr int HUMAN_VOICE_FEMALE_1 = 38;
constexpr int HUMAN_VOICE_FEMALE_5 = 42;
constexpr int DEFAULT_FACE_VOICE_ID = HUMAN_VOICE_MALE_1;

struct FaceRecord {
  int32_t pieces[FACE_FEATURE_KINDS] = {};  // 0: image number per kind, 0 none
  uint8_t skin = 0;                         // 48: skin tone 0 to 3
  int8_t offsetX[FACE_FEATURE_KINDS] = {};  // 49
  int8_t offsetY[FACE_FEATURE_KINDS] = {};  // 61
                                            // 73: three reserved zero bytes

  void Sync(RecordStream& stream);
  // Exactly 76 bytes; anything else leaves the record as it was.
  bool FromBytes(const std::string& bytes);
  std::string ToBytes() const;
  bool operator==(const FaceRecord& other) const;
};

// No piece is of the older, non-talking set (0 counts as no piece).
bool PiecesCanSpeak(const int32_t* pieces);

// A face name joined to the faces folder must stay in it: a plain file name
// ending ".fac", without separators or "..", of at most 24 characters.
bool IsPlainFaceName(const char* name);
// The faces folder as the strings name it, inside the player data folder
// unless the strings give a full path; once the seed faces being copied
// into it at the start are there.
std::string GetFaceFolder();
// The same folder without waiting for the seed faces.
std::string FaceFolderPath();
// The face file's path; empty for a name that is not plain.
std::string GetFacePath(const char* name);
// The voice file's path: the first ".fac" of the name becomes ".voc"; empty
// for a name that is not plain.
std::string GetVoicePath(const char* name);

// Reads a face file that holds exactly one record; false (record unchanged)
// for a missing, refused or damaged file.
bool ReadFaceFile(const char* name, FaceRecord& record);
// Replaces the face file through a temporary file.
bool WriteFaceFile(const char* name, const FaceRecord& record);
// A new face's name: the first "%07d.fac" of the faces folder that does not
// exist, created empty at once so that no file already there (readable or
// not) is ever written over; empty when none can be made.
std::string ClaimNewFaceName();

bool FaceFileExists(const char* name);
// The face's voice (33 to 42). A missing voice file is created holding the
// default voice; a name that is not plain, or a damaged voice file, gives the
// default without touching any file.
int GetFaceVoice(const char* name);
// Replaces the voice file through a temporary file.
void SetFaceVoice(const char* name, int voice);
