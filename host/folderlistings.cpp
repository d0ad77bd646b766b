#include "host/folderlistings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cctype>

namespace host {

namespace {

std::string Lower(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A folder changed within the file system's clock step of now is not kept:
// a second change within that step would not move its time, and the kept
// listing would miss it. Times with a fraction of a second move with the
// kernel's tick (a few milliseconds; a tenth of a second leaves room for the
// coarse clock they are read from); whole-second times, as older file systems
// keep them, by up to two seconds. A start writes into the player's folder
// (the lock, the settings) and then looks up hundreds of names there: kept
// after a tenth of a second, that folder is not read again for each of them.
bool ChangedRecently(const struct stat& st) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t step = st.st_mtim.tv_nsec != 0 ? 100000000LL : 2000000000LL;
  const int64_t age = (static_cast<int64_t>(now.tv_sec) - st.st_mtim.tv_sec) * 1000000000LL +
                      (static_cast<int64_t>(now.tv_nsec) - st.st_mtim.tv_nsec);
  return age < step;
}

}  // namespace

FolderListings& FolderListings::Instance() {
  static FolderListings listings;
  return listings;
}

std::string FolderListings::Find(const std::string& folder, const std::string& name) {
  const std::string path = folder.empty() ? std::string(".") : folder;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
  const std::string wanted = Lower(name);
  std::lock_guard<std::mutex> hold(m_lock);
  auto kept = m_listings.find(path);
  const bool current = kept != m_listings.end() && kept->second.device == static_cast<uint64_t>(st.st_dev) &&
                       kept->second.inode == static_cast<uint64_t>(st.st_ino) &&
                       kept->second.changedSeconds == st.st_mtim.tv_sec &&
                       kept->second.changedNanoseconds == st.st_mtim.tv_nsec;
  if (!current) {
    if (kept != m_listings.end()) m_listings.erase(kept);
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return std::string();
    ++m_nReads;
    Listing listing;
    listing.device = static_cast<uint64_t>(st.st_dev);
    listing.inode = static_cast<uint64_t>(st.st_ino);
    listing.changedSeconds = st.st_mtim.tv_sec;
    listing.changedNanoseconds = st.st_mtim.tv_nsec;
    // Of names that differ only in case, the first the folder lists wins, as
    // a search through the folder would find it.
    while (dirent* entry = ::readdir(dir)) listing.byLowerName.emplace(Lower(entry->d_name), entry->d_name);
    ::closedir(dir);
    if (ChangedRecently(st)) {
      auto found = listing.byLowerName.find(wanted);
      return found == listing.byLowerName.end() ? std::string() : found->second;
    }
    kept = m_listings.emplace(path, std::move(listing)).first;
  }
  auto found = kept->second.byLowerName.find(wanted);
  return found == kept->second.byLowerName.end() ? std::string() : found->second;
}

uint64_t FolderListings::Reads() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_nReads;
}

}  // namespace host
