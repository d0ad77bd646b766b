#include "shell/characterscript.h"

#include <algorithm>

#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/resourcemanager.h"

namespace {

constexpr int MAX_WAIT_TICKS = 15;
constexpr int LATE_TICKS = 5;

}  // namespace

bool ParseCdsFrames(const uint8_t* bytes, int32_t size, std::vector<CdsFrame>& frames) {
  frames.clear();
  if (!bytes || size <= 0) return false;
  if (size > CDS_MAX_BYTES) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  for (int32_t i = 0; i + 1 < size; i += 2) frames.push_back(CdsFrame{bytes[i], bytes[i + 1]});
  return !frames.empty();
}

bool LoadCdsFrames(int32_t resource, std::vector<CdsFrame>& frames) {
  frames.clear();
  ResourceManager* manager = gApp ? gApp->m_poResourceManager : nullptr;
  if (!manager) return false;
  Resource* data = manager->GetResource(RT_CDS, resource);
  const bool loaded = data && ParseCdsFrames(data->GetData(), data->GetSize(), frames);
  if (data) manager->ReleaseResource(data);
  return loaded;
}

LipSyncTiming LipSyncStep(uint32_t elapsedMs, int expectedTicks, int duration) {
  const int elapsedTicks = static_cast<int>(static_cast<uint64_t>(elapsedMs) * 60 / 1000);
  LipSyncTiming timing{duration, false};
  if (expectedTicks > elapsedTicks) {
    timing.delay += std::min(expectedTicks - elapsedTicks, MAX_WAIT_TICKS);
  } else if (elapsedTicks > expectedTicks) {
    timing.delay -= elapsedTicks - expectedTicks;
    if (timing.delay < 0) {
      timing.late = timing.delay <= -LATE_TICKS;
      timing.delay = 0;
    }
  }
  return timing;
}
