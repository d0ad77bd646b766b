// The casino's hall of fame: ten best-ever figures (the biggest bankroll,
// the best session, the longest win streak...) with the holder's name, the
// date, the game and how to draw the holder. They live in "hof9.dat", 1852
// bytes, which starts from built-in default holders, is rewritten whenever a
// record falls and at shut-down, and is read back defensively: a damaged
// record is replaced by its default, a damaged file by all ten.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/platform/money.h"
#include "shell/facerecord.h"

class CasinoHallOfFameDialog;
class Player;
class RecordStream;

constexpr int HOF_NUM_RECORDS = 10;
constexpr int HOF_RECORD_BIGGEST_KAHUNA = 0;
constexpr int HOF_RECORD_BEST_SESSION = 1;
constexpr int HOF_RECORD_BIGGEST_COMEBACK = 2;
constexpr int HOF_RECORD_WIN_STREAK = 3;
constexpr int HOF_RECORD_SLOT_PAYOUT = 4;
constexpr int HOF_RECORD_BEST_TOURNAMENT = 5;
// The game numbers a record may show: the blackjack room is game 0.
constexpr int NUM_GAMES_COUNTER = 1;
constexpr int HOF_GAME_SLOTS = 4;
constexpr int HOF_SLOT_MACHINE_NAMES = 22;

struct HallOfFameRecord {
  static constexpr int SIZE = 184;
  static constexpr int NAME_SIZE = 52;
  static constexpr int DATE_SIZE = 12;

  int32_t id = 0;
  char name[NAME_SIZE] = {};
  char date[DATE_SIZE] = {};  // "mm/dd/yy"
  int32_t picture = -1;       // a portrait picture, -1 for a made face or a computer
  int32_t dollars = 0;        // money records
  int32_t cents = 0;
  int32_t count = 0;  // count records
  uint8_t showsGame = 0;
  int32_t game = -1;
  int32_t machine = -1;
  FaceRecord face;    // a made face's 76 bytes
  uint8_t human = 0;  // a person: portrait or made face
  int32_t variant = -1;
  int32_t character = -1;

  // Both directions of the 184 bytes; reading always terminates the name
  // and the date.
  void Sync(RecordStream& stream);
};

class HallOfFame {
 public:
  static constexpr int FILE_SIZE = 1852;
  static constexpr const char* FILE_NAME = ".\\hof9.dat";

  HallOfFame() = default;
  ~HallOfFame();
  HallOfFame(const HallOfFame&) = delete;
  HallOfFame& operator=(const HallOfFame&) = delete;

  // The whole file image: the ten flag bytes, two unused, the ten records.
  void Sync(RecordStream& stream);
  // Whether the record says who holds it and how to draw them. A computer
  // holder must be a character this program knows.
  bool IsValid(int rec) const;

  // Reads the file; a missing one resets all ten and is written back at
  // once. A damaged one (cut, too long, or with records that fail IsValid)
  // is kept as "hof9.dat.bad", what cannot be read is reset, the file
  // written back and the player told.
  void Load();
  // True when all 1852 bytes were read; reset (when given) counts the
  // records that failed IsValid and took their defaults.
  bool LoadFile(int* reset = nullptr);
  // Resets the records that fail IsValid, then writes the file through a
  // temporary file. False when the file could not be written: the player
  // is told what and why (once for a run of failures), the records stay in
  // memory and the save stays pending.
  bool Save();
  // A record set during play is written with the players' profiles at the
  // round's end (and at every room change and at shut-down), not at once:
  // the safe write's syncs cost more than a frame.
  bool IsSavePending() const { return m_bSavePending; }
  void SaveIfPending();
  void ResetAll();
  void ResetRecord(int rec);
  void Validate();
  // Every record may start the induction animation again (each entry to a
  // casino room).
  void ArmAnimations();
  bool IsArmed(int rec) const { return InRange(rec) && m_aArmed[rec] != 0; }

  // Whether the value beats the record: counts must exceed it; money must
  // exceed it, except the Biggest Kahuna which an equal bankroll takes.
  bool IsRecordBroken(int rec, int32_t count) const;
  bool IsRecordBroken(int rec, const Money& amount) const;
  void OfferCount(Player& seat, int rec, int32_t count);
  void OfferMoney(Player& seat, int rec, const Money& amount);
  // A player's figure as the casino player gives it: money in cents for the
  // money records, a count of wins for the count records.
  void Offer(Player& seat, int rec, double value);
  // The end of a tournament: the winner's bankroll against the Best
  // Tournament.
  void OfferTournamentWin(Player& winner, const Money& bankroll);

  const HallOfFameRecord& GetRecord(int rec) const;
  static const char* GetTitle(int rec);
  static bool IsCountRecord(int rec);
  // The record's game line: "---", "Slots", "Slots: <machine>" or the name
  // of the game.
  std::string FormatGame(int rec) const;
  static const char* GetSlotMachineName(int machine);
  static const char* GetDefaultHolder(int rec);

  void OpenDialog();
  void CloseDialog();
  CasinoHallOfFameDialog* GetDialog() const { return m_poDialog; }
  void ForgetDialog(CasinoHallOfFameDialog* dialog) {
    if (m_poDialog == dialog) m_poDialog = nullptr;
  }

  // Where the file lives (tests give another).
  void SetPath(const std::string& path) { m_szPath = path; }
  const std::string& GetPath() const { return m_szPath; }
  // The date a record set now gets, "mm/dd/yy".
  static std::string Today();

 private:
  static bool InRange(int rec) { return rec >= 0 && rec < HOF_NUM_RECORDS; }
  void SetRecord(Player& seat, int rec);

  uint8_t m_aArmed[HOF_NUM_RECORDS] = {};
  HallOfFameRecord m_aRecords[HOF_NUM_RECORDS];
  std::string m_szPath = FILE_NAME;
  CasinoHallOfFameDialog* m_poDialog = nullptr;
  bool m_bSavePending = false;
};
