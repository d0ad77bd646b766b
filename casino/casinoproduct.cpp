// Pellor Casino's product identity and data folders.
#include <string>

std::string GetProductName() { return "Pellor Casino"; }

// The folders in which streamed music files "%d.ogg" are looked for.
const char* const* GetResourceFolders() {
  static const char* const folders[] = {".\\streams", ""};
  return folders;
}
