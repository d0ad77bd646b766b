// Shared by the resource, archive and string-table tests: a temporary world
// (current folder, program folder, search tables, switches) that is put back
// after each test, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "support/folderguard.h"

namespace restest {

inline std::string Bytes(const uint8_t* data, int32_t size) {
  return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

// Runs the archive tool; its exit status.
inline int RunPod(const std::string& arguments) {
  std::string command = std::string(PELLOR_BIN_DIR) + "/pellor-pod " + arguments + " 2>/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Packs the files (name, bytes) into an archive with the tool.
inline void Pack(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files) {
  std::string folder = archive + ".src";
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : files) std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  ASSERT_EQ(RunPod("pack " + folder + " " + archive), 0);
  std::filesystem::remove_all(folder);
}

inline std::string DebugText() { return host::Headless().DebugText(); }

inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A temporary current folder ("user") and program folder ("prog"), empty
// search tables and start switches; everything is put back afterwards.
class ResourceWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedApp = gApp;
    m_user = m_root / "user";
    m_prog = m_root / "prog";
    std::filesystem::create_directories(m_user);
    std::filesystem::create_directories(m_prog);
    m_poFolders = std::make_unique<FolderGuard>(m_prog, m_user);
    InitEngineGlobals();
    ClearTables();
    host::Headless().ClearRecords();
  }
  void TearDown() override {
    ClearTables();
    InitEngineGlobals();
    gApp = m_savedApp;
    m_poFolders.reset();
    host::Headless().ClearRecords();
  }
  static void ClearTables() {
    ClearArchiveFolders();
    ClearResourceFolders();
    ClearArchiveNames();
  }

  TempFolder m_root;
  std::string m_user, m_prog;

 private:
  std::unique_ptr<FolderGuard> m_poFolders;
  VApplication* m_savedApp = nullptr;
};

}  // namespace restest
