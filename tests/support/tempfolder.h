// A fresh temporary folder for one test, removed again afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Holds one root path that every name is joined to with a slash, so Write, Read and Exists all
// work on names relative to the same folder.
class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/pellor-test-XXXXXX";
    char* made = mkdtemp(tmpl);
    m_path = made ? made : "/tmp";
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    // An output stream makes no folders, so the parents come first: "user/a.ini" needs "user" to
    // exist.
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    // A file that can't be opened reads as an empty string; Exists tells the two apart.
    std::ifstream in(*this / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(*this / name); }

 private:
  std::string m_path;
};
