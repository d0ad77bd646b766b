// The base of every widget of a dialog: a screen object with a name, a
// caption, a type, a radio group, one of five interaction states, the
// rectangle where it takes the mouse, a pending-command flag and a picture
// per state. The dialog draws, feeds and questions its controls only
// through these operations.
//
// A control's transparency byte (the screen object's alpha) is read two
// ways: controls that draw themselves (kind 15) take it as transparency,
// opacity = 255 - byte; controls the screen draws take it as opacity.
#pragma once

#include <cstdint>

#include "bonus/engine/rect.h"
#include "bonus/engine/screenobject.h"
#include "bonus/engine/text.h"

class CImage;
class CImagePack;

enum ControlState : int32_t {
  STATE_HIDDEN = 0,
  STATE_NORMAL = 1,
  STATE_HIGHLIGHTED = 2,
  STATE_PRESSED = 3,
  STATE_DISABLED = 4,
};

// The dialog files' type names by code.
enum ControlTypeCode : int16_t {
  TYPE_UNKNOWN = 0,
  TYPE_LABEL = 1,
  TYPE_BUTTON = 2,
  TYPE_CHECKBOX = 3,
  TYPE_EDIT = 4,
  TYPE_BACKGROUND = 5,
  TYPE_STATIC_LABEL = 6,
  TYPE_TEXT_LABEL = 7,
  TYPE_SCROLL_BAR = 8,
  TYPE_LIST_BOX = 9,
  TYPE_PROGRESS_BAR = 10,
  TYPE_ANIMATED_PROGRESS_BAR = 11,
  TYPE_HTMLVIEW = 12,
};

// The code of a type text, compared after it is upper-cased.
int16_t ControlTypeCode(const char* typeText);

// One dialog entry as the loader hands it to the control factory.
struct ControlDesc {
  static constexpr int32_t kNameSize = 1024;  // Name and ID, with their NUL
  static constexpr int32_t kTextSize = 2048;  // Caption and Font, with their NUL
  static constexpr int32_t kPoints = 10;

  ControlDesc();

  int16_t type = TYPE_UNKNOWN;
  int16_t x = 0, y = 0;
  CRect region;
  int32_t colors[kPoints] = {};
  char id[kNameSize] = {};
  char name[kNameSize] = {};
  char caption[kTextSize] = {};
  int16_t group = 0;
  int16_t pointX[kPoints] = {}, pointY[kPoints] = {};
  uint8_t align[kPoints];
  int32_t data[kPoints] = {};
  int32_t folderFlag = 1;
  int16_t stateImages[kPoints];
  int16_t stateImageCount = 0;
  char fontName[kTextSize] = {};
};

class CControl : public CScreenObject {
 public:
  static constexpr int32_t kStateImages = 10;

  CControl();
  ~CControl() override;
  CControl(const CControl&) = delete;
  CControl& operator=(const CControl&) = delete;

  virtual void Reset() {}
  virtual void SetCaption(const char* text);
  virtual CString GetCaption() const { return m_caption; }
  virtual void Hide();
  virtual void SetNormal();
  virtual void SetHighlighted();
  virtual void SetPressed();
  virtual void SetDisabled();
  virtual bool IsHidden() const { return m_state == STATE_HIDDEN; }
  virtual bool IsNormal() const { return m_state == STATE_NORMAL; }
  virtual bool IsHighlighted() const { return m_state == STATE_HIGHLIGHTED; }
  virtual bool IsPressed() const { return m_state == STATE_PRESSED; }
  virtual bool IsDisabled() const { return m_state == STATE_DISABLED; }
  virtual int32_t GetValue() const { return m_value; }
  virtual void SetValue(int32_t value) { m_value = value; }
  virtual CRect GetRect() const { return hitRect; }
  virtual void SetRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { hitRect.Set(x1, y1, x2, y2); }
  virtual bool HitTest(int16_t x, int16_t y) const { return hitRect.Contains(x, y); }
  // Shifts the bounding rectangle by the move, takes the position and puts
  // GetRect's top-left there.
  virtual void MoveTo(int16_t x, int16_t y);
  // Moves the control by (dx, dy), whatever its MoveTo takes as its place.
  virtual void ShiftBy(int16_t dx, int16_t dy);
  virtual int32_t OnKeyDown(int32_t key) { return Unused(key); }
  virtual int32_t OnKeyUp(int32_t key) { return Unused(key); }
  virtual int32_t OnChar(int32_t character) { return Unused(character); }
  virtual int32_t OnLButtonDown(int16_t x, int16_t y) { return Unused(x + y); }
  virtual int32_t OnLButtonUp(int16_t x, int16_t y) { return Unused(x + y); }
  virtual int32_t OnMouseMove(int16_t x, int16_t y) { return Unused(x + y); }
  virtual int32_t OnRButtonDown(int16_t x, int16_t y) { return Unused(x + y); }
  virtual int32_t Paste(const char* text, int32_t length) { return Unused(text ? length : 0); }
  virtual int32_t Copy(char* buffer, int32_t size) { return Unused(buffer ? size : 0); }
  virtual int32_t Cut(char* buffer, int32_t size) { return Unused(buffer ? size : 0); }
  virtual bool IsChecked() const { return false; }
  virtual void SetChecked(int32_t flag) { Unused(flag); }
  virtual void* GetHelper() const { return m_helper; }
  // Every entry -1, then the first min(count, 10) indices.
  virtual void SetData(const int16_t* images, int32_t count);
  // The picture of the current state (entry 0 while hidden).
  virtual int16_t GetStateData() const;

  void SetName(const char* text) { m_name = CString(text ? text : ""); }
  CString GetName() const { return m_name; }
  void SetType(int16_t code) { m_type = code; }
  int16_t GetType() const { return m_type; }
  void SetGroup(int32_t number) { m_group = number; }
  int32_t GetGroup() const { return m_group; }
  int32_t GetState() const { return m_state; }
  // A picture the screen draws at (x, y) by the anchor; disabled, and
  // visible only with a picture.
  void InitPlain(CImagePack* pack, int16_t x, int16_t y, int32_t image, uint8_t anchorByte);
  // The caption and hitRect, and the normal state.
  void SetTextAndRect(const char* text, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

  // Makes the screen redraw the control (or erase it when hidden) once.
  void MarkChanged() { prevVisible = static_cast<uint8_t>(!visible); }
  int16_t PosX() const { return static_cast<int16_t>(x.ToInt()); }
  int16_t PosY() const { return static_cast<int16_t>(y.ToInt()); }

  CRect hitRect;
  int32_t colour = 0;  // the colour word: a button's caption colour of the moment

 protected:
  // The state and its visibility, as every setter of the base does.
  void EnterState(int32_t state);
  // Sets the owned helper object: deleted with the control.
  template <class T>
  void SetHelper(T* helper) {
    DeleteHelper();
    m_helper = helper;
    m_deleteHelper = [](void* p) { delete static_cast<T*>(p); };
  }

  CString m_caption;

 private:
  template <class T>
  static int32_t Unused(T) {
    return 0;
  }
  void DeleteHelper();

  int32_t m_value = 0;
  int16_t m_stateImages[kStateImages];
  int32_t m_group = 0;
  int32_t m_state = STATE_NORMAL;
  CString m_name;
  int16_t m_type = TYPE_UNKNOWN;
  void* m_helper = nullptr;
  void (*m_deleteHelper)(void*) = nullptr;
};

// Draws a picture at (x, y) at the opacity, through its transparency plane
// when it has one, clipped (null: the target).
void DrawControlPicture(CImage* target, const CImage* picture, int x, int y, int opacity, const CRect* clip);
// The exclusive-edged clip the fonts take for an inclusive rectangle.
CRect FontClip(const CRect& inclusive);
