// The fonts the build makes from DejaVu, read from the card games' archive
// the way the programs read them.
#include <gtest/gtest.h>

#include "kivlib/kivfont.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"

namespace {

class FontData : public ::testing::Test {
 protected:
  void SetUp() override {
    m_poApp = new Application;
    gApp = m_poApp;
    m_poApp->Init();
    AddArchiveFolder(PELLOR_BIN_DIR);
    AddArchiveName("Pellor Card Games.pod");
    m_poApp->OpenArchives();
    ASSERT_EQ(m_poApp->m_poResourceManager->GetArchiveCount(), 1);
  }
  void TearDown() override {
    m_poApp->Shutdown();
    delete m_poApp;
    gApp = nullptr;
    ClearArchiveFolders();
    ClearArchiveNames();
  }
  Application* m_poApp = nullptr;
};

TEST_F(FontData, EveryFontOfTheTableIsThere) {
  for (int f = 0; f < FONT_TABLE_SIZE; ++f) {
    const FontTableEntry& row = GetFontTableEntry(f);
    const kivFontKind kind = GetFontTableKind(row);
    if (kind == FONT_KIND_BITMAP) continue;  // most numbers are unused bitmap fonts
    kivText text;
    text.SetFont(f, -1, KIV_DEFAULT_TEXT_COLOR);
    ASSERT_EQ(text.GetFont(), f);
    EXPECT_EQ(text.GetFontKind(), kind) << f;
    ASSERT_NE(text.GetFontSprite(), nullptr) << f;
    const TSprite* sheet = text.GetFontSprite();
    if (kind == FONT_KIND_GLYPH_SHEET) {
      // The blank, the codes 33 to 127 and 161 to 255, all as high as a line.
      ASSERT_EQ(sheet->GetCelCount(0), 191) << f;
      for (int cel = 0; cel < 191 && row.lineHeight > 0; ++cel)
        EXPECT_EQ(sheet->GetHeight(0, cel), row.lineHeight) << f << " cel " << cel;
    }
    // The face's own advances come back: the sheet's spacing is taken out of
    // its cels (the read-out font 90, 91 is monospaced).
    EXPECT_GE(text.GetAdvance('m'), text.GetAdvance('i')) << f;
    EXPECT_GT(text.GetAdvance('i'), 0) << f;
    EXPECT_GT(text.GetAdvance(' '), 0) << f;
  }
}

TEST_F(FontData, BitmapFontsTheProgramsUse) {
  for (int f : {2, 4, 21, 40, 108, 168}) {
    kivText text;
    text.SetFont(f, -1, KIV_DEFAULT_TEXT_COLOR);
    EXPECT_EQ(text.GetFont(), f);  // no fallback to font 2
    ASSERT_EQ(text.GetFontKind(), FONT_KIND_BITMAP) << f;
    ASSERT_NE(text.GetFontSprite(), nullptr);
    EXPECT_TRUE(text.GetFontSprite()->HasImage()) << f;
    EXPECT_GT(text.GetCharWidth('W'), text.GetCharWidth('i')) << f;
    EXPECT_EQ(text.GetCharWidth('\n'), 0) << f;  // control codes take no room
    EXPECT_EQ(text.GetCharHeight('A'), text.GetLineHeight()) << f;
  }
  kivText unused;
  unused.SetFont(5, -1, KIV_DEFAULT_TEXT_COLOR);
  EXPECT_EQ(unused.GetFont(), 2);
}

}  // namespace
