// Reads the list fixtures of the data tests: one entry per line, blank lines
// and lines starting with '#' left out.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

// One picture a program asks for by number: the least number of cels each
// of its loops must hold ("3100224 1 message box picture", "2300604 4,1 ...").
struct NeededPicture {
  int32_t number = 0;
  std::vector<int32_t> cels;
  std::string note;
};

inline std::vector<NeededPicture> ReadPictureFixture(const std::string& name) {
  std::vector<NeededPicture> out;
  for (const std::string& line : ReadFixtureList(name)) {
    std::istringstream words(line);
    NeededPicture n;
    std::string cels;
    words >> n.number >> cels;
    std::getline(words, n.note);
    std::istringstream list(cels);
    for (std::string c; std::getline(list, c, ',');) n.cels.push_back(std::atoi(c.c_str()));
    out.push_back(n);
  }
  return out;
}
