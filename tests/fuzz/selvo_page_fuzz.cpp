// Any bytes as a help page of the built data tree: loaded by a rich-text
// view (once stored as the program stores pages, once as they come), laid
// out at two widths, drawn, scrolled, and its first links followed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/image.h"
#include "bonus/ui/dialoghost.h"
#include "bonus/ui/htmlview.h"

namespace {

struct Tree {
  Tree() : folder("/tmp/selvo_page_fuzz_" + std::to_string(getpid())) {
    linked = CDialogHost::LinkDataTree(PELLOR_BIN_DIR, folder);
    host = std::make_unique<CDialogHost>(folder);
    screen.reset(CreateImage(800, 600, 0, 0, nullptr, nullptr));
  }
  std::string folder;
  bool linked = false;
  std::unique_ptr<CDialogHost> host;
  std::unique_ptr<CImage> screen;
};

void Run(Tree& tree, const std::vector<uint8_t>& bytes) {
  const std::string path = tree.folder + "/fuzz.hlp";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  // An empty vector has no buffer, and fwrite takes none.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  CImagePack& pack = tree.host->GetPack();
  const int16_t images[5] = {-1, static_cast<int16_t>(pack.FindImage("HTML_SCROLL_TRACK", 0, 0x8000)),
                             static_cast<int16_t>(pack.FindImage("HTML_SCROLL_THUMB", 0, 0x8000)), -1, -1};
  for (const int16_t width : {400, 120}) {
    CHtmlView view;
    view.Create(&pack, tree.host->GetContext().GetFonts(), CRect(100, 100, static_cast<int16_t>(99 + width), 299), 100,
                100, images, static_cast<int16_t>(100 + width - 20), 100, 2, width < 200);
    view.SetFolder(tree.folder.c_str());
    if (!view.LoadPage("fuzz.hlp")) return;
    const CRect whole(0, 0, 799, 599);
    view.Draw(tree.screen.get(), whole);
    view.GetScrollBar().SetPosition(view.GetScrollBar().GetMaximum());
    view.Update();
    view.Draw(tree.screen.get(), whole);
    // Links to the page itself and back; nothing else is on disk.
    for (int16_t y = 105; y < 160; y += 17) view.OnLButtonDown(110, y);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static Tree tree;
  if (!tree.linked || !tree.host->IsReady()) return 0;
  std::vector<uint8_t> stored(data, data + size);
  UnscrambleBuffer(stored.data(), static_cast<int32_t>(stored.size()), filekeys::PAGE);
  Run(tree, stored);
  Run(tree, std::vector<uint8_t>(data, data + size));
  return 0;
}
