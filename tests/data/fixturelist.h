// Reads the list fixtures of the data tests: one entry per line, blank lines
// and lines starting with '#' left out.
#pragma once

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ReadFixtureList(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(std::string(PELLOR_FIXTURES) + "/" + name);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}
