// The engine-drawn message box answering the host's queued messages on the
// program's real window class: its keys by type, its buttons' places, the
// text moved up by a derived box, a window close while it waits, and the
// help group box.
#include <gtest/gtest.h>

#include "kivlib/kivbutton.h"
#include "kivlib/kivtext.h"
#include "shell/messagebox.h"
#include "shelltesting.h"

namespace {

using namespace shelltest;

class MessageBoxTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    m_bRealWindow = true;
    m_poShell = MakeShell();
    Start(m_poShell);
    host::Headless().ClearRecords();
  }
  static void QueueChar(char key) {
    host::Headless().QueueMessage(host::Message{host::WM_CHAR, static_cast<unsigned char>(key), 1});
  }
  static void QueueClose() { host::Headless().QueueMessage(host::Message{host::WM_CLOSE, 0, 0}); }

  TestShell* m_poShell = nullptr;
};

// A key that does not answer leaves the box to the host's scripted answer
// once the queue runs dry (99 here).
TEST_F(MessageBoxTest, KeysAnswerByType) {
  struct Case {
    unsigned type;
    char key;
    int result;
  } cases[] = {
      {0, '\r', 1}, {0, ' ', 1},  {0, 27, 99},  {1, 27, 2}, {1, '\r', 1}, {1, ' ', 1},   {4, 'y', 6},
      {4, 'Y', 6},  {4, '\r', 6}, {4, 'n', 7},  {4, 27, 7}, {8, 27, 2},   {8, 'n', 7},   {8, '\r', 6},
      {8, 'y', 6},  {8, 'x', 99}, {4, ' ', 99},
  };
  for (const Case& c : cases) {
    QueueChar(c.key);
    if (c.result == 99) host::Headless().QueueMessageBoxAnswer(99);
    kivMessageBox box(true, nullptr);
    box.DoModal("Caption", "Text", c.type, -1);
    EXPECT_EQ(box.GetResult(), c.result) << c.type << " " << int(c.key);
    EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);
    host::Headless().ClearRecords();
  }
}

TEST_F(MessageBoxTest, ButtonsStandOnOneLineByTheirNumber) {
  for (unsigned type : {0u, 1u, 4u, 8u}) {
    host::Headless().QueueMessageBoxAnswer(1);
    kivMessageBox box(true, nullptr);
    box.DoModal("Caption", "Text", type, -1);
    const int d = box.GetWidth() - 20;
    kivButton* b[3] = {box.GetButton(0), box.GetButton(1), box.GetButton(2)};
    const int y = box.GetHeight() - 13 - b[0]->GetHeight();
    // Places within the box.
    auto x = [&](int i) { return b[i]->GetX(); };
    for (kivButton* button : b) {
      if (button->IsShown()) EXPECT_EQ(button->GetY(), y) << type;
    }
    if (type == 8) {  // three in thirds
      EXPECT_EQ(x(0), 17);
      EXPECT_EQ(x(1), d / 3 + 17);
      EXPECT_EQ(x(2), 2 * (d / 3) + 17);
      EXPECT_TRUE(b[2]->IsShown());
    } else if (type != 0) {
      EXPECT_EQ(x(0), (d - b[0]->GetWidth() - b[1]->GetWidth() - 10) / 2) << type;
      EXPECT_EQ(x(1), d / 2 + 5) << type;
      EXPECT_FALSE(b[2]->IsShown());
    } else {
      EXPECT_EQ(x(0), (d - b[0]->GetWidth()) / 2);
      EXPECT_FALSE(b[1]->IsShown());
      EXPECT_FALSE(b[2]->IsShown());
    }
  }
}

class OffsetBox : public kivMessageBox {
 public:
  OffsetBox() : kivMessageBox(true, nullptr) { SetTextOffsetY(20); }
};

TEST_F(MessageBoxTest, ADerivedBoxMovesItsTextUp) {
  host::Headless().QueueMessageBoxAnswer(1);
  OffsetBox box;
  box.DoModal("Caption", "Text", 0, -1);
  EXPECT_EQ(box.GetText(1)->GetY(), 10);
}

// A close answers as Escape would (OK for a box with only OK) and then asks
// the quit question; "No" keeps the program.
TEST_F(MessageBoxTest, ACloseEndsTheBoxAndThenAsksToQuit) {
  const int expected[][2] = {{0, 1}, {1, 2}, {4, 7}, {8, 2}};
  for (const auto& c : expected) {
    QueueClose();
    host::Headless().QueueMessageBoxAnswer(host::IDR_NO);  // the quit question's answer
    EXPECT_EQ(ShowMessageBox("Coming soon", "Soon", static_cast<unsigned>(c[0])), c[1]) << c[0];
    ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u) << c[0];
    EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "Quitting");
    Frame();
    EXPECT_FALSE(m_poShell->IsShuttingDown());
    host::Headless().ClearRecords();
  }
}

TEST_F(MessageBoxTest, ACloseDuringTheQuitQuestionQuits) {
  QueueClose();
  RequestQuit();
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_TRUE(m_poShell->IsShuttingDown());
  Frame();
  EXPECT_TRUE(m_poShell->IsQuitting());
}

TEST_F(MessageBoxTest, AHelpBoxHidesAndShowsItsText) {
  kivPlane* plane = m_poShell->pMainPlane;
  auto* box = new HelpGroupBox;
  plane->AddGroupBox(box, -1, "Help", 72, 200, 100, 10, 20, 5, 35, 60, 71, 35, 60, 71, false);
  box->Create(10, 20, 5, 200, 100, 35, 60, 71, 35, 60, 71, "Help", 72, 8, 18, 180, 70, 35, false, -1);
  kivText* text = box->GetHelpText();
  text->SetText("Point at a control to read about it.");
  EXPECT_EQ(text->GetX(), 18);
  EXPECT_EQ(text->GetY(), 38);
  EXPECT_EQ(text->GetPriority(), 6);
  box->Hide();
  EXPECT_FALSE(text->IsShown());
  box->Show();
  EXPECT_TRUE(text->IsShown());
  plane->DeleteFeature(box, -1);
}

}  // namespace
