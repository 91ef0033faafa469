// The skin picture and the player's skin: the skin object, keying, the saved form and the saved
// list in the settings, the default skin and start-up, copying.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/LocalStorage.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "src/globalsave/SettingsFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using varnel::GlobalSave;
using varnel::Skin;
using varnel::SkinLoader;

// Exercises the static SkinLoader through the player's skin in SkinLoader::frames, its message in
// SkinLoader::msg and the saved list in GlobalSave::skins. That state is static, so tests set what
// they depend on, through GlobalSave::initialize() or by writing it directly. Pixels go from a
// picture through keying, saving, restoring or copying and are then compared as 0xAARRGGBB.
// Several tests hold on to the picture behind frames, since the loader must fill that one and not
// put another in its place.
class SkinLoaderTest : public SettingsFixture {
 protected:
  void TearDown() override {
    quorant::AssetManager::reset();
    SettingsFixture::TearDown();
  }
  // The picture arrives in two steps: waitForDecodes() waits for the decoding, and runPosted()
  // then runs what was posted to the main thread, after which the data is there. A failing ASSERT
  // leaves only this helper, not the test that called it.
  static void loadDefaultPicture() {
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", SkinLoader::DEFAULT_SKIN_IMAGE);
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    ASSERT_TRUE(quorant::AssetManager::getImage(SkinLoader::DEFAULT_SKIN_IMAGE)->data);
  }
  // The saved form of a picture filled with one colour.
  static Dyn formOf(uint32_t color) {
    Dyn form = Dyn::array();
    SkinLoader::saveSkinDataTo(*skinPicture(color, color), form);
    return form;
  }
  // The form is a list of columns, so get(0).get(0) is x 0, y 0. Pixels are signed there, and the
  // cast brings back the bits: -1 becomes 0xFFFFFFFF.
  static uint32_t firstPixelOf(const Dyn& form) { return static_cast<uint32_t>(form.get(0).get(0).asInt()); }
};

TEST_F(SkinLoaderTest, ASkinWithoutAPictureIsBlankAndOneWithAPictureSharesIt) {
  Skin blank;
  ASSERT_EQ(blank.image->width, 272u);
  ASSERT_EQ(blank.image->height, 22u);
  EXPECT_EQ(pixelsOf(*blank.image), std::vector<uint32_t>(272 * 22, 0));
  EXPECT_FALSE(blank.loading || blank.loaded || blank.failed);

  auto picture = skinPicture(0xFF336699u);
  Skin shared(picture);
  EXPECT_TRUE(shared.loaded);
  // Written through the test's own reference after the skin was made: a skin holding a copy would
  // still show 0xFF336699.
  picture->data->setPixel32(0, 0, 0xFFABCDEFu);
  EXPECT_EQ(shared.image->data->getPixel32(0, 0), 0xFFABCDEFu);

  // Cleared at the picture's own size, the flags as they were.
  auto larger = skinPicture(0xFF336699u, 0xFF000000u, 272, 44);
  Skin resized(larger);
  resized.failed = true;
  resized.resetFrames();
  EXPECT_EQ(resized.image.get(), larger.get());
  EXPECT_EQ(pixelsOf(*larger), std::vector<uint32_t>(272 * 44, 0));
  EXPECT_TRUE(resized.loaded && resized.failed);
}

TEST_F(SkinLoaderTest, KeyingClearsTheBackgroundColourOfAnOpaqueSkin) {
  // Keying is exact to the bit, except that 0xFFFF00FF and 0xFFFF01FF count as one colour when
  // either is the key. With 0xFF2080C0 as the key, magenta stays, and so does 0xFF2081C0.
  struct Case {
    const char* what;
    uint32_t key;          // the pixel (1, 1) and the background
    uint32_t other;        // a pixel elsewhere (also inside the figure)
    bool otherCleared;
    uint32_t faint = 0;    // a pixel of lower alpha somewhere, 0 for none
  } cases[] = {
      {"magenta key, near magenta elsewhere", 0xFFFF00FFu, 0xFFFF01FFu, true},
      {"near magenta key, magenta elsewhere", 0xFFFF01FFu, 0xFFFF00FFu, true},
      {"magenta key, a colour one step off", 0xFFFF00FFu, 0xFFFF00FEu, false},
      {"another key, magenta elsewhere", 0xFF2080C0u, 0xFFFF00FFu, false},
      {"another key, the key colour inside the figure", 0xFF2080C0u, 0xFF2080C0u, true},
      {"another key, one step off", 0xFF2080C0u, 0xFF2081C0u, false},
      {"a pixel of alpha 254 anywhere", 0xFFFF00FFu, 0xFFFF01FFu, false, 0xFE123456u},
  };
  for (const Case& c : cases) {
    auto picture = skinPicture(c.key, 0xFF000000u);
    picture->data->setPixel32(140, 12, c.other);
    // The last pixel of the picture: a single alpha below 255 must be noticed wherever it lies,
    // and the refused picture must come back with its pixels unchanged.
    if (c.faint) picture->data->setPixel32(271, 21, c.faint);
    const std::vector<uint32_t> before = pixelsOf(*picture);
    const bool keyed = SkinLoader::addTransparencyToImage(*picture);
    EXPECT_EQ(keyed, c.faint == 0) << c.what;
    if (c.faint) {
      EXPECT_EQ(pixelsOf(*picture), before) << c.what;
      continue;
    }
    EXPECT_EQ(picture->data->getPixel32(1, 1), 0u) << c.what;
    EXPECT_EQ(picture->data->getPixel32(200, 0), 0u) << c.what;
    EXPECT_EQ(picture->data->getPixel32(3, 5), 0xFF000000u) << c.what;  // the figure stays
    EXPECT_EQ(picture->data->getPixel32(140, 12), c.otherCleared ? 0u : c.other) << c.what;
  }
}

TEST_F(SkinLoaderTest, TheSavedFormReadsBackBitForBit) {
  auto picture = skinPicture(0u);
  uint32_t v = 0x12345678u;
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < 272; ++x) {
      v = v * 1664525u + 1013904223u;
      picture->data->setPixel32(x, y, v);  // every alpha, colours under alpha 0 included
    }
  picture->data->setPixel32(0, 0, 0xFFFFFFFFu);
  Dyn form = Dyn::array();
  SkinLoader::saveSkinDataTo(*picture, form);
  ASSERT_EQ(form.size(), 272u);
  EXPECT_EQ(form.get(271).size(), 22u);
  EXPECT_EQ(form.get(0).get(0).asInt(), -1);  // opaque white as a signed 32-bit integer

  Skin restored;
  SkinLoader::loadFromData(form, restored);
  EXPECT_EQ(pixelsOf(*restored.image), pixelsOf(*picture));
  EXPECT_FALSE(restored.loaded);  // restoring changes pixels only
  EXPECT_EQ(SkinLoader::msg, SkinLoader::DEFAULT_MESSAGE);  // not the player's skin

  // A short, ragged or damaged form leaves what it lacks transparent; past the picture is ignored.
  Dyn damaged = Dyn::array({Dyn::array({Dyn(-1), Dyn("x"), Dyn(2.5), Dyn(-16777216.0)}), Dyn("column"),
                            Dyn::array({Dyn(), Dyn(0x01020304)})});
  // Columns 3 to 299 of 30 rows each, against a picture of 272 x 22: columns from 272 and rows
  // from 22 have no pixel to go to.
  for (int32_t x = 3; x < 300; ++x) damaged.set(x, Dyn::array(std::vector<Dyn>(30, Dyn(-1))));
  // The skin still holds the noise from above, so gaps must be cleared and not merely skipped. In
  // column 0, -1 gives 0xFFFFFFFF, the text and 2.5 give 0, the whole double -16777216.0 gives
  // 0xFF000000, and row 4 is missing.
  SkinLoader::loadFromData(damaged, restored);
  EXPECT_EQ(restored.image->data->getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(restored.image->data->getPixel32(0, 1), 0u);
  EXPECT_EQ(restored.image->data->getPixel32(0, 2), 0u);
  EXPECT_EQ(restored.image->data->getPixel32(0, 3), 0xFF000000u);
  EXPECT_EQ(restored.image->data->getPixel32(0, 4), 0u);
  EXPECT_EQ(restored.image->data->getPixel32(1, 0), 0u);
  EXPECT_EQ(restored.image->data->getPixel32(2, 0), 0u);
  EXPECT_EQ(restored.image->data->getPixel32(2, 1), 0x01020304u);
  EXPECT_EQ(restored.image->data->getPixel32(271, 21), 0xFFFFFFFFu);
  EXPECT_EQ(restored.image->width, 272u);
}

TEST_F(SkinLoaderTest, SavingKeepsTheFiveNewestSkinsNewestFirst) {
  GlobalSave::initialize(nullptr);
  const Dyn a = formOf(0xFF0000AAu), b = formOf(0xFF0000BBu);
  // A non-null entry 0 moves the older skins down one place and leaves a list of five: {a} ends as
  // the new skin, a and three nulls, and of {a, b, a, b, b} the last b drops out. A null entry 0
  // is simply filled, so {null, a} keeps its length of two. A value that is not a list, even a
  // record with a key "0", is replaced by a list of one.
  struct Case {
    const char* what;
    Dyn before;
    std::vector<uint32_t> after;  // first pixels, 0 for an absent entry
  } cases[] = {
      {"an empty list", Dyn::array(), {0xFF123456u}},
      {"one skin", Dyn::array({a}), {0xFF123456u, 0xFF0000AAu, 0, 0, 0}},
      {"five skins", Dyn::array({a, b, a, b, b}), {0xFF123456u, 0xFF0000AAu, 0xFF0000BBu, 0xFF0000AAu, 0xFF0000BBu}},
      {"a null entry 0", Dyn::array({Dyn(), a}), {0xFF123456u, 0xFF0000AAu}},
      {"not a list", Dyn("skins"), {0xFF123456u}},
      {"a record", Dyn::record({{"0", a}}), {0xFF123456u}},
  };
  SkinLoader::frames->image->data->fillRect(SkinLoader::frames->image->data->whole(), 0xFF123456u);
  for (const Case& c : cases) {
    GlobalSave::skins = c.before;
    const int before = writes;
    SkinLoader::saveSkinData();
    // Flushed so that the save has reached the store before writes and stored() are read; one save
    // must be one write, however many skins moved.
    quorant::LocalStorage::flushSaves();
    EXPECT_EQ(writes, before + 1) << c.what;
    std::vector<uint32_t> firsts;
    for (size_t i = 0; i < GlobalSave::skins.size(); ++i)
      firsts.push_back(GlobalSave::skins.get(static_cast<int32_t>(i)).isNull()
                           ? 0
                           : firstPixelOf(GlobalSave::skins.get(static_cast<int32_t>(i))));
    EXPECT_EQ(firsts, c.after) << c.what;
    EXPECT_TRUE(stored().get("skins").deepEquals(GlobalSave::skins)) << c.what;
  }

  // Six saves of A to F: F, E, D, C, B; entry 1 is always the skin current before the save.
  GlobalSave::skins = Dyn::array();
  for (uint32_t i = 1; i <= 6; ++i) {
    SkinLoader::frames->image->data->fillRect(SkinLoader::frames->image->data->whole(), 0xFF000000u | i);
    SkinLoader::saveSkinData();
  }
  std::vector<uint32_t> firsts;
  for (int32_t i = 0; i < 5; ++i) firsts.push_back(firstPixelOf(GlobalSave::skins.get(i)) & 0xFF);
  EXPECT_EQ(firsts, (std::vector<uint32_t>{6, 5, 4, 3, 2}));
}

TEST_F(SkinLoaderTest, TheDefaultSkinGoesIntoThePlayersOwnPicture) {
  // Loaded before initialize(), which on a first run already puts the default skin into frames.
  loadDefaultPicture();
  GlobalSave::initialize(nullptr);
  const quorant::Ref<quorant::Image> own = SkinLoader::frames->image;
  const std::vector<uint32_t> expected = pixelsOf(*quorant::AssetManager::getImage(SkinLoader::DEFAULT_SKIN_IMAGE));
  ASSERT_EQ(expected.size(), 272u * 22u);
  struct Case {
    bool showMessage;
    bool noSave;
  } cases[] = {{false, false}, {true, true}, {true, false}, {false, true}};
  // Each round first spoils what loadDefault() may set: the message, the pixels, the loaded flag
  // and the list. Whatever still has its spoiled value was left alone: msg stays "before" without
  // showMessage, and the list stays empty with noSave.
  for (const Case& c : cases) {
    SkinLoader::msg = "before";
    own->data->fillRect(own->data->whole(), 0xFF010101u);
    SkinLoader::frames->loaded = false;
    GlobalSave::skins = Dyn::array();
    Skin other;
    // The pictures always go into the player's skin; the message only names the player's.
    SkinLoader::loadDefault(c.showMessage, c.showMessage ? *SkinLoader::frames : other, c.noSave);
    EXPECT_EQ(SkinLoader::frames->image.get(), own.get());
    EXPECT_EQ(pixelsOf(*own), expected);
    EXPECT_TRUE(SkinLoader::frames->loaded);
    EXPECT_EQ(SkinLoader::msg, c.showMessage ? "Default skin loaded!" : "before");
    EXPECT_EQ(GlobalSave::skins.size(), c.noSave ? 0u : 1u) << c.showMessage << c.noSave;
    EXPECT_EQ(pixelsOf(*other.image), std::vector<uint32_t>(272 * 22, 0));
  }
}

TEST_F(SkinLoaderTest, StartUpRestoresTheSavedSkinOrTheDefault) {
  loadDefaultPicture();
  const std::vector<uint32_t> builtIn = pixelsOf(*quorant::AssetManager::getImage(SkinLoader::DEFAULT_SKIN_IMAGE));
  const quorant::Ref<quorant::Image> own = SkinLoader::frames->image;

  GlobalSave::initialize(nullptr);  // a first run
  EXPECT_EQ(pixelsOf(*own), builtIn);
  EXPECT_EQ(SkinLoader::msg, "Default skin loaded!");

  auto saved = skinPicture(0x00000000u, 0xFF00FF00u);
  Dyn form = Dyn::array();
  SkinLoader::saveSkinDataTo(*saved, form);
  // Two skins are saved; entry 0, the newest, is the one that must come back.
  Dyn file = Dyn::map({{"worldList", Dyn::map()}, {"skins", Dyn::array({form, formOf(0xFF0000AAu)})}});
  // The settings are put in place between reset() and initialize(), because initialize() is what
  // reads them and restores the skin.
  GlobalSave::reset();
  putSettings(file);
  GlobalSave::initialize(nullptr);
  EXPECT_EQ(SkinLoader::frames->image.get(), own.get());
  EXPECT_EQ(pixelsOf(*own), pixelsOf(*saved));
  EXPECT_EQ(SkinLoader::msg, "Saved skin loaded!");
  EXPECT_TRUE(SkinLoader::frames->loaded);
}

TEST_F(SkinLoaderTest, CopyingReplacesEveryPixelAndNoFlag) {
  // The background has alpha 0x80 and the target is opaque blue, so finding 0x80FF0000 there
  // afterwards shows that pixels are replaced: blending would have left them opaque.
  auto from = quorant::makeRef<Skin>(skinPicture(0x80FF0000u, 0xFF00FF00u));
  Skin to(skinPicture(0xFF0000FFu, 0xFF000000u, 272, 44));
  to.failed = true;
  SkinLoader::copySkinData(*from, to);
  EXPECT_TRUE(to.failed);
  EXPECT_EQ(to.image->data->getPixel32(3, 5), 0xFF00FF00u);
  EXPECT_EQ(to.image->data->getPixel32(100, 10), 0x80FF0000u);
  EXPECT_EQ(to.image->data->getPixel32(100, 30), 0u);  // below the skin: cleared
  // A copy that cleared its target before reading would lose the source here.
  SkinLoader::copySkinData(*from, *from);              // into itself: unchanged
  EXPECT_EQ(from->image->data->getPixel32(3, 5), 0xFF00FF00u);
}

}  // namespace
}  // namespace varnel_test
