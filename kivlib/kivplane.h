// A layered drawing surface: a rectangle of the program window with its own
// background (a picture or a plain colour), the features drawn on it (the
// cast, in descending priority), the props stepped each doit and the typed
// lists through which rooms and dialogs make, find and delete their widgets
// by id. A plane decides the drawing order of its features, the order in
// which they are offered events and which parts of the window are redrawn.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivlist.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class kivButton;
class kivCheckBox;
class kivDropListButton;
class kivEditBox;
class kivEvent;
class kivFeature;
class kivGroupBox;
class kivLine;
class kivListBox;
class kivPane;
class kivPaneGroup;
class kivProp;
class kivRadioButton;
class kivRadioButtonGroup;
class kivRect;
class kivScrollBox;
class kivSlider;
class kivSpinBox;
class kivTab;
class kivTabGroup;
class kivText;
class kivView;
class VWindow;

class kivPlane : public kivObject {
 public:
  // Without a parent the plane opens a window of its own and owns it; with a
  // parent it draws into the parent's window.
  kivPlane(bool modal, kivPlane* parent, int width, int height);
  ~kivPlane() override;
  kivPlane(const kivPlane&) = delete;
  kivPlane& operator=(const kivPlane&) = delete;

  virtual void HandleEvent(kivEvent& event);
  virtual void Doit();
  virtual bool ReleasesParentButtons();
  virtual bool ContainsEvent(kivEvent& event);
  virtual void FillBackground(int left, int top, int right, int bottom);
  virtual void ButtonClicked(int id);
  virtual void ButtonRightClicked(int id);
  virtual void CheckBoxChanged(int id);
  virtual void ListChanged(int id);
  virtual void SpinBoxChanged(int id);
  virtual void SliderTracking(int id);
  virtual void SliderChanged(int id);
  virtual void EditBoxChanged(int id);
  virtual void DropListChanged(int item, int id);

  // Life.
  void Show();
  void Hide();
  // Hides the plane; the shell deletes it at the end of the doit.
  void Dispose();
  bool IsShown() const { return m_bShown; }
  bool IsHidden() const { return !m_bShown; }
  bool IsDisposed() const { return m_bDisposed; }
  bool IsModal() const { return m_bModal; }
  // Empties a plane that stays for the next room.
  void DisposeContents();
  void SetDisabled(bool disabled) { m_bDisabled = disabled; }
  bool IsDisabled() const { return m_bDisabled; }
  kivPlane* GetParent() const { return m_poParent; }
  VWindow* GetSurface() const { return m_poSurface; }
  kivPlane* GetPreviousModal() const { return m_poPreviousModal; }
  void SetPreviousModal(kivPlane* plane) { m_poPreviousModal = plane; }

  // Geometry, in window coordinates.
  void MoveTo(int x, int y);
  void SetSize(int width, int height);
  int GetX() const { return m_nLeft; }
  int GetY() const { return m_nTop; }
  int GetWidth() const { return m_nRight - m_nLeft; }
  int GetHeight() const { return m_nBottom - m_nTop; }
  IntRect GetRect() const { return {m_nLeft, m_nTop, m_nRight, m_nBottom}; }
  int GetVisibleWidth() const;
  int GetVisibleHeight() const;
  int GetMouseX() const { return m_nLastMouseX; }
  int GetMouseY() const { return m_nLastMouseY; }
  void SetDragBarHeight(int height) { m_nDragBarHeight = height; }
  int GetDragBarHeight() const { return m_nDragBarHeight; }
  bool IsDragging() const { return m_bDragging; }
  const IntRect& GetOpaqueRect() const { return m_oOpaqueRect; }
  const IntRect& GetVisibleRect() const { return m_oVisibleRect; }

  // Background.
  void SetPicture(int number, int cel);
  int GetPictureNumber() const { return m_nPictureNumber; }
  int GetPictureCel() const { return m_nPictureCel; }
  void SetBackgroundColor(int red, int green, int blue);
  void SetBackgroundRGB(uint32_t rgb);

  // Cast and props.
  void AddToCast(kivFeature* feature);
  void RemoveFromCast(kivFeature* feature);
  void ReorderFeature(kivFeature* feature);
  kivList& GetCast() { return cast; }
  void AddToProps(kivProp* prop);
  void RemoveFromProps(kivProp* prop);

  // Input.
  void SetCapture(kivFeature* feature);
  kivFeature* GetCapture() const { return m_poCaptureFeature; }
  kivText* SetFocus(kivText* text);
  kivText* GetFocus() const { return m_poFocusText; }
  void ReleaseButtons();

  // Drawing in plane coordinates, colours packed alpha, blue, green, red
  // from the top byte down.
  void DrawPixel(int x, int y, uint32_t colour, int mode);
  void DrawHorizontalLine(int x1, int x2, int y, uint32_t colour, int mode);
  void DrawVerticalLine(int x, int y1, int y2, uint32_t colour, int mode);
  void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, int mode);
  void FillRect(int left, int top, int right, int bottom, uint32_t colour, int mode);

  // Invalidation and redraw; rectangles in plane coordinates.
  void InvalidateRect(const IntRect& rect);
  void InvalidateAll();
  bool DrawRect(const IntRect& rect, kivPlane* stopPlane);
  bool DrawCast(const IntRect& rect, bool withBackground);

  // Adders: each takes a widget or null (then makes one), lists it, sets it
  // up and shows it.
  kivView* AddView(kivView* view, int id, int viewNumber, int x, int y, int priority, int cel, int alpha,
                   bool pixelHitTest);
  kivButton* AddButton(kivButton* button, int id, int view, int x, int y, int priority, const char* label,
                       int font, int pressedFont, int disabledFont, int highlightFont, char hotKey);
  kivCheckBox* AddCheckBox(kivCheckBox* box, int id, int view, int x, int y, int priority, const char* label,
                           int font, int pressedFont, int disabledFont, int highlightFont, int dx, int dy);
  // Finds the group by groupId (or makes it) when none is given; returns the
  // group.
  kivRadioButtonGroup* AddRadioButton(kivRadioButton* button, kivRadioButtonGroup* group, int id, int groupId,
                                      int view, int x, int y, int priority, const char* label, int font,
                                      int pressedFont, int disabledFont, int highlightFont, int dx, int dy);
  kivText* AddText(kivText* text, int id, const char* string, int font, int width, int height, int x, int y,
                   int priority, int justification, int lineHeight);
  kivEditBox* AddEditBox(kivEditBox* box, int id, int view, int x, int y, const char* text, int font, int width,
                         int height, int dx, int dy, int priority, int maxLength, int justification);
  kivRect* AddRect(kivRect* rect, int id, int width, int height, int x, int y, int priority, int frameRed,
                   int frameGreen, int frameBlue, int fillRed, int fillGreen, int fillBlue);
  kivLine* AddLine(kivLine* line, int id, int x1, int y1, int x2, int y2, int priority, int red, int green,
                   int blue, int alpha, int mode);
  // Tabs and panes: the group is found by groupId (or made) when none is
  // given; returns the group. A pane is labelled only when given a label.
  kivTabGroup* AddTab(kivTab* tab, kivTabGroup* group, int id, int groupId, int view, int x, int y, int priority,
                      const char* label, int font, int pressedFont, int disabledFont, int highlightFont);
  kivPaneGroup* AddPane(kivPane* pane, kivPaneGroup* group, int id, int groupId, int view, int x, int y,
                        int priority, const char* label, int font, int pressedFont, int disabledFont,
                        int highlightFont);
  kivGroupBox* AddGroupBox(kivGroupBox* box, int id, const char* title, int font, int width, int height, int x,
                           int y, int priority, int lightRed, int lightGreen, int lightBlue, int darkRed,
                           int darkGreen, int darkBlue, bool filled);
  kivSlider* AddSlider(kivSlider* slider, int id, int view, int x, int y, int priority, int thumbView,
                       int thumbOffset, int travelStart, int travelEnd, int orientation, int minimum, int maximum);
  kivScrollBox* AddScrollBox(kivScrollBox* box, int id, int view, int x, int y, int priority, int orientation,
                             int forwardArrowView, int forwardArrowDx, int forwardArrowDy, int backArrowView,
                             int backArrowDx, int backArrowDy, int thumbView, int thumbOffset, int travelStart,
                             int travelEnd, int trackDx, int trackDy, int trackWidth, int trackHeight);
  kivListBox* AddListBox(kivListBox* box, int id, int view, int x, int y, int priority, int orientation,
                         int forwardArrowView, int forwardArrowDx, int forwardArrowDy, int backArrowView,
                         int backArrowDx, int backArrowDy, int thumbView, int thumbOffset, int travelStart,
                         int travelEnd, int trackDx, int trackDy, int trackWidth, int trackHeight, int rowDx, int rowDy,
                         int rowWidth, int rowHeight, int visibleRows, int font, int selectedFont, int disabledFont,
                         int selectionRed, int selectionGreen, int selectionBlue, int selectionPicture);
  kivSpinBox* AddSpinBox(kivSpinBox* box, int id, int view, int x, int y, int priority, int downView, int downDx,
                         int downDy, int upView, int upDx, int upDy, const char* text, int font, int disabledFont,
                         int textWidth, int textHeight, int textDx, int textDy, int minimum, int maximum, int step,
                         int justification);
  // A drop list of its own menu (style 1); the label when font is not -1.
  kivDropListButton* AddDropListButton(kivDropListButton* button, int id, int view, int x, int y, int priority,
                                       int menuId, bool showChoice, const char* label, int font, int pressedFont,
                                       int disabledFont, int highlightFont);

  // Lookups by id.
  kivFeature* FindFeature(int id, kivList& list);
  kivView* GetView(int id);
  kivButton* GetButton(int id);
  kivCheckBox* GetCheckBox(int id);
  kivRadioButtonGroup* GetRadioButtonGroup(int id);
  kivRadioButton* GetRadioButton(int id, int groupId);
  kivText* GetText(int id);
  kivEditBox* GetEditBox(int id);
  // The edit box's text; null when there is no such box.
  const char* GetEditBoxText(int id);
  kivRect* GetRect(int id);
  kivLine* GetLine(int id);
  // Tab groups include pane groups; GetPaneGroup only pane groups.
  kivTabGroup* GetTabGroup(int id);
  kivPaneGroup* GetPaneGroup(int id);
  kivTab* GetTab(int id, int groupId);
  kivPane* GetPane(int id, int groupId);
  kivListBox* GetListBox(int id);
  kivSpinBox* GetSpinBox(int id);
  kivSlider* GetSlider(int id);
  kivDropListButton* GetDropListButton(int id);
  void SetText(int id, const char* string);

  // Removal: by pointer or, when id is not -1, by id.
  kivFeature* RemoveFeatureFromList(kivFeature* feature, int id, kivList& list, bool dispose);
  void DeleteFeature(kivFeature* feature, int id);
  void DeleteView(kivFeature* view, int id);
  void DeleteButton(kivFeature* button, int id);
  void DeleteCheckBox(kivFeature* box, int id);
  void DeleteRadioButtonGroup(kivFeature* group, int id);
  void DeleteText(kivFeature* text, int id);
  void DeleteListBox(kivFeature* box, int id);
  void DeleteSpinBox(kivFeature* box, int id);
  void DeleteDropListButton(kivFeature* button, int id);
  void DeleteGroupBox(kivFeature* box, int id);
  void DeleteAllFeatures();

  // The typed feature lists; the plane owns what they hold.
  kivList m_oViews;
  kivList m_oButtons;
  kivList m_oCheckBoxes;
  kivList m_oRadioButtonGroups;
  kivList m_oTabGroups;  // tab groups and pane groups
  kivList m_oTexts;
  kivList m_oEditBoxes;
  kivList m_oListBoxes;
  kivList m_oSpinBoxes;
  kivList m_oSliders;
  kivList m_oGroupBoxes;
  kivList m_oRects;
  kivList m_oLines;
  kivList m_oScrollBoxes;
  kivList m_oDropListButtons;

  // The initialised features, in descending priority; not owned.
  kivList cast;
  // The props stepped by Doit; not owned.
  kivList props;
  // True when the background is the colour rather than (or under) a picture.
  bool useBackgroundColor = false;
  // The view that shows the picture; owned, never in the cast.
  kivView* m_poBackground = nullptr;

 protected:
  void RegisterWithShell();
  void UnregisterFromShell();
  void UpdatePicture();
  void DeleteCast();
  void DeleteProps();

  int m_nTop = 0;
  int m_nLeft = 0;
  int m_nBottom = 0;
  int m_nRight = 0;
  int m_nPictureNumber = -1;
  int m_nPictureCel = 0;
  bool m_bModal;
  int m_nDragBarHeight = 28;
  bool m_bDragging = false;
  int m_nLastMouseX = -1;
  int m_nLastMouseY = -1;
  int m_nDragStartX = 0;
  int m_nDragStartY = 0;
  bool m_bShown = false;
  // The snapshots of the cast that running event dispatches walk; a feature
  // that leaves the cast is nulled in each.
  std::vector<std::vector<kivFeature*>*> m_oActiveSnapshots;
  bool m_bOwnsSurface = false;
  kivFeature* m_poCaptureFeature = nullptr;
  kivPlane* m_poPreviousModal = nullptr;
  uint8_t m_aBackgroundColor[4] = {0, 0, 0, 255};  // red, green, blue, alpha
  IntRect m_oOpaqueRect;
  IntRect m_oVisibleRect;
  bool m_bDisposed = false;
  kivPlane* m_poParent;
  VWindow* m_poSurface = nullptr;
  kivText* m_poFocusText = nullptr;
  bool m_bDisabled = false;
};

// The intersection of a and b (right and bottom exclusive) into out; false,
// with out all zeros, when it is empty.
bool IntersectRects(IntRect& out, const IntRect& a, const IntRect& b);

// The redraw of one window rectangle across the planes that draw into the
// window (rectangles in window coordinates).
void AddDirtyRectToPlanes(VWindow* surface, const IntRect& rect);
void AddDirtyRectBelow(VWindow* surface, const IntRect& rect, kivPlane* fromPlane);
void AddDirtyRectAbove(VWindow* surface, const IntRect& rect, kivPlane* plane, kivPlane* stopPlane);
