// A program's archive of pictures in the data tests: each picture loaded as
// the programs load it, and the check that every picture a fixture names is
// there with its cels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/platform/archive.h"
#include "kivlib/platform/sprite.h"
#include "tests/data/fixturelist.h"

class ArchivePictures : public ::testing::Test {
 protected:
  // The archive beside the programs, by its file name.
  void OpenArchive(const std::string& name) {
    const std::string path = std::string(PELLOR_BIN_DIR) + "/" + name;
    ASSERT_TRUE(m_oArchive.Open(path.c_str(), "rb")) << path;
  }

  // The picture as the programs load it, or null when the archive lacks it.
  std::unique_ptr<TSprite> Load(int32_t number) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (!m_oArchive.LoadEntry(RT_TEX, number, &data, &size)) return nullptr;
    auto sprite = std::make_unique<TSprite>(RT_TEX, number, data, size, nullptr);
    std::free(data);
    return sprite;
  }

  void ExpectEveryPicture(const std::vector<NeededPicture>& needed) {
    for (const NeededPicture& n : needed) {
      SCOPED_TRACE(std::to_string(n.number) + n.note);
      std::unique_ptr<TSprite> sprite = Load(n.number);
      ASSERT_TRUE(sprite) << "missing from the archive";
      ASSERT_TRUE(sprite->HasImage());
      ASSERT_GE(sprite->GetLoopCount(), static_cast<int32_t>(n.cels.size()));
      for (size_t loop = 0; loop < n.cels.size(); ++loop) {
        const int32_t l = static_cast<int32_t>(loop);
        ASSERT_GE(sprite->GetCelCount(l), n.cels[loop]) << "loop " << loop;
        for (int32_t c = 0; c < n.cels[loop]; ++c) {
          EXPECT_GT(sprite->GetWidth(l, c), 0) << "loop " << loop << " cel " << c;
          EXPECT_GT(sprite->GetHeight(l, c), 0) << "loop " << loop << " cel " << c;
        }
      }
    }
  }

  PRF m_oArchive;
};
