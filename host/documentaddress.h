// A document handed to the desktop's opener at one of its sections.
#pragma once

#include <string>

namespace host {

// What DocumentTarget would hand over, opened at the section: a local
// document becomes a file address with its path percent-encoded
// ("file:///path/page.html#anchor"), a web address gets "#anchor". Empty when
// the document is refused or the anchor holds anything but letters, digits,
// '-' and '_'.
std::string DocumentTargetAt(const std::string& resolvedName, const std::string& anchor);

}  // namespace host
