#include "casino/blackjack/room/blackjackroominterface.h"

#include <cstdio>

#include "casino/casinogames.h"
#include "casino/casinoshell.h"
#include "shell/room.h"
#include "shell/util.h"

// The table itself is not built yet: a bare room over the casino's
// background.
kivRoom* BlackjackRoomInterface::CreateRoom() { return new Room; }

const char* BlackjackRoomInterface::GetName() { return GetString("SID_CASINO_BLACKJACK"); }

void BlackjackRoomInterface::CopyName(char* out, int maxChars) {
  if (out && maxChars > 0) std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName());
}

// The person and up to three others, people or computer gamblers.
void BlackjackRoomInterface::GetPlayerCounts(PlayerCounts& counts, int) {
  counts = PlayerCounts{1, 1, SEATS, 1, SEATS, 0, SEATS - 1};
}

void blackjackRegister(CasinoShell& shell) { shell.RegisterGame(new BlackjackRoomInterface); }
