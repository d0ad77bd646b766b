// The questions every game's rules ask of the world around them, answered by
// the program for one game of the registry: the signed-in user's block of the
// game's settings, who sits at a seat and the name there, the texts, the game
// speed and speech, the current room's tutorial, replay and rewards-blocked
// flags, the rewards switch and a computer seat to speak for the table.
//
// A game's shell hooks derive from CardShellHooks<its rules' hooks> with the
// game's number and add only what is its own. Each answer below answers the
// rules' question of the same name and signature where the rules ask it, and
// is a plain member where they do not; a rules question of one of these names
// with another signature stops the build (it would be hidden, not answered).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

struct CardRemark;
struct GameSettingsBlock;
class Room;
class kivScript;

namespace cardshell {

// The user's block of the game's settings; none without a user, or when the
// user's block is shorter than minimumSize bytes.
GameSettingsBlock* UserSettings(int gameNumber, int minimumSize = 0);
// The same block's bytes, or none.
uint8_t* UserSettingsBytes(int gameNumber, int minimumSize = 0);
bool IsTutorialActive();
bool IsShowingStandings();
// A fresh game may earn rewards again, even after a restored one.
void ClearRewardsBlocked();
bool IsPlayerHuman(int seat);
bool IsPlayerAI(int seat);
// True without a shell too: nobody sits anywhere.
bool IsPlayerEmpty(int seat);
// The name at the seat; "" when there is none.
const char* GetPlayerName(int seat);
const char* GetString(const char* sid);
// The game speed of the kind; 0 (no animation, no pause) without a shell.
int GetGameSpeed(int kind);
bool IsCharacterSpeechOn();
bool AreRewardsEnabled();
// A computer seat drawn at random; -1 when none plays.
int PickRandomComputerSeat();
void RedrawAll();
// The development key of the settings file's "Settings" section, at most
// maxLength characters; "" (or the fallback) when it is not set.
std::string GetDevelopmentString(const char* key, size_t maxLength);
int GetDevelopmentInt(const char* key, int fallback);

// Speaks the remark, the room script waiting in its turn state until the
// line has ended and cueing it ticks later; false, and nothing said, without
// a shell or a room script.
bool SpeakWhileScriptWaits(const CardRemark& remark, kivScript* roomScript, int ticks);
// The room plays the seat's win animation, the room script waiting in its
// turn state until it ends; false, and nothing played, without a room or a
// room script.
bool PlayWinWhileScriptWaits(Room* room, kivScript* roomScript, int seat);

// True when the member pointer fits one of the forms.
template <class Member, class... Forms>
inline constexpr bool kFitsOneOf = (std::is_convertible_v<Member, Forms> || ...);

}  // namespace cardshell

// A rules question of the answer's name must have one of the answer's forms.
#define CARD_SHELL_ANSWERS(name, ...)                                                              \
  static_assert(!requires { &Rules::name; } ||                                                      \
                    requires { requires cardshell::kFitsOneOf<decltype(&Rules::name), __VA_ARGS__>; }, \
                #name " of the rules has another signature than the shell's answer")

template <class Rules>
class CardShellHooks : public Rules {
 public:
  // minimumSettingsSize: a user's block shorter than this is not handed to
  // the rules at all.
  explicit CardShellHooks(int gameNumber, int minimumSettingsSize = 0)
      : m_nGameNumber(gameNumber), m_nMinimumSettingsSize(minimumSettingsSize) {}

  int GetGameNumber() const { return m_nGameNumber; }
  GameSettingsBlock* GetUserSettings() const { return cardshell::UserSettings(m_nGameNumber, m_nMinimumSettingsSize); }

  uint8_t* GetSettingsBlock() { return cardshell::UserSettingsBytes(m_nGameNumber, m_nMinimumSettingsSize); }
  bool IsTutorialActive() { return cardshell::IsTutorialActive(); }
  bool IsShowingStandings() { return cardshell::IsShowingStandings(); }
  void ClearRewardsBlocked() { cardshell::ClearRewardsBlocked(); }
  bool IsPlayerHuman(int seat) { return cardshell::IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) { return cardshell::IsPlayerAI(seat); }
  bool IsPlayerEmpty(int seat) { return cardshell::IsPlayerEmpty(seat); }
  const char* GetPlayerName(int seat) { return cardshell::GetPlayerName(seat); }
  const char* GetString(const char* sid) { return cardshell::GetString(sid); }
  int GetGameSpeed(int kind) { return cardshell::GetGameSpeed(kind); }
  bool IsCharacterSpeechOn() { return cardshell::IsCharacterSpeechOn(); }
  bool AreRewardsEnabled() { return cardshell::AreRewardsEnabled(); }
  // The shell draws the seat itself: the rules' draw is not needed.
  int PickRandomComputerSeat(int /*draw*/) { return cardshell::PickRandomComputerSeat(); }
  int PickRandomComputerSeat() { return cardshell::PickRandomComputerSeat(); }
  void RedrawAll() { cardshell::RedrawAll(); }

 private:
  CARD_SHELL_ANSWERS(GetSettingsBlock, uint8_t* (Rules::*)());
  CARD_SHELL_ANSWERS(IsTutorialActive, bool (Rules::*)());
  CARD_SHELL_ANSWERS(IsShowingStandings, bool (Rules::*)());
  CARD_SHELL_ANSWERS(ClearRewardsBlocked, void (Rules::*)());
  CARD_SHELL_ANSWERS(IsPlayerHuman, bool (Rules::*)(int));
  CARD_SHELL_ANSWERS(IsPlayerAI, bool (Rules::*)(int));
  CARD_SHELL_ANSWERS(IsPlayerEmpty, bool (Rules::*)(int));
  CARD_SHELL_ANSWERS(GetPlayerName, const char* (Rules::*)(int));
  CARD_SHELL_ANSWERS(GetString, const char* (Rules::*)(const char*));
  CARD_SHELL_ANSWERS(GetGameSpeed, int (Rules::*)(int));
  CARD_SHELL_ANSWERS(IsCharacterSpeechOn, bool (Rules::*)());
  CARD_SHELL_ANSWERS(AreRewardsEnabled, bool (Rules::*)());
  CARD_SHELL_ANSWERS(PickRandomComputerSeat, int (Rules::*)(int), int (Rules::*)());
  CARD_SHELL_ANSWERS(RedrawAll, void (Rules::*)());

  int m_nGameNumber;
  int m_nMinimumSettingsSize;
};

#undef CARD_SHELL_ANSWERS
