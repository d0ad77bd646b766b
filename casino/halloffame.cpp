/*
 * Keeps the casino's records with their holders, in memory and in one file of fixed size. Load
 * reads that file, puts default holders in place of damaged records and sets the old file aside.
 * During play the Offer methods compare a result with the standing record; a better one is written
 * first, and SetRecord then adds the holder, date and game, may start the celebration and
 * refreshes an open dialog. SetRecord only marks the change as pending, and SaveIfPending writes
 * it later. The shell must be there with its characters before records are checked, since computer
 * holders are matched against them.
 */
#include "casino/halloffame.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "casino/halloffamedialog.h"
#include "host/codepage.h"
#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/facecreator.h"
#include "shell/notsaved.h"
#include "shell/player.h"
#include "shell/roominterface.h"

namespace {

// The row number is the record number. The count flag decides whether value means a count or whole
// dollars, and also which kind of offer can break the record.
struct DefaultRecord {
  const char* title;
  bool count;
  int32_t value;
  bool showsGame;
  int32_t game;
  int32_t machine;
  int32_t picture;
  bool human;
  int32_t character;
  const char* holder;
};

// The records' titles, kinds and the holders every new hall of fame starts
// with.
const DefaultRecord kDefaults[HOF_NUM_RECORDS] = {
    {"Biggest Kahuna", false, 650000, false, -1, -1, 1012105, false, 23, "Big Sal"},
    {"Best Single Session", false, 10, true, 0, -1, 1012107, true, -1, "Penny"},
    {"Biggest Comeback", false, 12500, true, 3, -1, 1012135, true, -1, "Lazarus Lou"},
    {"Longest Win Streak", true, 12, true, 2, -1, 1012127, false, 22, "Hot Streak Hank"},
    {"Largest Slot Payout", false, 25000, true, 4, 14, 1012147, true, -1, "Cherry Mae"},
    {"Best Tournament", false, 5000, true, 2, -1, 1012125, true, -1, "Duchess"},
    {"Best Poker Tournament", false, 10000, false, -1, -1, 1012149, true, -1, "Stone Face Stu"},
    {"Largest Poker Pot", false, 300, false, -1, -1, 1012151, true, -1, "Bluff Betty"},
    {"Hottest Shooter", true, 10, false, -1, -1, 1012133, true, -1, "Dice Dimitri"},
    {"Most Keno Hits", true, 8, false, -1, -1, 1012117, true, -1, "Lucky Lina"},
};

// Entry 0 is the plain name for a machine number out of range. The others are reached through
// GetSlotMachineName, not by machine number directly.
const char* const kSlotMachines[HOF_SLOT_MACHINE_NAMES] = {
    "Slots",         "Cherry Jubilee", "Gold Rush",      "Lucky Sevens",   "Diamond Mine",  "Fruit Stand",
    "Starlight",     "Treasure Chest", "Moonshot",       "Wild Frontier",  "Jungle Drums",  "Pirate's Gold",
    "Royal Crown",   "Four Leaf",      "Crystal Ball",   "Thunderbolt",    "Sunset Strip",  "Bonanza",
    "Big Top",       "Penny Palace",   "Quarter Castle", "Dollar Dome"};

// Without a shell no character is known, so IsValid then turns down every record held by a
// computer player.
bool IsKnownCharacter(int32_t character) {
  Shell* shell = GetShell();
  if (!shell || character <= 0) return false;
  for (int i = 0; i < shell->GetNumCharacters(); ++i)
    if (shell->GetCharacterId(i) == character) return true;
  return false;
}

}  // namespace

// Serves both reading and writing, so the order of the calls is the file's layout: moving, adding
// or dropping one makes existing files unreadable. Each Skip(3) follows a flag and fills it up to
// four bytes.
void HallOfFameRecord::Sync(RecordStream& s) {
  s.Sync(id);
  s.SyncText(name, NAME_SIZE);
  s.SyncText(date, DATE_SIZE);
  s.Sync(picture);
  s.Sync(dollars);
  s.Sync(cents);
  s.Sync(count);
  s.Sync(showsGame);
  s.Skip(3);
  s.Sync(game);
  s.Sync(machine);
  face.Sync(s);
  s.Sync(human);
  s.Skip(3);
  s.Sync(variant);
  s.Sync(character);
}

// The dialog was handed this object when it was made, so it has to go first.
HallOfFame::~HallOfFame() { CloseDialog(); }

void HallOfFame::Sync(RecordStream& s) {
  for (uint8_t& armed : m_aArmed) s.Sync(armed);
  s.Skip(2);
  for (HallOfFameRecord& record : m_aRecords) record.Sync(s);
}

// The id must be 1000 plus the record's own place, so a record that slid to another slot is turned
// down. For a human holder the check ends early, and picture, face and character are not looked
// at.
bool HallOfFame::IsValid(int rec) const {
  if (!InRange(rec)) return false;
  const HallOfFameRecord& r = m_aRecords[rec];
  if (r.id != 1000 + rec) return false;
  // What only damage writes: a name or date nobody typed, money or a count
  // no table pays, flags that are neither on nor off.
  if (!r.name[0] || !host::IsPrintable1252(r.name) || !host::IsPrintable1252(r.date)) return false;
  if (r.dollars < 0 || r.cents < 0 || r.cents > 99 || r.count < 0 || r.human > 1 || r.showsGame > 1) return false;
  if (r.human) return true;
  // A computer holder is drawn as its character: one the shell has.
  if (r.character == 0 && r.picture == 0 && r.variant == 0) return false;
  if (r.character <= 0 && r.picture == -1 && r.variant == -1) return false;
  return IsKnownCharacter(r.character);
}

// A missing file is no damage: the defaults are written without a word to the player. A file that
// reads whole but holds bad records loses only those, while one that cannot be read whole gives
// way to a full set of defaults.
void HallOfFame::Load() {
  std::string native = m_szPath;
  NormalizePath(native);
  if (!host::PathExists(native)) {
    ResetAll();
    return;
  }
  int reset = 0;
  const bool read = LoadFile(&reset);
  if (read && reset == 0) return;
  // Damaged: the old file is kept beside the one written now, and the
  // player hears where.
  const std::string aside = native + ".bad";
  // Has to happen before Save or ResetAll below, as both write to the same path.
  const bool kept = read ? host::CopyFileTo(native, aside, false) : host::ReplaceFile(native, aside);
  DebugPrintf("The hall of fame %s is damaged (%s); %s\n", native.c_str(),
              read ? (std::to_string(reset) + " records reset").c_str() : "it cannot be read whole",
              kept ? ("kept as " + aside).c_str() : "it could not be kept aside");
  if (read)
    Save();
  else
    ResetAll();
  if (!kept) return;
  // If the path has no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
  // is kept.
  const std::string keptName = aside.substr(aside.find_last_of('/') + 1);
  char text[512];
  std::snprintf(text, sizeof text, GetString("SID_CASINO_HALLOFFAMEDAMAGED_FORMAT"), keptName.c_str());
  ShowMessageBox(text, GetString("SID_CASINO_HALLOFFAMEDAMAGED_TITLE"), host::MBS_OK | host::MBS_ICONWARNING);
}

// Reads into a separate object first, so a short, long or failed file leaves the present records
// untouched. The size limit is one byte over FILE_SIZE, so that a longer file does not pass for
// one of the right length.
bool HallOfFame::LoadFile(int* reset) {
  if (reset) *reset = 0;
  std::string bytes;
  if (!ReadWholeFileBytes(m_szPath.c_str(), bytes, FILE_SIZE + 1) || bytes.size() != static_cast<size_t>(FILE_SIZE))
    return false;
  HallOfFame read;
  RecordStream in(reinterpret_cast<const uint8_t*>(bytes.data()), FILE_SIZE);
  read.Sync(in);
  if (in.Failed()) return false;
  std::memcpy(m_aArmed, read.m_aArmed, sizeof m_aArmed);
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) {
    m_aRecords[rec] = read.m_aRecords[rec];
    // Counted before Validate, which replaces the bad records and would leave nothing to count.
    if (reset && !IsValid(rec)) ++*reset;
  }
  Validate();
  return true;
}

// Validates first, so a record damaged in memory is replaced by its default instead of being
// written out.
bool HallOfFame::Save() {
  Validate();
  RecordStream out;
  Sync(out);
  host::WriteFailure why = host::WriteFailure::NONE;
  Shell* shell = GetShell();
  if (WriteFileReplacing(m_szPath.c_str(), out.Bytes(), &why)) {
    m_bSavePending = false;
    if (shell) shell->GetSaveFailures().Written(m_szPath);
    return true;
  }
  // The records stay in memory, and the next round's end tries again.
  m_bSavePending = true;
  DebugPrintf("The hall of fame could not be written to %s\n", m_szPath.c_str());
  // With a shell, the player is told only at the first failure of a run; a successful write above
  // reports to the same tally. Without a shell each failure is told.
  if (!shell || shell->GetSaveFailures().FirstOfRun(m_szPath, why))
    TellNotSaved(GetString("SID_CASINO_HALLOFFAMENOTSAVED"), why, "SID_CASINO_HALLOFFAMENOTSAVED_TITLE");
  return false;
}

void HallOfFame::SaveIfPending() {
  if (m_bSavePending) Save();
}

void HallOfFame::ResetAll() {
  std::memset(m_aArmed, 0, sizeof m_aArmed);
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) {
    // ResetRecord leaves the face alone, so a fresh record is needed here to clear the last
    // holder's.
    m_aRecords[rec] = HallOfFameRecord();
    ResetRecord(rec);
  }
  Save();
}

// Fills either dollars or count from the default and zeroes the other. It also arms the record, so
// breaking a restored default is celebrated.
void HallOfFame::ResetRecord(int rec) {
  if (!InRange(rec)) return;
  const DefaultRecord& d = kDefaults[rec];
  HallOfFameRecord& r = m_aRecords[rec];
  m_aArmed[rec] = 1;
  r.id = 1000 + rec;
  r.dollars = d.count ? 0 : d.value;
  r.cents = 0;
  r.count = d.count ? d.value : 0;
  std::snprintf(r.name, sizeof r.name, "%s", d.holder);
  r.human = d.human ? 1 : 0;
  r.picture = d.picture;
  r.showsGame = d.showsGame ? 1 : 0;
  r.game = d.game;
  r.machine = d.machine;
  r.variant = -1;
  r.character = d.character;
  std::snprintf(r.date, sizeof r.date, "%s", Today().c_str());
}

void HallOfFame::Validate() {
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec)
    if (!IsValid(rec)) ResetRecord(rec);
}

void HallOfFame::ArmAnimations() { std::memset(m_aArmed, 1, sizeof m_aArmed); }

// A tie leaves the holder in place: 12 does not beat a streak of 12. A money record is never
// broken by a count, nor the reverse.
bool HallOfFame::IsRecordBroken(int rec, int32_t count) const {
  return InRange(rec) && IsCountRecord(rec) && count > m_aRecords[rec].count;
}

bool HallOfFame::IsRecordBroken(int rec, const Money& amount) const {
  if (!InRange(rec) || IsCountRecord(rec)) return false;
  const HallOfFameRecord& r = m_aRecords[rec];
  // Only the biggest kahuna falls to an equal amount: exactly 650000 dollars takes it from its
  // default holder, while exactly 5000 does not win the best tournament.
  return rec == HOF_RECORD_BIGGEST_KAHUNA ? amount.IsGreaterOrEqual(r.dollars, r.cents)
                                          : amount.IsGreater(r.dollars, r.cents);
}

// The value goes in before SetRecord, which ends by refreshing the dialog from the records.
void HallOfFame::OfferCount(Player& seat, int rec, int32_t count) {
  if (!IsRecordBroken(rec, count)) return;
  m_aRecords[rec].count = count;
  SetRecord(seat, rec);
}

void HallOfFame::OfferMoney(Player& seat, int rec, const Money& amount) {
  if (!IsRecordBroken(rec, amount)) return;
  m_aRecords[rec].dollars = amount.dollars;
  m_aRecords[rec].cents = amount.cents;
  SetRecord(seat, rec);
}

// The value is a count for count records and cents for the others. Fractions are dropped, so
// 1250075.9 becomes 1250075 cents before the comparison.
void HallOfFame::Offer(Player& seat, int rec, double value) {
  if (!InRange(rec)) return;
  if (IsCountRecord(rec)) {
    OfferCount(seat, rec, static_cast<int32_t>(value));
    return;
  }
  Money amount;
  amount.SetCents(std::floor(value));
  OfferMoney(seat, rec, amount);
}

void HallOfFame::OfferTournamentWin(Player& winner, const Money& bankroll) {
  OfferMoney(winner, HOF_RECORD_BEST_TOURNAMENT, bankroll);
}

// Does not check the range or whether the record is really broken; the Offer methods do both
// through IsRecordBroken before they call it.
void HallOfFame::SetRecord(Player& seat, int rec) {
  HallOfFameRecord& r = m_aRecords[rec];
  // The first break of each record in a visit is celebrated, once, and
  // never over an induction that still plays.
  if (m_aArmed[rec] && epoCasinoRoom) epoCasinoRoom->StartHofAnimation(rec);
  m_aArmed[rec] = 0;
  std::snprintf(r.date, sizeof r.date, "%s", Today().c_str());
  std::snprintf(r.name, sizeof r.name, "%s", seat.GetName());
  Shell* shell = GetShell();
  switch (seat.GetType()) {
    case PLAYER_COMPUTER:
      r.human = 0;
      r.picture = -1;
      r.character = seat.GetCharacterNumber();
      r.variant = shell && IsKnownCharacter(r.character) ? shell->GetCharacterVariant(r.character) : -1;
      break;
    case PLAYER_PORTRAIT:
      r.human = 1;
      r.picture = shell ? shell->GetPortraitKey(seat.GetPortraitIndex(), true) : -1;
      break;
    case PLAYER_FACE: {
      r.human = 1;
      r.picture = -1;
      // The face is copied into the record, so the holder is drawn even
      // after the profile and its face file are gone.
      FaceCreatorFace face;
      if (face.Load(seat.GetFaceFile()))
        r.face = face.GetRecord();
      else
        DebugPrintf("The hall of fame could not read the face \"%s\"\n", seat.GetFaceFile());
      break;
    }
    default: break;
  }
  int game = -1;
  if (shell) {
    game = shell->GetCurRoom();
    if (game < 0 || game > 3199999) game = shell->GetPrevRoom();
  }
  if (game != 0) game = 0;  // blackjack is this program's one game
  // A record that shows no game gets -1 for both fields, which FormatGame turns into "---".
  if (r.showsGame) {
    r.game = game;
    r.machine = 0;
  } else {
    r.game = -1;
    r.machine = -1;
  }
  // Nothing is written here, so several records broken before the next SaveIfPending cost one
  // write.
  m_bSavePending = true;
  if (m_poDialog) m_poDialog->UpdateRecords();
}

// A number out of range yields record 0, so the reference is valid for any argument.
const HallOfFameRecord& HallOfFame::GetRecord(int rec) const { return m_aRecords[InRange(rec) ? rec : 0]; }

const char* HallOfFame::GetTitle(int rec) { return InRange(rec) ? kDefaults[rec].title : ""; }

bool HallOfFame::IsCountRecord(int rec) { return InRange(rec) && kDefaults[rec].count; }

const char* HallOfFame::GetDefaultHolder(int rec) { return InRange(rec) ? kDefaults[rec].holder : ""; }

// Machines 0 to 17 have a name each, one entry further on: 14 gives entry 15, "Thunderbolt". From
// 18 to 29 four machines share a name, so 23 gives entry 20, "Quarter Castle".
const char* HallOfFame::GetSlotMachineName(int machine) {
  int index = 0;
  if (machine >= 0 && machine <= 17)
    index = machine + 1;
  else if (machine >= 18 && machine <= 21)
    index = 19;
  else if (machine >= 22 && machine <= 25)
    index = 20;
  else if (machine >= 26 && machine <= 29)
    index = 21;
  return kSlotMachines[index];
}

std::string HallOfFame::FormatGame(int rec) const {
  const HallOfFameRecord& r = GetRecord(rec);
  if (r.game == -1) return "---";
  // Slots are settled before the shell's game list is asked. Only the slot payout record goes on
  // to name the machine.
  if (r.game == HOF_GAME_SLOTS) {
    if (rec != HOF_RECORD_SLOT_PAYOUT) return "Slots";
    return std::string("Slots: ") + GetSlotMachineName(r.machine);
  }
  Shell* shell = GetShell();
  RoomInterface* game = shell && r.game >= 0 && r.game < shell->GetNumberOfGames() ? shell->GetRoomInterface(r.game)
                                                                                    : nullptr;
  return game ? game->GetName() : "---";
}

std::string HallOfFame::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[HallOfFameRecord::DATE_SIZE];
  // tm_mon counts from 0 and tm_year from 1900, so March is 2 + 1 and a tm_year of 131 prints as
  // 31. The remainders hold each part to two digits, eight characters in all with the slashes.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", (local.tm_mon + 1) % 100, local.tm_mday % 100,
                local.tm_year % 100);
  return text;
}

// The dialog is made and centred at the first call only and then kept, so later calls just show it
// again.
void HallOfFame::OpenDialog() {
  if (!m_poDialog) {
    m_poDialog = new CasinoHallOfFameDialog(*this);
    m_poDialog->Init();
    m_poDialog->Center(0, 0);
  }
  m_poDialog->Show();
}

void HallOfFame::CloseDialog() {
  CasinoHallOfFameDialog* dialog = m_poDialog;
  // Cleared before the dialog is taken down, so a call that comes back here meanwhile finds no
  // dialog and cannot dispose of it twice.
  m_poDialog = nullptr;
  if (!dialog) return;
  dialog->Detach();
  dialog->Dispose();
}
