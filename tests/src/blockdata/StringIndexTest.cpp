/*
 * Checks a fixed-capacity map from strings to int32_t values by filling small indexes and looking
 * up both stored and absent keys, including the refusals of duplicates, negative values and
 * overfilling.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "blockdata/StringIndex.hpp"

namespace {

using varnel::StringIndex;

TEST(StringIndex, FindsWhatWasInsertedAndNothingElse) {
  // Long keys that agree in their first and last eight bytes hash alike; they must still be told
  // apart. The empty key is a key like any other.
  const std::vector<std::string> keys{"",
                                      "a",
                                      "ab",
                                      "abc",
                                      "abcd",
                                      "TNT",
                                      "tnt",
                                      "WoodenPickaxe",
                                      "aaaaaaaaXaaaaaaaa",
                                      "aaaaaaaaYaaaaaaaa",
                                      "walkThroughBlock",
                                      "walkThroughBlockHit"};
  StringIndex<64> index;
  // Each key's value is its own position in the list, so a lookup that lands on the wrong key
  // shows up as a wrong number.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(index.insert(keys[i], static_cast<int32_t>(i)));
  EXPECT_EQ(index.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(index.find(keys[i]), static_cast<int32_t>(i)) << keys[i];
  // Near misses: one letter longer or shorter than a stored key, another case, or only the middle
  // byte changed.
  for (const char* missing : {"abcde", "Tnt", " ", "aaaaaaaaZaaaaaaaa", "walkThroughBloc"})
    EXPECT_EQ(index.find(missing), StringIndex<64>::NOT_FOUND) << missing;
}

TEST(StringIndex, KeepsTheFirstValueAndRefusesToFillUp) {
  StringIndex<8> index;
  EXPECT_TRUE(index.insert("x", 1));
  EXPECT_FALSE(index.insert("x", 2));
  EXPECT_EQ(index.find("x"), 1);
  EXPECT_THROW(index.insert("y", -1), std::invalid_argument);
  // With "x" already in, these five make six entries, three quarters of 8, so "g" is the first new
  // key to be refused.
  const char* more[] = {"b", "c", "d", "e", "f"};
  for (const char* k : more) EXPECT_TRUE(index.insert(k, 0));
  EXPECT_THROW(index.insert("g", 0), std::length_error) << "three quarters full at most";
  EXPECT_EQ(index.find("zz"), StringIndex<8>::NOT_FOUND);
}

}  // namespace
