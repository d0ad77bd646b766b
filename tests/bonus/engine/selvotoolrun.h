// Runs selvo-tool as a person would, with its output and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ToolRun {
  int code = -1;
  std::string output;
};

// environment: assignments put before the command ("" for none).
inline ToolRun RunSelvoTool(const std::string& environment, const std::string& arguments) {
  ToolRun run;
  std::string command = environment + " '" PELLOR_BIN_DIR "/selvo-tool' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[256];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
