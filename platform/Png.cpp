#include "platform/Png.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace platform {

namespace {

// Everything a decode or an encode changes while libpng may jump out of it lives here, in the
// caller's frame: the function that calls setjmp keeps no object of its own that changes after
// it or that has a destructor, so the jump back is well defined.
struct Job {
  std::span<const uint8_t> input;
  size_t at = 0;
  std::string error;
  std::vector<png_bytep> rows;
  std::vector<uint8_t>* output = nullptr;
};

// libpng's error handler: keeps the reason and jumps back to the setjmp of the running call.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* job = static_cast<Job*>(png_get_error_ptr(png));
  if (job && job->error.empty()) job->error = message ? message : "unknown PNG error";
  png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad checksum and the like) do not stop a decode.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<Job*>(png_get_io_ptr(png));
  if (job->input.size() - job->at < length) png_error(png, "the file ends early");
  std::memcpy(data, job->input.data() + job->at, length);
  job->at += length;
}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* job = static_cast<Job*>(png_get_io_ptr(png));
  job->output->insert(job->output->end(), data, data + length);
}

void flushBytes(png_structp) {}

// Reads the header, checks the size against the limits and decodes the pixels into `out`.
// Returns false (with `job.error` set) when libpng gave up.
bool readImage(png_structp png, png_infop info, Job& job, PngImage& out, const PngLimits& limits) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &job, readBytes);
  auto side = [](int32_t limit) {
    return static_cast<png_uint_32>(limit > 0 ? std::min(limit, Png::MAX_SIDE) : Png::MAX_SIDE);
  };
  png_set_user_limits(png, side(limits.maxWidth), side(limits.maxHeight));
  // Text and other ancillary chunks may not eat more than this either.
  png_set_chunk_malloc_max(png, 8u << 20);
#ifdef VARNEL_FUZZING
  // Fuzzed files seldom keep their checksums right: read them as if they did.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (static_cast<int64_t>(w) * static_cast<int64_t>(h) > Png::MAX_PIXELS) png_error(png, "the image is too large");
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
  out.width = static_cast<int32_t>(w);
  out.height = static_cast<int32_t>(h);
  out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  job.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) job.rows[y] = out.pixels.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, job.rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool writeImage(png_structp png, png_infop info, Job& job, int32_t width, int32_t height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &job, writeBytes, flushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, job.rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool Png::decode(std::span<const uint8_t> bytes, PngImage& out, std::string& error, PngLimits limits) {
  out = PngImage();
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  Job job;
  job.input = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  const bool ok = readImage(png, info, job, out, limits);
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) return true;
  out = PngImage();
  error = "invalid PNG: " + job.error;
  return false;
}

bool Png::encode(int32_t width, int32_t height, std::span<const uint8_t> rgba, std::vector<uint8_t>& out,
                 std::string& error) {
  out.clear();
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
    error = "cannot encode an image of that size";
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (rgba.size() < rowBytes * static_cast<size_t>(height)) {
    error = "fewer pixels than the size needs";
    return false;
  }
  Job job;
  job.output = &out;
  job.rows.resize(static_cast<size_t>(height));
  // libpng only reads the rows.
  auto* base = const_cast<png_bytep>(rgba.data());
  for (size_t y = 0; y < job.rows.size(); ++y) job.rows[y] = base + y * rowBytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  const bool ok = writeImage(png, info, job, width, height);
  png_destroy_write_struct(&png, &info);
  if (ok) return true;
  out.clear();
  error = "PNG encoding failed: " + job.error;
  return false;
}

}  // namespace platform
