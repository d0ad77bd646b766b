// Draws the widget gallery headless, with the fonts and pictures of the card
// games' archive, and writes it to a PNG file. A picture the archive does not
// hold yet is drawn as a plain stand-in, and named on the standard error.
//
//   pellor-gallery OUTPUT.png [ARCHIVE_FOLDER]
//
// ARCHIVE_FOLDER holds "Pellor Card Games.pod" (default: the build's bin).
#include <cstdio>

#include "kivlib/kivgallery.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "tools/common/demorun.h"
#include "tools/gallery/standins.h"

namespace {

// Caches a stand-in for every gallery picture that the archive lacks.
void AddStandIns() {
  ResourceManager* manager = gApp->m_poResourceManager;
  for (const kivGalleryPicture& picture : GetGalleryPictures()) {
    // A number that names nothing is cached as an empty picture: it makes
    // way for the stand-in.
    Resource* found = manager->GetResource(RT_TEX, picture.number);
    if (found && found->GetSize() > 0) {
      manager->ReleaseResource(found);
      continue;
    }
    if (found) manager->FreeResource(found);
    std::fprintf(stderr, "stand-in for picture %d (%d x %d, %d cel%s)\n", picture.number, picture.width,
                 picture.height, picture.cels, picture.cels == 1 ? "" : "s");
    const std::vector<uint8_t> bytes = DrawStandIn(picture);
    manager->AddResource(
        new TSprite(RT_TEX, picture.number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Long enough for the props to move and the clock to tick.
  return RunArchiveDemo(argc, argv, PELLOR_BIN_DIR, AddStandIns, [] { return new kivGalleryRoom; }, 90);
}
