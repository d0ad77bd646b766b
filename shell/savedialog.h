// The save and restore dialog: one dialog serves both. It lists the signed-in
// player's saved games of the current game, shows a 213 x 160 picture of the
// table (the screen when saving, the stored picture of the selected save when
// restoring) and the selected save's name, and lets the player type a name
// (save) or delete a save (restore). The shell's GameSaver does the file work;
// the room opens the dialog and closes it.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kiveditbox.h"
#include "kivlib/kivfeature.h"
#include "kivlib/kivlistbox.h"
#include "shell/messagebox.h"

class Bitmap;
class SaveRestoreDialog;

// A feature that shows a picture of the program's own (the saved game's
// thumbnail), copied one to one into the frame buffer.
class BitmapFeature : public kivFeature {
 public:
  BitmapFeature(int width, int height);
  ~BitmapFeature() override;

  void Draw(const IntRect& rect) override;
  Bitmap* GetBitmap() const { return m_poBitmap; }
  // Fills the picture from the whole frame buffer of the window, scaled.
  void CaptureScreen();

 private:
  Bitmap* m_poBitmap;
};

// One row of the list: the saved game's name, and the path of its file; a
// damaged saved game's row says so and offers to set the file aside.
class SavedGameListText : public kivListBoxItem {
 public:
  explicit SavedGameListText(const std::string& path, bool damaged = false) : m_szPath(path), m_bDamaged(damaged) {}
  const std::string& GetPath() const { return m_szPath; }
  bool IsDamaged() const { return m_bDamaged; }

 private:
  std::string m_szPath;
  bool m_bDamaged;
};

// The list of saved games: a new selection shows the save's time and name
// (and, when restoring, its picture).
class SavedGamesListBox : public kivListBox {
 public:
  explicit SavedGamesListBox(SaveRestoreDialog& dialog) : m_rDialog(dialog) {}
  void OnSelectionChanged();

 private:
  SaveRestoreDialog& m_rDialog;
};

// The name box: typing the exact name of a saved game selects it; any other
// name empties the time and name shown.
class FileNameEditBox : public kivEditBox {
 public:
  explicit FileNameEditBox(SaveRestoreDialog& dialog) : m_rDialog(dialog) {}
  void KeyPress(kivEvent& event) override;

 private:
  SaveRestoreDialog& m_rDialog;
};

// The help box: the help of the control under the pointer.
class SaveGameHelpGroupBox : public HelpGroupBox {
 public:
  explicit SaveGameHelpGroupBox(SaveRestoreDialog& dialog) : m_rDialog(dialog) {}
  void HandleEvent(kivEvent& event) override;

 private:
  SaveRestoreDialog& m_rDialog;
};

// A save's time as the dialog shows it, in English whatever the locale:
// "Tue Dec 15, 2026, 03:07AM".
std::string FormatSaveTime(int64_t seconds);
// When the save file was last written, in seconds since 1970; -1 when it
// cannot be read.
int64_t SaveFileTime(const std::string& path);

// Where a product's save and restore dialog places its parts
// (Shell::GetSaveDialogLayout); pictures are the product's of the card
// games' numbers. Indexes [0] save mode, [1] restore mode.
struct SaveDialogLayout {
  struct Box {
    int x, y, width, height;
  };
  int width, height;
  Box title;
  int titleJustify;
  int buttonY;
  int okX[2], cancelX[2], deleteX;
  int listX, listY[2];
  int headerX, headerDy;  // the list's caption: x, and y from the list's top
  int nameLabelX, nameLabelY, nameBoxX, nameBoxY;
  int frameX, frameY, thumbX, thumbY;
  Box nameText, savedOnText, timeText;
  Box separator;          // a horizontal pair of lines (height unused)
  Box upright;            // a vertical pair of lines (width unused; height 0: none)
  Box help;
};

class SaveRestoreDialog : public kivDialogBox {
 public:
  // The card games' dialog.
  static const SaveDialogLayout& CardGamesLayout();

  // Control ids.
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_DELETE = 2;
  static constexpr int ID_LIST = 0;
  static constexpr int ID_NAME_BOX = 0;
  static constexpr int ID_TIME_TEXT = 0;
  static constexpr int ID_SAVED_ON_TEXT = 1;
  static constexpr int ID_TITLE_TEXT = 2;
  static constexpr int ID_NAME_TEXT = 4;

  explicit SaveRestoreDialog(bool save);
  ~SaveRestoreDialog() override;

  // Builds the controls, takes the picture of the table when saving and
  // fills the list; when restoring, the first saved game is selected.
  void Build();
  // Shows the dialog; restoring with no saved game says so and closes it.
  void Open();
  bool IsForSaving() const { return m_bSave; }

  void ButtonClicked(int id) override;
  void ListChanged(int id) override;

  // What the saver reads.
  const char* GetTypedName();
  int GetSavedGameCount();
  // The row whose name is exactly name; -1 when none.
  int FindSavedGame(const char* name);
  void SelectRow(int row);
  bool HasSelection();
  // The selected save's file; "x" (and an assertion) when none is selected.
  const char* GetSelectedPath();
  // The selected row is a damaged saved game.
  bool IsSelectionDamaged();
  // 160 rows of 213 pixels, 4 bytes each.
  const uint8_t* GetThumbnail() const;

  kivListBox* GetList() const { return m_poList; }
  kivEditBox* GetNameBox() const { return m_poNameBox; }
  BitmapFeature* GetThumbnailFeature() const { return m_poThumbnail; }
  SaveGameHelpGroupBox* GetHelpBox() const { return m_poHelpBox; }

  // The selected row's time, name and picture (or empty texts).
  void ShowSelection();
  // Selects the row whose name is the typed one, or empties the texts.
  void MatchTypedName();
  // The help of the control under the event; false when none is under it.
  bool UpdateRolloverHelp(kivEvent& event);

 private:
  void FillList();
  void Close();
  // Takes the selected row away; the first row is chosen when rows are
  // left, else the dialog closes.
  void RemoveSelectedRow();
  void ClearSelectionTexts();

  bool m_bSave;
  // Set while the dialog changes its own list or name box.
  bool m_bBusy = false;
  SavedGamesListBox* m_poList = nullptr;
  FileNameEditBox* m_poNameBox = nullptr;
  BitmapFeature* m_poThumbnail = nullptr;
  SaveGameHelpGroupBox* m_poHelpBox = nullptr;
};
