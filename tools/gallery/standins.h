// Plain pictures for the gallery's widgets, drawn in memory, for the numbers
// the archive does not hold yet.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/kivgallery.h"

// TEX bytes of a stand-in: the picture's cels in its look and size.
std::vector<uint8_t> DrawStandIn(const kivGalleryPicture& picture);
