// The made faces in the faces folder, sorted by name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/kivobject.h"
#include "shell/facerecord.h"

class FaceChoiceDialog;

class FaceListItem : public kivObject {
 public:
  FaceListItem() = default;
  ~FaceListItem() override = default;

  char name[28] = {};
  FaceRecord record;
};

class FaceSettings : public kivObject {
 public:
  // Lists the folder's faces, every one that can speak.
  FaceSettings();
  ~FaceSettings() override;

  // Lists the folder's faces again: files of exactly one record that can
  // speak and, when filtering, whose pieces the player owns. False when the
  // folder holds no "*.fac" at all. A face already read by this list is
  // taken from memory while its file keeps its size, so listing again for
  // another player only filters again.
  bool Load(bool filterUnavailable);
  // Reads one face afresh into the list, replacing a face of the same name.
  // False only when its record cannot speak.
  bool AddFace(const char* name, bool filterUnavailable);
  void Clear();

  int GetCount() const { return static_cast<int>(m_aFaces.size()); }
  const char* GetName(int index) const;
  int Find(const char* name) const;
  bool Contains(const char* name) const { return Find(name) >= 0; }
  void CopyRecord(int index, FaceRecord* out) const;
  // Removes the face from the list and deletes its face and voice files.
  void DeleteFace(const char* name) { DeleteFaceAt(Find(name)); }
  void DeleteFaceAt(int index);

  bool nonTalkingLeftOut = false;
  FaceChoiceDialog* owner = nullptr;

 private:
  struct ReadFace {
    FaceRecord record;
    int64_t size = 0;
  };
  // The face as this list last read it from its file.
  const FaceRecord& ReadOnce(const std::string& name, int64_t size);
  bool IsOwned(const FaceRecord& record) const;

  std::vector<std::unique_ptr<FaceListItem>> m_aFaces;
  std::map<std::string, ReadFace> m_oRead;
};
