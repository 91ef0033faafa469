// Every asset the game embeds, checked against what its family declares: image sizes and the
// regions the code reads, exact sound lengths, mono, peaks and clean ends, and reproducibility.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Catalog.hpp"
#include "GameCatalog.hpp"
#include "PngCodec.hpp"
#include "SoundAnalysis.hpp"
#include "platform/OggVorbis.hpp"

namespace fs = std::filesystem;
namespace assetgen {
using assetgen_test::gameCatalog;

namespace {

Bytes output(const AssetSpec& spec) { return Files::read(fs::path(VARNEL_GAME_ASSET_DIR) / spec.path); }

}  // namespace

TEST(GeneratedAssets, ImagesHaveTheirSizesRegionsAndOnlyPaletteColours) {
  const Palette palette = Palette::load(fs::path(VARNEL_SOURCE_DIR) / GenContext::PALETTE_FILE);
  int images = 0;
  for (const AssetSpec* spec : gameCatalog().inSet(AssetSet::GAME)) {
    if (!spec->image) continue;
    SCOPED_TRACE(spec->path);
    ++images;
    PixelImage img = PngCodec::decode(output(*spec));
    ASSERT_EQ(img.width(), spec->image->width);
    ASSERT_EQ(img.height(), spec->image->height);
    for (const Region& r : spec->image->regions) {
      SCOPED_TRACE(r.name);
      ASSERT_LE(r.rect.right(), img.width());
      ASSERT_LE(r.rect.bottom(), img.height());
      int opaque = img.opaqueCount(r.rect);
      if (r.transparent) {
        EXPECT_EQ(opaque, 0) << "the code expects a window here";
      } else {
        EXPECT_GT(opaque, 0) << "the code reads this region";
      }
    }
    // Translucent pixels (panels, overlays) still take their colour from the palette.
    for (const Rgba& c : img.pixels()) {
      if (c.transparent()) continue;
      if (spec->image->whiteMask) {
        ASSERT_EQ(c, (Rgba{255, 255, 255, 255})) << "a tint mask holds only white";
      } else {
        ASSERT_TRUE(palette.contains({c.r, c.g, c.b, 255})) << "a colour outside the palette";
      }
    }
  }
  EXPECT_GE(images, 1);
}

TEST(GeneratedAssets, SoundsAreMonoOfExactLengthWithCleanEnds) {
  const double target = std::pow(10.0, PEAK_DBFS / 20.0);
  int sounds = 0;
  for (const AssetSpec* spec : gameCatalog().inSet(AssetSet::GAME)) {
    if (!spec->sound) continue;
    SCOPED_TRACE(spec->path);
    ++sounds;
    platform::PcmData pcm;
    std::string error;
    ASSERT_TRUE(platform::OggVorbis::decode(output(*spec), pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 1) << "OpenAL pans only mono sounds";
    EXPECT_EQ(pcm.sampleRate, spec->sound->rate);
    EXPECT_EQ(pcm.frames(), spec->sound->frames) << "the exact length";
    double peak = 0;
    for (int16_t v : pcm.samples) peak = std::max(peak, std::abs(v / 32768.0));
    EXPECT_NEAR(peak, target, 0.12) << "peaks at about -3 dBFS";
    double first = pcm.samples.front() / 32768.0, last = pcm.samples.back() / 32768.0;
    if (spec->sound->loop) {
      // Noise-like loops (rain) step further than 0.1 between any two frames: compare the seam
      // with the sound's own steps.
      std::vector<float> s(pcm.samples.size());
      for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(pcm.samples[i] / 32768.0);
      EXPECT_LE(std::abs(last - first), std::max(0.1, assetgen_test::stepQuantile(s, 0.999)))
          << "the end flows into the start";
    } else {
      EXPECT_LT(std::abs(first), 0.02) << "no click at the start";
      EXPECT_LT(std::abs(last), 0.02) << "no click at the end";
    }
  }
  EXPECT_GE(sounds, 1);
}

TEST(GeneratedAssets, TheSameSourcesGiveTheSameBytes) {
  for (const AssetSpec* spec : gameCatalog().inSet(AssetSet::GAME)) {
    // Long pieces are left to the build itself: regenerating them here would slow the suite.
    if (spec->sound && spec->sound->frames > 5 * spec->sound->rate) continue;
    SCOPED_TRACE(spec->path);
    Bytes once = spec->make();
    EXPECT_EQ(once, spec->make());
    EXPECT_EQ(once, output(*spec)) << "the file the build wrote";
  }
}

TEST(GeneratedAssets, PathsAreUniqueAndFamiliesAreNamed) {
  for (const AssetSpec& spec : gameCatalog().specs()) {
    EXPECT_TRUE(Catalog::validPath(spec.path)) << spec.path;
    EXPECT_TRUE(spec.family.rfind("images_", 0) == 0 || spec.family.rfind("sounds_", 0) == 0) << spec.family;
    EXPECT_EQ(gameCatalog().find(spec.path), &spec);
  }
}

}  // namespace assetgen
