// A computer opponent's biography: its keys by character number, opened
// from a seat on the settings dialog's players page and closed again, a
// number without a biography, and our own biographies fitting their boxes.
#include <gtest/gtest.h>

#include <string>

#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "seattesting.h"
#include "shell/biographydialog.h"
#include "shell/character.h"
#include "shell/characterpart.h"
#include "shell/settingsdialog.h"

namespace {

using namespace seattest;

// The character number picks the name, and the paragraph, counted from 1, is the digit at the end.
// An empty key means there is no such paragraph: 21 and 24 lack a second one, 29 and -1 lie
// outside the range, and 5 has no third.
TEST(BiographyKeys, EachCharacterHasItsNamesParagraphs) {
  struct Case {
    int32_t character;
    int paragraph;
    const char* key;
  } cases[] = {
      {0, 1, "SID_SHELL_BIO_BART1"},     {0, 2, "SID_SHELL_BIO_BART2"},     {13, 1, "SID_SHELL_BIO_CHLOE1"},
      {18, 2, "SID_SHELL_BIO_TONY2"},    {21, 1, "SID_SHELL_BIO_JESSICA1"}, {21, 2, ""},
      {24, 2, ""},                       {28, 2, "SID_SHELL_BIO_YVONNE2"},  {29, 1, ""},
      {-1, 1, ""},                       {5, 3, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AIBiographyDialog::BiographyKey(c.character, c.paragraph), c.key) << c.character << " " << c.paragraph;
}

class BiographyTest : public TableTest {};

TEST_F(BiographyTest, ASeatsBiographyShowsTheFigureAndTwoParagraphsUntilOK) {
  StartWithAnna();
  EnterTable();
  Room()->OpenSettingsDialog(SettingsDialog::PAGE_PLAYERS, false);
  ASSERT_NE(g_poSettingsDialog, nullptr);
  // The biography buttons are numbered by seat from ID_FIRST_BIO_BUTTON, so + 1 must open the
  // biography of whoever sits in seat 1.
  g_poSettingsDialog->ButtonClicked(SettingsDialog::ID_FIRST_BIO_BUTTON + 1);
  AIBiographyDialog* bio = g_poSettingsDialog->GetBiography();
  ASSERT_NE(bio, nullptr);
  const int32_t character = Seat(1)->GetCharacterNumber();
  EXPECT_EQ(bio->GetCharacter(), character);

  kivText* first = bio->GetText(0);
  kivText* second = bio->GetText(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(first->GetText(), GetString(AIBiographyDialog::BiographyKey(character, 1).c_str()));
  EXPECT_STREQ(second->GetText(), GetString(AIBiographyDialog::BiographyKey(character, 2).c_str()));
  EXPECT_EQ(first->GetY(), 43);
  EXPECT_GE(first->GetHeight(), 85);
  EXPECT_LE(first->GetHeight(), 150);
  // The second paragraph starts where the box of the first one ends, so a first height of 100 puts
  // it at 143.
  EXPECT_EQ(second->GetY(), 43 + first->GetHeight());
  EXPECT_EQ(second->GetX(), first->GetX());

  Character* figure = bio->GetPlayer().GetCharacter();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(bio->GetPlayer().GetCharacterNumber(), character);
  EXPECT_EQ(figure->GetHead()->GetPlane(), bio);
  EXPECT_EQ(figure->GetX(), 13);
  EXPECT_EQ(figure->GetY(), 55);
  EXPECT_TRUE(figure->IsShown());

  bio->ButtonClicked(0);
  // The click itself must clear the pointer; no frame runs in between.
  EXPECT_EQ(g_poSettingsDialog->GetBiography(), nullptr);
  EXPECT_NE(g_poSettingsDialog, nullptr);  // the settings stay open
}

TEST_F(BiographyTest, ANumberWithoutABiographyAssertsAndShowsOnlyTheFrame) {
  StartWithAnna();
  EnterTable();
  // 33 is above the last character, 28. The assertion is only logged and Init carries on, so the
  // dialog has to stand without texts or a figure and still offer its button.
  auto* bio = new AIBiographyDialog(33);
  bio->Init();
  EXPECT_EQ(bio->GetText(0), nullptr);
  EXPECT_EQ(bio->GetText(1), nullptr);
  EXPECT_EQ(bio->GetPlayer().GetCharacter(), nullptr);
  EXPECT_NE(bio->GetButton(0), nullptr);
  EXPECT_NE(DebugText().find("Assert: character <= 28"), std::string::npos);
  bio->Dispose();
  Frame();
}

// Our own texts in our own font: every paragraph fits its box, and the
// second ends above the line over the OK button.
class BiographyDataTest : public ShellWorld {
 protected:
  // The archives are chosen before Start, so that the shell comes up with them in place.
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
    Start(MakeShell<CardShell>());
  }
};

TEST_F(BiographyDataTest, EveryBiographyFitsItsBox) {
  for (int32_t character = 0; character <= AIBiographyDialog::LAST_CHARACTER; ++character) {
    auto* bio = new AIBiographyDialog(character);
    bio->Init();
    for (int paragraph = 0; paragraph < 2; ++paragraph) {
      kivText* text = bio->GetText(paragraph);
      // Texts are indexed from 0 and keys from 1. A missing text is accepted only where the key is
      // empty too, as for index 1 of character 21.
      if (!text) {
        EXPECT_EQ(AIBiographyDialog::BiographyKey(character, paragraph + 1), "") << character;
        continue;
      }
      // A string that is not found shows as its key, and the checks below would then measure the
      // key instead of the biography.
      EXPECT_STRNE(text->GetText(), AIBiographyDialog::BiographyKey(character, paragraph + 1).c_str()) << character;
      EXPECT_LE(text->GetWrappedHeight(), text->GetHeight()) << character << " " << paragraph;
      EXPECT_LE(text->GetY() + text->GetHeight(), 218) << character << " " << paragraph;
      EXPECT_LE(text->GetX() + text->GetWidth(), bio->GetWidth() - 6) << character;
    }
    // Disposed and followed by a frame before the next dialog is made, so that the biographies are
    // opened one at a time.
    bio->Dispose();
    Frame();
  }
}

}  // namespace
