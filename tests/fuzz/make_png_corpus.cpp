// Writes the seed corpus of the PNG decoder's fuzz target into the folder given as the argument:
// small files the encoder makes, of a few sizes and alpha patterns, and files of the other kinds
// a skin or an image from elsewhere may be (palette, grey, grey with alpha, 16 bits a sample,
// low bit depths, interlaced, transparency chunks), written with libpng itself.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Png.hpp"

namespace {

// Describes one libpng test image; main walks a table of these after saving a few RGBA images made
// by the project's own encoder. For each entry writeKind builds patterned rows and has libpng
// write them through appendBytes into a byte vector, which save then puts on disk. The first
// failure ends the run with status 1, and files saved before it stay in the folder.
struct Kind {
  const char* name;
  int colorType;
  int bitDepth;
  int interlace;
  // Has to agree with colorType: writeKind looks at this flag, not at the colour type, to write
  // the PLTE chunk and to choose the form of tRNS.
  bool palette;
  bool transparency;  // a tRNS chunk
};

// Samples per pixel, used to size a row. A palette pixel counts as one sample because it stores
// just an index; RGB with alpha falls to the default.
int channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// libpng calls this with each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Passed instead of null, because for null libpng falls back to its own flush, which would treat
// the io pointer as a FILE.
void flushNothing(png_structp) {}

bool writeKind(const Kind& k, int width, int height, std::vector<unsigned char>& file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) return false;
  // Rows of packed samples: each byte a pattern, so that every sample value occurs.
  size_t rowBytes = (static_cast<size_t>(width) * channels(k.colorType) * k.bitDepth + 7) / 8;
  // A row's bits are rounded up to whole bytes: 7 pixels of 4 bits are 28 bits, and (28 + 7) / 8
  // gives 4 bytes.
  std::vector<std::vector<unsigned char>> rows(static_cast<size_t>(height), std::vector<unsigned char>(rowBytes));
  for (int y = 0; y < height; ++y)
    for (size_t x = 0; x < rowBytes; ++x) rows[y][x] = static_cast<unsigned char>(x * 37 + y * 11);
  // These point into rows, so rows must not be resized until the image is written.
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // With one entry for each value of bitDepth bits, no index in the patterned rows can fall
  // outside the palette.
  std::vector<png_color> palette(static_cast<size_t>(1) << k.bitDepth);
  std::vector<png_byte> alphas(palette.size());
  // Everything that owns memory is made before this point: a libpng error jumps back here.
  if (setjmp(png_jmpbuf(png))) {
    // The vector may already hold part of a file here, so the caller must not save it after false.
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, appendBytes, flushNothing);
  png_set_IHDR(png, info, width, height, k.bitDepth, k.colorType, k.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (k.palette) {
    for (size_t i = 0; i < palette.size(); ++i) {
      palette[i] =
          png_color{static_cast<png_byte>(i * 50), static_cast<png_byte>(255 - i * 30), static_cast<png_byte>(i * 90)};
      // The cast keeps the low 8 bits, so alphas repeat every four entries: 255, 191, 127, 63,
      // then 255 again.
      alphas[i] = static_cast<png_byte>(255 - i * 64);
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  if (k.transparency) {
    png_color_16 key{};
    // Keys are in sample units and must fit the bit depth: 1 lies within the 0 to 3 of a 2-bit
    // grey. Grey images use this field, RGB images the other three.
    key.gray = 1;
    key.red = 2;
    key.green = 3;
    key.blue = 4;
    // A palette image takes one alpha per entry, other images a single colour that counts as
    // transparent.
    if (k.palette)
      png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    else
      png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // Takes full-size rows for interlaced kinds too; libpng makes the Adam7 passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool save(const std::string& path, const std::vector<unsigned char>& file) {
  // Binary mode keeps newline bytes, which the PNG signature itself contains, from being
  // translated on Windows. A missing folder is not created, so the result is then false.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int sizes[][2] = {{1, 1}, {3, 2}, {16, 16}, {7, 33}};
  int n = 0;
  for (const auto& s : sizes) {
    std::vector<uint8_t> rgba(static_cast<size_t>(s[0] * s[1] * 4));
    // Every fourth byte is alpha and has its own step; n shifts the colours from one size to the
    // next. The 1x1 image gets 0, 7, 14 and alpha 39.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i % 4 == 3) ? (i * 13) : (i * 7 + n));
    std::vector<uint8_t> file;
    std::string error;
    if (!platform::Png::encode(s[0], s[1], rgba, file, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (!save(folder + "/png" + std::to_string(n++) + ".png", file)) return 1;
  }

  const Kind kinds[] = {
      {"palette8", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, true, false},
      {"palette4-trns", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE, true, true},
      {"palette1", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_ADAM7, true, false},
      {"grey8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false, false},
      {"grey2-trns", PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_NONE, false, true},
      {"grey16", PNG_COLOR_TYPE_GRAY, 16, PNG_INTERLACE_ADAM7, false, false},
      {"grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, false, false},
      {"grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE, false, false},
      {"rgb8-trns", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false, true},
      {"rgb16", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, false, false},
      {"rgba16-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_ADAM7, false, false},
      {"rgba8-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, false, false},
  };
  for (const Kind& k : kinds) {
    // Uses 3x2 and 7x33. Neither width is a multiple of 8, so rows of 1, 2 or 4-bit samples end in
    // a partly used byte.
    for (const auto& s : {sizes[1], sizes[3]}) {
      // Has to be new for each image, since appendBytes only adds to the end.
      std::vector<unsigned char> file;
      if (!writeKind(k, s[0], s[1], file)) {
        std::fprintf(stderr, "cannot write a %s image\n", k.name);
        return 1;
      }
      if (!save(folder + "/" + k.name + "-" + std::to_string(s[0]) + "x" + std::to_string(s[1]) + ".png", file))
        return 1;
    }
  }
  return 0;
}
