// selvo-tool patc and patdump: compiling a pattern source as the game does
// with "IsTranslate" set, and showing what a compiled pattern holds.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// patc SOURCE OUT.bin [--log LOG.html]: reads SOURCE (directives look in
// its folder) and writes the compiled file; the pattern debug log goes to
// LOG.html (OUT.bin.log.html when not given).
// 0 when written, 1 when the source does not read or compile or the file
// cannot be written, 2 for a bad command line.
int RunPatcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// patdump FILE.bin: the variables, the pattern record and every pile with
// its keys and scripts. 0, or 1 for a file the game would not read.
int RunPatdumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
