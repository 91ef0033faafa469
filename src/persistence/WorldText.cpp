#include "persistence/WorldText.hpp"

#include "quorant/Text.hpp"

namespace varnel {

namespace world_text_detail {

constexpr bool isHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool isLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUnit(std::string& out, uint32_t u) {
  // Below 0x10000 the UTF-8 forms; for a surrogate that is its three-byte (WTF-8) form.
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

// Code units in, bytes out: a high surrogate followed by a low one is one four-byte character.
// A surrogate without its partner is written in its own form (`keepLone`) or as U+FFFD.
class UnitWriter {
 public:
  UnitWriter(std::string& out, bool keepLone) : out_(out), keepLone_(keepLone) {}
  void unit(uint32_t u) {
    if (pendingHigh_ != 0) {
      const uint32_t high = pendingHigh_;
      pendingHigh_ = 0;
      if (isLow(u)) {
        quorant::utf8Append(out_, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
        return;
      }
      lone(high);
    }
    if (isHigh(u)) {
      pendingHigh_ = u;
      return;
    }
    if (isLow(u)) {
      lone(u);
      return;
    }
    appendUnit(out_, u);
  }
  void finish() {
    if (pendingHigh_ != 0) lone(pendingHigh_);
    pendingHigh_ = 0;
  }
  // A unit below 0x80 with no high surrogate waiting: the byte itself.
  void ascii(uint32_t u) {
    if (pendingHigh_ == 0 && u < 0x80)
      out_.push_back(static_cast<char>(u));
    else
      unit(u);
  }

 private:
  void lone(uint32_t u) { appendUnit(out_, keepLone_ ? u : 0xFFFD); }
  std::string& out_;
  bool keepLone_;
  uint32_t pendingHigh_ = 0;
};

[[noreturn]] void notText(size_t at) {
  throw WorldTextError(quorant::cat("The world text is not UTF-8 at byte ", static_cast<int64_t>(at)));
}

bool continuation(std::string_view s, size_t at) {
  return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
}

// The shift of each unit in turn, kept as it runs: ((i x STEP) mod PERIOD) + OFFSET without a
// division per unit.
class Shift {
 public:
  uint32_t next() {
    const uint32_t s = step_ + world_text::OFFSET;
    step_ += world_text::STEP;
    if (step_ >= world_text::PERIOD) step_ -= world_text::PERIOD;
    return s;
  }

 private:
  uint32_t step_ = 0;
};

// Reads the code units of WTF-8 text (UTF-8 that may hold surrogates in three-byte form) and
// hands each to `unit` in turn; a one-byte character goes to `ascii`, which may take it faster.
template <class Unit, class Ascii>
void readUnits(std::string_view s, Unit&& unit, Ascii&& ascii) {
  for (size_t at = 0; at < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[at]);
    if (b < 0x80) {
      ascii(b);
      ++at;
      continue;
    }
    size_t length = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1F;
      minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0F;
      minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07;
      minimum = 0x10000;
    } else {
      notText(at);
    }
    for (size_t k = 1; k < length; ++k) {
      if (!continuation(s, at + k)) notText(at);
      cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF) notText(at);
    at += length;
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
}

}  // namespace world_text_detail

std::string encodeWorldText(std::string_view text) {
  using namespace world_text_detail;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  UnitWriter writer(out, true);
  Shift shift;
  for (size_t at = 0; at < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
      writer.ascii(b + shift.next());
      ++at;
      continue;
    }
    const char32_t cp = quorant::utf8Next(text, at);
    if (cp >= 0x10000) {
      writer.unit((0xD800 + ((cp - 0x10000) >> 10) + shift.next()) & 0xFFFF);
      writer.unit((0xDC00 + ((cp - 0x10000) & 0x3FF) + shift.next()) & 0xFFFF);
    } else {
      writer.unit((cp + shift.next()) & 0xFFFF);
    }
  }
  writer.finish();
  return out;
}

std::string decodeWorldText(std::string_view text) {
  using namespace world_text_detail;
  std::string out;
  out.reserve(text.size());
  UnitWriter writer(out, false);
  Shift shift;
  readUnits(
      text, [&](uint32_t u) { writer.unit((u + 0x10000 - shift.next()) & 0xFFFF); },
      [&](uint32_t b) { writer.ascii((b + 0x10000 - shift.next()) & 0xFFFF); });
  writer.finish();
  return out;
}

}  // namespace varnel
