// Folder listings kept between case-insensitive file lookups (NativePath).
// A program looks up hundreds of names in the same few folders; reading a
// folder once, and again only after it changed, spares most of a start's
// system calls.
#pragma once

#include <cstdint>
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

 private:
  struct Listing {
    uint64_t device = 0, inode = 0;
    int64_t changedSeconds = 0, changedNanoseconds = 0;
    std::unordered_map<std::string, std::string> byLowerName;  // lower case -> as on disk
  };

  std::mutex m_lock;
  std::unordered_map<std::string, Listing> m_listings;
  uint64_t m_nReads = 0;
};

}  // namespace host
