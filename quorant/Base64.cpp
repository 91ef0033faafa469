/*
 * Turns bytes into text and back by regrouping bits: three bytes make a 24-bit number that is cut
 * into four 6-bit characters, and decoding gathers four characters into the same number.
 */
#include "quorant/Base64.hpp"

namespace quorant {

namespace base64_detail {

constexpr const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a character of the alphabet, -1 for any other.
int valueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace base64_detail

std::string Base64::encode(std::span<const uint8_t> data) {
  using base64_detail::ALPHABET;
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((data.size() + 2) / 3 * 4);
  for (size_t i = 0; i < data.size(); i += 3) {
    // Missing bytes stay zero bits: the single byte 77 gives the 6-bit values 19 and 16, so "TQ"
    // and two "=" signs.
    uint32_t n = static_cast<uint32_t>(data[i]) << 16;
    if (i + 1 < data.size()) n |= static_cast<uint32_t>(data[i + 1]) << 8;
    if (i + 2 < data.size()) n |= data[i + 2];
    out.push_back(ALPHABET[(n >> 18) & 63]);
    out.push_back(ALPHABET[(n >> 12) & 63]);
    out.push_back(i + 1 < data.size() ? ALPHABET[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < data.size() ? ALPHABET[n & 63] : '=');
  }
  return out;
}

bool Base64::decode(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    // Nothing but further "=" may follow the first one.
    if (padding > 0) return false;
    const int v = base64_detail::valueOf(c);
    if (v < 0) return false;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // One left-over character carries 6 bits, too few for a byte.
  if (count == 1 || padding > 2) return false;
  // Two characters hold 12 bits, the low 4 of them filler: "TQ" is 19 * 64 + 16 = 1232, and 1232
  // >> 4 is 77.
  if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
  if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  return true;
}

}  // namespace quorant
