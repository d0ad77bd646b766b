// A long load holds up the frame loop, so the load itself keeps streamed
// music fed: one sound step before the search and one after each archive
// that does not hold the resource.
#include <cstdlib>

#include "kivlib/platform/resource.h"
#include "kivlib/platform/soundmanager.h"
#include "tests/support/resourcetesting.h"

namespace {

class ResourceSoundTest : public restest::ResourceWorld {
 protected:
  void SetUp() override {
    ResourceWorld::SetUp();
    setenv("ALSOFT_DRIVERS", "null", 0);
    gApp = &m_oApp;
    m_oApp.m_poSoundManager = new VSoundManager;
  }
  void TearDown() override {
    delete m_oApp.m_poSoundManager;
    m_oApp.m_poSoundManager = nullptr;
    ResourceWorld::TearDown();
  }
  // Sound steps taken while one resource is fetched from the manager.
  int32_t StepsToLoad(ResourceManager& manager, int32_t number) {
    int32_t before = m_oApp.m_poSoundManager->GetFrameStepCount();
    manager.GetResource(RT_TXT, number);
    return m_oApp.m_poSoundManager->GetFrameStepCount() - before;
  }

  Application m_oApp;
};

TEST_F(ResourceSoundTest, LoadStepsTheSoundBeforeTheSearchAndAfterEachMiss) {
  restest::Pack(m_prog + "/main.pod", {{"100.txt", "main"}});
  restest::Pack(m_prog + "/patch1.pod", {{"101.txt", "patch1"}});
  restest::Pack(m_prog + "/patch2.pod", {{"102.txt", "patch2"}});
  m_root.Write("user/103.txt", "loose");
  AddResourceFolder(".\\");
  AddArchiveFolder(".\\");
  AddArchiveName("main.pod");
  AddArchiveName("patch1.pod");
  AddArchiveName("patch2.pod");
  ResourceManager manager;
  ASSERT_EQ(manager.GetArchiveCount(), 3);  // searched patch2, patch1, main

  struct Case {
    int32_t number;
    int32_t steps;
  } cases[] = {
      {102, 1},  // the first archive holds it
      {101, 2},
      {100, 3},  // behind two archives that miss
      {104, 4},  // found nowhere: every archive misses
      {103, 1},  // a loose file: no archive is asked
      {100, 0},  // cached: nothing is loaded
  };
  for (const Case& c : cases) EXPECT_EQ(StepsToLoad(manager, c.number), c.steps) << c.number;
}

}  // namespace
