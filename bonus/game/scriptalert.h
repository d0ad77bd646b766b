// The developer alerts of the script machinery (loops and recursion that run
// away, damaged lexeme lists): a modal box titled "Alert"; play goes on.
#pragma once

void ShowScriptAlert(const char* text);
