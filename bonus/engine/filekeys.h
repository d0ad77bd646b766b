// The fixed values the bonus program shares with the tools that write its
// files: the start value of the rolling scramble for each kind of file, the
// start rule of the profile files, and the key step of the picture data
// streams. Changing one makes every file of that kind unreadable.
#pragma once

#include <cstdint>

namespace filekeys {

// Start values of UnscrambleBuffer, one per kind of scrambled file. None is
// 0: the dictionary reader takes 0 to mean a plain file.
constexpr uint8_t DICTIONARY = 0x5A;  // the text dictionary
constexpr uint8_t DIALOG = 0x3C;      // dialog and screen configuration files
constexpr uint8_t SETTINGS = 0x71;    // game settings and tune files
constexpr uint8_t RULESET = 0x2D;     // rulesets of the game patterns
constexpr uint8_t EFFECT = 0x96;      // particle effects
constexpr uint8_t PAGE = 0xA5;        // rich-text pages
// The colour part of JPM pictures: the dialogs' backgrounds roll like the
// dialog files themselves.
constexpr uint8_t PACK_JPEG = DIALOG;

// The profile files roll from a start that depends on the file's number.
constexpr uint8_t ProfileStart(int32_t number) {
  return static_cast<uint8_t>(static_cast<uint32_t>(number) * 37u + 0x1Bu);
}

// Key step of the picture data streams: after each byte the key doubles and
// gains 1 when it leaves this remainder on division by the divisor, else 2.
constexpr uint32_t DATA_STREAM_DIVISOR = 7;
constexpr uint32_t DATA_STREAM_REMAINDER = 3;

// The kinds by the names the tools take.
struct ScrambleKind {
  const char* name;
  uint8_t start;
};
constexpr ScrambleKind SCRAMBLE_KINDS[] = {
    {"dictionary", DICTIONARY}, {"dialog", DIALOG}, {"settings", SETTINGS}, {"ruleset", RULESET},
    {"effect", EFFECT},         {"page", PAGE},     {"jpm", PACK_JPEG},
};

}  // namespace filekeys

namespace filekeys {

// The key of the next byte of a picture data stream.
constexpr uint8_t NextDataStreamKey(uint8_t key) {
  const uint32_t doubled = key * 2u;
  return static_cast<uint8_t>(doubled + (doubled % DATA_STREAM_DIVISOR == DATA_STREAM_REMAINDER ? 1u : 2u));
}

// Every byte of a JPEG record in an image pack is stored XOR this.
constexpr uint8_t PACK_RECORD_JPEG = 0x6B;

}  // namespace filekeys
