// The edit box: typing with its filter and maximum, the view that follows
// the caret through the field, the editing keys, the blinking caret, the
// caret placed by the mouse, copy, cut and paste; and a dialog in which a
// name is typed, edited, cut and pasted back through the clipboard.
#include "bonus/ui/edit.h"

#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/font.h"
#include "bonus/engine/keys.h"
#include "dialogtesting.h"
#include "host/host.h"
#include "host/vkeys.h"

namespace {

class EditTest : public DialogTesting {
 protected:
  // A field of the given width at (100, 100), 28 pixels high.
  CEdit& Make(int width, int32_t maxLength = 500, const char* allowed = nullptr) {
    font = host->GetContext().GetFonts()->FindFont("ARIAL_14");
    edit = std::make_unique<CEdit>();
    edit->Init(&Pack(), 100, 100, 100, 100, static_cast<int16_t>(100 + width - 1), 127, -1, 0xFFFFFF, "", font,
               maxLength, allowed);
    return *edit;
  }
  std::string Text() const { return edit->GetCaption().GetText(); }
  void TypeText(const char* text) {
    for (const char* p = text; *p; ++p) edit->OnChar(static_cast<uint8_t>(*p));
  }

  const CFont* font = nullptr;
  std::unique_ptr<CEdit> edit;
};

TEST_F(EditTest, TypingKeepsToTheMaximumAndTheFilter) {
  Make(300, 3);
  TypeText("abc");
  EXPECT_EQ(edit->OnChar('d'), 1);  // swallowed
  EXPECT_EQ(Text(), "abc");
  Make(300);
  for (int c : {9, 10, 13, 27, 31, 0, 256, -5}) EXPECT_EQ(edit->OnChar(c), 0) << c;
  EXPECT_EQ(edit->Paste("a\tb\nc", 5), 1);
  EXPECT_EQ(Text(), "abc");
  edit->SetCaption("x\x01y");
  EXPECT_EQ(Text(), "xy");
  EXPECT_EQ(edit->GetCursor(), 2);
  EXPECT_EQ(edit->Paste("", 0), 0);
  Make(300, 500, "0123456789");
  EXPECT_EQ(edit->OnChar('a'), 0);
  EXPECT_EQ(edit->OnChar('7'), 1);
  EXPECT_EQ(Text(), "7");
}

TEST_F(EditTest, TypingPastTheFieldScrollsOneCharacterPerCharacter) {
  Make(60);
  int16_t count = -1;
  for (int n = 1; n <= 20; ++n) {
    edit->OnChar('0');
    EXPECT_EQ(edit->GetCursor(), n);
    if (edit->GetFirstVisible() == 0) {
      EXPECT_EQ(edit->GetVisibleCount(), n);
      continue;
    }
    if (count < 0) count = edit->GetVisibleCount();
    EXPECT_EQ(edit->GetVisibleCount(), count) << n;
    EXPECT_EQ(edit->GetFirstVisible() + edit->GetVisibleCount(), n) << n;
  }
  ASSERT_GT(count, 0);
  EXPECT_LT(font->GetTextWidthN("00000000000000000000", count), 60 - 1 - 5);
  EXPECT_GE(font->GetTextWidthN("00000000000000000000", count + 1), 60 - 1 - 5);
}

TEST_F(EditTest, EditingKeysMoveTheCaretAndTheViewByFive) {
  Make(60);
  EXPECT_EQ(edit->OnKeyDown(host::VK_BACK), 0);  // an empty box takes no key
  EXPECT_EQ(edit->OnKeyDown(host::VK_HOME), 0);
  EXPECT_EQ(edit->OnKeyDown(host::VK_SPACE), 0);
  // Three characters more than fit.
  while (edit->GetFirstVisible() == 0) edit->OnChar('0' + edit->GetCursor() % 10);
  TypeText("12");
  const int16_t length = edit->GetCursor(), count = edit->GetVisibleCount(), last = edit->GetFirstVisible();
  ASSERT_EQ(last, 3);
  EXPECT_EQ(edit->OnKeyDown(host::VK_END), 0);  // already at the end
  EXPECT_EQ(edit->OnKeyDown(host::VK_HOME), 1);
  EXPECT_EQ(edit->GetCursor(), 0);
  EXPECT_EQ(edit->GetFirstVisible(), 0);
  EXPECT_EQ(edit->OnKeyDown(host::VK_BACK), 0);  // Backspace at 0
  EXPECT_EQ(edit->OnKeyDown(host::VK_HOME), 0);
  // Right past the visible part moves the view on by five.
  for (int i = 0; i < count; ++i) edit->OnKeyDown(host::VK_RIGHT);
  EXPECT_EQ(edit->GetFirstVisible(), 0);
  edit->OnKeyDown(host::VK_RIGHT);
  EXPECT_EQ(edit->GetCursor(), count + 1);
  EXPECT_EQ(edit->GetFirstVisible(), 5);
  // Left onto the first visible character moves it back by five.
  while (edit->GetCursor() > 5) edit->OnKeyDown(host::VK_LEFT);
  EXPECT_EQ(edit->GetFirstVisible(), 0);
  EXPECT_EQ(edit->OnKeyDown(host::VK_END), 1);
  EXPECT_EQ(edit->GetCursor(), length);
  EXPECT_EQ(edit->GetFirstVisible(), last);
  // Delete at the caret, Backspace before it.
  edit->OnKeyDown(host::VK_HOME);
  EXPECT_EQ(edit->OnKeyDown(host::VK_DELETE), 1);
  EXPECT_EQ(Text().substr(0, 3), "123");
  edit->OnKeyDown(host::VK_RIGHT);
  EXPECT_EQ(edit->OnKeyDown(host::VK_BACK), 1);
  EXPECT_EQ(Text().substr(0, 3), "234");
  EXPECT_EQ(static_cast<int16_t>(Text().size()), length - 2);
  EXPECT_EQ(edit->GetCursor(), 0);
  EXPECT_EQ(edit->OnKeyDown(host::VK_TAB), 0);
}

TEST_F(EditTest, CopyCutAndTheBlinkingCaret) {
  Make(200);
  char buffer[16] = "untouched";
  EXPECT_EQ(edit->Copy(buffer, 15), 0);
  EXPECT_STREQ(buffer, "untouched");
  TypeText("Lantern");
  EXPECT_EQ(edit->Copy(buffer, 4), 1);
  EXPECT_STREQ(buffer, "Lant");
  EXPECT_EQ(edit->Cut(buffer, 15), 1);
  EXPECT_STREQ(buffer, "Lantern");
  EXPECT_EQ(Text(), "");
  int shown = 0;
  edit->SetHighlighted();
  for (int frame = 0; frame < 44; ++frame) {
    edit->Update();
    shown += edit->CaretShown() ? 1 : 0;
  }
  EXPECT_EQ(shown, 20);
  edit->SetNormal();
  edit->Update();
  EXPECT_FALSE(edit->CaretShown());
}

TEST_F(EditTest, AClickPutsTheCaretBetweenCharacters) {
  Make(200);
  EXPECT_EQ(edit->OnLButtonDown(150, 110), 1);  // empty: taken, nothing moves
  TypeText("0000");
  const int digit = font->GetTextWidth("0");
  edit->OnLButtonDown(static_cast<int16_t>(100 + 5 + digit + digit / 2), 110);
  EXPECT_EQ(edit->GetCursor(), 1);
  edit->OnLButtonDown(290, 110);
  EXPECT_EQ(edit->GetCursor(), 4);
  edit->OnLButtonDown(101, 110);
  EXPECT_EQ(edit->GetCursor(), 0);
  EXPECT_EQ(edit->CaretX(), 105);
}

TEST_F(EditTest, ADialogTypesEditsCutsAndPastesAName) {
  OpenEntries(
      "control0 { Name = \"edName\"; Type = \"EDIT\"; ID = \"edit_field\"; Font = \"ARIAL_14\"; pos_x = 100; pos_y = 100\n"
      "  region_x1 = 100; region_y1 = 100; region_x2 = 295; region_y2 = 127; Color0 = 0x1C2C4A }\n");
  auto* name = static_cast<CEdit*>(Control("edName"));
  ASSERT_NE(name, nullptr);
  Click(150, 110);
  ASSERT_EQ(dialog->GetFocused(), name);
  host->Type("Marina");
  EXPECT_EQ(std::string(name->GetCaption().GetText()), "Marina");
  Key(host::VK_BACK);
  Key(host::VK_HOME);
  host->Type("X");
  EXPECT_EQ(std::string(name->GetCaption().GetText()), "XMarin");
  Key(host::VK_END);
  EXPECT_EQ(name->GetCursor(), 6);
  Key(KEY_CUT);
  EXPECT_EQ(std::string(name->GetCaption().GetText()), "");
  EXPECT_EQ(host::Current().ClipboardText(), "XMarin");
  Key(KEY_PASTE);
  EXPECT_EQ(std::string(name->GetCaption().GetText()), "XMarin");
  Key(KEY_COPY);
  EXPECT_EQ(host::Current().ClipboardText(), "XMarin");
  // The text and its caret are drawn.
  bool ink = false;
  for (int x = 105; x < 200; ++x) ink |= Pixel(x, 113) != Pixel(290, 113);
  EXPECT_TRUE(ink);
  EXPECT_TRUE(dialog->commands.empty());  // an edit box issues no command
}

}  // namespace
