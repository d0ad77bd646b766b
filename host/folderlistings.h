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

namespace host {

class FolderListings {
 public:
  static FolderListings& Instance();

  // The name as the folder holds it, matched without regard to case; empty
  // when the folder has no such entry or cannot be read.
  std::string Find(const std::string& folder, const std::string& name);
  // How often a folder's listing was read from the disk.
  uint64_t Reads();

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
  std::atomic<uint64_t> m_nDataOpens{0};
};

// OpenFileResolved's rule for reading one of the program's data files
// (pictures, sounds, packs), but each of the two folders is asked first
// through its kept listing (Find): a resource is looked for in a dozen
// places and found in one, and a name its folder does not hold then costs
// one look at the folder instead of a search and a failed open.
FILE* OpenDataFileResolved(const std::string& name, const std::string& programFolder,
                           std::string* resolved = nullptr, bool* foundInCurrent = nullptr);

}  // namespace host
