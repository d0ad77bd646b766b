// The characters' lines as built: every archive in bin/characters holds, for
// each "CLC " count, each line's "OGG " sound (decoding, not silent) and its
// "CDS " lip frames (readable by the program, as long as the sound); every
// voice the program lists has its archive, and the opponents and the voices
// of created faces have the lines their situations need.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kivlib/platform/archive.h"
#include "shell/characterscript.h"
#include "tests/data/oggdecode.h"
#include "tools/voicegen/voicedata.h"

namespace {

using namespace voicegen;

const std::string kCharacters = std::string(PELLOR_BIN_DIR) + "/characters";
const std::string kVoices = std::string(PELLOR_FIXTURES) + "/../../data/card-games/voices";

std::vector<VoiceSpec> ReadVoices() {
  std::ifstream in(kVoices + "/voices.txt");
  std::stringstream all;
  all << in.rdbuf();
  std::vector<VoiceSpec> voices;
  std::string error;
  EXPECT_TRUE(ParseVoices(all.str(), "voices.txt", voices, error)) << error;
  return voices;
}

struct Entry {
  std::string archive;
  std::vector<uint8_t> bytes;
};

// Every resource of every character archive, by type and number.
std::map<std::pair<ResourceType, int32_t>, Entry> ReadArchives() {
  std::map<std::pair<ResourceType, int32_t>, Entry> entries;
  for (const auto& file : std::filesystem::directory_iterator(kCharacters)) {
    if (file.path().extension() != ".pod") continue;
    PRF archive;
    EXPECT_TRUE(archive.Open(file.path().c_str(), "rb")) << file.path();
    for (int32_t i = 0; i < archive.GetEntryCount(); ++i) {
      const PRFEntry& e = archive.GetEntry(i);
      uint8_t* data = nullptr;
      int32_t size = 0;
      EXPECT_TRUE(archive.LoadEntry(e.type, e.number, &data, &size)) << file.path() << " " << e.number;
      Entry entry{file.path().stem().string(), std::vector<uint8_t>(data, data + size)};
      std::free(data);
      EXPECT_TRUE(entries.emplace(std::make_pair(e.type, e.number), entry).second) << e.number << " twice";
    }
  }
  return entries;
}

TEST(CharacterLines, EveryCountedLineHasItsSoundAndItsLips) {
  const auto entries = ReadArchives();
  size_t lines = 0;
  for (const auto& [key, clc] : entries) {
    if (key.first != RT_CLC) continue;
    ASSERT_EQ(clc.bytes.size(), 4u) << key.second;
    const int32_t count = clc.bytes[0] | clc.bytes[1] << 8 | clc.bytes[2] << 16 | clc.bytes[3] << 24;
    EXPECT_GT(count, 0) << key.second;
    EXPECT_LT(count, 99) << key.second;
    for (int32_t line = 0; line < count; ++line) {
      const int32_t number = key.second + line;
      auto ogg = entries.find({RT_OGG, number});
      auto cds = entries.find({RT_CDS, number});
      ASSERT_NE(ogg, entries.end()) << number;
      ASSERT_NE(cds, entries.end()) << number;
      EXPECT_EQ(ogg->second.archive, clc.archive) << number;
      const Decoded d = DecodeBytes(ogg->second.bytes.data(), static_cast<int32_t>(ogg->second.bytes.size()));
      EXPECT_TRUE(d.ok) << number;
      EXPECT_GT(d.peak, 3000) << number << " is nearly silent";
      EXPECT_GT(d.seconds, 0.3) << number;
      std::vector<CdsFrame> frames;
      ASSERT_TRUE(ParseCdsFrames(cds->second.bytes.data(), static_cast<int32_t>(cds->second.bytes.size()), frames))
          << number;
      int ticks = 0;
      for (const CdsFrame& f : frames) {
        EXPECT_GE(f.cel, 1) << number;
        EXPECT_LE(f.cel, 14) << number;
        ticks += f.ticks;
      }
      EXPECT_NEAR(ticks / 60.0, d.seconds, 0.1) << number;
      ++lines;
    }
  }
  EXPECT_GT(lines, 1000u);
}

TEST(CharacterLines, EveryVoiceHasItsArchiveAndItsSituations) {
  const auto entries = ReadArchives();
  auto count = [&](int32_t id, int32_t situation) {
    auto clc = entries.find({RT_CLC, LineResource(id, situation, 0)});
    if (clc == entries.end()) return 0;
    return clc->second.bytes[0] | clc->second.bytes[1] << 8;
  };
  // The hand-over situations are numbered by the other opponent's n.
  const std::map<int32_t, int> n = {{1, 11}, {3, 17}, {4, 18},  {7, 19},  {9, 20},  {11, 21},
                                    {13, 10}, {14, 12}, {15, 13}, {16, 14}, {17, 15}, {18, 16}};
  const std::vector<int32_t> ownSituations = {1046, 1047, 1063, 1064, 1091, 1126, 1167, 4079, 4080, 4081, 4082, 4084,
                                              4085, 1026, 1028, 1074, 1078, 1079, 1179, 1180, 1181, 1182, 1183, 1184,
                                              1001, 1002, 1003, 1004, 1005, 1006, 1007, 1093, 1094, 1095};
  // Euchre's: the bids, a pass, trump named, a hand thrown in, the hand's
  // results.
  const std::vector<int32_t> euchreSituations = {1178, 4050, 4051, 4052, 4053, 1084, 1107, 1121, 1052, 1055, 1067,
                                                 1135, 1136, 1138, 1139, 1140, 1141, 1142, 1144, 1145, 1146};
  // Spades': the bids past seven, nil and double nil bid, made and lost,
  // ten bags, both sides set and a big bid set.
  const std::vector<int32_t> spadesSituations = {4132, 4133, 4134, 4135, 4136, 4137, 4138, 4139, 4140,
                                                 1050, 1057, 1115, 1116, 1123, 1124, 1127, 1137, 1143};
  // Pinochle's: a first bid and a raise, big and small melds, a trump on a
  // plain lead.
  const std::vector<int32_t> pinochleSituations = {4101, 4102, 4103, 4104, 4105, 4106, 1087, 1163};
  // Old Maid's: out of cards, the troll, a pair, no choice (mine, yours).
  const std::vector<int32_t> oldMaidSituations = {4093, 4094, 4095, 4096, 4097, 4098, 4099, 4100};
  // A good move of one's own, then of the person's: a hand emptied in Spite
  // and Malice, a big meld in Rummy; and Rummy's three aces on one meld
  // (yours, mine).
  const std::vector<int32_t> spiteRummySituations = {1025, 1027, 1060, 1061};
  // Go Fish's: asking the person, each rank, a lucky catch, one to three
  // cards handed over, Go Fish, none with the pond empty.
  std::vector<int32_t> goFishSituations = {1068};
  for (int32_t situation = 4060; situation <= 4078; ++situation) goFishSituations.push_back(situation);
  std::set<int32_t> ids;
  for (const VoiceSpec& voice : ReadVoices()) {
    EXPECT_TRUE(std::filesystem::exists(kCharacters + "/" + voice.archive + ".pod")) << voice.archive;
    if (voice.IsLessonVoice()) continue;
    ids.insert(voice.id);
    if (voice.id < 33) {
      ASSERT_TRUE(n.count(voice.id)) << voice.id;
      for (int32_t situation : ownSituations) EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (int32_t situation : euchreSituations)
        EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (int32_t situation : spadesSituations)
        EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (int32_t situation : pinochleSituations)
        EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (int32_t situation : oldMaidSituations)
        EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (int32_t situation : spiteRummySituations)
        EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (int32_t situation : goFishSituations)
        EXPECT_GE(count(voice.id, situation), 3) << voice.id << " " << situation;
      for (const auto& [other, on] : n) {
        if (other == voice.id) continue;
        for (int32_t base : {0, 100, 200, 300, 500, 600, 700, 800})
          EXPECT_GE(count(voice.id, base + on), 1) << voice.id << " about " << other << " in " << base + on;
      }
    } else {
      for (int32_t situation : {1026, 1028, 6000}) EXPECT_GE(count(voice.id, situation), 1) << voice.id;
      for (int32_t situation = 6001; situation <= 6044; ++situation)
        EXPECT_GE(count(voice.id, situation), 1) << voice.id << " " << situation;
    }
  }
  // The twelve opponents and the ten voices of created faces.
  EXPECT_EQ(ids, (std::set<int32_t>{1, 3, 4, 7, 9, 11, 13, 14, 15, 16, 17, 18, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}));
}

// The Hearts lesson: Harley's 35 lines, said by number (every second one
// from 1003103800) in her own voice, with their lips and no line counts.
TEST(CharacterLines, TheHeartsLessonIsSpokenInTheTutorsVoice) {
  const auto entries = ReadArchives();
  for (int k = 0; k < 35; ++k) {
    const int32_t number = 1003103800 + 2 * k;
    auto ogg = entries.find({RT_OGG, number});
    auto cds = entries.find({RT_CDS, number});
    ASSERT_NE(ogg, entries.end()) << number;
    ASSERT_NE(cds, entries.end()) << number;
    EXPECT_EQ(ogg->second.archive, "tutorials") << number;
    EXPECT_EQ(entries.count({RT_OGG, number + 1}), 0u) << number;
  }
  for (const auto& [key, entry] : entries) EXPECT_FALSE(key.first == RT_CLC && entry.archive == "tutorials");
  const std::vector<VoiceSpec> voices = ReadVoices();
  auto find = [&](int32_t id) {
    for (const VoiceSpec& voice : voices)
      if (voice.id == id) return voice;
    return VoiceSpec{};
  };
  const VoiceSpec harley = find(3), tutor = find(1003);
  EXPECT_TRUE(tutor.IsLessonVoice());
  EXPECT_EQ(tutor.voice, harley.voice);
  EXPECT_EQ(tutor.pitch, harley.pitch);
  EXPECT_EQ(tutor.rate, harley.rate);
}

// The Canasta lesson: North's 33 lines, said by number (every second one
// from 1003115800), in the tutorials archive with their lips.
TEST(CharacterLines, TheCanastaLessonIsSpokenByNumber) {
  const auto entries = ReadArchives();
  for (int k = 0; k < 33; ++k) {
    const int32_t number = 1003115800 + 2 * k;
    auto ogg = entries.find({RT_OGG, number});
    ASSERT_NE(ogg, entries.end()) << number;
    EXPECT_NE(entries.find({RT_CDS, number}), entries.end()) << number;
    EXPECT_EQ(ogg->second.archive, "tutorials") << number;
  }
}

}  // namespace

// The Bridge lesson: Chloe's 60 lines at North, said by number (every second
// one from 1003111800 to 1003111918), in the tutorials archive with their
// lips, in her own voice under the lesson's numbers.
TEST(CharacterLines, TheBridgeLessonIsSpokenByNumberInNorthsVoice) {
  const auto entries = ReadArchives();
  for (int k = 0; k < 60; ++k) {
    const int32_t number = 1003111800 + 2 * k;
    auto ogg = entries.find({RT_OGG, number});
    ASSERT_NE(ogg, entries.end()) << number;
    EXPECT_NE(entries.find({RT_CDS, number}), entries.end()) << number;
    EXPECT_EQ(ogg->second.archive, "tutorials") << number;
  }
  std::ifstream in(kVoices + "/1003.txt");
  std::vector<LineSpec> lines;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error;
  ASSERT_TRUE(ParseLines(text, "1003.txt", lines, error, true)) << error;
  int chloe = 0;
  for (const LineSpec& line : lines)
    if (line.situation == 1118 || line.situation == 1119) chloe += line.speaker == 13 ? 1 : 0;
  EXPECT_EQ(chloe, 60);
}

// The Spades lesson: Chloe's 38 lines at North, said by number (the even
// lines from 1003104800 to 1003104872 and 1003104823), in the tutorials
// archive with their lips, in her own voice under the lesson's numbers.
TEST(CharacterLines, TheSpadesLessonIsSpokenByNumberInNorthsVoice) {
  const auto entries = ReadArchives();
  std::vector<int32_t> numbers{1003104823};
  for (int32_t number = 1003104800; number <= 1003104872; number += 2) numbers.push_back(number);
  ASSERT_EQ(numbers.size(), 38u);
  for (int32_t number : numbers) {
    auto ogg = entries.find({RT_OGG, number});
    ASSERT_NE(ogg, entries.end()) << number;
    EXPECT_NE(entries.find({RT_CDS, number}), entries.end()) << number;
    EXPECT_EQ(ogg->second.archive, "tutorials") << number;
  }
  std::ifstream in(kVoices + "/1003.txt");
  std::vector<LineSpec> lines;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error;
  ASSERT_TRUE(ParseLines(text, "1003.txt", lines, error, true)) << error;
  int chloe = 0, others = 0;
  for (const LineSpec& line : lines)
    if (line.situation == 1048) (line.speaker == 13 ? chloe : others) += 1;
  EXPECT_EQ(chloe, 38);
  EXPECT_EQ(others, 0);
}
