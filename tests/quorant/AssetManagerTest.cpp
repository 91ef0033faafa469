// The asset cache over the embedded test files: images decoded in the background and delivered
// on the main thread, sound series sharing one buffer, and the failures that must not stop
// start-up or raise.
#include <gtest/gtest.h>

#include <string>

#include "QuorantTestApp.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioDevice.hpp"
#include "platform/MainThread.hpp"
#include "platform/Timers.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Sound.hpp"
#include "support/FakePlatform.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::AssetManager;
using quorant::Audio;
using quorant::AudioTag;
using quorant::Image;
using quorant::Ref;

// PATTERN and SMALL hold different pictures, so comparing bytes shows which file filled an image.
constexpr const char* PATTERN = "assets/test/pattern.png";  // 48 x 16
constexpr const char* SMALL = "assets/images/ui/boss_bar.png";
constexpr const char* TONE = "assets/test/tone.ogg";

// The cache, the main-thread queue and the audio channels are static and outlive a test, so they
// are cleared on both sides: no test sees what an earlier one left, nor leaves anything behind.
class AssetManagerTest : public testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  static void resetAll() {
    AssetManager::reset();
    platform::MainThread::reset();
    Audio::reset();
  }
  // Every decode started so far reaches the cache.
  static void deliver() {
    // The order matters: the decoders must have finished before the posted results are run, or a
    // late one would still be missing from the cache when this returns.
    AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
  }
  // Decodes directly, past the cache and its threads, to give the pixels a cached image should end
  // up with. The path must be an embedded file, as the result of find() is dereferenced unchecked.
  static Ref<quorant::ImageData> decoded(const char* path) {
    std::string error;
    return quorant::ImageData::decodePng(*platform::Assets::find(path), error);
  }
};

TEST_F(AssetManagerTest, AnImageArrivesOnTheMainThreadAndTheCountersMeet) {
  Ref<Image> image = AssetManager::loadImage(PATTERN, "pattern");
  Ref<Image> byPath = AssetManager::loadImage(SMALL);
  EXPECT_EQ(AssetManager::getImage("pattern"), image);
  EXPECT_EQ(AssetManager::getImage(SMALL), byPath) << "without an id the path is the key";
  EXPECT_EQ(AssetManager::getImage("other"), nullptr);
  // Requests are counted at once and arrivals separately, so loading is over when the two counters
  // are equal.
  EXPECT_EQ(AssetManager::numImages, 2);

  // Decoded, but nothing reaches the cache before the main thread takes the results.
  AssetManager::waitForDecodes();
  EXPECT_FALSE(image->imageLoaded);
  EXPECT_EQ(image->width, 0u);
  EXPECT_EQ(AssetManager::numImagesLoaded, 0);

  platform::MainThread::runPosted();
  EXPECT_EQ(AssetManager::numImagesLoaded, 2);
  ASSERT_TRUE(image->imageLoaded);
  EXPECT_EQ(image->width, 48u);
  EXPECT_EQ(image->height, 16u);
  EXPECT_EQ(image->data->bytes, decoded(PATTERN)->bytes);
  EXPECT_EQ(byPath->data->bytes, decoded(SMALL)->bytes);
  EXPECT_TRUE(image->dirtyBuffer) << "the next draw uploads the pixels";
}

TEST_F(AssetManagerTest, AFailedImageWarnsCountsAsArrivedAndShowsThePlaceholder) {
  struct Case {
    const char* path;
    const char* id;
    const char* warning;
  };
  // One path has no file, the other has a file that is no PNG. The second warning stops at the
  // bracket, so the test does not depend on the decoder's own wording.
  const Case cases[] = {
      {"assets/images/none.png", "missing", "Warning! Image 'missing' failed to load (no such asset)."},
      {"assets/test/sample.json", "broken", "Warning! Image 'broken' failed to load ("},
  };
  for (const Case& c : cases) {
    Ref<Image> image;
    EXPECT_NO_THROW(image = AssetManager::loadImage(c.path, c.id));
    EXPECT_NO_THROW(deliver());
    EXPECT_TRUE(varnel_test::traced(c.warning)) << c.path;
    // The counters run on from case to case, 1 of 1 and then 2 of 2, so they are compared with
    // each other and not with a fixed number.
    EXPECT_EQ(AssetManager::numImagesLoaded, AssetManager::numImages) << "start-up does not wait on it";
    ASSERT_TRUE(image->imageLoaded) << c.path;
    EXPECT_EQ(image->width, static_cast<uint32_t>(AssetManager::PLACEHOLDER_SIZE));
    // Three samples show the chequered pattern: the corner has the colour, the square to its right
    // is 0xFF000000, and the one diagonally below has the colour again.
    const int half = AssetManager::PLACEHOLDER_SIZE / 2;
    EXPECT_EQ(image->getPixel32(0, 0), AssetManager::PLACEHOLDER_COLOR);
    EXPECT_EQ(image->getPixel32(half, 0), 0xFF000000u);
    EXPECT_EQ(image->getPixel32(half, half), AssetManager::PLACEHOLDER_COLOR);
  }
}

// Asking again for an id replaces the image under that key, but both requests still count. The
// dropped result must count as arrived too, or the counters would stay at 1 of 2 and loading would
// never end.
TEST_F(AssetManagerTest, TwoRequestsOfOneIdFillTheLaterImageWhicheverFinishesFirst) {
  Ref<Image> first = AssetManager::loadImage(PATTERN, "x");
  Ref<Image> second = AssetManager::loadImage(SMALL, "x");
  EXPECT_EQ(AssetManager::getImage("x"), second);
  EXPECT_EQ(AssetManager::numImages, 2);
  deliver();
  EXPECT_EQ(AssetManager::numImagesLoaded, 2);
  EXPECT_FALSE(first->imageLoaded) << "the replaced image stays empty";
  ASSERT_TRUE(second->imageLoaded);
  EXPECT_EQ(second->data->bytes, decoded(SMALL)->bytes) << "the earlier file never overwrites the later one";
}

TEST_F(AssetManagerTest, ManyImagesDecodeTogetherAndAllArrive) {
  // Three times as many images as decoders, so most of them have to wait for a decoder to come
  // free.
  constexpr int COUNT = 3 * AssetManager::MAX_DECODERS;
  for (int i = 0; i < COUNT; ++i) AssetManager::loadImage(i % 2 ? PATTERN : SMALL, "img" + std::to_string(i));
  deliver();
  EXPECT_EQ(AssetManager::numImagesLoaded, COUNT);
  for (int i = 0; i < COUNT; ++i) EXPECT_TRUE(AssetManager::getImage("img" + std::to_string(i))->imageLoaded) << i;
  // No background work is left open once everything has been delivered.
  EXPECT_EQ(platform::MainThread::outstanding(), 0);
}

// The frame loop waits in "loadAssets" until the last image arrives, and moves on in that frame.
class LoadingApp : public varnel_test::RecordingApp {
 public:
  // Gives the frame loop the cache's counters, by which it knows when loading is done.
  LoadingApp() { AssetManager::installCounters(services); }
  // One image that loads and one that fails: the loop must get past both.
  void loadAssets() override {
    AssetManager::loadImage(PATTERN, "pattern");
    AssetManager::loadImage("assets/images/none.png", "missing");
  }
};

TEST_F(AssetManagerTest, TheFrameLoopLeavesLoadingInTheFrameTheLastImageArrives) {
  LoadingApp app;
  varnel_test::FakePlatform platform(app);
  platform.preloadComplete();
  platform.frame(2);  // firstFrame, then loadAssets requests the images
  EXPECT_EQ(app.quorantFrame, "loadAssets");
  EXPECT_EQ(AssetManager::numImages, 2);
  // The decodes finish here but no frame runs, so the loop must still be in "loadAssets" on the
  // next line.
  AssetManager::waitForDecodes();
  EXPECT_EQ(app.quorantFrame, "loadAssets");
  // The next pass of the timers hands the results over, and the frame after them sees them.
  platform.frame();
  EXPECT_EQ(AssetManager::numImagesLoaded, 2);
  EXPECT_EQ(app.quorantFrame, "initialize");
  EXPECT_TRUE(varnel_test::traced("Warning! Image 'missing' failed to load (no such asset)."));
}

// A count of 5 stores the keys "tone_0" to "tone_4" and returns the first copy. The copies share
// the sound data but each has its own source, so one can start while another still plays.
TEST_F(AssetManagerTest, ASeriesOfSoundsSharesOneBufferAndPlaysOnSeparateSources) {
  auto first = AssetManager::loadSound(TONE, "tone", std::nullopt, 5);
  // Counts calls to loadSound, not the copies stored.
  EXPECT_EQ(AssetManager::numSounds, 1);
  EXPECT_EQ(AssetManager::sounds.count("tone"), 0u) << "a series stores numbered keys only";
  ASSERT_EQ(AssetManager::getSound("tone_0"), first);
  ASSERT_TRUE(first->buffer);
  for (int i = 0; i < 5; ++i) {
    auto s = AssetManager::getSound("tone_" + std::to_string(i));
    // An unknown key yields the blank sound and not null, so this comparison is what proves the
    // copy was stored.
    ASSERT_NE(s, AssetManager::blankSound()) << i;
    EXPECT_EQ(s->buffer, first->buffer) << i;
    EXPECT_EQ(s->tag, AudioTag::SFX);
    EXPECT_TRUE(s->loaded);
  }
  EXPECT_EQ(AssetManager::getSound("tone_5"), AssetManager::blankSound());

  auto second = AssetManager::getSound("tone_1");
  first->play();
  second->play();
  // A sound has no source until it is played, so both are required before they are compared.
  ASSERT_TRUE(first->source && second->source);
  EXPECT_NE(first->source, second->source) << "each copy plays over the other";
  EXPECT_TRUE(Audio::sfxChannel.contains(first.get()) && Audio::sfxChannel.contains(second.get()));
}

TEST_F(AssetManagerTest, ASingleSoundIsStoredUnderItsIdOrItsPath) {
  auto music = AssetManager::loadSound(TONE, "song", AudioTag::MUSIC);
  // A series of one is stored like a single sound, under the plain id without "_0".
  auto one = AssetManager::loadSound(TONE, "one", std::nullopt, 1);
  auto byPath = AssetManager::loadSound(TONE, std::nullopt);
  EXPECT_EQ(AssetManager::getSound("song"), music);
  EXPECT_EQ(music->tag, AudioTag::MUSIC);
  EXPECT_EQ(AssetManager::getSound("one"), one);
  EXPECT_EQ(AssetManager::sounds.count("one_0"), 0u);
  EXPECT_EQ(AssetManager::getSound(TONE), byPath);
  // Three loads count as three, although they share one file and one buffer.
  EXPECT_EQ(AssetManager::numSounds, 3);
  EXPECT_EQ(music->buffer, byPath->buffer) << "one file is decoded once";
}

// Loading decodes nothing: an effect's file is decoded by its first play, and music never
// whole (it streams while it plays).
TEST_F(AssetManagerTest, SoundsStayCompressedUntilTheirFirstPlayAndMusicStreams) {
  auto song = AssetManager::loadSound(TONE, "song", AudioTag::MUSIC);
  ASSERT_TRUE(song->buffer);
  EXPECT_TRUE(song->buffer->streamed());
  // The length is known although the music has not been decoded whole.
  EXPECT_EQ(song->buffer->frames(), 4410);
  song->play();
  ASSERT_TRUE(song->source);
  // Compared with the device's state and not with true, so the test also holds on a machine
  // without sound output.
  EXPECT_EQ(song->source->audible(), platform::AudioDevice::isOpen());
  EXPECT_TRUE(Audio::musicChannel.contains(song.get()));
  song->stop();

  // Loads of one file share its buffer, so without this reset the effect would be given the
  // streamed one that the music made.
  AssetManager::reset();
  auto effect = AssetManager::loadSound(TONE, "effect", std::nullopt, 2);
  ASSERT_TRUE(effect->buffer);
  EXPECT_TRUE(effect->buffer->pending());
  EXPECT_FALSE(effect->buffer->streamed());
  // Plays the second copy while the checks look at the first, which shows that the decoded data
  // reaches both through the shared buffer.
  AssetManager::getSound("effect_1")->play();
  EXPECT_FALSE(effect->buffer->pending()) << "the first play of either copy decodes the shared file";
  EXPECT_EQ(effect->buffer->frames(), 4410);
  EXPECT_EQ(effect->buffer->handle() != 0, platform::AudioDevice::isOpen());
}

TEST_F(AssetManagerTest, AMissingSoundGetsNoBufferAndPlaysNothing) {
  std::shared_ptr<quorant::Sound> gone;
  EXPECT_NO_THROW(gone = AssetManager::loadSound("assets/sfx/none.ogg", "gone", std::nullopt, 2));
  // This warning names the path, whereas the one for images names the id.
  EXPECT_TRUE(varnel_test::traced("Warning! Sound 'assets/sfx/none.ogg' failed to load (no such asset)."));
  // A failed sound is counted like any other.
  EXPECT_EQ(AssetManager::numSounds, 1);
  for (const char* key : {"gone_0", "gone_1"}) {
    auto s = AssetManager::getSound(key);
    ASSERT_NE(s, AssetManager::blankSound()) << "still stored: " << key;
    EXPECT_EQ(s->buffer, nullptr);
    EXPECT_NO_THROW(s->play());
    // Without a buffer, play() makes no source and does not enter the sound in its channel.
    EXPECT_EQ(s->source, nullptr);
    EXPECT_FALSE(Audio::sfxChannel.contains(s.get()));
  }

  // A key never loaded: the same blank sound every time, which ignores play.
  auto blank = AssetManager::getSound("never");
  EXPECT_EQ(AssetManager::getSound("never either"), blank);
  blank->play();
  EXPECT_EQ(blank->source, nullptr);
}

}  // namespace
