// Folder listings kept between case-insensitive file lookups (NativePath).
// A program looks up hundreds of names in the same few folders; reading a
// folder once, and again only after it changed, spares most of a start's
// system calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace host {

class FolderListings {
 public:
  static FolderListings& Instance();

  // The name as the folder holds it, matched without regard to case; empty
  // when the folder has no such entry or cannot be read.
  std::string Find(const std::string& folder, const std::string& name);
  // How often a folder's listing was read from the disk.
  uint64_t Reads();

  // Whether the folder (an absolute path) holds an entry of the name, in any
  // case, by its listing as read the first time this run asked for it; a
  // folder that is not there holds nothing. The program's data is looked up
  // in several folders where it is seldom found; a data file put into one of
  // them while the program runs is seen at its next start.
  bool ListedOnce(const std::string& folder, const std::string& name);
  // How often such a once-per-run listing was read from the disk.
  uint64_t OnceReads() const { return m_nOnceReads; }
  // How many data files OpenDataFileResolved has opened.
  uint64_t DataOpens() const { return m_nDataOpens; }
  void NoteDataOpen() { ++m_nDataOpens; }

 private:
  struct Listing {
    uint64_t device = 0, inode = 0;
    int64_t changedSeconds = 0, changedNanoseconds = 0;
    std::unordered_map<std::string, std::string> byLowerName;  // lower case -> as on disk
  };

  std::mutex m_lock;
  std::unordered_map<std::string, Listing> m_listings;
  uint64_t m_nReads = 0;
  std::unordered_map<std::string, std::unordered_set<std::string>> m_onceListings;  // lower-case names
  std::atomic<uint64_t> m_nOnceReads{0};
  std::atomic<uint64_t> m_nDataOpens{0};
};

// OpenFileResolved's rule for reading one of the program's data files
// (pictures, sounds, packs), but each of the two folders is asked first
// through its listing, read once per run (ListedOnce): a name its folder does
// not hold costs no system call. A data file put into the user's or the
// program's folder while the program runs is seen at its next start.
FILE* OpenDataFileResolved(const std::string& name, const std::string& programFolder,
                           std::string* resolved = nullptr, bool* foundInCurrent = nullptr);

}  // namespace host
