// The greeting of a game: its name, Play (and Leave before the first deal),
// the tutorial, links to the players page, the game page and the rules, the
// "show this every time" check box, and a short column of the game's own
// tips that the room adds through SetTitle and AddEntry.
#pragma once

#include <initializer_list>

#include "kivlib/kivdialogbox.h"
#include "kivlib/platform/services.h"

class kivText;

class GettingStartedDialog : public kivDialogBox {
 public:
  enum ControlId {
    ID_PLAY = 0,
    ID_LEAVE = 1,
    ID_TUTORIAL = 2,
    ID_PLAYERS = 3,
    ID_SETTINGS = 4,
    ID_RULES = 5,
    ID_ALWAYS = 6,
  };
  // The heading and the bullets of the game's column; the entries' texts
  // carry their index as id.
  static constexpr int ID_COLUMN_TITLE = 100;
  static constexpr int ID_TITLE = 101;
  static constexpr int ID_FIRST_BULLET = 200;

  // atGameStart: shown before the first deal, with Leave, and Play starts
  // the game.
  explicit GettingStartedDialog(bool atGameStart);
  ~GettingStartedDialog() override;

  void Init() override;
  void ButtonClicked(int id) override;

  // The game's column: a heading, then entries stacked from y 63, each text
  // lines x 16 pixels high (lines 0: as high as its wrapped text).
  void SetTitle(const char* text);
  void AddEntry(const char* text, int index, int lines);
  // The column most games fill: "SID_GENERIC_PLAYINGTHEGAME" over one entry
  // per key, looked up by `lookup` and as high as its text wraps. Nothing
  // when the dialog is not a getting-started dialog.
  // The page's title names this game (a room whose game is one of several,
  // as each solitaire, names the one being played).
  void SetGameName(const char* name);
  static void FillPlayingTheGame(kivDialogBox* dialog, std::initializer_list<const char*> keys,
                                 const char* (*lookup)(const char*) = GetPlatformString);

  bool IsAtGameStart() const { return m_bAtGameStart; }

 private:
  void AddLinkBox(int top, int picture, const char* textSid, int buttonId, const char* labelSid, int priority);
  // The check box into the user's settings, saved; then the dialog closes.
  void StoreAndClose();

  bool m_bAtGameStart;
};
