// What a product changes of the shared settings family: the settings dialog
// with its game-page builders, the environment dialog's control numbers and
// the biography's paragraph layout. The card games' answers are the
// defaults; another product (the casino) gives its own through the shell.
#pragma once

#include <cstdint>

struct SettingsDialogStyle {
  // OK first asks the room whether the game page's choices stand and stays
  // open when they do not.
  bool validatesPage = true;
  // The builders of a row of three radio buttons and of a list box, and the
  // help rows of a list box ('L').
  bool hasRadioRowsAndLists = true;
  // Opening at the players page may also open seat 1's face dialog.
  bool openMayShowFace = true;
  // A click on the players tab is passed to the room.
  bool playersTabClickToRoom = true;
  // A tab the room leaves out is also taken off the tab row, not only
  // disabled.
  bool hidesLeftOutTab = true;
  // The seat lists' commands: a person from the sign-in, and the computer
  // characters' range.
  int personCommand = 100079;
  int firstCharacterCommand = 100080;
  int lastCharacterCommand = 100112;
  // The environment dialog keeps 8 for a reward-warnings box and numbers
  // the controls after it 10 to 14; a product without that box numbers them
  // one lower (the attitude slider 9, the speed slider 10, the songs 11, the
  // music box 12, the volume slider 13).
  bool environmentHasWarningsId = true;
  // How far down a slider's thumb stands in the slider's picture.
  int sliderThumbOffset = 0;
};

// Where a biography's paragraphs stand; height 0 leaves a paragraph out.
struct BiographyParagraph {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
struct BiographyLayout {
  BiographyParagraph first;
  BiographyParagraph second;
};
