/*
 * Turns a failed write into a message for the player, from reason to string key to full text to OK
 * box, and keeps a per-file record so that repeated failures stay quiet.
 */
#include "shell/notsaved.h"

#include "host/host.h"
#include "kivlib/platform/services.h"

const char* NotSavedReasonSid(host::WriteFailure why) {
  switch (why) {
    case host::WriteFailure::NO_ROOM:
      return "SID_SHELL_NOTSAVED_NOROOM";
    case host::WriteFailure::NOT_ALLOWED:
      return "SID_SHELL_NOTSAVED_READONLY";
    case host::WriteFailure::FOLDER_IN_THE_WAY:
      return "SID_SHELL_NOTSAVED_FOLDER";
    default:
      return "SID_SHELL_NOTSAVED_OTHER";
  }
}

std::string NotSavedText(const std::string& what, host::WriteFailure why) {
  return what + "\n\n" + GetString(NotSavedReasonSid(why));
}

void TellNotSaved(const std::string& what, host::WriteFailure why, const char* captionSid) {
  const std::string text = NotSavedText(what, why);
  DebugPrintf("Not saved: %s\n", text.c_str());
  ShowMessageBox(text.c_str(), GetString(captionSid), host::MBS_OK | host::MBS_ICONWARNING);
}

bool SaveFailures::FirstOfRun(const std::string& file, host::WriteFailure why) {
  // An existing entry is left as it was by emplace, so the old reason can still be compared. No
  // room, no room, read-only gives true, false, true.
  auto [at, added] = m_oFailing.emplace(file, why);
  if (added) return true;
  if (at->second == why) return false;
  at->second = why;
  return true;
}
