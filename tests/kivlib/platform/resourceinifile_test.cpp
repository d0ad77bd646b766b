/*
 * Checks reading of ini text that comes from a resource instead of a file. Lookups ignore case in
 * section and key names, apply to the section set last, and fall back to the caller's default;
 * writing raises an assertion and changes nothing.
 */
#include "kivlib/platform/resourceinifile.h"

#include "tests/support/resourcetesting.h"

namespace {

using restest::DebugText;

class ResourceIniFileTest : public restest::ResourceWorld {};

TEST_F(ResourceIniFileTest, ReadsSectionsOfAnIniResource) {
  m_root.Write("user/res/700.ini", "[Face]\r\n Eyes = 3\r\nName=Harley\r\n[Other]\r\nEyes=9\r\n");
  AddResourceFolder("res");
  ResourceManager manager;
  ResourceIniFile ini(700, &manager, true);
  EXPECT_TRUE(ini.IsLoaded());
  EXPECT_EQ(manager.GetCachedCount(), 0);  // its own resource, not the cache's
  ini.SetSection("face");
  EXPECT_EQ(ini.GetInt("eyes", 0), 3);
  // Three characters and the terminator fit, so Harley is cut to Har.
  char out[4];
  ini.GetString("Name", "", out, sizeof out);
  EXPECT_STREQ(out, "Har");
  ini.SetSection("FACE");  // the same section in other case: still found
  EXPECT_EQ(ini.GetInt("Eyes", 0), 3);
  ini.SetSection("Other");
  EXPECT_EQ(ini.GetInt("Eyes", 0), 9);
  // Name stands only in the Face section, so the default comes back.
  EXPECT_EQ(ini.GetInt("Name", 42), 42);
  EXPECT_TRUE(ini.GetFileName().empty());

  host::Headless().ClearRecords();
  ini.SetString("Eyes", "1");
  EXPECT_NE(DebugText().find("Assert: false"), std::string::npos);
  EXPECT_EQ(ini.GetInt("Eyes", 0), 9);
}

TEST_F(ResourceIniFileTest, MissingResourceReadsAsDefaults) {
  ResourceManager manager;
  ResourceIniFile ini(701, &manager, false);
  EXPECT_FALSE(ini.IsLoaded());
  ini.SetSection("Face");
  // Prefilled, to show that the default really overwrites the buffer.
  char out[16] = "unchanged";
  ini.GetString("Eyes", "dflt", out, sizeof out);
  EXPECT_STREQ(out, "dflt");
  ini.GetString("Eyes", nullptr, out, sizeof out);
  EXPECT_STREQ(out, "");
}

}  // namespace
