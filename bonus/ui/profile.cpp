/*
 * Turns the player profile into bytes and back, checks what was read, and edits the player table
 * and score records. Save goes through Write, Load through Read, and both directions run the same
 * nested Sync functions over a ProfileStream. Read accepts a block only after IsSound, then lets
 * Clamp settle what IsSound lets pass. In the table the first m_count slots are players and the
 * rest are free, marked by file number -1. The working state and the saved slots are separate
 * copies: choosing, deleting or saving a player moves nothing between them, so the caller has to.
 */
#include "bonus/ui/profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "bonus/engine/datafile.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/files.h"
#include "host/codepage.h"
#include "host/host.h"

// Little-endian fields in one direction or the other: one Sync per record
// keeps the layout written and the layout read the same.
class ProfileStream {
 public:
  // Keeps a pointer to the bytes, not a copy, so the string must outlive the stream.
  explicit ProfileStream(const std::string& bytes) : m_reading(true), m_in(&bytes) {}
  explicit ProfileStream(size_t expected) { m_out.reserve(expected); }

  size_t Position() const { return m_pos; }
  const std::string& Bytes() const { return m_out; }

  void Sync(int32_t& value) {
    // Built by shifts, so the layout does not depend on the machine's byte order: 50000 (0xC350)
    // goes out as 50 C3 00 00. When reading, SyncBytes overwrites these four bytes and the value
    // is put together from them.
    uint32_t u = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 24)};
    SyncBytes(bytes, 4);
    if (m_reading)
      value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  }
  void Sync(uint8_t& value) { SyncBytes(&value, 1); }
  void SyncBytes(void* bytes, size_t count) {
    if (m_reading) {
      std::memcpy(bytes, m_in->data() + m_pos, count);  // Read checks the size first
    } else {
      m_out.append(static_cast<const char*>(bytes), count);
    }
    m_pos += count;
  }
  // Padding and fields never written: zeros out, skipped in.
  void Skip(size_t count) {
    // Reading only moves the position, so whatever the file holds there is ignored.
    if (!m_reading) m_out.append(count, '\0');
    m_pos += count;
  }

 private:
  bool m_reading = false;
  const std::string* m_in = nullptr;
  std::string m_out;
  size_t m_pos = 0;
};

namespace {

// The last byte of a text field is its terminator, whatever a file held.
template <size_t N>
void EndText(char (&text)[N]) {
  text[N - 1] = '\0';
}

// A player's name in a record: at most 11 characters and the NUL.
void PutRecordName(ScoreRecord& record, const char* name) {
  // The rest of the field is zeroed as well, so nothing of a longer earlier name stays in the
  // record or reaches the file.
  const size_t n = std::min(std::strlen(name), ScoreRecord::kNameLength);
  std::memcpy(record.name, name, n);
  std::memset(record.name + n, 0, sizeof record.name - n);
}

int32_t Clamped(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

template <class Value, size_t N>
bool AllWithin(const Value (&values)[N], int32_t low, int32_t high) {
  return std::all_of(std::begin(values), std::end(values), [&](Value v) { return Within(v, low, high); });
}

// A text the program wrote: it ends inside its field and holds only what a
// player can type.
template <size_t N>
bool IsSoundText(const char (&text)[N]) {
  // The search for the NUL comes first: without one inside the field, the printable test would run
  // past its end.
  return std::memchr(text, 0, N) != nullptr && host::IsPrintable1252(text);
}

std::string ProfilePath(const char* folder, int32_t number, const char* extension) {
  char name[32];
  // Number 50000 with "bin" gives "00050000.bin"; a null folder gives the bare name.
  std::snprintf(name, sizeof name, "%08d.%s", number, extension);
  return folder ? std::string(folder) + "/" + name : std::string(name);
}

}  // namespace

// The records' sizes as their Sync functions lay them out.
static_assert(HouseElementRecord::kSize == 3 * 4 + 32 + HouseElementRecord::kPrerequisites * 4);
// The first 152 bytes are 100 of plain fields and padding plus 52 of statistics. The asserts check
// only this arithmetic, so a change to a Sync function needs the same change here and in kSize.
static_assert(PlayerState::kSize == 152 + PlayerState::kHouseItems * HouseElementRecord::kSize + 3 + 20 + 1 + 20 + 4 +
                                        4 * 4 + PlayerState::kLevels * 4 + 3 * 4);
static_assert(sizeof(LevelStatistics::values) == 52 && 100 + 52 == 152);
static_assert(PlayerSlot::kSize == 20 + 4 + PlayerState::kSize);
static_assert(ScoreRecord::kSize == 12 + 4 + 4);
static_assert(ProfileBlock::kSize == PlayerState::kSize + 4 * 4 + ProfileBlock::kMaxPlayers * PlayerSlot::kSize + 4 + 4 +
                                         8 + 4 + (ProfileBlock::kStoryRecords + ProfileBlock::kQuickRecords) *
                                                     ScoreRecord::kSize);

// --- HouseElementRecord -----------------------------------------------------

void HouseElementRecord::Reset() {
  // The price is left alone, so a caller that wants it cleared needs a new record instead.
  bought = 0;
  group = 0;
  name[0] = '\0';
  std::fill(std::begin(prerequisites), std::end(prerequisites), -1);
}

void HouseElementRecord::Sync(ProfileStream& s) {
  s.Sync(bought);
  s.Sync(price);
  s.Sync(group);
  s.SyncBytes(name, sizeof name);
  for (int32_t& p : prerequisites) s.Sync(p);
}

bool HouseElementRecord::IsSound() const {
  // A prerequisite is an index from 0 to 99, or -1 for none.
  return Within(bought, 0, 1) && Within(group, 0, 3) && IsSoundText(name) && AllWithin(prerequisites, -1, 99);
}

void HouseElementRecord::Clamp() {
  bought = bought ? 1 : 0;
  group = Clamped(group, 0, 3);
  EndText(name);
  // The shop looks the prerequisites up among its 100 elements.
  for (int32_t& p : prerequisites) p = Clamped(p, -1, 99);
}

// --- PlayerState ------------------------------------------------------------

void PlayerState::ResetSettings() {
  money = 0;
  soundOn = musicOn = 1;
  musicVolume = soundVolume = kDefaultVolume;
  fullScreen = help = 1;
  std::fill(std::begin(reservedSettings), std::end(reservedSettings), 1);
  reservedText1[0] = reservedText2[0] = '\0';
  ResetProgress();
}

void PlayerState::ResetProgress() {
  quickPlay = 0;
  money = 0;
  lastWin = 0;
  bonusUnlockedNow = cardBackUnlockedNow = 0;
  mode = 0;
  level = 1;
  bonusGame = 0;
  cardBack = 0;
  std::fill(std::begin(bonusGameUnlocked), std::end(bonusGameUnlocked), 0);
  std::fill(std::begin(cardBackUnlocked), std::end(cardBackUnlocked), 0);
  // Card back 0 is the one selected after a reset, so it has to be unlocked.
  cardBackUnlocked[0] = 1;
  storyTotal = 0;
  redealPending = 0;
  storyCompleted = 0;
  menuProgress = storyPending = 1;
  reserved86 = 0;
  dealPrepared = 0;
  reserved92 = 3;
  removerCount = 3;
  statistics = LevelStatistics();
  // A new record rather than Reset, because the price has to go back to 0 too.
  for (HouseElementRecord& item : house) item = HouseElementRecord();
  shopMode = 0;
  shopCategory = 2;
  carriedJokers = carriedRemovers = -1;
  std::fill(std::begin(levelDone), std::end(levelDone), 0);
  houseStage = 0;
  jokerPromptShown = removerPromptShown = 0;
}

void PlayerState::Assign(const PlayerState& other) {
  if (&other == this) return;
  // Set aside first, because the whole-struct copy below overwrites all four.
  const int32_t keptMode = shopMode, keptCategory = shopCategory, keptJokers = carriedJokers,
                keptRemovers = carriedRemovers;
  *this = other;
  shopMode = keptMode;
  shopCategory = keptCategory;
  carriedJokers = keptJokers;
  carriedRemovers = keptRemovers;
}

// The order of these calls is the file format: moving, adding or dropping one shifts every later
// field and makes existing profiles unreadable.
void PlayerState::Sync(ProfileStream& s) {
  s.Sync(quickPlay);
  s.Sync(money);
  s.Sync(lastWin);
  s.Sync(bonusUnlockedNow);
  s.Sync(cardBackUnlockedNow);
  s.Sync(mode);
  s.Sync(level);
  s.Sync(bonusGame);
  s.Sync(cardBack);
  s.Sync(soundOn);
  s.Sync(musicOn);
  s.SyncBytes(bonusGameUnlocked, sizeof bonusGameUnlocked);
  s.SyncBytes(cardBackUnlocked, sizeof cardBackUnlocked);
  s.Sync(musicVolume);
  s.Sync(soundVolume);
  s.Sync(storyTotal);
  s.Sync(redealPending);
  // The fields so far take 77 bytes; three more bring the next 32-bit field to offset 80. The
  // later skip of two does the same, from 90 to 92.
  s.Skip(3);
  s.Sync(storyCompleted);
  s.Sync(menuProgress);
  s.Sync(storyPending);
  s.Sync(reserved86);
  s.Sync(dealPrepared);
  s.Sync(fullScreen);
  s.Sync(help);
  s.Skip(2);
  s.Sync(reserved92);
  s.Sync(removerCount);
  for (int32_t& v : statistics.values) s.Sync(v);
  for (HouseElementRecord& item : house) item.Sync(s);
  s.SyncBytes(reservedSettings, sizeof reservedSettings);
  s.SyncBytes(reservedText1, sizeof reservedText1);
  s.Skip(1);
  s.SyncBytes(reservedText2, sizeof reservedText2);
  s.Skip(4);
  s.Sync(shopMode);
  s.Sync(shopCategory);
  s.Sync(carriedJokers);
  s.Sync(carriedRemovers);
  for (int32_t& done : levelDone) s.Sync(done);
  s.Sync(houseStage);
  s.Sync(jokerPromptShown);
  s.Sync(removerPromptShown);
}

bool PlayerState::IsSound() const {
  const bool flags = Within(quickPlay, 0, 1) && Within(bonusUnlockedNow, 0, 1) && Within(cardBackUnlockedNow, 0, 1) &&
                     Within(storyCompleted, 0, 1) && AllWithin(bonusGameUnlocked, 0, 1) &&
                     AllWithin(cardBackUnlocked, 0, 1) && AllWithin(levelDone, 0, 1);
  // The upper ends differ on purpose of use: bonus games count from 1, with 0 as the reset value,
  // so 10 is allowed, while the card back is an index from 0 and stops at 15.
  const bool ranges = money >= 0 && lastWin >= 0 && storyTotal >= 0 && Within(mode, 0, 2) &&
                      Within(level, 1, kLevels) && Within(bonusGame, 0, kBonusGames) &&
                      Within(cardBack, 0, kCardBacks - 1) && Within(musicVolume, 0, kMaxVolume) &&
                      Within(soundVolume, 0, kMaxVolume) && Within(shopMode, 0, 1) && Within(shopCategory, -1, 3) &&
                      Within(houseStage, 0, 4);
  return flags && ranges && IsSoundText(reservedText1) && IsSoundText(reservedText2) &&
         std::all_of(std::begin(house), std::end(house), [](const HouseElementRecord& h) { return h.IsSound(); });
}

void PlayerState::Clamp() {
  // Unlike IsSound this repairs instead of refusing, and it leaves flags and money as they are.
  // FullScreenSetting relies on it alone, without an IsSound call.
  level = Clamped(level, 1, kLevels);
  bonusGame = Clamped(bonusGame, 0, kBonusGames);
  cardBack = Clamped(cardBack, 0, kCardBacks - 1);
  musicVolume = Clamped(musicVolume, 0, kMaxVolume);
  soundVolume = Clamped(soundVolume, 0, kMaxVolume);
  shopMode = Clamped(shopMode, 0, 1);
  shopCategory = Clamped(shopCategory, -1, 3);
  houseStage = Clamped(houseStage, 0, 4);
  for (HouseElementRecord& item : house) item.Clamp();
  EndText(reservedText1);
  EndText(reservedText2);
}

// --- Records and slots ------------------------------------------------------

void PlayerSlot::Sync(ProfileStream& s) {
  s.SyncBytes(name, sizeof name);
  s.Sync(fileNumber);
  state.Sync(s);
}

void ScoreRecord::Sync(ProfileStream& s) {
  s.SyncBytes(name, sizeof name);
  s.Sync(score);
  s.Sync(level);
}

// --- ProfileBlock -----------------------------------------------------------

void ProfileBlock::Init() {
  m_current = PlayerState();
  // The table must exist before Reset, which writes into every slot. A new table also replaces the
  // old one, so slot pointers taken before Init are no longer valid.
  m_slots = std::make_unique<PlayerSlot[]>(kMaxPlayers);
  Reset();
}

void ProfileBlock::Reset() {
  m_current.ResetSettings();
  m_reserved17040 = -1;
  m_count = 0;
  m_currentIndex = -1;
  // Names and states stay in the slots; the count of 0 and the file numbers of -1 are what make
  // them free.
  for (int32_t i = 0; i < kMaxPlayers; ++i) m_slots[i].fileNumber = -1;
  for (ScoreRecord& r : storyRecords) r.name[0] = '\0', r.score = 0;
  for (ScoreRecord& r : quickRecords) r.name[0] = '\0', r.score = 0;
  m_reserved17028 = m_reserved17032 = 0;
  m_reserved1739312 = 1;
  selectedLevel = -1;
}

void ProfileBlock::Sync(ProfileStream& s) {
  m_current.Sync(s);
  s.Sync(m_reserved17028);
  s.Sync(m_reserved17032);
  s.Sync(selectedLevel);
  s.Sync(m_reserved17040);
  // All 101 slots are written, free ones too, so the size of the file never depends on the number
  // of players.
  for (int32_t i = 0; i < kMaxPlayers; ++i) m_slots[i].Sync(s);
  s.Sync(m_count);
  s.Sync(m_currentIndex);
  s.SyncBytes(m_reserved1739304, sizeof m_reserved1739304);
  s.Sync(m_reserved1739312);
  for (ScoreRecord& r : storyRecords) r.Sync(s);
  for (ScoreRecord& r : quickRecords) r.Sync(s);
}

std::string ProfileBlock::Write() {
  ProfileStream s(kSize);
  Sync(s);
  return s.Bytes();
}

bool ProfileBlock::Read(const std::string& bytes) {
  // ProfileStream does no bounds checks of its own, so this exact size test is what keeps its
  // reads inside the string.
  if (bytes.size() != kSize) return false;
  ProfileStream s(bytes);
  // Decoding into a second block leaves this one untouched when the bytes are refused. On success
  // the move takes over the new block's slot table and frees the old one, so pointers from GetSlot
  // must be fetched again.
  auto read = std::make_unique<ProfileBlock>();
  read->Sync(s);
  if (!read->IsSound()) return false;
  *this = std::move(*read);
  Clamp();
  return true;
}

// What the program writes and damage does not: a player count the table
// holds and a current player in it (or just past its end, as a deletion of
// the last row leaves it), players with typed names, file numbers of their
// own and states in range, free slots without a file, and records whose
// names end inside their fields.
bool ProfileBlock::IsSound() const {
  if (!Within(m_count, 0, kMaxPlayers) || !Within(m_currentIndex, -1, m_count) || !m_current.IsSound()) return false;
  for (int32_t i = 0; i < kMaxPlayers; ++i) {
    const PlayerSlot& slot = m_slots[i];
    if (i >= m_count) {
      // Name and state of a free slot are not looked at, because DeletePlayer leaves the old
      // contents in the row it frees.
      if (slot.fileNumber != -1) return false;
      continue;
    }
    if (!IsSoundText(slot.name) || !Within(slot.fileNumber, 0, kMaxPlayers - 1) || !slot.state.IsSound()) return false;
    // Compared with the earlier rows only, which covers each pair once. Two players with one
    // number would share a file, and deleting one would empty the other's.
    for (int32_t j = 0; j < i; ++j)
      if (m_slots[j].fileNumber == slot.fileNumber) return false;
  }
  auto soundRecord = [](const ScoreRecord& r) { return IsSoundText(r.name); };
  return std::all_of(std::begin(storyRecords), std::end(storyRecords), soundRecord) &&
         std::all_of(std::begin(quickRecords), std::end(quickRecords), soundRecord);
}

// The file is outside input: whatever indexes or counts something is
// brought into range, every text ends inside its field.
void ProfileBlock::Clamp() {
  m_current.Clamp();
  m_count = Clamped(m_count, 0, kMaxPlayers);
  for (int32_t i = 0; i < kMaxPlayers; ++i) {
    PlayerSlot& slot = m_slots[i];
    EndText(slot.name);
    // Keeps the rule IsSound checks: a number from 0 to 100 for a player, -1 for a free slot.
    slot.fileNumber = i < m_count ? Clamped(slot.fileNumber, 0, kMaxPlayers - 1) : -1;
    slot.state.Clamp();
  }
  // IsSound lets an index equal to the count through, and here it falls back to the first player:
  // with 3 players, 3 becomes 0; with none, 0 becomes -1.
  if (m_currentIndex < -1 || m_currentIndex >= m_count) m_currentIndex = m_count > 0 ? 0 : -1;
  // IsSound does not test this field, so this is where a value from the file is brought into
  // range.
  selectedLevel = Clamped(selectedLevel, -1, PlayerState::kLevels);
  for (ScoreRecord& r : storyRecords) EndText(r.name);
  for (ScoreRecord& r : quickRecords) EndText(r.name);
}

// The pointer names a row, not a player: after a deletion the same row can hold the next player.
PlayerSlot* ProfileBlock::GetSlot(int32_t i) { return i >= 0 && i < m_count ? &m_slots[i] : nullptr; }

// The index can stand just past the last player after a deletion; GetSlot then gives null, so
// callers must test for it.
PlayerSlot* ProfileBlock::GetCurrentSlot() { return m_currentIndex >= 0 ? GetSlot(m_currentIndex) : nullptr; }

int ProfileBlock::SetCurrent(int32_t i) {
  if (i < 0 || i >= m_count) return 0;
  // Only the index moves; the working state still holds what it held before.
  m_currentIndex = i;
  return 1;
}

bool ProfileBlock::NameInUse(const std::string& name) const {
  for (int32_t i = 0; i < m_count; ++i) {
    if (name == m_slots[i].name) return true;
  }
  return false;
}

int ProfileBlock::AddPlayer(const char* name, const PlayerState& state) {
  if (m_count >= kMaxPlayers) return 0;
  // A slot keeps 19 characters and the NUL; a name and its number both fit.
  std::string base(name ? name : "");
  // Cut to 15 characters, which leaves room for a space and three digits within the 19.
  base = base.substr(0, sizeof(PlayerSlot::name) - 5);
  std::string unique = base;
  // With "Ann" and "Ann 1" taken, the new player becomes "Ann 2". At most 100 names are in use
  // here, so the plain name or one of the numbers 1 to 100 is free before the stop at 101.
  for (int n = 1; NameInUse(unique); ++n) {
    unique = base + " " + std::to_string(n);
    if (n == 101) break;
  }
  PlayerSlot& slot = m_slots[m_count];
  std::snprintf(slot.name, sizeof slot.name, "%s", unique.c_str());
  slot.state.Assign(state);
  // Takes the lowest free number: with 0, 1 and 3 in use, the new player gets 2. At most 100 of
  // the 101 numbers are taken, so one is found.
  for (int32_t number = 0; number < kMaxPlayers; ++number) {
    bool used = false;
    for (int32_t i = 0; i < m_count && !used; ++i) used = m_slots[i].fileNumber == number;
    if (!used) {
      slot.fileNumber = number;
      break;
    }
  }
  // The count grows last, so the searches above saw only the existing players and not the
  // half-filled slot.
  m_currentIndex = m_count++;
  return 1;
}

int ProfileBlock::DeletePlayer(int32_t i, const char* folder) {
  if (i < 0 || i >= m_count) return 0;
  // Must come before the rows move up, which overwrites this row's file number.
  if (folder) WriteProfileFile(m_slots[i].fileNumber, nullptr, 0, folder);
  for (int32_t j = i; j + 1 < m_count; ++j) {
    std::memcpy(m_slots[j].name, m_slots[j + 1].name, sizeof m_slots[j].name);
    m_slots[j].fileNumber = m_slots[j + 1].fileNumber;
    // Plain assignment, not Assign, which would leave the deleted player's shop mode, category and
    // carried counts in the row.
    m_slots[j].state = m_slots[j + 1].state;
  }
  --m_count;
  m_slots[m_count].fileNumber = -1;
  // The player who moved up into row i becomes current. When the last row goes, the index stays as
  // it was: with 3 players and index 2, deleting row 2 leaves it just past the end.
  if (i < m_count) m_currentIndex = i;
  return 1;
}

void ProfileBlock::RecordScore(int32_t score) {
  const PlayerState& s = m_current;
  const PlayerSlot* player = GetCurrentSlot();
  const char* name = player ? player->name : "";
  if (s.quickPlay == 1) {
    // The table runs in groups of eleven, ten levels and then a bonus game. Levels 1 to 10 take
    // rows 0 to 9, bonus game 1 takes row 10, level 11 row 11, level 100 row 108 and bonus game 10
    // row 109. Bonus game 0 gives -1 and is turned away below.
    const int32_t index = s.mode == 2 ? s.bonusGame * 11 - 1 : s.level + (s.level - 1) / 10 - 1;
    if (index < 0 || index >= kQuickRecords) return;
    ScoreRecord& r = quickRecords[index];
    // An equal score leaves the earlier holder in place.
    if (r.score < score) {
      PutRecordName(r, name);
      r.score = score;
      r.level = 0;
    }
    return;
  }
  for (ScoreRecord& r : storyRecords) {
    // Only 11 characters are compared because a record keeps no more; longer names that agree that
    // far share a row.
    const bool mine = std::strncmp(r.name, name, ScoreRecord::kNameLength) == 0;
    // The search stops at the player's own row or the first empty one. When every row belongs to
    // someone else, the score is not entered.
    if (!mine && r.name[0] != '\0') continue;
    // A lower score changes nothing, but an equal one goes on and updates the level.
    if (mine && r.name[0] != '\0' && r.score > score) return;
    PutRecordName(r, name);
    r.score = score;
    // Bonus games are stored from 100 up, so they cannot be mistaken for levels, which give 0 to
    // 99: bonus game 3 is 103, level 7 is 6.
    r.level = s.mode == 2 ? s.bonusGame + 100 : s.level - 1;
    return;
  }
}

bool ProfileBlock::FullScreenSetting(const char* folder) {
  PlayerState state;
  FILE* file = host::OpenFileResolved(ProfilePath(folder, kFileNumber, "bin"), "rb", GetSelvoProgramFolder());
  if (!file) return state.fullScreen != 0;
  // Load takes a file of exactly one block only; the current player's
  // state is its first record.
  std::string bytes(PlayerState::kSize, '\0');
  const bool whole = std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == static_cast<long>(kSize) &&
                     std::fseek(file, 0, SEEK_SET) == 0 && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  if (!whole) return state.fullScreen != 0;
  uint8_t key = filekeys::ProfileStart(kFileNumber);
  // The key goes up by one for each byte and wraps after 255. It starts with the file's first
  // byte, so the first record can be decoded without the rest.
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key++);
  ProfileStream stream(bytes);
  state.Sync(stream);
  state.Clamp();
  return state.fullScreen != 0;
}

bool ProfileBlock::Load(const char* folder, std::string* failure) {
  std::string bin = ProfilePath(folder, kFileNumber, "bin");
  const bool folderInPlace = host::IsFolder(bin);
  FILE* file = folderInPlace ? nullptr : host::OpenFileResolved(bin, "rb", GetSelvoProgramFolder(), &bin);
  // The block and the failure text are left untouched, so a caller can tell a first start from a
  // refused file, which sets the text.
  if (!file && !folderInPlace) return false;  // no profile yet: a first start
  std::string bytes;
  char chunk[65536];
  size_t got = 0;
  // One byte more than a block tells a longer file from a whole one.
  while (file && bytes.size() <= kSize && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // Has to be asked before fclose, after which the stream may not be used.
  const bool readError = file && std::ferror(file) != 0;
  if (file) std::fclose(file);
  uint8_t key = filekeys::ProfileStart(kFileNumber);
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key++);
  if (!folderInPlace && !readError && Read(bytes)) return true;
  // Kept aside, not lost: the exit writes the profile over it.
  const std::string bad = bin.substr(0, bin.size() - 3) + "bad";
  // The way is cleared first because rename does not replace an existing file on every platform. A
  // folder of that name is not removed but passed to ReplaceFile with the current time added to
  // its name.
  if (host::IsFolder(bad)) {
    host::ReplaceFile(bad, bad + "." + std::to_string(std::time(nullptr)));
  } else {
    std::remove(bad.c_str());
  }
  std::rename(bin.c_str(), bad.c_str());
  if (failure) {
    if (folderInPlace)
      *failure = kFolderInPlace;
    else if (readError)
      *failure = "cannot be read";
    else if (bytes.size() != kSize)
      *failure = "holds " + std::to_string(bytes.size() > kSize ? kSize + 1 : bytes.size()) + " bytes instead of " +
                 std::to_string(kSize);
    else
      *failure = "holds values no profile has";
  }
  // A failed Read leaves the block as it was, so the defaults have to be set here.
  Init();
  return false;
}

bool ProfileBlock::Save(const char* folder, host::WriteFailure* failure) {
  // Writes the slots as they stand; changes in the working state reach the player's slot only if
  // the caller has copied them there.
  const std::string bytes = Write();
  return WriteProfileFile(kFileNumber, bytes.data(), static_cast<int32_t>(bytes.size()), folder, failure) == 1;
}
