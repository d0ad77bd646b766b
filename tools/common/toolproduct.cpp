// The data tools' answers to the platform layer's product questions: they run
// at build time with no user folder or music of their own, so they answer as
// the card-games program would, without linking it (editing the program then
// never makes the data again).
#include <string>

std::string GetProductName() { return "Pellor Card Games"; }

const char* const* GetResourceFolders() {
  static const char* const folders[] = {""};
  return folders;
}
