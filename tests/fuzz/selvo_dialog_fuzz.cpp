// Any text as a dialog file, through the loader and the control factory on
// the built data tree, then one frame and a whole drawing: once stored as
// the program stores dialog files (the loader reads the text itself) and
// once as it comes (the loader reads it unscrambled into other bytes).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/ui/dialoghost.h"

namespace {

struct Tree {
  Tree() : folder("/tmp/selvo_dialog_fuzz_" + std::to_string(getpid())) {
    linked = CDialogHost::LinkDataTree(PELLOR_BIN_DIR, folder);
    host = std::make_unique<CDialogHost>(folder);
  }
  std::string folder;
  bool linked = false;
  std::unique_ptr<CDialogHost> host;
};

void Run(Tree& tree, const std::vector<uint8_t>& bytes) {
  const std::string path = tree.folder + "/800x600/INTERFACE/fuzz.cfg";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  // An empty vector has no buffer, and fwrite takes none.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  CDialog dialog;
  tree.host->Open(dialog, "fuzz.cfg");
  tree.host->Click(120, 200);
  tree.host->Keys("tab,space,enter", nullptr);
  dialog.Draw(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static Tree tree;
  if (!tree.linked || !tree.host->IsReady()) return 0;
  std::vector<uint8_t> stored(data, data + size);
  UnscrambleBuffer(stored.data(), static_cast<int32_t>(stored.size()), filekeys::DIALOG);
  Run(tree, stored);
  Run(tree, std::vector<uint8_t>(data, data + size));
  return 0;
}
