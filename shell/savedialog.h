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
#include "kivlib/kivfeature.h"
#include "kivlib/kivlistbox.h"

class Bitmap;
class kivEditBox;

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

// One row of the list: the saved game's name, and the path of its file.
class SavedGameListItem : public kivListBoxItem {
 public:
  explicit SavedGameListItem(const std::string& path) : m_szPath(path) {}
  const std::string& GetPath() const { return m_szPath; }

 private:
  std::string m_szPath;
};

class SaveRestoreDialog : public kivDialogBox {
 public:
  // Control ids.
  static constexpr int ID_OK = 0;
  static constexpr int ID_CANCEL = 1;
  static constexpr int ID_DELETE = 2;
  static constexpr int ID_LIST = 0;
  static constexpr int ID_NAME_BOX = 0;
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
  void EditBoxChanged(int id) override;

  // What the saver reads.
  const char* GetTypedName();
  int GetSavedGameCount();
  // The row whose name is exactly name; -1 when none.
  int FindSavedGame(const char* name);
  void SelectRow(int row);
  bool HasSelection();
  // The selected save's file; "x" (and an assertion) when none is selected.
  const char* GetSelectedPath();
  // 160 rows of 213 pixels, 4 bytes each.
  const uint8_t* GetThumbnail() const;

  kivListBox* GetList() const { return m_poList; }
  kivEditBox* GetNameBox() const { return m_poNameBox; }
  BitmapFeature* GetThumbnailFeature() const { return m_poThumbnail; }

 private:
  void FillList();
  void Close();

  bool m_bSave;
  // Set while the dialog changes its own list or name box.
  bool m_bBusy = false;
  kivListBox* m_poList = nullptr;
  kivEditBox* m_poNameBox = nullptr;
  BitmapFeature* m_poThumbnail = nullptr;
};
