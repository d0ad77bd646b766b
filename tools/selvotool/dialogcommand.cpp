/*
 * Opens a dialog file without a window, plays clicks and keys into it and saves the last screen as
 * PNG. The command line becomes a list of inputs, which are played in order against a CDialogHost,
 * with a frame drawn after each press and release. ToolDialog writes the commands that come back
 * from the controls. The run logs into a temporary folder, and the log's errors are told once the
 * host is gone.
 */
#include "tools/selvotool/dialogcommand.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "bonus/engine/files.h"
#include "bonus/ui/dialoghost.h"
#include "bonus/ui/progressbar.h"
#include "host/host.h"
#include "tools/selvotool/rendercommand.h"

namespace {

// One step of the run: with click set, x and y count; otherwise keys does.
struct Input {
  bool click = false;
  int x = 0, y = 0;
  std::string keys;
};

// Tells each command a control issues.
class ToolDialog : public CDialog {
 public:
  explicit ToolDialog(std::ostream& out) : m_out(out) {}
  int32_t OnCommand(CControl* control) override {
    m_out << "command from " << control->GetName().GetText() << "\n";
    return 1;
  }

 private:
  std::ostream& m_out;
};

std::string ToolFolder() {
  char path[PATH_MAX];
  // readlink adds no closing zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

bool ParsePoint(const std::string& text, Input& input) {
  // Both numbers must be there: "120,45" passes and "120" does not.
  return std::sscanf(text.c_str(), "%d,%d", &input.x, &input.y) == 2;
}

// The log's error lines, without their markup.
void TellLogErrors(const std::string& logPath, std::ostream& err) {
  std::ifstream in(logPath);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("Error:</FONT></B> ");
    // 18 is the length of the marker searched for, its last space included, so the message alone
    // remains.
    if (at != std::string::npos) err << "log: " << line.substr(at + 18) << "\n";
  }
}

}  // namespace

int RunDialogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file, png, bin = ToolFolder();
  std::vector<Input> inputs;
  bool bad = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    Input input;
    if (a == "--bin" && hasValue) {
      bin = args[++i];
    } else if (a == "--click" && hasValue && ParsePoint(args[i + 1], input)) {
      input.click = true;
      inputs.push_back(input);
      ++i;
    } else if (a == "--keys" && hasValue) {
      input.keys = args[++i];
      inputs.push_back(input);
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      // The first free word is the dialog and the second the PNG; a third is an error.
      file = a;
    } else if (!a.empty() && a[0] != '-' && png.empty()) {
      png = a;
    } else {
      bad = true;
    }
  }
  if (bad || file.empty() || png.empty()) {
    err << "usage: selvo-tool dialog FILE.cfg [--bin DIR] [--click X,Y]... [--keys LIST]... OUT.png\n";
    return 2;
  }
  const std::string oldFolder = host::CurrentFolder();
  // The log of the run goes to a folder of its own, told and removed after.
  char logTemplate[] = "/tmp/selvo-dialog-XXXXXX";
  // mkdtemp writes the real name into logTemplate, which is why that is an array. On failure the
  // log goes to the old folder and is not removed.
  const char* made = mkdtemp(logTemplate);
  const std::string logFolder = made ? made : oldFolder;
  host::SetCurrentFolder(logFolder);
  int result = 0;
  {
    // The host lives in this block alone, so it is destroyed before its log is read below.
    CDialogHost host(bin);
    if (!host.IsReady()) {
      err << bin << ": " << host.GetFailure() << "\n";
      result = 1;
    } else {
      ToolDialog dialog(out);
      if (!host.Open(dialog, file.c_str())) {
        err << file << ": the dialog cannot be loaded\n";
        result = 1;
      }
      if (dialog.GetCfg().Exists("Dialog")) {
        // INT32_MIN stands for "key not there" and keeps the loop below from running.
        const int32_t preview = dialog.GetCfg().GetI("Dialog.preview_progress", INT32_MIN);
        for (int32_t i = 0; preview != INT32_MIN && i < dialog.GetControlCount(); ++i) {
          // Controls that are no progress bar give null here and are passed over.
          if (auto* bar = dynamic_cast<CProgressBase*>(dialog.GetControl(i))) bar->SetProgress(preview);
        }
      }
      out << file << ": " << dialog.GetControlCount() << " controls\n";
      bool held = false;
      int heldX = 0, heldY = 0;
      for (const Input& input : inputs) {
        // A press is released where it was made, just before the next input. "--click 10,20 --keys
        // tab" gives press, frame, release, frame, tab; without the keys the button stays down for
        // the picture.
        if (held) {
          dialog.OnLButtonUp(heldX, heldY);
          host.Frame();
          held = false;
        }
        if (input.click) {
          // The pointer moves to the place before the button goes down there.
          host.MouseMove(static_cast<int16_t>(input.x), static_cast<int16_t>(input.y));
          dialog.OnLButtonDown(input.x, input.y);
          host.Frame();
          held = true;
          heldX = input.x;
          heldY = input.y;
          continue;
        }
        std::string unknown;
        if (!host.Keys(input.keys, &unknown)) {
          err << "unknown key " << unknown << "\n";
          // An unknown key does not stop the later inputs, and it does not replace an earlier
          // failure code.
          result = result ? result : 2;
        }
      }
      host.Frame();
      // No picture is written after an unknown key. After a dialog that failed to open it still
      // is, but the result stays 1.
      if (result != 2 && !WriteBackBufferPng(*host.GetApplication().GetBackBuffer(), png)) result = 1;
      if (result == 0) out << "wrote " << png << "\n";
    }
  }
  const std::string logPath = logFolder + "/" + CGameContext::kLogName;
  TellLogErrors(logPath, err);
  // The process must leave the log folder before it is removed.
  host::SetCurrentFolder(oldFolder);
  if (made) {
    // rmdir takes only an empty folder, so the log goes first.
    std::remove(logPath.c_str());
    rmdir(made);
  }
  return result;
}
