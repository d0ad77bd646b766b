// Stand-ins for services the sound manager uses from layers that are not
// built yet: the script class and the engine shell. Each is weak, so the real
// definition replaces it as soon as it is linked in.
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/soundmanager.h"
#include "shell/util.h"

#define WEAK __attribute__((weak))

WEAK void CueScript(kivScript*) {}

// The engine shell's StopAllSounds with cueing: every sound still playing is
// stopped and the script waiting on it is cued.
WEAK void StopAllShellSounds() {
  VSoundManager* manager = gApp ? gApp->m_poSoundManager : nullptr;
  if (!manager) return;
  while (Resource* resource = manager->GetPlayingResource()) {
    int channel = manager->FindChannelOfResource(resource);
    if (channel < 0) break;
    kivScript* script = manager->GetChannelScript(channel);
    manager->StopChannel(channel, true);
    if (script) CueScript(script);
  }
}
