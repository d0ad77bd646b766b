// Colour tables through which 8-bit pictures are drawn in a colour: 255
// entries of 0x00RRGGBB (the callers keep room for 256 and set the last).
#pragma once

#include <cstdint>

// Black to the colour to white; the colour sits at its brightness.
void MakeColourRamp(uint32_t colour, uint32_t* table);
// The colour to white.
void MakeWhiteRamp(uint32_t colour, uint32_t* table);
