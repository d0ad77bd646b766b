// Texts of the string tables with fields the program fills in.
#pragma once

#include <initializer_list>
#include <string>

// The text with its %s fields filled in order by the given texts ("%%" is a
// percent sign); nothing of the text is read as a printf format, and any
// other field is copied as it stands, so a damaged string table can never
// make the program read what was not given.
std::string FillTextFields(const char* format, std::initializer_list<const char*> fields);

// The same for %d fields, filled in order by the numbers; a %d past the
// last number stays empty.
std::string FillNumberFields(const char* format, std::initializer_list<int> numbers);
