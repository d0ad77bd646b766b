// Helpers of the script tests: compiling texts, reading the alerts the
// headless host recorded, and handlers that tests install.
#pragma once

#include <string>
#include <vector>

#include "bonus/game/ganalyser.h"
#include "host/host.h"

namespace scripttest {

// The alert texts shown since the last call.
inline std::vector<std::string> TakeAlerts() {
  std::vector<std::string> texts;
  for (const auto& box : host::Headless().ShownBoxes()) {
    if (box.caption == "Alert") texts.push_back(box.text);
  }
  host::Headless().ClearRecords();
  return texts;
}

// An analyser with the built-in variables, ready for scripts that are
// compiled once to declare and once more after the table is ordered.
struct Scripts {
  GAnalyser analyser;

  Scripts() {
    host::SetBackend(nullptr);
    TakeAlerts();
    analyser.DeclareBuiltins();
  }

  // Declares every variable of the texts, orders the table, then compiles.
  std::vector<std::string> Prepare(const std::vector<std::string>& texts) {
    char scratch[1024];
    for (const std::string& text : texts) analyser.Compile(text.c_str(), scratch);
    analyser.FinishDeclarations();
    std::vector<std::string> lists;
    for (const std::string& text : texts) {
      EXPECT_EQ(analyser.Compile(text.c_str(), scratch), GAnalyser::COMPILED) << text;
      lists.emplace_back(scratch);
    }
    return lists;
  }
  std::string Prepare(const std::string& text) { return Prepare(std::vector<std::string>{text})[0]; }

  // Runs a script as the win test does and gives result.
  int32_t RunText(const std::string& text) { return analyser.Run(Prepare(text).c_str()); }
};

}  // namespace scripttest
