#include "kivlib/platform/resourcemanager.h"

#include "host/folderlistings.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/sprite.h"
#include "tests/support/resourcetesting.h"

namespace {

using restest::Bytes;
using restest::CountOf;
using restest::DebugText;

class ResourceManagerTest : public restest::ResourceWorld {
 protected:
  std::string Text(ResourceManager& manager, int32_t number) {
    Resource* r = manager.GetResource(RT_TXT, number);
    return r->GetData() ? Bytes(r->GetData(), r->GetSize()) : "<none>";
  }
  int32_t Uses(ResourceManager& manager, Resource* r) {
    ResourceNode* node = manager.FindNode(r);
    return node ? node->m_nUseCount : -1;
  }
};

// Archives in the program folder, loose files in the current folder: the
// paths resolve like every file the program reads.
TEST_F(ResourceManagerTest, SearchOrderOfArchivesAndLooseFiles) {
  restest::Pack(m_prog + "/resource/main.pod",
                {{"100.txt", "main"}, {"101.txt", "main"}, {"102.txt", "main"}, {"104.txt", "main"}});
  restest::Pack(m_prog + "/resource/patch1.pod", {{"100.txt", "patch1"}, {"101.txt", "patch1"}});
  restest::Pack(m_prog + "/patch2.pod", {{"100.txt", "patch2"}});
  m_root.Write("user/resource/104.txt", "loose");
  m_root.Write("user/resource/optional/105.TXT", "optional");
  // There from the start (the folders are listed once a run), named later.
  restest::Pack(m_user + "/patch3.pod", {{"102.txt", "patch3"}});
  AddResourceFolder(".\\resource");
  AddArchiveFolder(".\\resource");
  AddArchiveFolder(".\\");
  AddArchiveName("main.pod");
  AddArchiveName("patch1.pod");
  AddArchiveName("patch2.pod");
  AddArchiveName("absent.pod");

  ResourceManager manager;
  ASSERT_EQ(manager.GetArchiveCount(), 3);
  EXPECT_EQ(manager.GetArchive(0)->GetPath(), ".\\patch2.pod");
  EXPECT_EQ(manager.GetArchive(2)->GetPath(), ".\\resource\\main.pod");
  EXPECT_EQ(CountOf(DebugText(), "Found .\\resource\\main.pod\r\n"), 1);

  EXPECT_EQ(Text(manager, 100), "patch2");  // the later folder first
  EXPECT_EQ(Text(manager, 101), "patch1");  // the later name first
  EXPECT_EQ(Text(manager, 102), "main");
  EXPECT_EQ(Text(manager, 104), "loose");  // a loose file before any archive
  EXPECT_EQ(Text(manager, 105), "optional");

  // Opening again adds only what is new, in front of the rest.
  AddArchiveName("patch3.pod");
  manager.OpenArchives();
  ASSERT_EQ(manager.GetArchiveCount(), 4);
  EXPECT_EQ(manager.GetArchive(0)->GetPath(), ".\\patch3.pod");

  g_bLookInPrfsOnly = true;
  ResourceManager prfsOnly;
  EXPECT_EQ(Text(prfsOnly, 104), "main");
  EXPECT_EQ(Text(prfsOnly, 102), "patch3");
  EXPECT_EQ(Text(prfsOnly, 105), "<none>");
}

// Each start step that names more archives opens them again: a pack is
// opened once a start however often that happens and however many of its
// resources load, and a name its folders do not hold opens nothing.
TEST_F(ResourceManagerTest, APackIsOpenedOncePerStart) {
  restest::Pack(m_prog + "/main.pod", {{"100.txt", "one"}, {"101.txt", "two"}});
  AddArchiveFolder(".\\resource");
  AddArchiveFolder(".\\");
  AddArchiveName("main.pod");
  AddArchiveName("absent.pod");
  host::FolderListings& listings = host::FolderListings::Instance();
  const uint64_t before = listings.DataOpens();
  ResourceManager manager;
  AddArchiveName("later.pod");
  manager.OpenArchives();
  manager.OpenArchives();
  EXPECT_EQ(Text(manager, 100), "one");
  EXPECT_EQ(Text(manager, 101), "two");
  ASSERT_EQ(manager.GetArchiveCount(), 1);
  EXPECT_EQ(listings.DataOpens() - before, 1u);
}

TEST_F(ResourceManagerTest, DamagedArchiveStaysListedAndFindsNothing) {
  restest::Pack(m_user + "/main.pod", {{"100.txt", "main"}});
  m_root.Write("user/patch1.pod", "PK this is no archive");
  AddArchiveFolder(".\\");
  AddArchiveName("main.pod");
  AddArchiveName("patch1.pod");
  ResourceManager manager;
  ASSERT_EQ(manager.GetArchiveCount(), 2);
  EXPECT_EQ(manager.GetArchive(0)->GetEntryCount(), 0);
  EXPECT_EQ(Text(manager, 100), "main");
}

TEST_F(ResourceManagerTest, FileNamesAndTypesOfLooseResources) {
  m_root.Write("user/res/7.font", "four letters");
  m_root.Write("user/res/8.ini", "three letters, no blank");
  m_root.Write("user/res/optional/readme.txt", "by name");
  restest::Pack(m_user + "/a.pod", {{"9.txt", "packed"}});
  AddResourceFolder("res");
  AddArchiveFolder(".");
  AddArchiveName("a.pod");
  ResourceManager manager;
  Resource* font = manager.GetResource(RT_FONT, 7);
  EXPECT_EQ(Bytes(font->GetData(), font->GetSize()), "four letters");
  Resource* ini = manager.GetResource(RT_INI, 8);
  EXPECT_EQ(Bytes(ini->GetData(), ini->GetSize()), "three letters, no blank");
  Resource* named = manager.GetResourceByName(RT_TXT, "readme");
  EXPECT_EQ(Bytes(named->GetData(), named->GetSize()), "by name");
  EXPECT_EQ(named->GetNumber(), 0);
  EXPECT_EQ(manager.GetResourceByName(RT_TXT, "readme"), named);
  EXPECT_NE(manager.GetResourceByName(RT_TXT, "README"), named);  // the cache compares names exactly
  // Names are looked for in the loose folders only.
  EXPECT_EQ(manager.GetResourceByName(RT_TXT, "9")->GetData(), nullptr);
  // A TEX resource is a sprite.
  EXPECT_NE(dynamic_cast<TSprite*>(manager.GetResource(RT_TEX, 3100224)), nullptr);
}

TEST_F(ResourceManagerTest, MissingResourceIsCachedAndSearchedOnce) {
  ResourceManager manager;
  Resource* first = manager.GetResource(RT_OGG, 4242);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetData(), nullptr);
  Resource* second = manager.GetResource(RT_OGG, 4242);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Uses(manager, first), 2);
  EXPECT_EQ(CountOf(DebugText(), "Resource 4242.OGG  failed to load!\r\n"), 1);
}

TEST_F(ResourceManagerTest, UseCountsReleaseFreeAndPurge) {
  m_root.Write("user/r/1.txt", "one");
  m_root.Write("user/r/2.txt", "two");
  AddResourceFolder("r");
  ResourceManager manager;

  manager.PreloadResource(RT_TXT, 1);
  Resource* one = manager.FindByNumber(RT_TXT, 1)->m_poResource;
  EXPECT_EQ(Uses(manager, one), 0);
  std::filesystem::remove(m_user + "/r/1.txt");
  EXPECT_EQ(manager.GetResource(RT_TXT, 1), one);  // from the cache, not loaded again
  EXPECT_EQ(Bytes(one->GetData(), one->GetSize()), "one");
  manager.ReleaseResource(one);
  host::Headless().ClearRecords();
  manager.ReleaseResource(one);  // already at 0: stays, says nothing
  EXPECT_EQ(Uses(manager, one), 0);
  EXPECT_EQ(DebugText(), "");

  Resource stranger(RT_TXT, 0, nullptr);
  manager.ReleaseResource(&stranger);
  EXPECT_EQ(DebugText(), "Freeing an invalid resource!\n");
  manager.FreeResource(&stranger);  // not cached: nothing happens

  Resource* two = manager.GetResource(RT_TXT, 2);
  manager.Purge(0);  // nothing counts as in use: nothing to free
  EXPECT_EQ(manager.GetCachedCount(), 2);
  manager.Purge(-1);  // frees the unused one only
  EXPECT_EQ(manager.GetCachedCount(), 1);
  EXPECT_EQ(manager.FindByNumber(RT_TXT, 1), nullptr);
  EXPECT_NE(DebugText().find("Purging a resource.\n"), std::string::npos);
  manager.FreeResource(two);  // whatever its count
  EXPECT_EQ(manager.GetCachedCount(), 0);

  Resource* adopted = new Resource(RT_TXT, 77, "made", 4, &manager);
  manager.AddResource(adopted);
  manager.AddResource(adopted);  // never cached twice
  EXPECT_EQ(manager.GetCachedCount(), 1);
  EXPECT_EQ(manager.GetResource(RT_TXT, 77), adopted);
}

TEST_F(ResourceManagerTest, ManagersJoinAndLeaveTheApplicationList) {
  Application app;
  gApp = &app;
  ASSERT_TRUE(app.Init());
  EXPECT_EQ(app.m_poResourceManagers->Count(), 1);
  {
    ResourceManager extra;
    EXPECT_EQ(app.m_poResourceManagers->Count(), 2);
  }
  EXPECT_EQ(app.m_poResourceManagers->Count(), 1);
  // A resource built without a manager takes the application's.
  Resource r(RT_TXT, 5);
  EXPECT_EQ(r.GetManager(), app.m_poResourceManager);
  app.Shutdown();
}

TEST_F(ResourceManagerTest, SearchTables) {
  AddArchiveName("a.pod");
  AddArchiveName("a.pod");  // already there
  AddArchiveName("");
  AddArchiveName(nullptr);
  EXPECT_STREQ(GetArchiveName(0), "a.pod");
  EXPECT_EQ(GetArchiveName(1), nullptr);
  // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
  // (a false -Wrestrict), and a Release build treats warnings as errors.
  for (int i = 0; i < SEARCH_TABLE_SIZE; ++i) AddResourceFolder(std::string("f").append(std::to_string(i)).c_str());
  host::Headless().ClearRecords();
  AddResourceFolder("one too many");
  EXPECT_NE(DebugText().find("Assert: false"), std::string::npos);
  EXPECT_STREQ(GetResourceFolder(SEARCH_TABLE_SIZE - 1), "f199");
  EXPECT_EQ(GetResourceFolder(SEARCH_TABLE_SIZE), nullptr);
  ClearResourceFolders();
  EXPECT_EQ(GetResourceFolder(0), nullptr);
}

TEST_F(ResourceManagerTest, AttachedData) {
  Resource r(RT_TXT, 0, nullptr);
  char text[] = "attached";
  EXPECT_FALSE(r.SetAttachedData(5, text, false, 0, false));
  EXPECT_FALSE(r.SetAttachedData(-1, text, false, 0, false));
  EXPECT_FALSE(r.SetAttachedData(0, text, true, 0, true));  // a copy needs a length
  ASSERT_TRUE(r.SetAttachedData(0, text, true, sizeof text, true));
  EXPECT_NE(r.GetAttachedData(0), text);
  EXPECT_STREQ(static_cast<char*>(r.GetAttachedData(0)), "attached");
  ASSERT_TRUE(r.SetAttachedData(1, text, false, 0, false));
  EXPECT_EQ(r.GetAttachedData(1), text);
  EXPECT_TRUE(r.ClearAttachedData(1));
  EXPECT_FALSE(r.ClearAttachedData(1));
  EXPECT_EQ(r.GetAttachedData(7), nullptr);
  EXPECT_TRUE(r.SetAttachedData(0, text, true, 3, true));  // replaces (and frees) the first copy
  EXPECT_TRUE(r.FreeAttachedData(0));
  EXPECT_FALSE(r.FreeAttachedData(0));
  // The slot of an owned block left at destruction is freed (checked by the sanitizers).
  EXPECT_TRUE(r.SetAttachedData(4, text, true, 2, true));
}

}  // namespace
