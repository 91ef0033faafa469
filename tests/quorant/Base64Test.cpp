// Base64 both ways: the standard vectors, every byte value, and texts no encoder makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "quorant/Base64.hpp"

namespace {

using quorant::Base64;

// Widens each char of the string to one byte, so the expected plain text can be compared with
// decoder output directly.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // Lengths 0 to 6 cover each remainder of a 3-byte group: one byte left over ends in "==", two
  // end in "=", and none needs no padding.
  const std::pair<std::string, std::string> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(Base64::encode(bytesOf(plain)), coded);
    std::vector<uint8_t> out;
    EXPECT_TRUE(Base64::decode(coded, out)) << coded;
    EXPECT_EQ(out, bytesOf(plain)) << coded;
  }
  std::vector<uint8_t> all;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  const std::string coded = Base64::encode(all);
  EXPECT_NE(coded.find('+'), std::string::npos);
  EXPECT_NE(coded.find('/'), std::string::npos);
  std::vector<uint8_t> back;
  ASSERT_TRUE(Base64::decode(coded, back));
  EXPECT_EQ(back, all);
}

TEST(Base64, RefusesEveryCharacterOutsideTheAlphabet) {
  for (const char* bad : {"Zm9v Yg==", "Zm9v\nYg==", "Zm9v-_", "Zm9v\xC3\xA9", "Zg=a", "Z", "Zg===", "Zm9v."}) {
    std::vector<uint8_t> out;
    EXPECT_FALSE(Base64::decode(bad, out)) << bad;
  }
  std::vector<uint8_t> out;
  // The explicit length of 4 carries the zero byte into the decoder; built from a plain C string,
  // the view would stop after "Zm".
  EXPECT_FALSE(Base64::decode(std::string_view("Zm\0v", 4), out));
}

}  // namespace
