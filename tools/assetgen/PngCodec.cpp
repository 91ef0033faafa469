#include "PngCodec.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace assetgen {

namespace {

struct Reader {
  std::span<const uint8_t> data;
  size_t at = 0;
};

[[noreturn]] void onError(png_structp png, png_const_charp msg) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  if (why) *why = msg ? msg : "unknown PNG error";
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushBytes(png_structp) {}

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<Reader*>(png_get_io_ptr(png));
  if (in->data.size() - in->at < length) png_error(png, "file ends early");
  std::memcpy(data, in->data.data() + in->at, length);
  in->at += length;
}

}  // namespace

Bytes PngCodec::encode(const PixelImage& img) {
  if (img.width() <= 0 || img.height() <= 0) throw std::runtime_error("cannot encode an empty image");
  std::string why;
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
  if (!png) throw std::runtime_error("out of memory");
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(static_cast<size_t>(img.height()));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed: " + why);
  }
  png_set_write_fn(png, &out, writeBytes, flushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.width()), static_cast<png_uint_32>(img.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  static_assert(sizeof(Rgba) == 4);
  auto* base = reinterpret_cast<png_bytep>(const_cast<Rgba*>(img.pixels().data()));  // libpng only reads it
  for (int y = 0; y < img.height(); ++y) rows[static_cast<size_t>(y)] = base + static_cast<size_t>(y) * img.width() * 4;
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

PixelImage PngCodec::decode(std::span<const uint8_t> data) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) throw std::runtime_error("not a PNG file");
  std::string why;
  Reader reader{data, 0};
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
  png_set_user_limits(png, 16384, 16384);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  img = PixelImage(w, h);
  auto* base = reinterpret_cast<png_bytep>(img.data());
  rows.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = base + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return img;
}

}  // namespace assetgen
