// The casino's voices as built: the dealer's lines in "dealers.pod" beside
// the program, one decodable, audible sound for each line blackjack has him
// say; the ten casino characters' archives with the lines of every situation
// the table and the room make them speak (each counted line's sound and lips
// are checked with every character archive by the data tests); and the
// made-face voices' lines for the person's own choices at the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "casino/casinodealer.h"
#include "kivlib/platform/archive.h"
#include "shell/shell.h"
#include "tests/data/oggdecode.h"
#include "tools/voicegen/voicedata.h"

namespace {
namespace casinovoices_test {

const std::string kBin = PELLOR_BIN_DIR;

// Every resource of the archive by type and number; empty when it does not
// open.
std::map<std::pair<ResourceType, int32_t>, std::vector<uint8_t>> ReadArchive(const std::string& path) {
  std::map<std::pair<ResourceType, int32_t>, std::vector<uint8_t>> entries;
  PRF archive;
  if (!archive.Open(path.c_str(), "rb")) return entries;
  for (int32_t i = 0; i < archive.GetEntryCount(); ++i) {
    const PRFEntry& e = archive.GetEntry(i);
    uint8_t* data = nullptr;
    int32_t size = 0;
    EXPECT_TRUE(archive.LoadEntry(e.type, e.number, &data, &size)) << path << " " << e.number;
    entries[{e.type, e.number}] = std::vector<uint8_t>(data, data + size);
    std::free(data);
  }
  return entries;
}

int Count(const std::map<std::pair<ResourceType, int32_t>, std::vector<uint8_t>>& entries, int32_t resource) {
  auto clc = entries.find({RT_CLC, resource});
  if (clc == entries.end() || clc->second.size() != 4) return 0;
  return clc->second[0] | clc->second[1] << 8 | clc->second[2] << 16 | clc->second[3] << 24;
}

TEST(CasinoVoices, TheDealerSaysEveryLineBlackjackAsksFor) {
  const auto entries = ReadArchive(kBin + "/dealers.pod");
  ASSERT_FALSE(entries.empty()) << "dealers.pod beside the program";
  // The totals (hard four to twenty-one, soft two-or-twelve to
  // nine-or-nineteen), then the round's calls: every variant the table
  // keeps for them.
  std::vector<std::pair<int32_t, int>> spoken;
  for (int32_t key = 52001; key <= 52026; ++key) spoken.push_back({key, 1});
  for (int32_t key : {52050, 52075, 52101, 52125, 52150, 52175, 52200, 52225, 52250, 52325})
    spoken.push_back({key, CasinoDealer::GetLineCount(key)});
  size_t sounds = 0;
  for (const auto& [key, variants] : spoken) {
    ASSERT_GT(variants, 0) << key;
    for (int32_t number = key; number < key + variants; ++number) {
      auto ogg = entries.find({RT_OGG, number});
      ASSERT_NE(ogg, entries.end()) << number;
      const Decoded d = DecodeBytes(ogg->second.data(), static_cast<int32_t>(ogg->second.size()));
      EXPECT_TRUE(d.ok) << number;
      EXPECT_GT(d.peak, 3000) << number << " is nearly silent";
      EXPECT_GT(d.seconds, 0.3) << number;
      ++sounds;
    }
  }
  EXPECT_EQ(sounds, 111u);
  // Nothing else: the keys no blackjack code speaks stay silent.
  EXPECT_EQ(entries.size(), 111u);
}

TEST(CasinoVoices, EveryCasinoCharacterHasTheLinesOfItsSituations) {
  const std::map<int32_t, const char*> characters = {{19, "Anne"},   {20, "Eddie"},   {21, "Jessica"}, {22, "Joe"},
                                                     {23, "Kelly"},  {24, "Marcus"},  {25, "Michele"}, {26, "Nigel"},
                                                     {27, "Tommy"},  {28, "Yvonne"}};
  // The table's remarks (about the others and the table, then its own
  // play) and the room's idle chatter by weekday and hour.
  std::vector<int32_t> situations = {1000, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1020, 1021, 1023, 1024,
                                     1025, 1026, 1028, 1033, 1035, 1036, 1037, 1038, 1039, 1040, 1042};
  for (int32_t s = 1001; s <= 1007; ++s) situations.push_back(s);
  for (int32_t s = 1029; s <= 1032; ++s) situations.push_back(s);
  for (int32_t s = 2000; s <= 2012; ++s) situations.push_back(s);
  // The answers to the person's comment buttons: to many cheers or many
  // grumbles in a row, and to being cheered on or teased.
  for (int32_t s : {1179, 1180, 1183, 1184}) situations.push_back(s);
  for (const auto& [id, name] : characters) {
    const auto entries = ReadArchive(kBin + "/characters/" + name + ".pod");
    ASSERT_FALSE(entries.empty()) << name;
    for (int32_t situation : situations)
      EXPECT_GE(Count(entries, voicegen::LineResource(id, situation, 0)), 2) << name << " " << situation;
  }
}

TEST(CasinoVoices, EveryGamblerCanTakeUpARemarkAboutAnother) {
  // A gambler's own loss, good luck, small win or small setback may be
  // handed to another gambler, who then speaks of it in the situation the
  // shell names for that gambler; each other gambler has a line for it, so
  // no hand-over ends silent. Checked through the shell's own table, the
  // way the table asks, against the built archives.
  const char* names[] = {"Anne", "Eddie", "Jessica", "Joe", "Kelly", "Marcus", "Michele", "Nigel", "Tommy", "Yvonne"};
  std::map<int32_t, std::map<std::pair<ResourceType, int32_t>, std::vector<uint8_t>>> archives;
  for (int32_t id = 19; id <= 28; ++id) {
    archives[id] = ReadArchive(kBin + "/characters/" + names[id - 19] + ".pod");
    ASSERT_FALSE(archives[id].empty()) << names[id - 19];
  }
  int lines = 0;
  for (int32_t subject = 19; subject <= 28; ++subject) {
    for (int own : {1026, 1028, 1012, 1014}) {
      const int32_t handOver = Shell::GetCharacterSituationEntry(own, subject);
      ASSERT_GE(handOver, 0) << subject << " " << own;
      for (int32_t speaker = 19; speaker <= 28; ++speaker) {
        if (speaker == subject) continue;
        const auto& entries = archives[speaker];
        ASSERT_GE(Count(entries, voicegen::LineResource(speaker, handOver, 0)), 1)
            << names[speaker - 19] << " about " << names[subject - 19] << " (" << handOver << ")";
        const int32_t sound = voicegen::LineResource(speaker, handOver, 0);
        EXPECT_EQ(entries.count({RT_CDS, sound}), 1u) << sound;
        auto ogg = entries.find({RT_OGG, sound});
        ASSERT_NE(ogg, entries.end()) << sound;
        EXPECT_TRUE(DecodeBytes(ogg->second.data(), static_cast<int32_t>(ogg->second.size())).ok) << sound;
        ++lines;
      }
    }
  }
  EXPECT_EQ(lines, 360);
}

TEST(CasinoVoices, TheMadeFaceVoicesSayThePersonsChoices) {
  // Hit, double down, split, stand, insurance taken and refused, surrender,
  // and at a blackjack on the table: the dealer's beating the hand or
  // pushing with twenty-one, and the person's own; voices 33 to 42 share
  // the archives 1 to 5.
  for (int32_t id = 33; id <= 42; ++id) {
    const auto entries = ReadArchive(kBin + "/characters/" + std::to_string((id - 33) % 5 + 1) + ".pod");
    for (int32_t situation : {2000, 2002, 2004, 2005, 2008, 2095, 2096, 1000, 1037, 2003})
      EXPECT_GE(Count(entries, voicegen::LineResource(id, situation, 0)), 1) << id << " " << situation;
  }
}

}  // namespace casinovoices_test
}  // namespace
