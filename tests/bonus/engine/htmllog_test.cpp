/*
 * Checks the HTML log and the alert box against the headless host, which lets a test set the clock
 * and records boxes so that they can be inspected. A log writes its heading, a system report and
 * its totals by itself, the totals on destruction. The tests therefore end the log's block first
 * and then read the finished file from the user folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/alert.h"
#include "bonus/engine/htmllog.h"
#include "host/host.h"
#include "selvofolders.h"

namespace {

class SelvoHtmlLog : public ::testing::Test {
 protected:
  SelvoFolders folders;
};

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(SelvoHtmlLog, ErrorsAreMarkedCountedAndTotalled) {
  host::Headless().SetMilliseconds(1500);
  {
    CHtmlLog log("test.html");
    log.Print("plain %d", 7);
    log.Error("first %s", "problem");
    log.Error("second");
    log.Error("third");
    EXPECT_EQ(log.GetErrorCount(), 3);
  }
  host::Headless().SetMilliseconds(100000);
  std::string text = folders.user.Read("test.html");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(text.rfind("<HTML>\n<HEAD>  <TITLE> ", 0), 0u);
  EXPECT_NE(text.find("<PRE>\n<B><FONT color= '0000ff'>Log file opened: "), std::string::npos);
  EXPECT_NE(text.find("   1500> plain 7\n"), std::string::npos);
  EXPECT_NE(text.find("   1500> <B><FONT color= 'ff0000'>Error:</FONT></B> first problem\n"), std::string::npos);
  EXPECT_EQ(Count(text, "Error:</FONT>"), 3u);
  size_t total = text.find("<B><FONT color= '0000ff'>Total Errors = 3\nLog file closed: ");
  ASSERT_NE(total, std::string::npos);
  // The tail is 14 characters: a blank, 7 for the closing FONT tag, 4 for the closing B tag and
  // two line breaks.
  EXPECT_EQ(text.substr(text.size() - 14), " </FONT></B>\n\n");
}

TEST_F(SelvoHtmlLog, ReportHasItsSectionsButNoVideoCard) {
  { CHtmlLog log("report.html"); }
  std::string text = folders.user.Read("report.html");
  std::string stars(52, '*');
  EXPECT_EQ(Count(text, "> " + stars + "\n"), 2u);
  for (const char* section : {"System", "Processor", "Screen resolution", "Memory status", "Paths"}) {
    std::string banner = section;
    // Stars fill the title up to 50 characters, "Paths" getting 45 of them. A title longer than 50
    // would make the unsigned difference wrap.
    banner.append(50 - banner.size(), '*');
    EXPECT_NE(text.find("> " + banner + "\n"), std::string::npos) << section;
  }
  EXPECT_EQ(text.find("Video card"), std::string::npos);
  EXPECT_NE(text.find("   Number of processors: "), std::string::npos);
  EXPECT_NE(text.find("   Screen resolution = (1024,768)"), std::string::npos);  // the backend's screen
  EXPECT_NE(text.find("   Current folder " + host::CurrentFolder()), std::string::npos);
}

TEST_F(SelvoHtmlLog, AnOverlongMessageIsCutAndAnExistingLogReplaced) {
  folders.user.Write("long.html", std::string(100000, 'x'));
  {
    CHtmlLog log("long.html");
    std::string huge(40000, 'y');
    log.Print("%s", huge.c_str());
  }
  std::string text = folders.user.Read("long.html");
  EXPECT_EQ(text.find("xxx"), std::string::npos);
  // A cut message keeps TEXT_SIZE - 1 characters and still gets its line break; the next check
  // shows that no longer run was written.
  EXPECT_NE(text.find(std::string(CHtmlLog::TEXT_SIZE - 1, 'y') + "\n"), std::string::npos);
  EXPECT_EQ(text.find(std::string(CHtmlLog::TEXT_SIZE, 'y')), std::string::npos);
}

TEST_F(SelvoHtmlLog, ALogThatCannotBeOpenedSwallowsItsLines) {
  CHtmlLog log("no-such-folder/log.html");
  log.Error("lost");
  // An error that could not be written is not counted either.
  EXPECT_EQ(log.GetErrorCount(), 0);
}

TEST(SelvoAlert, ShowsAnAlertBox) {
  host::HeadlessBackend& headless = host::Headless();
  // The headless backend is shared by the whole program, so records are cleared before the box and
  // again at the end.
  headless.ClearRecords();
  EXPECT_EQ(ShowAlert("Cannot open file DATA"), host::IDR_OK);
  ASSERT_EQ(headless.ShownBoxes().size(), 1u);
  EXPECT_EQ(headless.ShownBoxes()[0].caption, "Alert");
  EXPECT_EQ(headless.ShownBoxes()[0].text, "Cannot open file DATA");
  headless.ClearRecords();
}

}  // namespace
