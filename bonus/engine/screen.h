// A screen: one page of the program (a menu, the table, a dialog). It knows
// the application, the image pack its objects take their pictures from, the
// shared draw list and dirty list, and the back buffer it draws into; it
// takes the input the application forwards and draws its objects, whole or
// by the rectangles that changed since the last frame.
#pragma once

#include <cstdint>

#include "bonus/engine/drawlists.h"
#include "bonus/engine/rect.h"
#include "bonus/engine/screenobject.h"

class CApplication;
class CDibImage;
class CImage;
class CImagePack;

class CScreen {
 public:
  CScreen() = default;
  virtual ~CScreen() = default;
  CScreen(const CScreen&) = delete;
  CScreen& operator=(const CScreen&) = delete;

  // Called at the end of Attach; its answer is Attach's.
  virtual int OnAttach() { return 1; }
  // Called by the game application when the screen becomes its current one.
  virtual int Activate() { return 1; }
  // The per-frame step: every object of the draw list updates itself.
  virtual int Update();
  virtual int OnKeyDown(int key) { return Ignore(key); }
  virtual int OnKeyUp(int key) { return Ignore(key); }
  virtual int OnChar(int character) { return Ignore(character); }
  virtual int OnLButtonDown(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonDblClk(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonUp(int x, int y) { return Ignore(x, y); }
  virtual int OnMouseMove(int x, int y) { return Ignore(x, y); }
  virtual int OnMouseHover(int x, int y) { return Ignore(x, y); }
  virtual int OnRButtonDown(int x, int y) { return Ignore(x, y); }
  virtual int OnRButtonUp(int x, int y) { return Ignore(x, y); }
  virtual void SetActive(int value) { state = value; }
  // Told by the sprite groups after they insert into or remove from the list.
  virtual void OnDrawListChanged(int a, int b, int c) { Ignore(a, b + c); }

  int Attach(CApplication* app, CImagePack* pack, CObjectList* objects, CRectList* dirty);
  // False when the draw list is full.
  bool AddObject(CScreenObject* object);
  // Removes the object's first slot; nothing when it is not listed.
  void RemoveObject(CScreenObject* object);
  // Clears the whole back buffer to the background colour when the screen
  // fills its background, locking the buffer when asked to.
  void FillBackground(bool lock);
  CObjectList* GetObjectList() const { return drawList; }

  // Repaints the objects from index first on, whole, and records each as
  // drawn: the next frame repaints what changes after this.
  void Draw(int32_t first);
  // Repaints only what changed since the last frame, from index first on;
  // false (and the back buffer untouched) when nothing changed, else true
  // with the bounding rectangle of the repainted areas in out.
  bool DrawFrame(int32_t first, CRect& out);
  void DetectChange(CScreenObject* object);
  void DetectChangeSubpixel(CScreenObject* object);
  void DrawObject(CScreenObject* object);
  void DrawObjectSubpixel(CScreenObject* object);

  int32_t state = 0;
  CDibImage* backBuffer = nullptr;
  CApplication* application = nullptr;
  CImagePack* imagePack = nullptr;
  CObjectList* drawList = nullptr;
  CRectList* dirtyList = nullptr;
  int32_t backgroundColour = 0;
  uint8_t fillBackground = 0;

 private:
  template <typename... Args>
  static int Ignore(Args...) {
    return 1;
  }
  // The object's picture (null for kind 15 and for a number naming none).
  CImage* PictureOf(const CScreenObject& object) const;
  CRect ScreenRect() const;
  // One object's picture at the given top-left, through the clip or whole.
  void Blit(const CScreenObject& object, CImage* picture, int left, int top, const CRect* clip);
  void BlitSubpixel(const CScreenObject& object, CImage* picture, const CRect& rect, const CRect* clip);
};

// Where a plain object's picture of w x h pixels goes: its top-left pixel.
// An anchor outside the table places like anchor 0.
void PlaceObject(const CScreenObject& object, int w, int h, int& left, int& top);
// The rectangle a sub-pixel object covers: its picture less the outermost
// border, following the fractions of the position.
CRect PlaceObjectSubpixel(const CScreenObject& object, int w, int h);
