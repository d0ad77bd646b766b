// Dialogs opened headless on the built data tree: a program folder of the
// test's own that links the built interface pack, backgrounds and
// dictionary, to which a test adds its dialog files (written plain,
// stored scrambled); controls found by name; clicks and keys queued as the
// window would send them; pixels read back and the log read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/selvofolders.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"
#include "bonus/ui/dialoghost.h"

// Notes every command the controls issue.
class TestDialog : public CDialog {
 public:
  int32_t OnCommand(CControl* control) override {
    commands.push_back(control ? control->GetName().GetText() : "(null)");
    return commandResult;
  }
  std::vector<std::string> commands;
  int32_t commandResult = 1;
};

class DialogTesting : public ::testing::Test {
 protected:
  DialogTesting() {
    linked = CDialogHost::LinkDataTree(PELLOR_BIN_DIR, folders.program.Path());
    host = std::make_unique<CDialogHost>(folders.program.Path());
  }
  ~DialogTesting() override {
    dialog.reset();
    host.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(linked);
    ASSERT_TRUE(host->IsReady()) << host->GetFailure();
  }

  // A dialog file of the test, scrambled as the program stores them.
  void WriteDialog(const std::string& name, const std::string& text) {
    std::string bytes = text;
    UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), filekeys::DIALOG);
    folders.program.Write("800x600/INTERFACE/" + name, bytes);
  }
  // "Dialog { ... }" around the entries, written and opened.
  TestDialog& OpenEntries(const std::string& entries, int32_t* loaded = nullptr) {
    WriteDialog("t.cfg", "Dialog {\n" + entries + "\n}\n");
    return Open("t.cfg", loaded);
  }
  TestDialog& Open(const std::string& name, int32_t* loaded = nullptr) {
    dialog = std::make_unique<TestDialog>();
    const int32_t result = host->Open(*dialog, name.c_str());
    if (loaded) *loaded = result;
    return *dialog;
  }
  CControl* Control(const char* name) {
    CControl* control = dialog ? dialog->FindControl(name) : nullptr;
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  void Click(int x, int y) { host->Click(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
  void Move(int x, int y) { host->MouseMove(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
  void Key(int32_t key, int32_t character = 0) { host->Key(key, character); }
  int32_t Pixel(int x, int y) const { return host->Pixel(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
  std::string Log() const { return folders.user.Read(CGameContext::kLogName); }
  int32_t LogErrors() const { return host->GetContext().GetLog()->GetErrorCount(); }
  CImagePack& Pack() { return host->GetPack(); }
  int32_t Picture(const char* name) { return Pack().FindImage(name, 0, 0x8000); }

  SelvoFolders folders;
  bool linked = false;
  std::unique_ptr<CDialogHost> host;
  std::unique_ptr<TestDialog> dialog;
};

// The sum of a pixel's channels, for comparing how light two pixels are.
inline int32_t Lightness(int32_t rgb) { return ((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255); }
