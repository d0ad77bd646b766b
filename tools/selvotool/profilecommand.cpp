/*
 * Shows one profile file as text, or changes it and saves it again. The command line is checked
 * first, then the path is split into folder and fixed file name, because loading and saving take
 * only the folder. A dump ends after printing; adding a player and setting a field both work on
 * the block in memory and share the save at the end. Dump and set use the same table of field
 * names.
 */
#include "tools/selvotool/profilecommand.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>

#include "bonus/ui/profile.h"
#include "host/host.h"

namespace {

struct Field {
  const char* name;
  // A pointer to member, so that one row serves both for reading and for writing the field in
  // whichever state it is applied to.
  int32_t PlayerState::*value;
};

// The name is both what a dump prints and what set accepts. A new row here also has to be added to
// the error text of set, which spells the names out.
constexpr Field FIELDS[] = {
    {"level", &PlayerState::level},           {"money", &PlayerState::money},
    {"bonus-game", &PlayerState::bonusGame},  {"card-back", &PlayerState::cardBack},
    {"music-volume", &PlayerState::musicVolume}, {"sound-volume", &PlayerState::soundVolume},
    {"quick-play", &PlayerState::quickPlay},  {"story-total", &PlayerState::storyTotal},
    {"mode", &PlayerState::mode},
};

void Dump(ProfileBlock& block, std::ostream& out) {
  out << "players: " << block.GetCount() << ", current " << block.GetCurrentIndex() << "\n";
  for (int32_t i = 0; i < block.GetCount(); ++i) {
    const PlayerSlot& slot = *block.GetSlot(i);
    out << "  " << i << ": " << slot.name << " (file " << slot.fileNumber << ", level " << slot.state.level
        << ", money " << slot.state.money << ")\n";
  }
  out << "current state:";
  for (const Field& f : FIELDS) out << " " << f.name << "=" << block.Current().*f.value;
  // Any value but 0 counts as one level done, so the sum is a number of levels and not a sum of
  // the stored values.
  int32_t done = 0;
  for (int32_t flag : block.Current().levelDone) done += flag ? 1 : 0;
  out << " levels-done=" << done << "\n";
  // The elements of the house bought, by name.
  std::string bought;
  // The length is bounded by the array's size, so a name that fills it without a closing zero is
  // still read within its bounds.
  for (const HouseElementRecord& item : block.Current().house) {
    // Appended: GCC 12 at -O2 takes "literal" + string for an overlapping copy
    // (a false -Wrestrict), and a Release build treats warnings as errors.
    if (item.bought && item.name[0]) bought.append(" ").append(item.name, strnlen(item.name, sizeof item.name));
  }
  if (!bought.empty()) out << "house bought:" << bought << "\n";
  for (const ScoreRecord& r : block.storyRecords) {
    if (r.name[0]) out << "story record: " << r.name << " " << r.score << " (level " << r.level << ")\n";
  }
  for (int32_t i = 0; i < ProfileBlock::kQuickRecords; ++i) {
    const ScoreRecord& r = block.quickRecords[i];
    if (r.name[0]) out << "quick record " << i << ": " << r.name << " " << r.score << "\n";
  }
}

}  // namespace

int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The file itself is args[0], so the counts are one more than the words after it: "FILE set
  // money 500" is four.
  const bool dump = args.size() == 2 && args[1] == "dump";
  const bool add = args.size() == 3 && args[1] == "add-player";
  const bool set = args.size() == 4 && args[1] == "set";
  if (!dump && !add && !set) {
    err << "usage: selvo-tool profile FILE dump|add-player NAME|set FIELD VALUE\n";
    return 2;
  }
  // The program keeps its profile as "00050000.bin" of a folder.
  const std::string& path = args[0];
  // "PROFILES/00050000.bin" gives the folder "PROFILES"; a bare file name has no slash and gives
  // ".".
  const size_t cut = path.find_last_of('/');
  const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut);
  if (path.substr(cut == std::string::npos ? 0 : cut + 1) != "00050000.bin") {
    err << "selvo-tool: " << path << ": a profile file is named 00050000.bin\n";
    return 1;
  }
  auto block = std::make_unique<ProfileBlock>();
  std::string failure;
  // Load may give false without a failure text; that is let through, so a missing file goes on as
  // a new profile. Only a failure with a text ends the command.
  if (!block->Load(folder.c_str(), &failure) && !failure.empty()) {
    err << "selvo-tool: " << path << " " << failure << "; moved aside as 00050000.bad\n";
    return 1;
  }
  if (dump) {
    Dump(*block, out);
    return 0;
  }
  if (add) {
    // As the player selection makes a player: the current state is kept in
    // the current player's slot, and the new player starts afresh with the
    // same settings.
    if (PlayerSlot* current = block->GetCurrentSlot()) current->state.Assign(block->Current());
    // The reset has to come after the state was copied into the old player's slot, or that
    // player's progress would be lost. The new slot is then filled from the state that was reset.
    block->Current().ResetProgress();
    if (!block->AddPlayer(args[2].c_str(), block->Current())) {
      err << "selvo-tool: the profile holds " << ProfileBlock::kMaxPlayers << " players already\n";
      return 1;
    }
  } else {
    const Field* field = nullptr;
    for (const Field& f : FIELDS) {
      if (args[2] == f.name) field = &f;
    }
    // levels-done N: the story's first N levels done, the others open.
    const bool levelsDone = args[2] == "levels-done";
    char* end = nullptr;
    // Base 10 only, and the whole word must be used up: "12x" stops at the x and is refused. An
    // empty word is tested separately, since for it the end already lies on the closing zero.
    const long value = std::strtol(args[3].c_str(), &end, 10);
    if ((!field && !levelsDone) || args[3].empty() || *end != '\0' ||
        (levelsDone && (value < 0 || value > PlayerState::kLevels))) {
      err << "selvo-tool: set takes a field (level, money, bonus-game, card-back, music-volume, sound-volume, "
             "quick-play, story-total, mode) and a whole number, or levels-done and 0 to 100\n";
      return 2;
    }
    // "levels-done" is not in the table, so field is null here and must not be used. Flags past
    // the number are cleared as well: setting 3 after 10 opens levels 4 to 10 again.
    if (levelsDone) {
      for (int32_t i = 0; i < PlayerState::kLevels; ++i) block->Current().levelDone[i] = i < value ? 1 : 0;
    } else {
      block->Current().*field->value = static_cast<int32_t>(value);
    }
  }
  // Made before saving, so that a new profile can go into a folder that does not exist yet.
  host::MakeFolder(folder);
  if (!block->Save(folder.c_str())) {
    err << "selvo-tool: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
