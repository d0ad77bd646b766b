// Parses arbitrary bytes as a string table and looks every key up again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/host.h"
#include "kivlib/platform/resource.h"
#include "kivlib/platform/stringtable.h"

namespace {

// Serves the fuzzer's bytes as table 1.
class FuzzStrings : public StringManager {
 public:
  FuzzStrings(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
  Resource* LoadTextResource(int32_t number) override {
    return new Resource(RT_TXT, number, m_pData, static_cast<int32_t>(m_nSize), nullptr);
  }
  void ReleaseTextResource(Resource* resource) override { delete resource; }

 private:
  const uint8_t* m_pData;
  size_t m_nSize;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  {
    FuzzStrings strings(data, size);
    strings.LoadStrings(1);
    for (int32_t i = 0; i < strings.GetPairCount(); ++i) {
      const StringManagerBase::StringPair& pair = strings.GetPair(i);
      if (std::strlen(pair.key) >= StringManagerBase::KEY_BUFFER_SIZE) std::abort();
      if (std::strlen(pair.value) >= StringManagerBase::VALUE_BUFFER_SIZE) std::abort();
      if (pair.key[0] && !strings.FindValue(pair.key)) std::abort();
      char small[8];
      strings.CopyValue(pair.key, small, sizeof small);
      if (std::strlen(small) >= sizeof small) std::abort();
    }
    strings.GetString("SID_NOT_THERE");
  }
  // The edit box's helpers on the same bytes as one text.
  std::vector<char> text(data, data + size);
  text.push_back(0);
  CollapseBlanks(text.data());
  DeleteCharAt(text.data(), size > 0 ? static_cast<int>(data[0]) : 0);
  host::Headless().ClearRecords();
  return 0;
}
