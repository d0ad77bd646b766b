// "ShowMousePosition=1": each frame writes the pointer's position on the
// screen, in the window and relative to the open dialog. And the window's
// title, made from the program's title.
#include <gtest/gtest.h>

#include "kivlib/kivtext.h"
#include "kivlib/platform/inifile.h"
#include "shell/productstrings.h"
#include "scenetesting.h"
#include "support/tempfolder.h"

namespace {

using namespace scenetest;

class MousePosition : public SceneTest {
 protected:
  void BeforeShellInit() override {
    m_oFolder.Write("mouse.ini", "[Settings]\nShowMousePosition=1\n");
    m_poApp->m_poSettings = new IniFile((m_oFolder / "mouse.ini").c_str(), "Settings");
  }
  void TearDown() override {
    host::Headless().DestroyNativeWindow();
    SceneTest::TearDown();
  }
  static std::string Text(int i) { return g_apoMouseTexts[i] ? g_apoMouseTexts[i]->GetText() : "<none>"; }
  TempFolder m_oFolder;
};

TEST_F(MousePosition, TextsFollowThePointerInEachFrame) {
  host::WindowSpec spec;
  spec.clientWidth = 800;
  spec.clientHeight = 600;
  ASSERT_TRUE(host::Headless().CreateNativeWindow(spec));
  m_poShell->factory = [](int) { return new CountingRoom; };
  Enter(1);

  host::Point screen = host::Headless().ClientToScreen(host::Point{120, 45});
  ASSERT_NE(screen.x, 120);  // the window does not sit in the screen's corner
  host::Headless().SetCursorPosition(screen);
  FrameAfter(1);
  std::string screenText = " Screen: " + std::to_string(screen.x) + "," + std::to_string(screen.y);
  EXPECT_EQ(Text(0), screenText);
  EXPECT_EQ(Text(1), " Client: 120,45");
  EXPECT_EQ(Text(2), " Dialog: 120,45");  // no dialog: the client position

  kivPlane* dialog = new kivPlane(true, Main(), 300, 200);
  dialog->MoveTo(100, 40);
  dialog->Show();
  m_poShell->SetModalPlane(dialog);
  FrameAfter(1);
  EXPECT_EQ(Text(1), " Client: 120,45");
  EXPECT_EQ(Text(2), " Dialog: 20,5");
  m_poShell->SetModalPlane(nullptr);
}

class WindowTitle : public SceneTest {};

TEST_F(WindowTitle, MadeFromTheProgramsTitleNotItsName) {
  std::string name = g_szAppName, title = g_szAppTitle;
  g_szAppName = "Pellor";
  g_szAppTitle = "Pellor Deluxe";
  m_poShell->SetWindowTitle(nullptr);
  EXPECT_EQ(gApp->m_poWindow->GetTitle(), "Pellor Deluxe");
  m_poShell->SetWindowTitle("Credits");
  EXPECT_EQ(gApp->m_poWindow->GetTitle(), "Pellor Deluxe - Credits");
  g_szAppName = name;
  g_szAppTitle = title;
}

}  // namespace
