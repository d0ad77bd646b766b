// Telling the player at once that something of theirs was not written to
// the disk: what was not saved, why (no room, a read-only folder, a folder in
// the file's place), and that the file keeps what was saved before.
#pragma once

#include <map>
#include <string>

#include "host/writefailure.h"

// The sentence that says why a write failed, with what the player can do.
const char* NotSavedReasonSid(host::WriteFailure why);
// The message: the text (what was not saved and what is kept), a blank line,
// the reason.
std::string NotSavedText(const std::string& what, host::WriteFailure why);
// Shows that message in an OK box under the caption's text.
void TellNotSaved(const std::string& what, host::WriteFailure why, const char* captionSid);

// Files written again and again (a player's profile after every change, the
// hall of fame after every round): the first failure of a run is told, the
// ones after it for the same reason are not, until the file is written
// again.
class SaveFailures {
 public:
  // Whether this failure is the first of its run (and so is told).
  bool FirstOfRun(const std::string& file, host::WriteFailure why);
  void Written(const std::string& file) { m_oFailing.erase(file); }
  // The last write of the file failed.
  bool IsFailing(const std::string& file) const { return m_oFailing.count(file) != 0; }

 private:
  std::map<std::string, host::WriteFailure> m_oFailing;
};
