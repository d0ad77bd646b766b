// The fuzz targets a replay program holds. In the normal build every target's
// LLVMFuzzerTestOneInput is compiled under its own name (pellor_fuzz_<target>),
// so that the targets of one group share one program; the build writes the
// table of them (fuzz_targets_<group>.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;
