// How often the case-insensitive file lookup (NativePath) has read a folder's
// listing: each folder is read once and again only after it changed.
#pragma once

#include <cstdint>

namespace host {

uint64_t FolderListingReads();

}  // namespace host
