// One seat's player: the logged-in user in seat 0, further people or computer
// opponents in the others. A person's player carries a profile ("user%d.log")
// with the settings record, the product's block and one block of options and
// statistics per game; each block carries its own size in the file, so a
// profile survives a change of a block's layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/writefailure.h"
#include "kivlib/kivobject.h"
#include "shell/gamesettings.h"

class Character;
class Rewards;
class kivPlane;
class kivRect;
class kivText;

class Player : public kivObject {
 public:
  Player();
  ~Player() override;

  // Resets the statistics in the game's block (-1: the current room's game).
  virtual void ResetGameStatistics(int game);
  // Puts the product block to its defaults; nothing in the base.
  virtual void ResetProductSettings();

  // An empty (or given) type at a seat, every setting and block at its default.
  void Init(int seat, int32_t type);
  void ResetSettings();
  void ResetGameSettings(int game);
  void FreeSettings();
  void CopyFrom(Player& other);
  // Takes copies of the other player's product block and game blocks (a
  // copy made with CopyFrom keeps only what a profile on disk holds).
  void CopyBlocksFrom(const Player& other);

  // Reads a profile. False when it cannot be read or is damaged (too short,
  // a block size that does not fit the file, or values no profile holds:
  // not a person, a name nobody typed, a portrait, card front or rewards
  // page out of range, a product block the product refuses); the player
  // and the file are then left as they were. A game block stored with another size than the
  // game's block has now is defaulted and the profile written back at once.
  bool Load(const char* path);
  // Writes the profile (host::WriteFileSafely: a temporary file, synced and
  // renamed). When that fails the old file stays and the player is told
  // what was not saved and why, once for a run of failures of the file
  // (until a save of it succeeds again).
  bool Save();
  // The message of a failed save; a product whose profile holds more than
  // settings names it.
  virtual void TellProfileNotSaved(host::WriteFailure why);

  GameSettings& GetSettings() { return m_oSettings; }
  // The game's block (-1: the current room's game), or none.
  GameSettingsBlock* GetGameSettings(int game);
  int GetGameSettingsSize(int game) const;
  uint8_t* GetProductSettings() { return m_oProductBlock.empty() ? nullptr : m_oProductBlock.data(); }
  int GetProductSettingsSize() const { return static_cast<int>(m_oProductBlock.size()); }
  // The number-of-players byte of a game.
  int GetSettingByte(int game);
  int32_t GetCardBack();
  int GetCardFront();
  int32_t GetBackground();
  int32_t GetSong();
  int GetShowGettingStarted(int game);
  const char* GetFaceFile();
  int32_t GetPortraitIndex();

  int GetSeat() const { return m_nSeat; }
  void SetSeat(int seat) { m_nSeat = seat; }
  int32_t GetType() const { return m_oSettings.m_nPlayerType; }
  bool IsEmpty() const { return GetType() == PLAYER_EMPTY; }
  bool IsHuman() const { return IsHumanType(GetType()); }
  bool IsComputer() const { return GetType() == PLAYER_COMPUTER; }
  const char* GetName() const { return m_oSettings.m_szName; }
  const char* GetProfilePath() const { return m_szProfilePath.c_str(); }
  // The profile a new person's settings are saved to ("user%d.log").
  void SetProfilePath(const char* path) { m_szProfilePath = path ? path : ""; }
  int32_t GetCharacterNumber() const { return m_nCharacter; }
  Character* GetCharacter() const { return m_poCharacter; }
  Rewards* GetRewards() const { return m_poRewards; }
  // Wears another player's account (null: none) without owning it; the
  // own one, if any, is deleted.
  void ShareRewards(Rewards* rewards);

  // Sets the character number; a computer character also names the player.
  void SetCharacter(int32_t character);
  // Makes the seat's figure (a computer player with that character when one
  // is given) and places it at the seat in a game room.
  void CreateCharacter(int32_t character, kivPlane* plane, bool a, bool b, bool c);
  void DeleteCharacter();
  bool IsTalking() const;
  bool IsSpeaking() const;
  bool CanSpeakAsHuman() const;
  void SetPlaqueText(const char* text);
  // The character's speech balloon: a pale box with the text at the
  // character's anchor; an empty text hides it. A check when the player has
  // no character.
  void SetBalloonText(const char* text);
  kivRect* GetBalloonRect() const { return m_poBalloonRect; }
  kivText* GetBalloonText() const { return m_poBalloonText; }
  bool IsPreferredOpponent(int32_t character);
  void SetPreferredOpponent(int32_t character, bool flag);

 private:
  int m_nSeat = 0;
  int32_t m_nCharacter = -1;
  int32_t m_nThird = -1;
  std::string m_szProfilePath;
  Character* m_poCharacter = nullptr;
  kivRect* m_poBalloonRect = nullptr;
  kivText* m_poBalloonText = nullptr;
  Rewards* m_poRewards = nullptr;
  bool m_bSharedRewards = false;
  GameSettings m_oSettings;
  std::vector<uint8_t> m_oProductBlock;
  // One block per game room number; empty when the player has none.
  std::vector<std::vector<uint8_t>> m_oGameBlocks;
};
