// The embedded table serves exactly the files the generator wrote and the hand-made ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Assets.hpp"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that no line ending is translated and the bytes can be compared one by
// one. The check on the stream does not end the test: an unreadable file is reported and then
// yields an empty vector.
std::vector<uint8_t> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  EXPECT_TRUE(in) << p;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the entry so that it compares with a file's bytes by ==. A path that is not in the table
// gives an empty vector, just as an empty file would, so presence has to be checked apart from
// this.
std::vector<uint8_t> embedded(std::string_view path) {
  auto bytes = platform::Assets::find(path);
  if (!bytes) return {};
  return {bytes->begin(), bytes->end()};
}

}  // namespace

TEST(Assets, GeneratedAndHandMadeFilesRoundTripByteForByte) {
  const fs::path generated = VARNEL_GAME_ASSET_DIR, source = VARNEL_SOURCE_DIR;
  for (const char* path : {"assets/test/pattern.png", "assets/test/tone.ogg"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(platform::Assets::exists(path));
    EXPECT_EQ(embedded(path), readFile(generated / path));
  }
  EXPECT_EQ(embedded("assets/test/sample.json"), readFile(source / "assets/test/sample.json"));
}

TEST(Assets, TableHoldsEveryOutputAndNothingElse) {
  const fs::path generated = VARNEL_GAME_ASSET_DIR, source = VARNEL_SOURCE_DIR;
  std::set<std::string> expected;
  // Paths are taken relative to the root above "assets", so they begin with "assets/" as the
  // table's keys do, and generic_string gives forward slashes on every platform.
  for (const auto& e : fs::recursive_directory_iterator(generated / "assets"))
    if (e.is_regular_file()) expected.insert(fs::relative(e.path(), generated).generic_string());
  fs::path recipes = source / "assets/recipes";
  for (const auto& e : fs::recursive_directory_iterator(source / "assets")) {
    // rfind with position 0 matches only at the start of the path, so this is a prefix test for
    // the recipes folder, whose files are not expected in the table.
    bool recipe = e.path().string().rfind(recipes.string(), 0) == 0;
    if (e.is_regular_file() && !recipe) expected.insert(fs::relative(e.path(), source).generic_string());
  }
  auto paths = platform::Assets::paths();
  // The order is checked on the list itself, because the set built below sorts and would hide a
  // wrong one.
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
  size_t total = 0;
  // A path present in both trees is in the set once, and its generated copy gives the size.
  for (const auto& p : expected) total += fs::file_size(fs::exists(generated / p) ? generated / p : source / p);
  EXPECT_EQ(platform::Assets::totalBytes(), total);
}

TEST(Assets, LookupIsExactAndTextIsTerminated) {
  for (const char* missing : {"", "assets", "assets/test", "assets/test/tone.og", "assets/test/tone.ogg ",
                              "/assets/test/tone.ogg", "assets/test/../test/tone.ogg", "ASSETS/test/tone.ogg"}) {
    EXPECT_FALSE(platform::Assets::find(missing).has_value()) << missing;
  }
  auto json = platform::Assets::find("assets/test/sample.json");
  ASSERT_TRUE(json.has_value());
  // Reads one byte past the reported size through the raw pointer; the zero there is not counted
  // in size().
  EXPECT_EQ(json->data()[json->size()], 0) << "one zero byte follows every file";
}

TEST(Assets, PngHeaderCarriesTheDeclaredSize) {
  auto png = embedded("assets/test/pattern.png");
  // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // the width lies at 16 and the height at 20, and both end by byte 24.
  ASSERT_GE(png.size(), 24u);
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
  auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
  EXPECT_EQ(be32(16), 48);
  EXPECT_EQ(be32(20), 16);
}
