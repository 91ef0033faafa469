#include "quorant/Color.hpp"

#include <cmath>
#include <limits>

#include "quorant/StaticReset.hpp"

namespace quorant {

constinit Color Color::white{0xFFFFFFFF};
constinit Color Color::black{0xFF000000};
constinit Color Color::clear{0x00000000};

void Color::resetStatics() {
  white.fromHex(0xFFFFFFFF);
  black.fromHex(0xFF000000);
  clear.fromHex(0x00000000);
}
VARNEL_RESET_STATICS(Color::resetStatics);

namespace {

// fraction x 255 truncated towards zero. Values beyond the int range (and not-a-number) cannot be
// converted as they are, so only those are pinned to the range (not-a-number to 0).
int32_t channelFromFraction(double f) {
  double v = std::trunc(f * 255);
  if (std::isnan(v)) return 0;
  if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

}  // namespace

Color& Color::fromRGB(double red, double green, double blue, double alpha) {
  r_ = channelFromFraction(red);
  g_ = channelFromFraction(green);
  b_ = channelFromFraction(blue);
  a_ = channelFromFraction(alpha);
  hexUpdated_ = false;
  setHex();
  return *this;
}

void Color::setHex() {
  if (hexUpdated_) return;
  hex_ = static_cast<uint32_t>(b_) + (static_cast<uint32_t>(r_) << 16) + (static_cast<uint32_t>(a_) << 24) +
         static_cast<uint32_t>(g_) * 256u;
  hexUpdated_ = true;
}

std::array<double, 4> Color::toFloatArray() const {
  return {static_cast<uint32_t>(r_) / 255.0, static_cast<uint32_t>(g_) / 255.0, static_cast<uint32_t>(b_) / 255.0,
          static_cast<uint32_t>(a_) / 255.0};
}

}  // namespace quorant
