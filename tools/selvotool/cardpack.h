// A small game image pack with every picture the card sprite store looks
// up, in the order the store expects: the faces after "CARD_SUITE_1", the
// places after "CARD_PLACE_1", the digits after "DIGIT_0" and so on.
#pragma once

#include <string>
#include <vector>

#include "tools/selvopack/packwrite.h"

// Each picture is 24-bit, filled with its record number. `missing` names a
// picture left out (its record keeps its place under another name).
inline bool WriteCardPack(const std::string& folder, const std::string& missing = "") {
  struct Picture {
    const char* name;
    int width, height, count;  // count records, the first named
  } pictures[] = {
      {"CARD_SUITE_1", 8, 12, 4}, {"CARD_BACK_1", 6, 10, 3},  {"CARD_SHADOW", 8, 12, 1},
      {"CARD_PLACE_1", 8, 12, 7}, {"JOKER", 8, 12, 1},        {"REMOVER", 8, 12, 1},
      {"BUTTON_DEAL_1", 8, 12, 3}, {"DIGIT_0", 5, 7, 10},     {"DIGIT_FON", 30, 12, 2},
      {"SMALL_JOKER", 4, 4, 1},    {"SMALL_REMOVER", 4, 4, 1}, {"STAR", 4, 4, 1},
  };
  std::vector<PackRecord> records;
  for (const Picture& p : pictures) {
    for (int i = 0; i < p.count; ++i) {
      const int n = static_cast<int>(records.size());
      std::string name = i == 0 && missing != p.name ? p.name : p.name + std::string("_") + std::to_string(i);
      records.push_back({0, p.width, p.height, 0, name,
                         std::vector<uint8_t>(static_cast<size_t>(p.width * p.height * 3), static_cast<uint8_t>(n))});
    }
  }
  std::string error;
  return WriteImagePack(folder, records, 0, &error);
}
