// The data build's commands of selvo-tool: the dictionary and the particle
// effects made from their readable sources, and the check of a built tree.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// selvo-tool dict build OUT.dat SOURCE.txt...: UTF-8 sources of entries
// "name = {text}" ('#' starts a note between entries) into one dictionary
// in Windows-1252, scrambled. A character Windows-1252 lacks, a name given
// twice or a malformed entry fails, naming file and line. 0 when written.
int RunDictBuild(const std::vector<std::string>& args, std::ostream& err);

// selvo-tool effects build OUT_FOLDER SOURCE.lij...: each readable effect
// file parsed (a fault fails, naming file and line) and scrambled into the
// folder under its own name.
int RunEffectsBuild(const std::vector<std::string>& args, std::ostream& err);

// selvo-tool check BIN_FOLDER: the glyph sheets, the game pack, the effects,
// the dictionary and the sounds of a built tree read with the program's own
// readers; every problem is told; 1 when there was one.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The line where a configuration text stops parsing (0: it parses).
int CfgErrorLine(const std::string& text);
