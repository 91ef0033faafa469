// The engine's colour: four integer channels (0 to 255 in normal use; nothing clamps them) and the
// cached packed value 0xAARRGGBB.
//
// Changing a channel marks the packed value stale until `setHex` repacks it. All packing is
// unsigned 32-bit arithmetic, so out-of-range channels wrap instead of overflowing.
#pragma once

#include <array>
#include <cstdint>

namespace quorant {

class Color {
 public:
  // Shared and mutable: changing a channel of one of these changes it for every user.
  static Color white;
  static Color black;
  static Color clear;
  // Puts the three shared colours back to their start-up values (for tests).
  static void resetStatics();

  // Without an argument: transparent black.
  explicit constexpr Color(uint32_t hex = 0) { fromHex(hex); }

  constexpr int32_t get_a() const { return a_; }
  constexpr int32_t get_r() const { return r_; }
  constexpr int32_t get_g() const { return g_; }
  constexpr int32_t get_b() const { return b_; }
  // Each stores the value, marks the packed value stale and returns the value.
  int32_t set_a(int32_t v) { return a_ = markStale(v); }
  int32_t set_r(int32_t v) { return r_ = markStale(v); }
  int32_t set_g(int32_t v) { return g_ = markStale(v); }
  int32_t set_b(int32_t v) { return b_ = markStale(v); }

  // The cached packed value: stale after a channel setter until `setHex` runs.
  constexpr uint32_t get_hex() const { return hex_; }
  constexpr bool get_hexUpdated() const { return hexUpdated_; }

  // Splits a packed 0xAARRGGBB into the channels and caches it.
  constexpr Color& fromHex(uint32_t v) {
    a_ = static_cast<int32_t>(v >> 24);
    r_ = static_cast<int32_t>((v >> 16) & 0xFF);
    g_ = static_cast<int32_t>((v >> 8) & 0xFF);
    b_ = static_cast<int32_t>(v & 0xFF);
    hex_ = v;
    hexUpdated_ = true;
    return *this;
  }
  // Channels from fractions, each times 255 truncated towards zero (0.5 gives 127); not clamped.
  Color& fromRGB(double red = 0, double green = 0, double blue = 0, double alpha = 1);
  // Repacks the channels when they changed since the last packing.
  void setHex();
  // The same as `set_hex`: sets every channel from a packed value.
  void setHex(uint32_t v) { fromHex(v); }
  uint32_t set_hex(uint32_t v) {
    fromHex(v);
    return hex_;
  }

  // Channels only; the cache is not compared.
  bool equals(const Color& c) const { return r_ == c.r_ && g_ == c.g_ && b_ == c.b_ && a_ == c.a_; }
  bool equals(const Color* c) const { return c && equals(*c); }
  // [r, g, b, a] / 255, red first: the order of the shaders' colour inputs.
  std::array<double, 4> toFloatArray() const;

  // 0xAARRGGBB to 0xRRGGBBAA.
  static uint32_t ARBGtoRGBA(uint32_t v) { return (v << 8) + (v >> 24); }

 private:
  int32_t a_ = 0;
  int32_t r_ = 0;
  int32_t g_ = 0;
  int32_t b_ = 0;
  uint32_t hex_ = 0;
  bool hexUpdated_ = false;

  int32_t markStale(int32_t v) {
    hexUpdated_ = false;
    return v;
  }
};

}  // namespace quorant
