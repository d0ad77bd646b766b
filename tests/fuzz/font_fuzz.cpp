// Feeds arbitrary bytes to a text as the "FONT" resource of a bitmap font and
// lays a string out in it: every byte, wrapped, measured and hit-tested.
#include <cstdint>
#include <string>

#include "kivlib/kivfont.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Application* app = [] {
    auto* made = new Application;
    gApp = made;
    made->Init();
    return made;
  }();
  ResourceManager* resources = app->m_poResourceManager;
  resources->AddResource(new Resource(RT_FONT, 4, data, static_cast<int32_t>(size), resources));
  {
    kivText text;
    text.SetFont(4, -1, KIV_DEFAULT_TEXT_COLOR);
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    all += " ab\ncd";
    text.SetWidth(60);
    text.SetHeight(200);
    text.SetText(all.c_str());
    int width = 0, height = 0;
    text.MeasureWrapped(all.c_str(), width, height);
    text.SizeToText();
    text.SetCaretFromPoint(30, 20);
    for (int c = 0; c < 256; ++c) text.GetCharHeight(static_cast<uint8_t>(c));
  }
  // Each input is a new resource: the one before is dropped.
  for (ResourceNode* node; (node = resources->FindByNumber(RT_FONT, 4)) != nullptr;)
    resources->FreeResource(node->m_poResource);
  return 0;
}
