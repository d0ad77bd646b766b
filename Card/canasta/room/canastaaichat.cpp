// The computer player's line after an event, handed to the shell's speech.
#include "Card/canasta/canastaai.h"
#include "shell/character.h"

bool CanastaAI::ChooseChatLine(int event, LipSyncRequest& request) {
  CanastaChat chat;
  if (!ChooseChat(event, chat)) return false;
  request = LipSyncRequestOf(chat);
  return true;
}
