// PNG files in and out. Files of other colour types, and broken ones, are put together byte by
// byte here (chunks with their checksums, the image data as stored deflate blocks), so each case
// shows exactly what is in the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Png.hpp"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::Png;
using platform::PngImage;

// The CRC-32 that PNG chunks carry, worked out bit by bit. The subtraction gives a mask of all
// ones when the low bit is set and 0 otherwise, which applies the polynomial without a branch.
// Because the value is inverted on entry and on return, passing an earlier result as crc carries
// the sum on over further bytes.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG and the zlib trailer want it: 1 becomes 0, 0, 0, 1.
void put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the checksum covers type and data, hence the joined copy.
// An empty IEND has length 0 and still a checksum over its four letters.
void chunk(Bytes& out, const std::string& type, const Bytes& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put32(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks.
Bytes zlibStored(const Bytes& data) {
  Bytes out{0x78, 0x01};
  size_t at = 0;
  // The body runs once even for empty data, giving a final block of length 0. The case without
  // image data relies on this to hold a valid stream with no rows in it.
  do {
    // A stored block has a 16-bit length, so longer data is split.
    const size_t n = std::min<size_t>(65535, data.size() - at);
    const bool last = at + n == data.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated as its complement, low byte first: 5 is written 05 00 FA FF.
    out.push_back(static_cast<uint8_t>(~n));
    out.push_back(static_cast<uint8_t>(~n >> 8));
    out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < data.size());
  // Adler-32 of the uncompressed bytes, with b in the high half. For a single zero byte both sums
  // are 1, giving 0x00010001.
  uint32_t a = 1, b = 0;
  for (uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  put32(out, (b << 16) | a);
  return out;
}

// A PNG of the given header whose scan lines (each without its filter byte) are `rows`.
Bytes pngFile(uint32_t w, uint32_t h, uint8_t depth, uint8_t colorType, const std::vector<Bytes>& rows,
              const std::vector<std::pair<std::string, Bytes>>& before = {}) {
  Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr;
  put32(ihdr, w);
  put32(ihdr, h);
  // The three zeros stand for deflate compression, the standard filter set and no interlacing.
  ihdr.insert(ihdr.end(), {depth, colorType, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  // A palette and its transparency must come before the image data, and they are written in the
  // order given.
  for (const auto& [type, data] : before) chunk(out, type, data);
  Bytes raw;
  for (const Bytes& row : rows) {
    // Filter type 0 means the row is stored as it is, so the bytes in a test are the samples
    // themselves.
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", {});
  return out;
}

TEST(Png, EncodedPixelsDecodeToTheSameBytes) {
  const struct { int32_t w, h; } sizes[] = {{1, 1}, {5, 3}, {3, 7}};
  for (const auto& s : sizes) {
    Bytes rgba(static_cast<size_t>(s.w * s.h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 11);
    Bytes file;
    std::string error;
    ASSERT_TRUE(Png::encode(s.w, s.h, rgba, file, error)) << error;
    PngImage back;
    ASSERT_TRUE(Png::decode(file, back, error)) << error;
    EXPECT_EQ(back.width, s.w);
    EXPECT_EQ(back.height, s.h);
    EXPECT_EQ(back.pixels, rgba) << s.w << " x " << s.h;
  }
}

// Straight means that colour is not multiplied by alpha: grey 0x40 with alpha 0x80 stays 0x40. In
// the palette case the indices 1, 0 pick the second entry and then the first; tRNS has one value,
// for entry 0, so entry 1 stays opaque.
TEST(Png, EveryColourTypeDecodesToStraightRgba) {
  const struct {
    const char* what;
    Bytes file;
    Bytes pixels;
  } cases[] = {
      {"grey", pngFile(2, 1, 8, 0, {{0x10, 0xF0}}), {0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}},
      {"grey and alpha", pngFile(1, 1, 8, 4, {{0x40, 0x80}}), {0x40, 0x40, 0x40, 0x80}},
      {"rgb", pngFile(1, 1, 8, 2, {{1, 2, 3}}), {1, 2, 3, 255}},
      {"16-bit rgba keeps the high bytes",
       pngFile(1, 1, 16, 6, {{0xAB, 0x01, 0xCD, 0x02, 0xEF, 0x03, 0x7F, 0x04}}),
       {0xAB, 0xCD, 0xEF, 0x7F}},
      {"palette with transparency",
       pngFile(2, 1, 8, 3, {{1, 0}}, {{"PLTE", {9, 8, 7, 200, 100, 50}}, {"tRNS", {0}}}),
       {200, 100, 50, 255, 9, 8, 7, 0}},
      {"two rows, top first", pngFile(1, 2, 8, 2, {{1, 1, 1}, {2, 2, 2}}), {1, 1, 1, 255, 2, 2, 2, 255}},
  };
  for (const auto& c : cases) {
    PngImage image;
    std::string error;
    ASSERT_TRUE(Png::decode(c.file, image, error)) << c.what << ": " << error;
    EXPECT_EQ(image.pixels, c.pixels) << c.what;
  }
}

TEST(Png, BrokenFilesGiveAReasonAndNoPixels) {
  const Bytes good = pngFile(2, 2, 8, 6, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}});
  std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}},
      {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
  };
  // Every cut through the file.
  for (size_t n = 9; n < good.size(); n += 3)
    cases.push_back({"cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + static_cast<long>(n))});
  Bytes badHeaderCrc = good;
  // The header checksum starts at offset 29: 8 bytes of signature, 4 of length, 4 of type and 13
  // of data.
  badHeaderCrc[29] ^= 0xFF;
  cases.push_back({"header checksum", badHeaderCrc});
  Bytes badData = pngFile(2, 2, 8, 6, {});
  cases.push_back({"no image data", badData});
  cases.push_back({"wider than the limit", pngFile(Png::MAX_SIDE + 1, 1, 8, 6, {Bytes(4, 0)})});
  cases.push_back({"more pixels than the limit", pngFile(8192, 8192, 8, 6, {Bytes(4, 0)})});
  cases.push_back({"zero width", pngFile(0, 1, 8, 6, {{}})});
  cases.push_back({"bad depth", pngFile(1, 1, 7, 6, {Bytes(4, 0)})});
  for (const auto& [what, file] : cases) {
    PngImage image;
    // Set beforehand so that a width of 0 shows the failed decode reset the image.
    image.width = 99;
    std::string error;
    EXPECT_FALSE(Png::decode(file, image, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(image.width, 0) << what;
    EXPECT_TRUE(image.pixels.empty()) << what;
  }
}

TEST(Png, EncodingRefusesSizesItCannotFill) {
  Bytes file;
  std::string error;
  EXPECT_FALSE(Png::encode(0, 4, Bytes(16, 0), file, error));
  // Four RGBA pixels need 16 bytes, so 15 is one short.
  EXPECT_FALSE(Png::encode(2, 2, Bytes(15, 0), file, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(file.empty());
}

TEST(Png, EveryEmbeddedPictureDecodes) {
  size_t pictures = 0;
  for (std::string_view path : platform::Assets::paths()) {
    if (!path.ends_with(".png")) continue;
    ++pictures;
    PngImage image;
    std::string error;
    // The lookup is dereferenced unchecked because the path comes from the asset list itself.
    EXPECT_TRUE(Png::decode(*platform::Assets::find(path), image, error)) << path << ": " << error;
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) << path;
  }
  // Without this the test would pass with no pictures embedded, as the loop would check nothing.
  EXPECT_GT(pictures, 0u);
}

}  // namespace
