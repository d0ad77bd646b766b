// Everything drawn on a plane that can take input: a rectangle in plane
// coordinates, an id, a priority that orders drawing and input, a hidden
// flag, the mouse-button state, optional dragging and an integer zoom.
#pragma once

#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class kivEvent;
class kivPlane;

class kivFeature : public kivObject {
 public:
  kivFeature();
  ~kivFeature() override;
  kivFeature(const kivFeature&) = delete;
  kivFeature& operator=(const kivFeature&) = delete;

  virtual bool WantsEvent(kivEvent& event);
  virtual void LeftMouseDown(kivEvent& event);
  virtual void RightMouseDown(kivEvent& event);
  virtual void LeftMouseUp(kivEvent& event);
  virtual void RightMouseUp(kivEvent& event);
  virtual void MouseMove(kivEvent& event);
  virtual void KeyPress(kivEvent& event);
  virtual void MouseWheel(kivEvent& event);
  virtual void OtherEvent(kivEvent& event);
  virtual bool AcceptsLeftMouseDown(kivEvent& event);
  virtual bool AcceptsRightMouseDown(kivEvent& event);
  virtual bool AcceptsLeftMouseUp(kivEvent& event);
  virtual bool AcceptsRightMouseUp(kivEvent& event);
  virtual bool AcceptsKeyPress(kivEvent& event);
  virtual void HandleEvent(kivEvent& event);
  virtual void Init();
  virtual void MoveTo(int x, int y);
  virtual void SetX(int x);
  virtual int GetX();
  virtual void SetY(int y);
  virtual int GetY();
  virtual void SetDragOffsetX(int x);
  virtual int GetDragOffsetX();
  virtual void SetDragOffsetY(int y);
  virtual int GetDragOffsetY();
  virtual void GetCenter(kivPoint& center);
  virtual void SetPriority(int priority);
  virtual void Hide();
  virtual void Show();
  virtual void SetSize(int width, int height);
  virtual void SetScale(int scale);
  // Right and bottom edges count as inside.
  virtual bool Contains(int x, int y);
  virtual bool ContainsEvent(kivEvent& event);
  virtual void CenterInPlane(int dx, int dy);
  virtual void CenterOn(kivFeature* other);
  virtual void MoveOffscreen();
  virtual void MoveOnscreen();
  virtual void SetPlane(kivPlane* plane);
  // Draws the part inside rect (plane coordinates).
  virtual void Draw(const IntRect& rect);
  virtual bool IsPressed();
  virtual void Invalidate();

  void InitAt(int x, int y, int priority, int id);
  // Init, then the size: how rectangles and texts are placed.
  void InitRect(int width, int height, int x, int y, int priority, int id);
  void SetID(int id) { m_nID = id; }
  int GetID() const { return m_nID; }
  int GetPriority() const { return m_nPriority; }
  void SetShown(bool shown);
  bool IsShown() const { return !m_bHidden; }
  bool IsHidden() const { return m_bHidden; }
  void SetWidth(int width) { m_oRect.right = m_oRect.left + width; }
  int GetWidth() const { return m_oRect.right - m_oRect.left; }
  void SetHeight(int height) { m_oRect.bottom = m_oRect.top + height; }
  int GetHeight() const { return m_oRect.bottom - m_oRect.top; }
  bool IsFrozen() const { return m_bFrozen; }
  void SetFrozen(bool frozen) { m_bFrozen = frozen; }
  bool IsInitialised() const { return m_bInitialised; }
  kivPlane* GetPlane() const { return m_poPlane; }
  const IntRect& GetRect() const { return m_oRect; }
  int GetScale() const { return m_nScale; }
  bool IsLeftDown() const { return m_bLeftDown; }
  bool IsRightDown() const { return m_bRightDown; }
  void SetDraggable(bool draggable) { m_bDraggable = draggable; }
  // Queues rect (plane coordinates) for redrawing, widened by the zoom.
  void InvalidateRect(const IntRect& rect);

 protected:
  void MouseDown(kivEvent& event);
  void MouseUp(kivEvent& event);
  // Shows or hides, invalidating when attached to a plane and it changed.
  void ChangeHidden(bool hidden);

  kivPlane* m_poPlane = nullptr;
  bool m_bLeftDown = false;
  bool m_bRightDown = false;
  bool m_bDraggable = false;
  int m_nID = -1;
  IntRect m_oRect;
  int m_nPriority = 0;
  bool m_bHidden = true;
  bool m_bInitialised = false;
  int m_nDragOffsetX = 0;
  int m_nDragOffsetY = 0;
  int m_nScale = 1;
  bool m_bFrozen = false;
};

// Features made but never initialised; the shell deletes what is left of
// them at a room change.
extern kivList pendingFeatures;

// Parts made by a widget belong to it, not to the room: they leave
// pendingFeatures as soon as they are made, so that a room change never
// deletes them behind their owner's back.
template <class T>
T* MakeWidgetPart(T* part) {
  pendingFeatures.Delete(part);
  return part;
}
