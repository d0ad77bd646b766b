// The reward account's three files: their names, records, opening, loading
// and writing.
#include <cctype>
#include <cstring>

#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/shell.h"

namespace {

// The closing zero belongs to the tag in the file, which is why the size is 5 and not the 4 that
// strlen would give.
constexpr char TAG_CHECKLIST[5] = {'R', 'E', 'W', 'C', 0};
constexpr char TAG_LEDGER[5] = {'R', 'E', 'W', 'L', 0};
constexpr char TAG_SPACEMAKER[5] = {'R', 'E', 'W', 'S', 0};
constexpr size_t TAG_SIZE = 5;

// Writing writes the tag; reading fails the stream unless the tag is there.
void SyncTag(RecordStream& stream, const char* tag) {
  // A copy, because reading overwrites the buffer and the expected tag is still needed for the
  // comparison.
  char bytes[TAG_SIZE];
  std::memcpy(bytes, tag, TAG_SIZE);
  stream.SyncBytes(bytes, TAG_SIZE);
  if (stream.IsReading() && std::memcmp(bytes, tag, TAG_SIZE) != 0) stream.SetFailed();
}

// Reads from the current position and leaves the file just past the tag, so a caller that wants
// the start must go back, as OpenFile does. A file too short for a tag has none.
bool HasTag(FILE* file, const char* tag) {
  char bytes[TAG_SIZE] = {};
  return std::fread(bytes, 1, TAG_SIZE, file) == TAG_SIZE && std::memcmp(bytes, tag, TAG_SIZE) == 0;
}

}  // namespace

// The same calls read and write, so their order and gaps are the file's layout. Changing either
// would make files already written load wrongly or be refused.
void SpaceMakerItem::Sync(RecordStream& stream) {
  stream.Sync(itemId);
  stream.Sync(placed);
  stream.Skip(3);
  stream.Sync(dx);
  stream.Sync(dy);
  stream.Sync(priorityDelta);
  stream.Sync(state);
  stream.Sync(counter);
}

// One ledger line. The two gaps of 4 bytes count in the 24 bytes by which ReadLedger steps from
// line to line.
void RewardsLedgerEntry::Sync(RecordStream& stream) {
  stream.Sync(id);
  stream.Skip(4);
  stream.Sync(time);
  stream.Sync(amount);
  stream.Skip(4);
}

// Serves both directions: the stream decides whether the members are stored or filled. When
// reading, a wrong tag marks the stream as failed, which ReadPart checks before any value is used.
void Rewards::SyncChecklist(RecordStream& stream) {
  SyncTag(stream, TAG_CHECKLIST);
  stream.Sync(m_nBalance);
  stream.Sync(m_nTotalEarned);
  for (int32_t& count : m_aCounts) stream.Sync(count);
}

void Rewards::SyncSpaceMaker(RecordStream& stream) {
  SyncTag(stream, TAG_SPACEMAKER);
  for (SpaceMakerItem& item : m_aSpaceMaker) item.Sync(stream);
}

// ---------------------------------------------------------------------------
// The profile's name, "user12.log", gives the number 12: the first run of
// digits (at most seven) that something follows.
int32_t Rewards::GetUserNumber() {
  const char* path = m_poOwner ? m_poOwner->GetProfilePath() : nullptr;
  // Without a path the number found earlier stays in force.
  if (!path) return m_nUserNumber;
  // Only the file's own name counts, not the folders above it.
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  for (const char* p = name; *p; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) continue;
    const char* end = p;
    while (std::isdigit(static_cast<unsigned char>(*end))) ++end;
    // In "user12.log" the run ends at the dot and gives 12. In "user12" nothing follows the
    // digits, so the earlier number is kept. The limit of seven digits keeps the value well inside
    // 32 bits.
    if (*end && end - p <= 7) m_nUserNumber = static_cast<int32_t>(std::strtol(p, nullptr, 10));
    break;
  }
  return m_nUserNumber;
}

// Uses the number as last worked out and doesn't look at the profile again, so callers that may
// face a new owner call GetUserNumber first. -1 stands for no number.
bool Rewards::GetFolder(std::string* folder) const {
  if (m_nUserNumber == -1 || !folder) return false;
  *folder = "user" + std::to_string(m_nUserNumber) + "\\";
  return true;
}

// For user 12 the ledger is "user12\rled12.log". An empty string means there is no account number;
// OpenFile and WriteWhole both stop on it. The stems follow the order of FileKind, as do the tags
// in OpenFile.
std::string Rewards::FileName(FileKind kind) const {
  std::string folder;
  if (m_nUserNumber < 0 || !GetFolder(&folder)) return std::string();
  static const char* const kStems[] = {"rchk", "rled", "rspc"};
  return folder + kStems[kind] + std::to_string(m_nUserNumber) + ".log";
}

namespace {

// Replaces a file whole, making its folder first (accounts from before the
// folder existed have none).
bool WriteWhole(const std::string& name, const std::string& folder, const std::string& bytes,
                host::WriteFailure* failure = nullptr) {
  if (name.empty()) return false;
  // NormalizePath changes the string in place, hence the copy.
  std::string native = folder;
  NormalizePath(native);
  host::MakeFolder(native);
  return WriteFileReplacing(name.c_str(), bytes, failure);
}

}  // namespace

// Opens one of the three files and returns it positioned at its start, before the tag. A missing
// file is created and opened again, unless the mode is "wb". The caller closes the file.
FILE* Rewards::OpenFile(FileKind kind, const char* mode) {
  static const char* const kTags[] = {TAG_CHECKLIST, TAG_LEDGER, TAG_SPACEMAKER};
  const std::string name = FileName(kind);
  if (name.empty()) return nullptr;
  FILE* file = FileOpen(name.c_str(), mode);
  // Opening with "wb" empties the file, so there is no tag left to check and the caller has to
  // write one. Modes such as "rb+" keep the content and are checked.
  const bool writing = std::strcmp(mode, "wb") == 0;
  if (!file && writing) return nullptr;
  if (!file) {
    if (kind == CHECKLIST)
      CreateChecklistFile();
    else if (kind == LEDGER)
      CreateLedgerFile();
    else
      SaveSpaceMaker();
    // The results of the creating calls aren't looked at, since this second attempt shows whether
    // the file is there.
    file = FileOpen(name.c_str(), mode);
    if (!file) return nullptr;
  }
  // A file with the wrong tag is left as it is; moving it aside is up to ReadPart and
  // OpenLedgerForAppend.
  if (!writing && !HasTag(file, kTags[kind])) {
    FileClose(file);
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  // HasTag has moved the position past the tag.
  std::fseek(file, 0, SEEK_SET);
  return file;
}

FILE* Rewards::OpenChecklistFile(const char* mode) { return OpenFile(CHECKLIST, mode); }
FILE* Rewards::OpenLedgerFile(const char* mode) { return OpenFile(LEDGER, mode); }
FILE* Rewards::OpenSpaceMakerFile(const char* mode) { return OpenFile(SPACEMAKER, mode); }

bool Rewards::CreateChecklistFile() {
  std::string folder;
  if (GetUserNumber() == -1 || !GetFolder(&folder)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // A new checklist starts at nothing earned, whatever the counts say.
  const int32_t balance = m_nBalance, total = m_nTotalEarned;
  // SyncChecklist writes straight from the members, so both are zeroed for that call and put back
  // before the file is written. A failed write therefore can't leave the account at zero.
  m_nBalance = m_nTotalEarned = 0;
  RecordStream out;
  SyncChecklist(out);
  m_nBalance = balance;
  m_nTotalEarned = total;
  if (!WriteWhole(FileName(CHECKLIST), folder, out.Bytes())) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return true;
}

// An empty ledger is the tag alone. This replaces the whole file, so lines already in it are gone
// afterwards.
bool Rewards::CreateLedgerFile() {
  std::string folder;
  if (GetUserNumber() == -1 || !GetFolder(&folder)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  if (!WriteWhole(FileName(LEDGER), folder, std::string(TAG_LEDGER, TAG_SIZE))) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  return true;
}

// Starts the checklist and the ledger anew, over any that exist. The decor file isn't made here;
// LoadSpaceMaker and OpenFile create it when they find it missing.
void Rewards::CreateFiles() {
  GetUserNumber();
  std::string folder;
  if (!GetFolder(&folder)) return;
  NormalizePath(folder);
  host::MakeFolder(folder);
  CreateChecklistFile();
  CreateLedgerFile();
}

// Unlike CreateChecklistFile, this stores the balance and the total as they stand, and can tell
// the caller through failure why a write didn't work.
bool Rewards::WriteChecklist(host::WriteFailure* failure) {
  std::string folder;
  if (!GetFolder(&folder)) return false;
  RecordStream out;
  SyncChecklist(out);
  return WriteWhole(FileName(CHECKLIST), folder, out.Bytes(), failure);
}

bool Rewards::SaveSpaceMaker() {
  std::string folder;
  if (GetUserNumber() == -1 || !GetFolder(&folder)) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  RecordStream out;
  SyncSpaceMaker(out);
  if (!WriteWhole(FileName(SPACEMAKER), folder, out.Bytes())) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  // The people's figures show their decor afresh.
  if (Shell* shell = GetShell()) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
      Player* player = shell->GetPlayer(seat);
      // Players that aren't human and figures not on show are passed over, so saving doesn't make
      // a hidden figure appear.
      Character* figure = player && player->IsHuman() ? player->GetCharacter() : nullptr;
      if (figure && figure->IsShown()) figure->Show(false, 0);
    }
  }
  return true;
}

// "user12\rled12.log" goes to "user12\rled12.log.damaged". A failed move is just logged, and the
// callers go on to write a new file under the old name.
void Rewards::KeepAside(const std::string& name, const char* why) const {
  const std::string aside = name + ".damaged";
  const bool kept = host::ReplaceFile(name, aside);
  DebugPrintf("Rewards: %s %s; %s, and the account starts it afresh\n", name.c_str(), why,
              kept ? ("kept aside as " + aside).c_str() : "it could not be moved aside");
}

// ---------------------------------------------------------------------------
void Rewards::Load(Player* owner) {
  // The owner has to be set first, because GetUserNumber takes the number from its profile path.
  // The ledger isn't loaded here; ReadLedger reads it when it is wanted.
  m_poOwner = owner;
  if (GetUserNumber() == -1) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  LoadChecklist();
  LoadSpaceMaker();
}

// Reads one file into a separate account, so that a file failing halfway leaves this account's
// values alone; the callers copy them over after PART_LOADED. Missing and damaged are told apart
// because a damaged file also means clearing what is in memory.
Rewards::LoadResult Rewards::ReadPart(FileKind kind, size_t size, void (Rewards::*sync)(RecordStream&),
                                      Rewards& loaded) {
  const std::string name = FileName(kind);
  if (!FileExists(name.c_str())) return PART_MISSING;
  std::string bytes;
  // The limit is one byte above the expected size, so a file that is too long can't pass for one
  // of the right size.
  const bool read = ReadWholeFileBytes(name.c_str(), bytes, size + 1);
  RecordStream in(bytes);
  // The fields are read at the exact size only, so a stream that fails after that points to the
  // tag.
  if (read && bytes.size() == size) (loaded.*sync)(in);
  if (read && bytes.size() == size && !in.Failed()) return PART_LOADED;
  KeepAside(name, "is damaged (wrong size or tag)");
  return PART_DAMAGED;
}

void Rewards::LoadChecklist() {
  Rewards loaded(m_poOwner);
  const LoadResult result = ReadPart(CHECKLIST, CHECKLIST_FILE_SIZE, &Rewards::SyncChecklist, loaded);
  if (result == PART_LOADED) {
    m_nBalance = loaded.m_nBalance;
    m_nTotalEarned = loaded.m_nTotalEarned;
    std::memcpy(m_aCounts, loaded.m_aCounts, sizeof m_aCounts);
    return;
  }
  if (result == PART_DAMAGED) {
    // CreateChecklistFile below writes the counts as they stand, so they are cleared first to keep
    // old ones out of the new file.
    m_nBalance = m_nTotalEarned = 0;
    std::memset(m_aCounts, 0, sizeof m_aCounts);
  }
  CreateChecklistFile();
}

// Takes the stored decor over entry by entry. A missing or damaged file is replaced with what is
// in memory, which after damage is a cleared list.
void Rewards::LoadSpaceMaker() {
  Rewards loaded(m_poOwner);
  const LoadResult result = ReadPart(SPACEMAKER, SPACEMAKER_FILE_SIZE, &Rewards::SyncSpaceMaker, loaded);
  if (result != PART_LOADED) {
    if (result == PART_DAMAGED)
      for (SpaceMakerItem& item : m_aSpaceMaker) item = SpaceMakerItem();
    SaveSpaceMaker();
    return;
  }
  const std::string name = FileName(SPACEMAKER);
  // The used entries up to the first free one, without any that is no decor
  // item: those could only come from a damaged file.
  int kept = 0;
  // The kept entries move together: with a decor item, an unknown item, another decor item and
  // then item 0, slots 0 and 1 are filled. The file keeps its content until the next save.
  for (const SpaceMakerItem& item : loaded.m_aSpaceMaker) {
    if (item.itemId == 0) break;
    if (!IsDecorItem(item.itemId)) {
      DebugPrintf("Rewards: %s lists item %d, which is no decor item; it is dropped\n", name.c_str(), item.itemId);
      continue;
    }
    m_aSpaceMaker[kept] = item;
    // Any value other than zero in the file becomes 1.
    m_aSpaceMaker[kept].placed = item.placed ? 1 : 0;
    ++kept;
  }
  // Clears the slots behind the kept entries, so items held before loading don't stay on.
  for (int i = kept; i < REWARDS_SPACEMAKER_ITEMS; ++i) m_aSpaceMaker[i] = SpaceMakerItem();
}

// ---------------------------------------------------------------------------
FILE* Rewards::OpenLedgerForAppend() {
  // Refreshes the number that FileName is built from.
  GetUserNumber();
  const std::string name = FileName(LEDGER);
  if (name.empty()) return nullptr;
  // This mode opens an existing ledger without emptying it and fails when there is none, which
  // leads to creating one. A file opened this way stands at its start, so the caller has to move
  // to the end before adding a line.
  FILE* file = FileOpen(name.c_str(), "rb+");
  if (!file) {
    if (!CreateLedgerFile()) return nullptr;
    file = FileOpen(name.c_str(), "rb+");
    if (!file) return nullptr;
  }
  const int64_t length = GetOpenFileLength(file);
  if (length < static_cast<int64_t>(LEDGER_HEADER_SIZE) || !HasTag(file, TAG_LEDGER)) {
    FileClose(file);
    KeepAside(name, "is damaged (no ledger tag)");
    if (!CreateLedgerFile()) return nullptr;
    return FileOpen(name.c_str(), "rb+");
  }
  // With the 5-byte tag and lines of 24 bytes, a length of 87 leaves 82 % 24 = 10 torn bytes, and
  // the first 77 bytes are kept.
  const int64_t torn = (length - static_cast<int64_t>(LEDGER_HEADER_SIZE)) % RewardsLedgerEntry::FILE_SIZE;
  if (torn == 0) return file;
  // A line cut short by a crash: cut it off so the next line starts whole.
  FileClose(file);
  std::string bytes;
  std::string folder;
  GetFolder(&folder);
  // The shortened content replaces the file whole, which is why the file was closed above and is
  // opened again below.
  if (!ReadWholeFileBytes(name.c_str(), bytes, static_cast<size_t>(length) + 1) ||
      !WriteWhole(name, folder, bytes.substr(0, bytes.size() - static_cast<size_t>(torn))))
    return nullptr;
  DebugPrintf("Rewards: %s ended in a torn line of %d bytes, which is cut off\n", name.c_str(), static_cast<int>(torn));
  return FileOpen(name.c_str(), "rb+");
}

// Returns the number of lines read, oldest first, in a new array that the caller must free with
// delete[]. When it returns 0 the array pointer is null, provided one was passed in.
int Rewards::ReadLedger(RewardsLedgerEntry** entries, int maxBlocks) {
  if (!entries) return 0;
  *entries = nullptr;
  FILE* file = OpenLedgerFile("rb");
  if (!file) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  constexpr int64_t ENTRIES_PER_BLOCK = 20;
  const int64_t whole = (GetOpenFileLength(file) - static_cast<int64_t>(LEDGER_HEADER_SIZE)) /
                        static_cast<int64_t>(RewardsLedgerEntry::FILE_SIZE);
  // When there are more lines than allowed, the newest are taken. With maxBlocks 5 and 130 whole
  // lines, count is 100 and reading starts behind the first 30 lines, at 5 + 30 * 24 = 725.
  int64_t count = whole < maxBlocks * ENTRIES_PER_BLOCK ? whole : maxBlocks * ENTRIES_PER_BLOCK;
  if (count <= 0) {
    FileClose(file);
    return 0;
  }
  // Whole lines count from the tag on, so a torn tail never shifts them.
  const int64_t skip = static_cast<int64_t>(LEDGER_HEADER_SIZE) + (whole - count) * 24;
  std::string bytes(static_cast<size_t>(count) * RewardsLedgerEntry::FILE_SIZE, '\0');
  // The array is created after a complete read, so a failure here has nothing to free.
  const bool read = std::fseek(file, static_cast<long>(skip), SEEK_SET) == 0 &&
                    std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  FileClose(file);
  if (!read) return 0;
  *entries = new RewardsLedgerEntry[static_cast<size_t>(count)];
  RecordStream in(bytes);
  for (int64_t i = 0; i < count; ++i) (*entries)[i].Sync(in);
  return static_cast<int>(count);
}
