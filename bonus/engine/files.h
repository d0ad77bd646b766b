// Where the bonus program's files are: relative names live in the current
// folder, which the program makes its user data folder; a read of a relative
// name that is not there falls back to the program's own folder. Names may
// use backslashes and any letter case.
#pragma once

#include <cstdio>
#include <string>

// host::UserDataRoot() + "/Selvo Solitaire".
std::string GetSelvoUserFolder();
// The folder of the program file, ending in '/'.
const std::string& GetSelvoProgramFolder();
// Tests and tools point it elsewhere.
void SetSelvoProgramFolder(const std::string& folder);

// fopen by the rule above.
FILE* SelvoOpenFile(const std::string& name, const char* mode);
