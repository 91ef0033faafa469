/*
 * Converts between PixelImage and PNG bytes in memory through libpng. encode writes an indexed
 * file when paletteOf finds at most 256 colours and plain RGBA otherwise, while decode has libpng
 * expand its input to 8-bit RGBA. Both give libpng callbacks for their data and errors: onError
 * stores the message in the caller's string and jumps back to the setjmp point, where the libpng
 * structs are freed and a std::runtime_error is thrown.
 */
#include "PngCodec.hpp"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace assetgen {

namespace {

// The input and the read position in it; at never passes data.size(), which readBytes relies on.
struct PngReader {
  std::span<const uint8_t> data;
  size_t at = 0;
};

// libpng does not allow an error handler to return, so this one must end in the jump.
[[noreturn]] void onError(png_structp png, png_const_charp msg) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  if (why) *why = msg ? msg : "unknown PNG error";
  png_longjmp(png, 1);
}

// Drops warnings; with a null handler libpng would print them to stderr.
void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Does nothing, as the bytes are already in memory, but has to exist: given null, libpng would use
// its own flush, which takes the io pointer for a FILE.
void flushBytes(png_structp) {}

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<PngReader*>(png_get_io_ptr(png));
  // Subtracting keeps the test free of overflow, which at + length would not be for a huge length.
  if (in->data.size() - in->at < length) png_error(png, "file ends early");
  std::memcpy(data, in->data.data() + in->at, length);
  in->at += length;
}

// A colour as one number, for looking colours up.
uint32_t colourKey(Rgba c) { return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a; }

// The image's colours in a palette order that keeps the transparency table short: colours with
// alpha below 255 first, then the opaque ones, each group in order of first appearance. Empty
// when the image has more than 256 colours.
std::vector<Rgba> paletteOf(const PixelImage& img) {
  std::vector<Rgba> seen;
  std::unordered_map<uint32_t, size_t> index;
  for (const Rgba& c : img.pixels()) {
    // emplace succeeds only for a colour not met before, so each is listed once, and the 257th
    // ends the scan.
    if (index.emplace(colourKey(c), seen.size()).second) {
      seen.push_back(c);
      if (seen.size() > 256) return {};
    }
  }
  // A PNG transparency table gives alphas from entry 0 on, and entries past its end are opaque.
  // With the opaque colours last, the table can stop before them.
  std::stable_partition(seen.begin(), seen.end(), [](const Rgba& c) { return c.a < 255; });
  return seen;
}

// Indexed PNG knows only the depths 1, 2, 4 and 8, so 5 colours already take 4 bits and 17 take 8.
int bitDepthFor(size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

}  // namespace

Bytes PngCodec::encode(const PixelImage& img) {
  if (img.width() <= 0 || img.height() <= 0) throw std::runtime_error("cannot encode an empty image");
  const std::vector<Rgba> palette = paletteOf(img);
  // The image has at least one pixel here, so an empty palette can only mean too many colours.
  const bool indexed = !palette.empty();
  const int depth = indexed ? bitDepthFor(palette.size()) : 8;
  std::string why;
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
  if (!png) throw std::runtime_error("out of memory");
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(static_cast<size_t>(img.height()));
  // For indexed images rows points into this buffer, so it has to live until png_write_image is
  // done.
  std::vector<uint8_t> packed;
  // The first pass gets 0 and goes on; an error in a later libpng call brings control back here
  // with 1.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed: " + why);
  }
  png_set_write_fn(png, &out, writeBytes, flushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.width()), static_cast<png_uint_32>(img.height()), depth,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  if (indexed) {
    // Indexed images compress best without row filters.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    std::unordered_map<uint32_t, uint8_t> index;
    for (const Rgba& c : palette) {
      // The number is the colour's place in the palette, at most 255, so it fits a byte.
      index[colourKey(c)] = static_cast<uint8_t>(colours.size());
      colours.push_back({c.r, c.g, c.b});
      // The colours with alpha below 255 come first, so alphas[i] belongs to entry i. One clear
      // and 20 opaque colours need a table of one byte.
      if (c.a < 255) alphas.push_back(c.a);
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    // Each row is rounded up to whole bytes: 10 pixels at depth 2 are 20 bits, and (20 + 7) / 8 =
    // 3 bytes.
    const size_t stride = (static_cast<size_t>(img.width()) * depth + 7) / 8;
    packed.assign(stride * static_cast<size_t>(img.height()), 0);
    const int perByte = 8 / depth;
    for (int y = 0; y < img.height(); ++y) {
      uint8_t* row = packed.data() + static_cast<size_t>(y) * stride;
      for (int x = 0; x < img.width(); ++x) {
        uint8_t v = index.at(colourKey(img.get(x, y)));
        // PNG puts the leftmost pixel in the highest bits. At depth 2, pixel 0 is shifted by 6,
        // pixel 1 by 4 and pixel 3 by 0.
        int shift = 8 - depth * (x % perByte + 1);
        // Pixels sharing a byte are ORed together, which needs the buffer to start as zeros.
        row[x / perByte] = static_cast<uint8_t>(row[x / perByte] | (v << shift));
      }
      rows[static_cast<size_t>(y)] = row;
    }
  } else {
    // RGBA rows are read straight from the image's own pixels, so Rgba must stay four bytes in the
    // order r, g, b, a.
    static_assert(sizeof(Rgba) == 4);
    auto* base = reinterpret_cast<png_bytep>(const_cast<Rgba*>(img.pixels().data()));  // libpng only reads it
    for (int y = 0; y < img.height(); ++y)
      rows[static_cast<size_t>(y)] = base + static_cast<size_t>(y) * img.width() * 4;
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

PixelImage PngCodec::decode(std::span<const uint8_t> data) {
  // The size is checked first, because the signature comparison reads 8 bytes.
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) throw std::runtime_error("not a PNG file");
  std::string why;
  PngReader reader{data, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
  if (!png) throw std::runtime_error("out of memory");
  png_infop info = png_create_info_struct(png);
  PixelImage img;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("PNG decoding failed: " + why);
  }
  png_set_read_fn(png, &reader, readBytes);
  // Larger images make libpng raise an error in png_read_info, before any pixel memory is
  // allocated here.
  png_set_user_limits(png, 16384, 16384);
  png_read_info(png, info);
  // Together these steps turn palette, grey, 16-bit and alpha-less images into four bytes per
  // pixel; where there is no alpha, 255 is added.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Applies the steps requested above to info, so it must follow them and precede the reading of
  // rows.
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  img = PixelImage(w, h);
  // The rows point into img, so it must not be resized or replaced until the image is read.
  auto* base = reinterpret_cast<png_bytep>(img.data());
  rows.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = base + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return img;
}

}  // namespace assetgen
