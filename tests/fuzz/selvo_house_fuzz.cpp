// Feeds bytes to Selvo Solitaire's house as its element file
// "800x600/SELVO_HOUSE/selvo_house.cfg" (scrambled as the program's is),
// read against the built house pack and a player's house records. Whatever
// the file, the house loads at most 100 elements of 30 prerequisites, and a
// loaded house answers for each element without reaching past the records.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/house.h"
#include "bonus/ui/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CImagePack* pack = nullptr;
  static std::string path;
  if (!pack) {
    char folder[] = "/tmp/selvo-house-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    path = std::string(folder) + "/selvo_house.cfg";
    pack = new CImagePack();
    PackFailure failure;
    if (!pack->TryLoad(PELLOR_BIN_DIR "/800x600/SELVO_HOUSE", 0, 0, &failure)) std::abort();
  }
  std::vector<uint8_t> bytes(data, data + size);
  UnscrambleBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), filekeys::DIALOG);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);

  auto player = std::make_unique<PlayerState>();
  auto house = std::make_unique<CHouse>();
  house->SetRecords(player->house);
  if (house->Load(path.c_str(), pack, nullptr) != CHouse::LOADED) return 0;
  if (house->GetCount() < 0 || house->GetCount() > CHouse::kElements) std::abort();
  for (int32_t i = 0; i < house->GetCount(); ++i) {
    CHouseElement* element = house->GetElement(i);
    house->CanBuy(element);
    element->Select();
  }
  house->GetSelectedCost();
  house->BuySelected();
  if (!house->IsComplete()) std::abort();
  std::vector<CHouseElement*> list;
  for (int32_t group = -1; group < 5; ++group) house->CollectUnbought(list, group);
  return 0;
}
