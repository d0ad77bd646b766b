// The sound tool: the same recipes always give the same bytes, each file's
// Ogg stream is numbered after its sound, and a faulty recipe is refused
// without leaving files behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/tempfolder.h"

namespace {

int RunSoundgen(const std::string& arguments) {
  std::string command = std::string(PELLOR_BIN_DIR) + "/pellor-soundgen " + arguments + " 2>/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t OggSerial(const std::string& bytes) {
  if (bytes.size() < 18 || bytes.compare(0, 4, "OggS") != 0) return 0;
  uint32_t serial = 0;
  for (int i = 3; i >= 0; --i) serial = (serial << 8) | static_cast<uint8_t>(bytes[14 + static_cast<size_t>(i)]);
  return serial;
}

TEST(SoundGenerator, SameRecipesSameBytes) {
  TempFolder t;
  t.Write("effects.txt", "# two effects\n10 tick 3\n\n11 jingle\n");
  t.Write("songs.txt", "7 lounge 4 once\n8 menu 2 loop\n");
  for (const char* out : {"a", "b"}) {
    std::string folder = t / out;
    std::filesystem::create_directories(folder);
    ASSERT_EQ(RunSoundgen("effects " + (t / "effects.txt") + " " + folder), 0);
    ASSERT_EQ(RunSoundgen("song " + (t / "songs.txt") + " " + folder + " 8"), 0);
  }
  for (const char* name : {"10.ogg", "11.ogg", "8.ogg"}) {
    std::string a = t.Read(std::string("a/") + name);
    EXPECT_GT(a.size(), 200u) << name;
    EXPECT_EQ(a, t.Read(std::string("b/") + name)) << name;
  }
  EXPECT_EQ(OggSerial(t.Read("a/10.ogg")), 10u);
  EXPECT_EQ(OggSerial(t.Read("a/8.ogg")), 8u);
  EXPECT_FALSE(t.Exists("a/7.ogg"));  // only the song asked for
}

TEST(SoundGenerator, FaultyRecipesAreRefused) {
  struct Case {
    const char* mode;
    const char* recipes;
  } cases[] = {
      {"effects", "10 tick 1\n10 chime 1\n"},   // a number made twice
      {"effects", "10 whistle\n"},              // no such effect
      {"effects", "10 tick\n"},                 // the tick's note is missing
      {"effects", "x10 jingle\n"},              // not a number
      {"songs", "10 polka 1 loop\n"},           // no such style
      {"songs", "10 menu 1 forever\n"},         // neither loop nor once
      {"songs", "10 menu -1 loop\n"},           // a bad seed
  };
  for (const Case& c : cases) {
    TempFolder t;
    t.Write("recipes.txt", c.recipes);
    EXPECT_NE(RunSoundgen(std::string(c.mode) + " " + (t / "recipes.txt") + " " + t.Path()), 0) << c.recipes;
    EXPECT_FALSE(t.Exists("10.ogg")) << c.recipes;
  }
  TempFolder t;
  t.Write("songs.txt", "10 menu 1 loop\n");
  EXPECT_NE(RunSoundgen("song " + (t / "songs.txt") + " " + t.Path() + " 11"), 0);  // no such song
  EXPECT_NE(RunSoundgen("effects " + (t / "missing.txt") + " " + t.Path()), 0);
}

}  // namespace
