// The glyph sheets of the font set in its order, with each
// font's space width (the sheets hold no width for the space).
#pragma once

#include <cstdint>

struct SelvoFontRow {
  const char* name;
  int16_t space;
};

inline constexpr SelvoFontRow SELVO_FONTS[] = {
    {"BROADWAY_15", 10}, {"ARIAL_18", 7},      {"ARIAL_10", 3},     {"ARIAL_14", 5},
    {"ARIAL_14_B", 5},   {"ARIAL_14_I", 5},    {"ARIAL_14_B_I", 5}, {"BROADWAY_12", 5},
    {"Font_QP_Top", 5},  {"Font_QP_Names", 5}, {"DEKTH_12", 5}};
