// The text encoding of world files and backups: every UTF-16 code unit of a world's JSON text is
// shifted by an amount that depends on its position alone, so the file no longer reads as JSON.
//
// The shift of the unit at position i (counted from 0) is ((i x STEP) mod PERIOD) + OFFSET,
// added modulo 65536. The three numbers are fixed for good: every world file and backup ever
// written depends on them (tests/data/persistence/golden-world.vlw holds them).
//
// The encoded units are written as UTF-8, except that a surrogate the shift leaves without its
// partner is written in its own three-byte form (WTF-8), so that every text comes back as
// itself. Decoding reads that form, and ordinary UTF-8, back into units and shifts them back; a
// surrogate left alone after that (a file not made by us) becomes U+FFFD.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varnel {

namespace world_text {
constexpr uint32_t STEP = 7;
constexpr uint32_t PERIOD = 31;
constexpr uint32_t OFFSET = 1;
}  // namespace world_text

// Bytes that are no UTF-8 (or WTF-8) text: a stray continuation byte, a sequence cut short, an
// overlong form, a code past U+10FFFF.
class WorldTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// UTF-8 text in (bytes that are no UTF-8 count as U+FFFD), the encoded file text out.
std::string encodeWorldText(std::string_view text);
// The encoded file text in, the UTF-8 text out. Raises WorldTextError.
std::string decodeWorldText(std::string_view text);

}  // namespace varnel
