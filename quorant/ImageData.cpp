/*
 * Converts, reads, writes, fills and copies blocks of pixels in a byte store that holds either
 * straight or premultiplied colour. Colours pass between the two forms in `get` and `put`, so the
 * blending code sees straight colour only. Those two do not check bounds: single-pixel calls test
 * the coordinates and the byte range first, while block calls compare the store's length with its
 * size and then clip the rectangle or test each pixel. Block work that does not fit the store's
 * length is dropped, or reads as zeros.
 */
#include "quorant/ImageData.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Png.hpp"
#include "quorant/Mathz.hpp"

namespace quorant {

namespace {

// The part of [start, start + length) inside [0, limit), as a first index and a count; the
// arithmetic is 64-bit so that no rectangle overflows it.
struct Span {
  int64_t first = 0;
  int64_t count = 0;
};

// With start -2, length 5 and limit 10 the ends are 0 and 3, giving first 0 and count 3. The count
// is never negative; when it is 0, `first` may lie beyond the limit and must not be used as an
// index.
Span clipped(int64_t start, int64_t length, int64_t limit) {
  const int64_t a = std::max<int64_t>(start, 0);
  const int64_t b = std::min<int64_t>(start + length, limit);
  return b > a ? Span{a, b - a} : Span{a, 0};
}

uint8_t channel(uint32_t argb, int shift) { return static_cast<uint8_t>((argb >> shift) & 0xFF); }

// The parts are not masked, so each must be at most 255 or it spills into its neighbour.
uint32_t packArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// The clamp keeps small floating-point overshoots from wrapping in the 8-bit cast; 0.5 becomes
// 127.5 and rounds to 128.
uint8_t roundedFraction(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Straight colour `src` drawn over straight colour `dst`.
uint32_t over(uint32_t src, uint32_t dst) {
  // Half-transparent red 0x80FF0000 over opaque blue 0xFF0000FF: sa is 128/255 and a is 1, so red
  // becomes 128 and blue 127, giving 0xFF80007F.
  const double sa = channel(src, 24) / 255.0;
  const double da = channel(dst, 24) / 255.0;
  const double a = sa + da * (1 - sa);
  // Both colours are fully transparent here, and the division by `a` in `mix` would be by zero.
  if (a <= 0) return 0;
  const auto mix = [&](int shift) {
    return roundedFraction((channel(src, shift) / 255.0 * sa + channel(dst, shift) / 255.0 * da * (1 - sa)) / a);
  };
  return packArgb(roundedFraction(a), mix(16), mix(8), mix(0));
}

}  // namespace

// Flooring before the conversion sends negative corners left and up: x -1.5 with width 3.9 starts
// at column -2 and covers 3 columns.
ImageData::Region ImageData::regionOf(const Rectangle& r) {
  return Region{Mathz::truncateToInt(std::floor(r.x)), Mathz::truncateToInt(std::floor(r.y)),
                Mathz::truncateToInt(r.get_width()), Mathz::truncateToInt(r.get_height())};
}

Ref<ImageData> ImageData::decodePng(std::span<const uint8_t> file, std::string& error,
                                    std::optional<SizeLimit> limit) {
  platform::PngImage png;
  platform::PngLimits limits;
  if (limit) {
    // A limit of 0 or less would lift the limit instead: take it as the smallest.
    limits.maxWidth = std::max(limit->width, 1);
    limits.maxHeight = std::max(limit->height, 1);
  }
  if (!platform::Png::decode(file, png, error, limits)) return nullptr;
  Ref<ImageData> data = makeRef<ImageData>();
  data->width = png.width;
  data->height = png.height;
  data->bytes = std::move(png.pixels);
  data->premultiplied = false;
  return data;
}

bool ImageData::encodePng(std::vector<uint8_t>& file, std::string& error) const {
  // The size fields and the bytes are public and can drift apart, so the match is checked before
  // the encoder relies on it.
  if (bytes.size() != byteCount(width, height)) {
    error = "the pixel store does not match its size";
    return false;
  }
  if (!premultiplied) return platform::Png::encode(width, height, bytes, file, error);
  // Straightening works on a copy, which leaves this store premultiplied.
  std::vector<uint8_t> straight(bytes);
  for (size_t i = 0; i + 3 < straight.size(); i += 4) {
    const uint8_t a = straight[i + 3];
    for (size_t c = 0; c < 3; ++c) straight[i + c] = straightenChannel(straight[i + c], a);
  }
  return platform::Png::encode(width, height, straight, file, error);
}

void ImageData::set_premultiplied(bool value) {
  // Without this return a second call would multiply or divide the colours again.
  if (value == premultiplied) return;
  premultiplied = value;
  // Going to premultiplied loses detail at low alpha: 200 at alpha 3 is stored as 2 and
  // straightens to 170. At alpha 0 the colour is gone for good.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const uint8_t a = bytes[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      bytes[i + c] = value ? premultiplyChannel(bytes[i + c], a) : straightenChannel(bytes[i + c], a);
    }
  }
}

Ref<ImageData> ImageData::clone() const {
  Ref<ImageData> copy = makeRef<ImageData>();
  copy->width = width;
  copy->height = height;
  copy->bytes = bytes;
  copy->premultiplied = premultiplied;
  return copy;
}

void ImageData::put(size_t at, uint32_t argb) {
  const uint8_t a = channel(argb, 24);
  uint8_t* p = bytes.data() + at;
  p[0] = channel(argb, 16);
  p[1] = channel(argb, 8);
  p[2] = channel(argb, 0);
  p[3] = a;
  if (premultiplied) {
    for (size_t c = 0; c < 3; ++c) p[c] = premultiplyChannel(p[c], a);
  }
}

uint32_t ImageData::get(size_t at) const {
  const uint8_t* p = bytes.data() + at;
  const uint32_t a = p[3];
  if (!premultiplied) return packArgb(a, p[0], p[1], p[2]);
  return packArgb(a, straightenChannel(p[0], a), straightenChannel(p[1], a), straightenChannel(p[2], a));
}

// The bounds test must come first, since a negative coordinate would wrap in the unsigned offset.
// The second test covers a byte vector shorter than the size fields say.
uint32_t ImageData::getPixel32(int32_t x, int32_t y) const {
  if (!contains(x, y) || offset(x, y) + 4 > bytes.size()) return 0;
  return get(offset(x, y));
}

void ImageData::setPixel32(int32_t x, int32_t y, uint32_t argb) {
  if (!contains(x, y) || offset(x, y) + 4 > bytes.size()) return;
  put(offset(x, y), argb);
}

void ImageData::setPixelColor(int32_t x, int32_t y, uint32_t argb) {
  if (!contains(x, y) || offset(x, y) + 4 > bytes.size()) return;
  const size_t at = offset(x, y);
  // The alpha byte is the same in both forms, so it can be read raw. In a premultiplied store a
  // pixel with alpha 0 stays all zero, whatever colour is given.
  put(at, (argb & 0xFFFFFF) | (static_cast<uint32_t>(bytes[at + 3]) << 24));
}

void ImageData::fillRect(const Region& region, uint32_t argb) {
  if (bytes.size() != byteCount(width, height)) return;
  const Span xs = clipped(region.x, region.width, width);
  const Span ys = clipped(region.y, region.height, height);
  if (xs.count == 0 || ys.count == 0) return;
  uint8_t pixel[4];
  {
    // A one-pixel store in the same form converts the colour once; the rows then receive ready
    // bytes. The fill replaces pixels, alpha included, and does not blend.
    ImageData one(1, 1);
    one.premultiplied = premultiplied;
    one.put(0, argb);
    std::memcpy(pixel, one.bytes.data(), 4);
  }
  for (int64_t y = ys.first; y < ys.first + ys.count; ++y) {
    uint8_t* row = bytes.data() + offset(static_cast<int32_t>(xs.first), static_cast<int32_t>(y));
    for (int64_t i = 0; i < xs.count; ++i) std::memcpy(row + i * 4, pixel, 4);
  }
}

std::vector<uint8_t> ImageData::getPixels(const Region& region) const {
  // A region with no width or height gives 0 here, so the result is empty.
  const size_t count = byteCount(region.width, region.height);
  std::vector<uint8_t> out(count, 0);
  if (count == 0 || bytes.size() != byteCount(width, height)) return out;
  const Span xs = clipped(region.x, region.width, width);
  const Span ys = clipped(region.y, region.height, height);
  for (int64_t y = ys.first; y < ys.first + ys.count; ++y) {
    for (int64_t x = xs.first; x < xs.first + xs.count; ++x) {
      const uint32_t v = get(offset(static_cast<int32_t>(x), static_cast<int32_t>(y)));
      // The output position counts from the region's unclipped corner: with x -1 and width 3,
      // store column 0 lands in output column 1 and column 0 keeps its zeros.
      uint8_t* o = out.data() + ((y - region.y) * static_cast<int64_t>(region.width) + (x - region.x)) * 4;
      o[0] = channel(v, 24);
      o[1] = channel(v, 16);
      o[2] = channel(v, 8);
      o[3] = channel(v, 0);
    }
  }
  return out;
}

void ImageData::setPixels(std::span<const uint8_t> argb, const Region& region) {
  if (region.width <= 0 || region.height <= 0 || bytes.size() != byteCount(width, height)) return;
  // An incomplete last pixel is dropped: 10 bytes hold 2 pixels.
  const size_t pixels =
      std::min(argb.size() / 4, static_cast<size_t>(region.width) * static_cast<size_t>(region.height));
  for (size_t i = 0; i < pixels; ++i) {
    const int64_t x = region.x + static_cast<int64_t>(i % static_cast<size_t>(region.width));
    const int64_t y = region.y + static_cast<int64_t>(i / static_cast<size_t>(region.width));
    // A pixel outside the store still uses up its four input bytes, so the later ones keep their
    // places.
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    const uint8_t* p = argb.data() + i * 4;
    put(offset(static_cast<int32_t>(x), static_cast<int32_t>(y)), packArgb(p[0], p[1], p[2], p[3]));
  }
}

void ImageData::copyPixels(const ImageData& source, const Region& sourceRegion, int32_t destX, int32_t destY,
                           const ImageData* alpha, int32_t alphaX, int32_t alphaY, bool merge) {
  if (bytes.size() != byteCount(width, height) || source.bytes.size() != byteCount(source.width, source.height)) {
    return;
  }
  // The source rectangle inside the source, then where it lands inside this store.
  const Span sx = clipped(sourceRegion.x, sourceRegion.width, source.width);
  const Span sy = clipped(sourceRegion.y, sourceRegion.height, source.height);
  // Whatever was clipped off the source's left or top shifts the landing point equally: source x
  // -2, width 5 and destX 10 leave 3 columns, starting at 12.
  const Span dx = clipped(destX + (sx.first - sourceRegion.x), sx.count, width);
  const Span dy = clipped(destY + (sy.first - sourceRegion.y), sy.count, height);
  if (dx.count == 0 || dy.count == 0) return;
  // The first source pixel that lands inside.
  const int64_t firstX = dx.first - destX + sourceRegion.x;
  const int64_t firstY = dy.first - destY + sourceRegion.y;
  const bool sameForm = source.premultiplied == premultiplied;
  // From a copy when source and destination are one store, so that overlapping blocks copy as
  // they stood.
  Ref<ImageData> own;
  const ImageData* from = &source;
  if (&source == this) {
    own = clone();
    from = own.get();
  }
  for (int64_t row = 0; row < dy.count; ++row) {
    const int64_t srcY = firstY + row;
    uint8_t* d = bytes.data() + offset(static_cast<int32_t>(dx.first), static_cast<int32_t>(dy.first + row));
    const size_t srcAt = from->offset(static_cast<int32_t>(firstX), static_cast<int32_t>(srcY));
    // Raw bytes can be copied only when both stores hold the same form and no pixel needs blending
    // or masking.
    if (!merge && !alpha && sameForm) {
      std::memcpy(d, from->bytes.data() + srcAt, static_cast<size_t>(dx.count) * 4);
      continue;
    }
    for (int64_t i = 0; i < dx.count; ++i) {
      uint32_t s = from->get(srcAt + static_cast<size_t>(i) * 4);
      if (alpha) {
        // The mask offset is measured from the source rectangle's unclipped corner, so clipping
        // does not slide the mask over the picture.
        const int64_t ax = alphaX + (firstX + i - sourceRegion.x);
        const int64_t ay = alphaY + (srcY - sourceRegion.y);
        const bool inside = ax >= 0 && ay >= 0 && ax < alpha->width && ay < alpha->height;
        const uint32_t factor =
            inside ? channel(alpha->getPixel32(static_cast<int32_t>(ax), static_cast<int32_t>(ay)), 24) : 0;
        // The same rounded c x a / 255 serves to scale one alpha by another: 128 by 128 gives 64.
        // The colour can stay as it is because `s` is straight.
        s = (s & 0xFFFFFF) | (static_cast<uint32_t>(premultiplyChannel(channel(s, 24), factor)) << 24);
      }
      const size_t at = static_cast<size_t>(d - bytes.data()) + static_cast<size_t>(i) * 4;
      put(at, merge ? over(s, get(at)) : s);
    }
  }
}

}  // namespace quorant
