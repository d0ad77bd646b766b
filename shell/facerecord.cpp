/*
 * Turns a face record into the fixed bytes of its file and back, and builds the checked paths of
 * face and voice files. One Sync routine serves both directions, so reading and writing share one
 * layout. Names go through IsPlainFaceName before they become a path, and a refused name gives an
 * empty path that the readers and writers test for. Reads fall back to an unchanged record or a
 * default voice.
 */
#include "shell/facerecord.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/shell.h"
#include "shell/util.h"

// The order and widths here are the file format: 12 pieces of 4 bytes, 1 skin byte, 24 offset
// bytes and 3 skipped ones make 48 + 1 + 24 + 3 = 76.
void FaceRecord::Sync(RecordStream& stream) {
  for (int32_t& piece : pieces) stream.Sync(piece);
  stream.Sync(skin);
  for (int8_t& x : offsetX) stream.Sync(x);
  for (int8_t& y : offsetY) stream.Sync(y);
  stream.Skip(3);
}

bool FaceRecord::FromBytes(const std::string& bytes) {
  if (bytes.size() != FACE_RECORD_SIZE) return false;
  // Reads into a temporary, so a stream that fails halfway cannot leave this record partly
  // overwritten.
  FaceRecord read;
  RecordStream in(bytes);
  read.Sync(in);
  if (in.Failed()) return false;
  *this = read;
  return true;
}

std::string FaceRecord::ToBytes() const {
  RecordStream out;
  // Sync also serves reading and so is not const; a copy lets it write from a const record.
  FaceRecord copy = *this;
  copy.Sync(out);
  return out.Bytes();
}

bool FaceRecord::operator==(const FaceRecord& other) const { return ToBytes() == other.ToBytes(); }

// A single nonzero number below 1020000 refuses the whole face: 1019999 fails, 1020000 passes.
bool PiecesCanSpeak(const int32_t* pieces) {
  for (int kind = 0; kind < FACE_FEATURE_KINDS; ++kind)
    if (pieces[kind] != 0 && pieces[kind] < FIRST_TALKING_PIECE) return false;
  return true;
}

namespace {

// Where ".fac" first appears in the name, whatever its case; npos for none.
size_t FindFaceSuffix(const std::string& name) {
  for (size_t i = 0; i + 4 <= name.size(); ++i)
    if (strncasecmp(name.c_str() + i, ".fac", 4) == 0) return i;
  return std::string::npos;
}

}  // namespace

bool IsPlainFaceName(const char* name) {
  if (!name) return false;
  size_t length = std::strlen(name);
  if (length <= 4 || length > MAX_FACE_NAME) return false;
  if (std::strpbrk(name, "/\\:") || std::strstr(name, "..")) return false;
  return strcasecmp(name + length - 4, ".fac") == 0;
}

// The strings name the folder relative to the player's data folder; the
// faces stay with the player's profiles wherever the program runs from.
std::string GetFaceFolder() {
  if (Shell* shell = GetShell()) shell->AwaitSeedFaces();
  return FaceFolderPath();
}

std::string FaceFolderPath() {
  std::string folder = GetString("SID_SHELL_FACECREATPATH_WIN");
  if (folder.rfind(".\\", 0) == 0 || folder.rfind("./", 0) == 0) folder.erase(0, 2);
  if (host::IsAbsolutePath(folder)) return folder;
  return GetUserDataPath() + "/" + folder;
}

std::string GetFacePath(const char* name) {
  if (!IsPlainFaceName(name)) return {};
  return GetFaceFolder() + "\\" + name;
}

std::string GetVoicePath(const char* name) {
  if (!IsPlainFaceName(name)) return {};
  std::string voice = name;
  // IsPlainFaceName has required a final ".fac", so the search cannot return npos, which replace
  // would reject by throwing.
  voice.replace(FindFaceSuffix(voice), 4, ".voc");
  return GetFaceFolder() + "\\" + voice;
}

bool ReadFaceFile(const char* name, FaceRecord& record) {
  std::string path = GetFacePath(name);
  std::string bytes;
  // The limit is one byte over a record, so an overlong file can never pass as a 76-byte one.
  if (path.empty() || !ReadWholeFileBytes(path.c_str(), bytes, FACE_RECORD_SIZE + 1)) return false;
  return record.FromBytes(bytes);
}

bool WriteFaceFile(const char* name, const FaceRecord& record) {
  std::string path = GetFacePath(name);
  return !path.empty() && WriteFileReplacing(path.c_str(), record.ToBytes());
}

std::string ClaimNewFaceName() {
  return ClaimNumberedFile("%07d.fac", 0, MAX_FACE_FILES - 1, [](const char* name) { return GetFacePath(name); });
}

bool FaceFileExists(const char* name) {
  std::string path = GetFacePath(name);
  if (path.empty()) return false;
  FILE* file = host::OpenFile(path, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

namespace {

bool WriteVoice(const std::string& path, int voice) {
  int32_t value = voice;
  RecordStream out;
  out.Sync(value);
  return WriteFileReplacing(path.c_str(), out.Bytes());
}

}  // namespace

int GetFaceVoice(const char* name) {
  std::string path = GetVoicePath(name);
  if (path.empty()) return DEFAULT_FACE_VOICE_ID;
  std::string bytes;
  if (!host::PathExists(path)) {
    ASSERT(WriteVoice(path, DEFAULT_FACE_VOICE_ID));
    return DEFAULT_FACE_VOICE_ID;
  }
  if (!ReadWholeFileBytes(path.c_str(), bytes, 16) || bytes.size() != 4) return DEFAULT_FACE_VOICE_ID;
  int32_t voice = DEFAULT_FACE_VOICE_ID;
  RecordStream in(bytes);
  in.Sync(voice);
  // A file of the right size may still hold any number; only 33 to 42 pass, so 43 gives the
  // default 33.
  if (voice < HUMAN_VOICE_MALE_1 || voice > HUMAN_VOICE_FEMALE_5) return DEFAULT_FACE_VOICE_ID;
  return voice;
}

void SetFaceVoice(const char* name, int voice) {
  std::string path = GetVoicePath(name);
  if (path.empty()) return;
  ASSERT(WriteVoice(path, voice));
}
