// Help on a computer where nothing can show the help pages: the player is
// told so, and the window stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kivlib/platform/inifile.h"
#include "roomtesting.h"
#include "shell/startup.h"

namespace {

using roomtest::RoomTest;

TEST_F(RoomTest, HelpWithoutAViewerSaysSoAndKeepsFullScreen) {
  std::filesystem::create_directories(m_prog);
  std::ofstream(m_prog + "/cardgames.html") << "<html></html>";
  StartShell();
  FindHelpFile();
  Window()->EnterFullScreen();
  host::Headless().ClearRecords();
  host::Headless().SetStartResult(false);  // the desktop opener found no viewer
  Choose(3, COMMAND_PRODUCT_HELP);
  host::Headless().SetStartResult(true);
  EXPECT_TRUE(Window()->IsFullScreen());
  EXPECT_TRUE(gApp->m_poSettings->GetBool("FullScreen", true));  // not saved as windowed
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  const host::HeadlessBackend::ShownBox& box = host::Headless().ShownBoxes()[0];
  EXPECT_EQ(box.caption, GetString("SID_SHELL_HELPNOTOPENED"));
  EXPECT_EQ(box.text.rfind(GetString("SID_SHELL_HELPNOTOPENED_FORMAT"), 0), 0u) << box.text;
}

}  // namespace
