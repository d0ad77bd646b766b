/*
 * Keeps the table of script functions and finds them by code or at the start of a text. The
 * constructor feeds the built-in entries through Add, which stores each one and notes its index
 * under its code. Match leads from text to code, and FindCode and GivesValue from the code back to
 * the entry.
 */
#include "bonus/game/functions.h"

#include "bonus/engine/alert.h"

namespace {

// Match takes the first name that fits, so a name that begins with another one must stand before
// it.
constexpr ScriptFunctionEntry kBuiltins[] = {
    {"_ERR_E_E", 0, 0},
    {"print", 41, 0},
    {"pow", 42, 1},
    {"if", 43, 0},
    {"else", 44, 0},
    {"while", 45, 0},
    {"break", 46, 0},
    {"continue", 47, 0},
    {"rotate", 48, 0},
    {"yes", 49, 0},
    {"move_card", 50, 0},
    {"set_cards_in_game", 51, 0},
    {"get_card_from_pack", 52, 0},
    {"get_cards_count", 53, 1},
    {"get_card_from_pile", 54, 1},
    {"get_pile_of_card", 55, 1},
    {"get_card_value", 56, 1},
    {"get_card_color", 57, 1},
    {"get_card_suit", 58, 1},
    {"get_card_pos", 59, 1},
    {"is_card_face_up", 60, 1},
    {"no", 61, 0},
    {"get_scard_from_pack", 62, 0},
    {"put_cards_to_pack", 63, 0},
    {"shuffle", 64, 0},
    {"click", 65, 0},
    {"can_click", 66, 1},
    {"get_bottom_card_from_pile", 67, 1},
    {"set_ace_value", 68, 0},
    {"get_top_card", 69, 1},
    {"get_user_duration", 70, 1},
    {"add_to_score", 71, 1},
    {"add_to_bonus_score", 72, 1},
    {"cut_sequence", 73, 0},
    {"add_to_sequence", 74, 0},
    {"get_sequence_size", 75, 1},
    {"show_pile_number", 76, 0},
    {"set_return", 77, 0},
    {"get_dragged_pile", 78, 1},
    {"get_is_pile_opened", 79, 1},
    {"mark_card", 80, 0},
    {"get_cards_number", 81, 1},
    {"hide_pile_number", 82, 0},
    {"show_number", 83, 0},
    {"hide_number", 84, 0},
    {"make_bonus", 85, 0},
    {"make_particles", 86, 0},
    {"play_sound", 87, 0},
    {"active_action", 88, 0},
    {"is_pile_closed", 89, 1},
};

}  // namespace

// Gives the whole length of name or 0. A shorter text differs at its terminating zero, so nothing
// past it is read.
int32_t ScriptPrefixLength(const char* name, const char* text) {
  int32_t i = 0;
  for (; name[i]; ++i) {
    if (text[i] != name[i]) return 0;
  }
  return i;
}

CFunctions::CFunctions() {
  // Index 0 is a real entry, so codes without one are marked with -1.
  for (int32_t& index : m_nByCode) index = -1;
  for (const ScriptFunctionEntry& entry : kBuiltins) Add(entry);
}

void CFunctions::Add(const ScriptFunctionEntry& entry) {
  if (m_nCount >= kCapacity) {
    ShowAlert("CFunctions::CFunctions Too many functions");
    return;
  }
  // Codes outside this range are stored too, but only Match finds them.
  if (entry.code > 0 && entry.code <= SCRIPT_LAST_BUILTIN) m_nByCode[entry.code] = m_nCount;
  m_entries[m_nCount++] = entry;
}

const ScriptFunctionEntry* CFunctions::FindCode(int32_t code) const {
  if (code <= 0 || code > SCRIPT_LAST_BUILTIN || m_nByCode[code] < 0) return nullptr;
  return &m_entries[m_nByCode[code]];
}

bool CFunctions::GivesValue(int32_t code) const {
  const ScriptFunctionEntry* entry = FindCode(code);
  return entry && entry->value == 1;
}

int32_t CFunctions::Match(const char* text, int32_t& length) const {
  // The first entry's code is 0: a match on it is no match.
  for (int32_t i = 1; i < m_nCount; ++i) {
    int32_t n = ScriptPrefixLength(m_entries[i].name, text);
    if (n > 0) {
      length = n;
      return m_entries[i].code;
    }
  }
  // Whole names have been tried first and win. Now "get_" may be missing: "card_value" gives code
  // 56 with length 10.
  for (int32_t i = 1; i < m_nCount; ++i) {
    const char* name = m_entries[i].name;
    if (ScriptPrefixLength("get_", name) == 0) continue;
    int32_t n = ScriptPrefixLength(name + 4, text);
    if (n > 0) {
      length = n;
      return m_entries[i].code;
    }
  }
  length = 0;
  return 0;
}
