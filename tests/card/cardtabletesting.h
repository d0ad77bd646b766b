// A card game's table in the real card-games shell on the program's own
// pictures and texts: the shell with the game's descriptor alone registered,
// a signed-in person at a game speed, the game entered from a fixed seed,
// and the sounds the table played counted in the debug log.
#pragma once

#include <string>

#include "Card/cardshell.h"
#include "host/host.h"
#include "shell/player.h"
#include "shell/roominterface.h"
#include "tests/shell/shelltesting.h"

namespace cardtabletest {

class CardTableWorld : public shelltest::ShellWorld {
 protected:
  // Starts the shell (ini lines added to the settings file, sounds logged),
  // registers the descriptor at the number, loads the game's texts and
  // enters it with its getting-started page closed; null when the room is
  // not a Room.
  template <class Room>
  Room* OpenTable(int number, RoomInterface* descriptor, int32_t gameId, const std::string& ini, int speed,
                  bool winAnimation) {
    if (!m_bArchives) UseProgramArchives();
    m_bArchives = true;
    m_poShell = MakeShell<CardShell>("LogSoundNumbers=1\r\n" + ini);
    m_poShell->RegisterGame(number, descriptor);
    gApp->m_poStringManager->LoadStrings(gameId);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = speed;
    user->GetSettings().m_bWinAnimation = winAnimation;
    m_oDriver.EnterGame(number, 7);
    auto* room = dynamic_cast<Room*>(g_poCurRoom);
    if (room) room->CloseGettingStartedDialog();
    return room;
  }

  // Where the debug log stands now, and how often the sound has played since.
  size_t Mark() { return host::Headless().DebugText().size(); }
  int SoundsSince(size_t mark, int sound) {
    const std::string text = host::Headless().DebugText().substr(mark);
    const std::string key = "resourceID = " + std::to_string(sound) + ",";
    int count = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++count;
    return count;
  }

  CardShell* m_poShell = nullptr;
  bool m_bArchives = false;
};

}  // namespace cardtabletest
