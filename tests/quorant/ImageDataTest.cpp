// The pixel store on its own: premultiplication, pixel and block access, fills and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "quorant/ImageData.hpp"

namespace {

using quorant::ImageData;
using quorant::makeRef;
using quorant::Rectangle;
using quorant::Ref;
using Region = ImageData::Region;

Ref<ImageData> store(int32_t w, int32_t h, bool premultiplied = false) {
  Ref<ImageData> d = makeRef<ImageData>(w, h);
  d->premultiplied = premultiplied;
  return d;
}

TEST(ImageData, PremultipliedValuesSurviveStraighteningAndStraightOnesComeBackWithinTheirStep) {
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t c = 0; c < 256; ++c) {
      const uint8_t p = ImageData::premultiplyChannel(c, a);
      EXPECT_EQ(p, static_cast<uint8_t>(std::lround(c * a / 255.0))) << c << " " << a;
      const uint8_t back = ImageData::straightenChannel(p, a);
      if (a == 0) {
        EXPECT_EQ(back, 0);
      } else {
        // A straight value comes back to within half a step of the premultiplied scale.
        EXPECT_LE(std::abs(static_cast<int>(back) - static_cast<int>(c)), static_cast<int>(255 / (2 * a)) + 1)
            << c << " " << a;
        if (a == 255) {
          EXPECT_EQ(back, c);
        }
      }
      // Every premultiplied value (at most its alpha) is a fixed point of the round trip.
      if (c <= a) {
        EXPECT_EQ(ImageData::premultiplyChannel(ImageData::straightenChannel(c, a), a), c) << c << " " << a;
      }
    }
  }
}

TEST(ImageData, SwitchingTheFormConvertsEveryPixelAndReadsStayStraight) {
  Ref<ImageData> d = store(2, 1);
  d->setPixel32(0, 0, 0x80FF4020u);
  d->setPixel32(1, 0, 0x00FFFFFFu);
  d->set_premultiplied(true);
  EXPECT_EQ(d->bytes, (std::vector<uint8_t>{128, 32, 16, 128, 0, 0, 0, 0}));
  EXPECT_EQ(d->getPixel32(0, 0), 0x80FF4020u);
  // A transparent pixel has no colour left to give back.
  EXPECT_EQ(d->getPixel32(1, 0), 0u);
  d->set_premultiplied(true);
  EXPECT_EQ(d->bytes[0], 128);
  d->set_premultiplied(false);
  EXPECT_EQ(d->bytes, (std::vector<uint8_t>{255, 64, 32, 128, 0, 0, 0, 0}));
}

TEST(ImageData, SinglePixelsReadAndWriteInsideTheStoreOnly) {
  Ref<ImageData> d = store(3, 2, true);
  d->setPixel32(2, 1, 0xFF112233u);
  EXPECT_EQ(d->getPixel32(2, 1), 0xFF112233u);
  EXPECT_EQ(d->getPixel32(3, 1), 0u);
  EXPECT_EQ(d->getPixel32(-1, 0), 0u);
  d->setPixel32(-1, 0, 0xFFFFFFFFu);
  d->setPixel32(0, 2, 0xFFFFFFFFu);
  // Only the pixel written shows.
  size_t lit = 0;
  for (uint8_t b : d->bytes) lit += b != 0;
  EXPECT_EQ(lit, 4u);
  d->setPixelColor(2, 1, 0x00ABCDEFu);
  EXPECT_EQ(d->getPixel32(2, 1), 0xFFABCDEFu);
}

TEST(ImageData, RectanglesCoverWholePixelsFromTheirFlooredCorner) {
  const struct {
    Rectangle r;
    Region expected;
  } cases[] = {
      {Rectangle(0.5, 1.9, 2.7, 1.2), {0, 1, 2, 1}},
      {Rectangle(-1.5, -0.5, 3, 2), {-2, -1, 3, 2}},
  };
  for (const auto& c : cases) {
    const Region r = ImageData::regionOf(c.r);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
  Ref<ImageData> d = store(3, 3);
  d->fillRect({-2, -1, 3, 2}, 0xFF0000FFu);
  EXPECT_EQ(d->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(d->getPixel32(1, 0), 0u);
  EXPECT_EQ(d->getPixel32(0, 1), 0u);
  d->fillRect({1, 1, 1000000, 2147483647}, 0x80FFFFFFu);
  EXPECT_EQ(d->getPixel32(2, 2), 0x80FFFFFFu);
}

TEST(ImageData, BlocksAreArgbRowsAndPixelsOutsideReadAsZero) {
  Ref<ImageData> d = store(2, 2, true);
  d->setPixel32(0, 0, 0xFF102030u);
  d->setPixel32(1, 1, 0x80FF0000u);
  EXPECT_EQ(d->getPixels(d->whole()), (std::vector<uint8_t>{255, 16, 32, 48, 0, 0, 0, 0, 0, 0, 0, 0, 128, 255, 0, 0}));
  // A block reaching past the store keeps its size; the pixels outside are zero.
  EXPECT_EQ(d->getPixels({1, 1, 2, 1}), (std::vector<uint8_t>{128, 255, 0, 0, 0, 0, 0, 0}));

  Ref<ImageData> e = store(2, 2);
  e->setPixels(d->getPixels(d->whole()), e->whole());
  EXPECT_EQ(e->getPixel32(1, 1), 0x80FF0000u);
  // Short input writes what it has.
  e->setPixels(std::vector<uint8_t>{255, 1, 2, 3, 255}, {0, 1, 2, 1});
  EXPECT_EQ(e->getPixel32(0, 1), 0xFF010203u);
  EXPECT_EQ(e->getPixel32(1, 1), 0x80FF0000u);
}

TEST(ImageData, CopiesReplaceOrDrawOverWithAnAlphaImageAndClipToBothStores) {
  // Source: one row of four pixels; destination: opaque blue.
  Ref<ImageData> src = store(4, 1);
  src->setPixel32(0, 0, 0xFFFF0000u);
  src->setPixel32(1, 0, 0x80FF0000u);
  src->setPixel32(2, 0, 0x00FF0000u);
  src->setPixel32(3, 0, 0x4000FF00u);
  Ref<ImageData> alpha = store(2, 1);
  alpha->setPixel32(0, 0, 0x80000000u);
  alpha->setPixel32(1, 0, 0xFF000000u);
  const uint32_t blue = 0xFF0000FFu;
  const struct {
    const char* what;
    bool merge;
    const ImageData* alphaImage;
    std::vector<uint32_t> row;
  } cases[] = {
      // (A transparent pixel of the premultiplied destination reads as transparent black.)
      {"replaced, alpha included", false, nullptr, {0xFFFF0000u, 0x80FF0000u, 0u, 0x4000FF00u}},
      // Half red over blue: (128, 0, 127) opaque.
      {"drawn over", true, nullptr, {0xFFFF0000u, 0xFF80007Fu, blue, 0xFF0040BFu}},
      // Source alphas times 0.5, 1, then 0 outside the alpha image.
      {"through the alpha image", false, alpha.get(), {0x80FF0000u, 0x80FF0000u, 0u, 0u}},
  };
  for (const auto& c : cases) {
    Ref<ImageData> dst = store(4, 1, true);
    dst->fillRect(dst->whole(), blue);
    dst->copyPixels(*src, src->whole(), 0, 0, c.alphaImage, 0, 0, c.merge);
    for (int32_t x = 0; x < 4; ++x) {
      const uint32_t got = dst->getPixel32(x, 0);
      // The destination is premultiplied: colours of half-covered pixels come back within a step.
      for (int shift = 0; shift < 32; shift += 8) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.row[x] >> shift) & 0xFF), 1)
            << c.what << " at " << x << " got " << std::hex << got;
      }
    }
  }

  // Clipped at both ends: the rectangle starts left of the source, the point right of the
  // destination's left edge, and the copy runs past the destination's right edge.
  Ref<ImageData> dst = store(3, 1);
  dst->copyPixels(*src, {-1, 0, 5, 1}, 1, 0, nullptr, 0, 0, false);
  EXPECT_EQ(dst->getPixel32(0, 0), 0u);
  EXPECT_EQ(dst->getPixel32(1, 0), 0u);  // the column left of the source
  EXPECT_EQ(dst->getPixel32(2, 0), 0xFFFF0000u);

  // One store onto itself, overlapping: the block copies as it stood.
  Ref<ImageData> self = store(4, 1);
  for (int32_t x = 0; x < 4; ++x) self->setPixel32(x, 0, 0xFF000000u | static_cast<uint32_t>(x + 1));
  self->copyPixels(*self, {0, 0, 3, 1}, 1, 0, nullptr, 0, 0, false);
  EXPECT_EQ(self->getPixels(self->whole()),
            (std::vector<uint8_t>{255, 0, 0, 1, 255, 0, 0, 1, 255, 0, 0, 2, 255, 0, 0, 3}));
}

TEST(ImageData, PngFilesGiveStraightStoresTopRowFirstAndPremultipliedStoresEncodeStraight) {
  Ref<ImageData> d = store(2, 2, true);
  d->setPixel32(0, 0, 0xFFFF0000u);
  d->setPixel32(1, 1, 0x80FFFFFFu);
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(d->encodePng(file, error)) << error;
  Ref<ImageData> back = ImageData::decodePng(file, error);
  ASSERT_TRUE(back) << error;
  EXPECT_FALSE(back->premultiplied);
  EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(back->getPixel32(1, 1), 0x80FFFFFFu);
  EXPECT_EQ(back->bytes[4 * 3 + 3], 0x80);

  EXPECT_FALSE(ImageData::decodePng(std::vector<uint8_t>(file.begin(), file.end() - 20), error));
  EXPECT_FALSE(error.empty());
}

TEST(ImageData, ASizeLimitRefusesALargerHeaderBeforeItsPixels) {
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(ImageData(273, 22).encodePng(file, error)) << error;
  EXPECT_TRUE(ImageData::decodePng(file, error));
  EXPECT_TRUE(ImageData::decodePng(file, error, ImageData::SizeLimit{273, 22}));
  for (ImageData::SizeLimit limit : {ImageData::SizeLimit{272, 22}, ImageData::SizeLimit{273, 21},
                                     ImageData::SizeLimit{0, 0}}) {
    error.clear();
    EXPECT_FALSE(ImageData::decodePng(file, error, limit)) << limit.width << " x " << limit.height;
    // Refused at the header, before any row is read.
    EXPECT_NE(error.find("IHDR"), std::string::npos) << error;
  }
}

}  // namespace
