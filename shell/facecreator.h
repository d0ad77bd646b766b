// A made face as it is drawn: its 76-byte record of pieces and the 27 views
// that show them. Each kind of piece owns a fixed run of views; a piece with
// several views uses the consecutive pictures piece, piece + 1 and piece + 2.
// The face fills a box of 100 by 84 pixels from its corner, and the offsets
// of the movable kinds are kept inside bounds taken from their pictures.
#pragma once

#include <cstdint>

#include "kivlib/kivobject.h"
#include "shell/facecatalogue.h"
#include "shell/facerecord.h"

class Character;
class FacialFeature;
class kivEvent;
class kivPlane;

class FaceCreatorFace : public kivObject {
 public:
  static constexpr int RECORD_SIZE = FACE_RECORD_SIZE;
  static constexpr int PIECE_KINDS = FACE_FEATURE_KINDS;
  static constexpr int VIEW_COUNT = 27;
  static constexpr int WIDTH = 100;
  static constexpr int HEIGHT = 84;
  static constexpr int DEFAULT_PRIORITY = 10;

  FaceCreatorFace();
  ~FaceCreatorFace() override;

  // Every kind back to no piece and no offset, skin 1, the face drawn again.
  virtual void Reset();

  // Makes the views that are missing, puts them on the plane (when given)
  // and gives them their priorities. Called once before the face is shown.
  void CreateFeatures(kivPlane* plane, Character* character);
  bool HasFeatures() const { return m_apoViews[0] != nullptr; }

  // Reads the face file from the faces folder; false, with the record
  // unchanged, when it is missing, not exactly one record, or its name is
  // not a plain face name. Does not redraw.
  bool Load(const char* name);
  const FaceRecord& GetRecord() const { return m_oRecord; }
  // Takes a copy of the record; does not redraw.
  void SetRecord(const FaceRecord& record) { m_oRecord = record; }

  // Stores the corner; the views move at the next Show.
  void MoveTo(int x, int y);
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  // The base priority; each view adds its own step, so the pieces stack in
  // a fixed order.
  void SetPriority(int priority);
  int GetPriority() const { return m_nPriority; }

  void Show();
  void Hide();
  bool IsHidden() const;
  bool IsShown() const { return !IsHidden(); }
  bool ContainsEvent(kivEvent& event) const;

  void SetPiece(int kind, int32_t piece);
  int32_t GetPiece(int kind) const;
  void SetSkin(int skin);
  int GetSkin() const { return m_oRecord.skin; }
  int GetOffsetX(int kind) const;
  int GetOffsetY(int kind) const;
  // Moves a kind by delta pixels; the next Show keeps it inside its bounds.
  void NudgeFeature(int kind, bool horizontal, int delta);
  bool ResetOffset(int kind);
  // How far a kind may move, from its pictures' cel offsets and sizes.
  int GetMinOffsetX(int kind) const;
  int GetMaxOffsetX(int kind) const;
  int GetMinOffsetY(int kind) const;
  int GetMaxOffsetY(int kind) const;
  FacialFeature* GetFirstView(int kind) const;
  FacialFeature* GetView(int index) const;

  // Every piece is of the talking set (0 or 1020000 and above).
  bool CanSpeak() const { return PiecesCanSpeak(m_oRecord.pieces); }
  // The lip-sync and expression cels: shapes 1 to 14 move the mouth and the
  // jaw, 15 to 20 the eyes with the mouth closed, 0 is the face at rest;
  // browState 0 to 2 sets the brows.
  void SetMouthShape(int shape, int browState);

  // The first view and the count of views of a kind; the priority step of
  // a view; the jaw picture (0 to 3, added to the head's piece) of a mouth
  // shape.
  static int FirstViewOf(int kind);
  static int ViewCountOf(int kind);
  static int PriorityStepOf(int view);
  // The step this face gives a view; the products stack the views alike,
  // some with wider gaps.
  virtual int GetPriorityStep(int view) const { return PriorityStepOf(view); }
  static int JawOf(int shape);

 private:
  void ShowFeature(int kind);
  void ClampOffsets(int kind);
  // Sets the cel of each view of the kind that has a picture with that
  // many cels.
  void SetKindCel(int kind, int cel);

  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nPriority = DEFAULT_PRIORITY;
  FaceRecord m_oRecord;
  FacialFeature* m_apoViews[VIEW_COUNT] = {};
};
