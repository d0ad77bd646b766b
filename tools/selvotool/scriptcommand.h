// selvo-tool script: compiles a pile script, shows its lexemes, runs it once
// as a pile event and shows every variable afterwards.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// args: the script text, then the options --pile N, --card N, --onpile N and
// --test N (pile and onpile 0-based as the game passes them; defaults 0, 0,
// -2 for none, 0). Gives the exit code: 0 when it ran, 1 when the script does
// not compile, 2 for a bad command line.
class GAnalyser;

// The text of the lexeme at i of a stored list, as a reader would write it;
// i is left on the lexeme's last byte.
std::string LexemeText(const GAnalyser& analyser, const unsigned char* list, size_t& i);
// A whole stored list as text, its lexemes separated by blanks.
std::string ScriptListText(const GAnalyser& analyser, const char* list);

int RunScriptCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
