// Checks the column a card game adds to its getting-started dialog: the
// heading "Playing the Game" over one entry per tip, each as high as its
// text wraps, the last ending above the separator over the buttons; and
// that the dialog's Tutorial button of a game with a lesson opens it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/gettingstarteddialog.h"
#include "shell/room.h"
#include "shell/shelldialogs.h"

namespace gettingstartedtest {

// Opens the dialog on request in the room and compares its column with the
// texts of the keys, then closes it.
inline void ExpectTips(Room* room, std::initializer_list<const char*> keys) {
  ASSERT_NE(room, nullptr);
  room->OpenGettingStartedDialog(true, false);
  GettingStartedDialog* dialog = g_poGettingStartedDialog;
  ASSERT_NE(dialog, nullptr);
  kivText* heading = dialog->GetText(GettingStartedDialog::ID_COLUMN_TITLE);
  ASSERT_NE(heading, nullptr);
  EXPECT_STREQ(heading->GetText(), GetString("SID_GENERIC_PLAYINGTHEGAME"));
  int index = 0;
  kivText* last = nullptr;
  for (const char* key : keys) {
    kivText* entry = dialog->GetText(index++);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_STREQ(entry->GetText(), GetString(key));
    EXPECT_EQ(entry->GetHeight(), entry->CountLines() * 16) << key;
    last = entry;
  }
  EXPECT_EQ(dialog->GetText(index), nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->GetY() + last->GetHeight(), 337) << "the tips run into the buttons";
  room->CloseGettingStartedDialog();
}

// Opens the dialog on request in the room of a game with a lesson: its
// Tutorial button shows, and a click on it (Yes to leaving the game under
// way) closes the dialog and starts the lesson.
inline void ExpectTutorialButtonOpensLesson(Room* room) {
  ASSERT_NE(room, nullptr);
  ASSERT_FALSE(room->IsTutorialActive());
  room->OpenGettingStartedDialog(true, false);
  GettingStartedDialog* dialog = g_poGettingStartedDialog;
  ASSERT_NE(dialog, nullptr);
  kivButton* tutorial = dialog->GetButton(GettingStartedDialog::ID_TUTORIAL);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->IsHidden());
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  dialog->ButtonClicked(GettingStartedDialog::ID_TUTORIAL);
  EXPECT_EQ(g_poGettingStartedDialog, nullptr);
  EXPECT_TRUE(room->IsTutorialActive());
  EXPECT_NE(room->GetTutorial(), nullptr);
}

}  // namespace gettingstartedtest
