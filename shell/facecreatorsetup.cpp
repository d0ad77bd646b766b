#include "shell/facecreatorsetup.h"

#include <cstdio>

#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "shell/util.h"

// The face creator's folder (from the string tables) becomes a resource
// folder; its archives "%d.prf" join the archive names, the newest number
// first, and the archives are opened. Missing files are no error.
void SetUpFaceCreator() {
  AddResourceFolder(GetString("SID_SHELL_FACECREATPATH_WIN"));
  for (int base : {1020000, 1000000}) {
    for (int number = base + 10; number >= base; --number) {
      char name[32];
      std::snprintf(name, sizeof name, "%d.prf", number);
      AddArchiveName(name);
    }
  }
  if (gApp) gApp->OpenArchives();
}
