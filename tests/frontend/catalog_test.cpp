// The catalog of texts (po/en.po): every translation fits the place of its
// German text, in text cells or in big-letter pixels, and a big-letter
// translation uses only characters the big font has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/big_font.hpp"
#include "platform/catalog.hpp"
#include "platform/cp437.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

constexpr int kStartX = 8, kStartY = 200;

// From the start point to the last pixel the big letters draw, at scale 4.
int bigTextWidth(std::string_view text) {
  test::TestRig rig;
  rig.platform.screen.clearScreen();
  drawBigText(rig.platform, text, 15, 4, kStartX, kStartY);
  const Framebuffer& picture = rig.platform.screen.framebuffer();
  int right = kStartX - 1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = kStartX; x < kScreenWidth; ++x) {
      if (picture.at(x, y) != 0) right = std::max(right, x);
    }
  }
  return right - kStartX + 1;
}

std::string shown(std::string_view cp437) {
  return std::string(cp437);
}

TEST(Catalog, EveryTranslationFitsItsRoom) {
  for (const CatalogEntry& entry : catalogEntries()) {
    SCOPED_TRACE(shown(entry.german));
    ASSERT_FALSE(entry.english.empty());
    if (entry.roomKind == TextRoom::Cells) {
      EXPECT_LE(static_cast<int>(entry.english.size()), entry.room) << shown(entry.english);
    } else if (entry.roomKind == TextRoom::Pixels) {
      EXPECT_LE(bigTextWidth(entry.english), entry.room) << shown(entry.english);
    }
  }
}

TEST(Catalog, BigLetterTranslationsHaveTheirGlyphs) {
  const GlyphTable& glyphs = glyphTable();
  for (const CatalogEntry& entry : catalogEntries()) {
    if (entry.roomKind != TextRoom::Pixels) continue;
    for (char c : entry.english) {
      EXPECT_FALSE(glyphs[static_cast<unsigned char>(c)].empty())
          << "'" << c << "' in " << shown(entry.english);
    }
  }
}

}  // namespace
}  // namespace zok
