#include "kivlib/platform/stringtable.h"

StringManager& StringManager::Instance() {
  static StringManager manager;
  return manager;
}
