// The images start-up registers: the id and path table, and that every one of them is embedded.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Main.hpp"
#include "platform/Assets.hpp"

using varnel::Main;

// Holds the start-up image table to its naming rule and to the assets embedded in the program. The
// first test reads only the table's strings and flags; the second follows its paths to the
// embedded bytes, then looks for the files the atlas build needs.
TEST(MainAssets, TheImageTableFollowsThePathRule) {
  std::set<std::string> ids, paths;
  int smoothed = 0;
  for (const Main::ImageAsset& a : Main::LOADED_IMAGES) {
    SCOPED_TRACE(a.id);
    EXPECT_TRUE(ids.insert(a.id).second) << "ids are unique";
    EXPECT_TRUE(paths.insert(a.path).second) << "paths are unique";
    std::string id = a.id, path = a.path;
    if (id.rfind("font_", 0) == 0) {
      // The id font_basis33 loses its five-character prefix and must sit at
      // assets/fonts/basis33.png.
      EXPECT_EQ(path, "assets/fonts/" + id.substr(5) + ".png");
    } else {
      // "assets/images/" + folder + "/" + id + ".png"
      std::string folder = path.substr(14, path.find('/', 14) - 14);
      // The prefix assets/images/ is 14 characters long: in assets/images/world/blocks.png the
      // next slash is at 19, which leaves the 5 characters of world.
      EXPECT_TRUE(folder == "world" || folder == "backgrounds" || folder == "branding" || folder == "ui") << folder;
      EXPECT_EQ(path, "assets/images/" + folder + "/" + id + ".png");
    }
    if (a.smoothing) {
      ++smoothed;
      EXPECT_TRUE(id == "title_logo" || id == "orvath_title" || id == "things_to_other_places" ||
                  id == "spinning_diamond");
    }
  }
  // As ids are unique, 4 means that all four names allowed above are present and smoothed.
  EXPECT_EQ(smoothed, 4);
  EXPECT_EQ(Main::LOADED_IMAGES.front().id, std::string("blocks"));
  EXPECT_EQ(Main::LOADED_IMAGES.back().id, std::string("font_basis33"));
}

TEST(MainAssets, EveryRegisteredImageIsEmbeddedAsAPng) {
  for (const Main::ImageAsset& a : Main::LOADED_IMAGES) {
    auto bytes = platform::Assets::find(a.path);
    ASSERT_TRUE(bytes.has_value()) << a.path;
    // Asserted first, since the next lines index into the bytes.
    ASSERT_GE(bytes->size(), 8u) << a.path;
    EXPECT_EQ((*bytes)[1], 'P') << a.path;
    EXPECT_EQ((*bytes)[2], 'N') << a.path;
  }
  // The atlas build reads its description and every source image it names.
  EXPECT_TRUE(platform::Assets::exists("assets/images/world/blocks.json"));
  for (const char* file : {"dirt_ball", "teleporter", "ehc", "raything", "flameball", "bobber", "enchantment_glint",
                           "balloon", "particles", "blocks"})
    EXPECT_TRUE(platform::Assets::exists(std::string("assets/images/world/") + file + ".png")) << file;
}
