// Sound and the channel volumes, on OpenAL's null output: what the game sets must reach the
// source that plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/AudioDevice.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Sound.hpp"
#include "support/HangGuard.hpp"
#include "support/TraceCapture.hpp"

using quorant::Audio;
using quorant::AudioTag;
using quorant::Sound;
using State = platform::AudioSource::State;

namespace {

// Makes a mono 16-bit tone whose sample count follows from the length: sine(2) has 44100 samples
// at 22050 per second. The step of 0.05 radians per sample gives about 175 Hz, and the peak of
// 6000 stays well inside the 16-bit range.
std::shared_ptr<platform::AudioBuffer> sine(double seconds) {
  platform::PcmData pcm;
  pcm.channels = 1;
  pcm.sampleRate = 22050;
  pcm.samples.resize(static_cast<size_t>(std::lround(seconds * 22050)));
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(i) * 0.05));
  std::string error;
  return platform::AudioBuffer::fromPcm(pcm, error);
}

// Volumes, channels and the paused query are static in Audio and would carry over from one test to
// the next, so there is a reset on both sides of a test.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override { Audio::reset(); }
  void TearDown() override { Audio::reset(); }
  // Reads the gain from the source, after the volume rules were applied, not the volume stored in
  // the sound. The sound needs a source, which it does not have before its first play with a
  // buffer.
  double gainOf(const Sound& s) { return s.source->deviceGain(); }
};

}  // namespace

TEST_F(SoundTest, GainIsVolumeTimesMasterTimesChannelAndSilentWhilePaused) {
  Sound music(AudioTag::MUSIC), effect, ambience(AudioTag::AMBIENCE);
  for (Sound* s : {&music, &effect, &ambience}) s->fromBuffer(sine(1));
  music.play(0.8);
  effect.play(0.5);
  ambience.play(1.0);
  ASSERT_TRUE(music.source->audible());
  // The setters for master and music reach playing sounds at once. Music is then 0.8 * 0.5 * 0.4 =
  // 0.16, and the effect, whose own channel is still at 1, is 0.5 * 0.5 = 0.25.
  Audio::set_masterVolume(0.5);
  Audio::set_musicVolume(0.4);
  EXPECT_NEAR(gainOf(music), 0.16, 1e-6);
  EXPECT_NEAR(gainOf(effect), 0.25, 1e-6);

  // The effect and ambience volumes are plain fields: they reach playing sounds on the next update.
  Audio::sfxVolume = 0.2;
  Audio::ambienceVolume = 0.3;
  EXPECT_NEAR(gainOf(effect), 0.25, 1e-6);
  // Now the plain fields count: the effect becomes 0.5 * 0.5 * 0.2 = 0.05 and the ambience 1.0 *
  // 0.5 * 0.3 = 0.15.
  Audio::updateVolumes();
  EXPECT_NEAR(gainOf(effect), 0.05, 1e-6);
  EXPECT_NEAR(gainOf(ambience), 0.15, 1e-6);

  bool paused = true;
  // The query captures the local flag by reference, so flipping the flag is enough to pause or
  // resume. The gains follow at the next updateVolumes, not at the flip itself.
  Audio::setEnginePausedQuery([&] { return paused; });
  Audio::updateVolumes();
  for (Sound* s : {&music, &effect, &ambience}) {
    EXPECT_EQ(gainOf(*s), 0.0);
    EXPECT_EQ(s->source->state(), State::PLAYING) << "paused sounds keep playing, silent";
  }
  paused = false;
  Audio::updateVolumes();
  EXPECT_NEAR(gainOf(music), 0.16, 1e-6);
}

TEST_F(SoundTest, MasterVolumeOnlyRecomputesWhenItChanges) {
  Sound s;
  s.fromBuffer(sine(1));
  s.play(0.5);
  s.source->set_gain(0.9);  // a value the volume rules would never give
  Audio::set_masterVolume(1.0);
  Audio::set_musicVolume(1.0);
  EXPECT_NEAR(gainOf(s), 0.9, 1e-6) << "an unchanged volume touches no sound";
  // A real change recomputes from the sound's own volume, 0.5 * 0.5 = 0.25, and overwrites the 0.9
  // set by hand.
  EXPECT_EQ(Audio::set_masterVolume(0.5), 0.5);
  EXPECT_NEAR(gainOf(s), 0.25, 1e-6);
}

// The pan becomes a point on the unit half circle in front of the listener: x is the pan and z is
// minus the root of 1 - x * x. For -0.6 that is -sqrt(1 - 0.36) = -0.8, so the distance stays 1
// and panning does not change the loudness.
TEST_F(SoundTest, PanAndPitchReachTheSource) {
  Sound s;
  s.fromBuffer(sine(1));
  s.play();
  struct Case {
    double pan, stored, x, z;
  };
  // Finite values are clamped to -1 and 1, while NaN and infinity fall back to the centre.
  // Infinity is therefore not treated as a very large pan to the right.
  const Case cases[] = {
      {1, 1, 1, 0},
      {0, 0, 0, -1},
      {-0.6, -0.6, -0.6, -0.8},
      // Out of range is held at the edge instead of making the position not a number.
      {2.5, 1, 1, 0},
      {-7, -1, -1, 0},
      {std::nan(""), 0, 0, -1},
      {HUGE_VAL, 0, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.set_pan(c.pan), c.stored) << c.pan;
    EXPECT_EQ(s.get_pan(), c.stored);
    auto p = s.source->devicePosition();
    EXPECT_NEAR(p[0], c.x, 1e-6) << c.pan;
    EXPECT_EQ(p[1], 0.0);
    EXPECT_NEAR(p[2], c.z, 1e-6) << c.pan;
  }
  // The last argument is the speed and arrives as the device pitch. set_speed then changes the
  // source that is already playing, with no new play.
  s.play(1, 0, 0, 0, 1, true, 1.5);
  EXPECT_NEAR(s.source->devicePitch(), 1.5, 1e-6);
  EXPECT_EQ(s.set_speed(0.75), 0.75);
  EXPECT_NEAR(s.source->devicePitch(), 0.75, 1e-6);
}

TEST_F(SoundTest, SpeedZeroPausesAndALaterPlayRestarts) {
  Sound s;
  s.fromBuffer(sine(2));
  s.play();
  // Zero is no usable pitch for OpenAL, so this speed pauses the source instead of being passed
  // on, while get_speed still reports 0.
  EXPECT_EQ(s.set_speed(0), 0.0);
  EXPECT_EQ(s.get_speed(), 0.0);
  EXPECT_EQ(s.source->state(), State::PAUSED);
  // play without arguments brings back the default speed of 1. Were the 0 kept, the restarted
  // sound would have to pause again.
  s.play();
  EXPECT_EQ(s.source->state(), State::PLAYING);
  EXPECT_EQ(s.get_speed(), 1.0);
}

TEST_F(SoundTest, OffsetDurationAndLoopsReachTheSource) {
  Sound s;
  s.fromBuffer(sine(2));
  // Offset and duration are given in seconds and kept in the source as milliseconds: 0.25 becomes
  // 250 and 1.5 becomes 1500.
  s.play(1, 0, 0.25, 1.5, 3);
  EXPECT_EQ(s.source->get_offset(), 250);
  EXPECT_EQ(s.source->get_length(), std::optional<int64_t>(1500));
  EXPECT_EQ(s.source->get_loops(), 2) << "three plays in a row are two repeats";
  // 0.25 s at 22050 frames per second is 5512.5, cut to frame 5512. The check is a lower bound
  // because the device may have played on by the time it is read.
  EXPECT_GE(s.source->deviceFrame(), 5512);

  s.play(1, 0, std::nan(""), 0, 1);
  EXPECT_EQ(s.get_offset(), 0.0);
  EXPECT_EQ(s.source->get_offset(), 0);
  EXPECT_EQ(s.source->get_length(), std::nullopt) << "0 plays to the end";
  EXPECT_EQ(s.source->get_loops(), 0);
  // A negative duration is kept as given in the sound, but the source gets no length and plays to
  // the end, as with 0. An infinite duration is stored as 0, and a volume that is not a number
  // reads as 1.
  EXPECT_EQ(s.set_duration(-3), -3.0);
  EXPECT_EQ(s.source->get_length(), std::nullopt);
  EXPECT_EQ(s.set_duration(HUGE_VAL), 0.0);
  EXPECT_EQ(s.set_volume(std::nan("")), 1.0);
}

TEST_F(SoundTest, ChannelsTrackPlayedSoundsUntilStopped) {
  Sound a, b(AudioTag::MUSIC), c(AudioTag::AMBIENCE), silent;
  for (Sound* s : {&a, &b, &c}) s->fromBuffer(sine(1));
  // A sound enters the channel of its tag when it is played, and one made without a tag belongs to
  // the effects. The sound without a buffer goes through play as well but gets no source.
  for (Sound* s : {&a, &b, &c, &silent}) s->play();
  a.play();
  EXPECT_EQ(Audio::sfxChannel.size(), 1u) << "a set: one entry however often it plays";
  EXPECT_TRUE(Audio::musicChannel.contains(&b));
  EXPECT_TRUE(Audio::ambienceChannel.contains(&c));
  EXPECT_FALSE(Audio::sfxChannel.contains(&silent)) << "a sound without a buffer is never tracked";
  EXPECT_EQ(silent.source, nullptr);

  // With a tag, that channel alone is stopped and emptied. The call without a tag further down
  // deals with the remaining channels.
  Audio::stopAll(AudioTag::MUSIC);
  EXPECT_TRUE(Audio::musicChannel.empty());
  EXPECT_EQ(Audio::sfxChannel.size(), 1u);
  EXPECT_EQ(b.source->state(), State::STOPPED);
  Audio::stopAll();
  EXPECT_TRUE(Audio::sfxChannel.empty());
  EXPECT_TRUE(Audio::ambienceChannel.empty());
  EXPECT_EQ(a.source->state(), State::STOPPED);
  {
    // The channels hold plain pointers to sounds. Destruction at the end of this block has to
    // remove the entry, or the next volume update would reach through a dangling pointer.
    Sound gone;
    gone.fromBuffer(sine(1));
    gone.play();
    EXPECT_EQ(Audio::sfxChannel.size(), 1u);
  }
  EXPECT_TRUE(Audio::sfxChannel.empty()) << "a destroyed sound leaves its channel";
}

TEST_F(SoundTest, LoadsEmbeddedSoundsByAssetPath) {
  auto buffer = Audio::loadBuffer("assets/test/tone.ogg");
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->frames(), 4410);
  Sound s;
  s.fromBuffer(buffer);
  s.play();
  EXPECT_TRUE(Audio::sfxChannel.contains(&s));

  Sound missing;
  missing.fromBuffer(Audio::loadBuffer("assets/sfx/no/such.ogg"));
  EXPECT_TRUE(varnel_test::traced("Warning! Sound 'assets/sfx/no/such.ogg' failed to load (no such asset)."));
  // The flag says that loading is over, not that there is something to play. Code that waits for
  // loaded does not hang on an asset that is missing.
  EXPECT_TRUE(missing.loaded);
  missing.play();  // nothing plays and nothing raises
  EXPECT_EQ(missing.source, nullptr);
  EXPECT_FALSE(Audio::sfxChannel.contains(&missing));

  // This asset exists but holds another format, so the reason in the message differs from the one
  // for an unknown path.
  EXPECT_EQ(Audio::loadBuffer("assets/test/pattern.png"), nullptr);
  EXPECT_TRUE(varnel_test::traced("Warning! Sound 'assets/test/pattern.png' failed to load (not an Ogg Vorbis file)."));
}

TEST_F(SoundTest, CompletionReachesOnCompleteForEverySound) {
  Sound fromPlay;
  fromPlay.fromBuffer(sine(0.05));
  int completed = 0;
  fromPlay.onComplete = [&] { ++completed; };
  // The last argument asks for two plays in a row. onComplete must come once after both, not once
  // per pass.
  fromPlay.play(1, 0, 0, 0, 2);
  // Audio::update runs while the test waits, because the end of a source has to be noticed there
  // before the callback can be called.
  varnel_test::eventually([&] { return completed > 0; }, [] { Audio::update(); }, std::chrono::milliseconds(5));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Audio::sfxChannel.contains(&fromPlay)) << "a sound that simply ends stays tracked";

  auto given = platform::AudioSource::create(sine(0.05));
  // A sound can also wrap a source made elsewhere. It counts as loaded from the start, and its
  // onComplete fires even though the source is started directly and not through Sound::play.
  Sound wrapped(given, AudioTag::AMBIENCE);
  EXPECT_TRUE(wrapped.loaded);
  int wrappedDone = 0;
  wrapped.onComplete = [&] { ++wrappedDone; };
  given->play();
  varnel_test::eventually([&] { return wrappedDone > 0; }, [] { Audio::update(); }, std::chrono::milliseconds(5));
  EXPECT_EQ(wrappedDone, 1);
}

TEST_F(SoundTest, ARefusedStartCallsOnFailAndKeepsTheBookkeeping) {
  auto buffer = sine(0.1);
  std::vector<std::shared_ptr<platform::AudioSource>> hog;
  // Takes voices until the device refuses one. The vector keeps the sources alive so that their
  // voices stay taken, and the limit of 10000 ends the loop on a device that never refuses; the
  // assertion below then fails the test.
  while (hog.size() < 10000) {
    hog.push_back(platform::AudioSource::create(buffer));
    if (!hog.back()->play()) break;  // the device has no voice left
  }
  ASSERT_LT(hog.size(), 10000u);
  Sound s;
  s.fromBuffer(buffer);
  int failures = 0;
  s.onFail = [&] { ++failures; };
  // The refused start calls onFail once, and the sound still has its source and its place in the
  // channel, so a later play can try again.
  s.play();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(Audio::sfxChannel.contains(&s)) << "tracked all the same";
  EXPECT_NE(s.source, nullptr);
  // Dropping the last references destroys the sources and gives their voices back to the device.
  hog.clear();
  s.play();
  EXPECT_EQ(failures, 1) << "a voice freed since serves the next play";
  EXPECT_TRUE(s.source->audible());
}

// With no audio device, one line says so and everything else works as before, silently.
TEST_F(SoundTest, NoDeviceMeansOneLineAndSilentPlayback) {
  // The open device is closed first, so that the unknown name set next takes effect when sound is
  // used again.
  platform::AudioDevice::close();
  platform::AudioDevice::setDeviceNameForTests("no such device");
  int64_t now = 0;
  // Playback without a device is timed by this clock. The test moves it by hand and does not have
  // to wait for the tone to end.
  platform::AudioDevice::setClockForTests([&] { return now; });
  {
    auto buffer = Audio::loadBuffer("assets/test/tone.ogg");
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->handle(), 0u);
    Sound s(AudioTag::MUSIC);
    s.fromBuffer(buffer);
    int completed = 0;
    s.onComplete = [&] { ++completed; };
    // Playing twice checks that the notice is given once and not per play. The count below takes
    // the lines that begin with the prefix, since rfind from position 0 can match only there.
    s.play(0.5, 0.3);
    s.play(0.5, 0.3);
    EXPECT_FALSE(Audio::deviceReady());
    size_t lines = 0;
    for (const auto& l : varnel_test::traceLines()) lines += l.message.rfind("Sound is off: ", 0) == 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_FALSE(s.source->audible());
    EXPECT_NEAR(s.source->deviceGain(), 0.5, 1e-9);
    // The step of 250 goes past the end of the tone, and the next update then reports the
    // completion.
    now += 250;
    Audio::update();
    EXPECT_EQ(completed, 1) << "a silent sound still ends after its length";
  }
  // The clock refers to a local variable and must be taken out before the test returns. The device
  // name is cleared next, and the final close keeps later tests from going on with the state left
  // by the unknown name.
  platform::AudioDevice::setClockForTests(nullptr);
  platform::AudioDevice::setDeviceNameForTests(std::nullopt);
  platform::AudioDevice::close();
}
