// The widget gallery: one room that shows every widget of the engine at
// once, for developers to look at and try. Buttons, check boxes, radio
// buttons, tabs and panes, text and an edit box, rectangles and lines, a
// list box and a plain scroll box, group boxes, a spin box, a slider,
// animated props and a clock, and a dialog box. A status line tells what the
// last widget reported.
#pragma once

#include <vector>

#include "kivlib/kivroom.h"

class kivText;

// How a picture of the gallery is drawn, for stand-ins where the data has
// none yet.
enum kivGalleryLook : int {
  GALLERY_BUTTON,       // four cels: normal, pressed, disabled, highlighted
  GALLERY_CHECK_BOX,    // eight cels: empty, then ticked, in the button states
  GALLERY_RADIO,        // eight cels, round
  GALLERY_ARROW_UP,     // four cels, button states
  GALLERY_ARROW_DOWN,
  GALLERY_ARROW_LEFT,
  GALLERY_ARROW_RIGHT,
  GALLERY_THUMB,        // one cel
  GALLERY_FRAME,        // one cel: a sunken panel
  GALLERY_TAB,          // two cels: 0 selected, 1 not
  GALLERY_SELECTION,    // one cel: the bar under a marked row
  GALLERY_RULER,        // one cel: a groove
  GALLERY_PANEL,        // one cel: a dialog's picture
};

// A picture the gallery shows and the size and cels it lays it out for.
struct kivGalleryPicture {
  int number;
  int width;
  int height;
  int cels;
  kivGalleryLook look;
};

// Every picture of the gallery.
const std::vector<kivGalleryPicture>& GetGalleryPictures();

class kivGalleryRoom : public kivRoom {
 public:
  // Made by the room factory like any room; Init builds the widgets on the
  // main plane (800 x 600).
  kivGalleryRoom();
  ~kivGalleryRoom() override;

  void Init() override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;
  void ListChanged(int id) override;

  // Shows a line of what a widget reported.
  void Report(const char* text);
  kivText* GetStatus() const { return m_poStatus; }

 private:
  void BuildButtons();
  void BuildChecks();
  void BuildTexts();
  void BuildShapes();
  void BuildProps();
  void BuildTabs();
  void BuildSlider();
  void BuildPanes();
  void BuildList();
  void BuildStrip();
  void BuildDialog();

  kivText* m_poStatus = nullptr;
};
