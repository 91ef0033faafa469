// Sources on OpenAL's null output (real time) and without any device (on a scripted clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "platform/AudioDevice.hpp"
#include "platform/AudioSource.hpp"
#include "support/HangGuard.hpp"

using platform::AudioBuffer;
using platform::AudioDevice;
using platform::AudioSource;
using State = platform::AudioSource::State;

namespace {

// Makes a mono tone: 0.5 s at the default rate is 11025 samples. The peak of 8000 stays well
// inside 16 bits, and the phase moves 0.1 radian per sample whatever the rate.
std::shared_ptr<AudioBuffer> sine(double seconds, int rate = 22050) {
  platform::PcmData pcm;
  pcm.channels = 1;
  pcm.sampleRate = rate;
  pcm.samples.resize(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.1));
  std::string error;
  auto b = AudioBuffer::fromPcm(pcm, error);
  EXPECT_TRUE(b) << error;
  return b;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls like the frame loop until the source stops (or never does).
void pollUntilStopped(AudioSource& s) {
  // The update runs between the checks because a source's end is noticed there. Callers look at
  // the state again afterwards, so a wait that gave up fails in the test itself.
  varnel_test::eventually([&] { return s.state() == State::STOPPED; }, [] { AudioDevice::update(); },
                          std::chrono::milliseconds(5));
}

}  // namespace

TEST(AudioSource, SettingsReachTheDevice) {
  auto s = AudioSource::create(sine(0.5));
  ASSERT_TRUE(s->audible()) << "the tests run on OpenAL's null output";
  s->set_gain(0.25);
  s->set_position(1, 0, 0);
  s->set_pitch(1.5);
  EXPECT_NEAR(s->deviceGain(), 0.25, 1e-6);
  EXPECT_EQ(s->devicePosition(), (std::array<double, 3>{1, 0, 0}));
  EXPECT_NEAR(s->devicePitch(), 1.5, 1e-6);
  // Values the device would reject: gains become silence, pitches are ignored.
  for (double bad : {std::nan(""), -1.0, -HUGE_VAL}) {
    // The gain goes back to 0.5 first, so the zero left by the previous bad value cannot pass for
    // the result of this one.
    s->set_gain(0.5);
    s->set_gain(bad);
    EXPECT_EQ(s->deviceGain(), 0.0) << bad;
    s->set_pitch(bad);
    EXPECT_NEAR(s->devicePitch(), 1.5, 1e-6) << bad;
  }
  // Only the bad coordinate is replaced: x was 1 before and becomes 0, while z still takes its new
  // value of -1.
  s->set_position(std::nan(""), 0, -1);
  EXPECT_EQ(s->devicePosition(), (std::array<double, 3>{0, 0, -1}));
}

TEST(AudioSource, OffsetStartsPlaybackThere) {
  auto s = AudioSource::create(sine(3));
  // 500 ms at 22050 Hz is frame 11025. The upper bound allows a full second between play and the
  // reading, and the 3 s buffer is still playing then.
  s->set_offset(500);
  ASSERT_TRUE(s->play());
  EXPECT_EQ(s->state(), State::PLAYING);
  int64_t frame = s->deviceFrame();
  EXPECT_GE(frame, 11025);
  EXPECT_LT(frame, 11025 + 22050);
  s->stop();
}

TEST(AudioSource, PlayLengthCutsThePassAndCompletesOnce) {
  auto s = AudioSource::create(sine(3));
  int completions = 0;
  s->set_onComplete([&] { ++completions; });
  s->set_length(100);
  ASSERT_TRUE(s->play());
  pollUntilStopped(*s);
  EXPECT_EQ(s->state(), State::STOPPED);
  EXPECT_EQ(completions, 1);
  // One more update after the end shows that the completion is not reported a second time.
  AudioDevice::update();
  EXPECT_EQ(completions, 1);
}

TEST(AudioSource, WholeBufferRepeatsLoopOnTheDevice) {
  auto s = AudioSource::create(sine(0.1));
  int completions = 0;
  s->set_onComplete([&] { ++completions; });
  // The value counts repeats after the first pass, so 2 means three passes, 300 ms in all; the
  // bound of 250 leaves room for the coarse timing of the device.
  s->set_loops(2);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(s->play());
  pollUntilStopped(*s);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(s->state(), State::STOPPED);
  EXPECT_EQ(completions, 1);
  EXPECT_GE(ms, 250) << "three passes of 100 ms";
}

TEST(AudioSource, AStoppedLoopPlaysOnceWhenNextAskedForOnePass) {
  auto s = AudioSource::create(sine(0.1));
  int completions = 0;
  s->set_onComplete([&] { ++completions; });
  // A thousand repeats would last about 100 s, so the stop below falls inside the loop. Setting 0
  // must then also undo the looping on the device. The stop itself completes nothing, so the
  // single completion counted belongs to the second play.
  s->set_loops(1000);
  ASSERT_TRUE(s->play());
  sleepMs(30);
  s->stop();
  s->set_loops(0);
  ASSERT_TRUE(s->play());
  pollUntilStopped(*s);
  EXPECT_EQ(s->state(), State::STOPPED) << "the device must not go on looping";
  EXPECT_EQ(completions, 1);
}

TEST(AudioSource, PauseHoldsThePositionAndStopNeverCompletes) {
  auto s = AudioSource::create(sine(2));
  int completions = 0;
  s->set_onComplete([&] { ++completions; });
  ASSERT_TRUE(s->play());
  sleepMs(60);
  s->pause();
  EXPECT_EQ(s->state(), State::PAUSED);
  // The position is read after the pause, when it must no longer move; the sleep and the update
  // that follow would show any drift.
  int64_t held = s->deviceFrame();
  sleepMs(60);
  AudioDevice::update();
  EXPECT_EQ(s->deviceFrame(), held);
  ASSERT_TRUE(s->play());
  EXPECT_EQ(s->state(), State::PLAYING);
  sleepMs(60);
  EXPECT_GT(s->deviceFrame(), held) << "play after pause resumes";
  s->stop();
  AudioDevice::update();
  EXPECT_EQ(s->state(), State::STOPPED);
  EXPECT_EQ(completions, 0);
}

// Music streams: the file is decoded a piece at a time into a queue on the device, the passes of
// a repeat one after the other.
TEST(AudioSource, AStreamedFilePlaysEachPassFromItsOffsetAndCompletesOnce) {
  std::string error;
  // The last argument asks for streaming.
  auto buffer = AudioBuffer::fromAsset("assets/test/tone.ogg", error, true);
  ASSERT_TRUE(buffer) << error;
  EXPECT_TRUE(buffer->streamed());
  EXPECT_EQ(buffer->frames(), 4410);  // 0.2 s at 22050 Hz
  EXPECT_EQ(buffer->handle(), 0u) << "a streamed buffer holds no samples on the device";
  // One run of the streamed file. No length means up to the end of the file, and repeats come on
  // top of the first pass. Frames are milliseconds times 22.05, rounded down: offset 100 gives
  // 2205, and 50 ms more ends at 3307. The least time is a little under the nominal one, such as
  // 550 for three passes of 200 ms.
  struct Case {
    int64_t offsetMs;
    std::optional<int64_t> lengthMs;
    int32_t repeats;
    int64_t firstFrame, lastFrame, atLeastMs;
  };
  const Case cases[] = {
      {0, std::nullopt, 2, 0, 4410, 550},  // three whole passes, back to back
      {100, 50, 1, 2205, 3307, 90},        // two passes of the middle piece
      {150, std::nullopt, 0, 3307, 4410, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetMs);
    auto s = AudioSource::create(buffer);
    ASSERT_TRUE(s->audible());
    int completions = 0;
    s->set_onComplete([&] { ++completions; });
    s->set_offset(c.offsetMs);
    s->set_length(c.lengthMs);
    s->set_loops(c.repeats);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(s->play());
    int64_t lowest = INT64_MAX, highest = -1;
    varnel_test::eventually([&] { return s->state() == State::STOPPED; },
                            [&] {
                              AudioDevice::update();
                              // The state is looked at after the update, which may have just ended
                              // the source. A stopped source reports frame 0, and that would pull
                              // the lowest frame below the 2205 expected for an offset of 100 ms.
                              if (s->state() != State::PLAYING) return;
                              lowest = std::min(lowest, s->deviceFrame());
                              highest = std::max(highest, s->deviceFrame());
                            },
                            std::chrono::milliseconds(5));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(completions, 1);
    EXPECT_GE(ms, c.atLeastMs);
    EXPECT_GE(lowest, c.firstFrame);
    EXPECT_LE(highest, c.lastFrame);
    AudioDevice::update();
    EXPECT_EQ(completions, 1);
    // It plays again from the start of its pass after it ended.
    ASSERT_TRUE(s->play());
    EXPECT_EQ(s->state(), State::PLAYING);
    s->stop();
    // Stopping rewinds to frame 0 and not to the offset, also in the cases that start later in the
    // file.
    EXPECT_EQ(s->deviceFrame(), 0);
  }
}

// Without a device every source plays silently on the clock, which a test can script.
class SilentSource : public testing::Test {
 protected:
  // Closes any device left open by an earlier test before trying to open one under a name that
  // does not exist. The open has to fail and give a reason; otherwise the tests below would run on
  // a real clock.
  void SetUp() override {
    AudioDevice::close();
    AudioDevice::setDeviceNameForTests("no such device");
    AudioDevice::setClockForTests([this] { return now; });
    ASSERT_FALSE(AudioDevice::open());
    EXPECT_FALSE(AudioDevice::failure().empty());
  }
  void TearDown() override {
    // The clock function holds a pointer to this fixture, so it has to go before the fixture does.
    // The name is cleared and the device closed as well, so that later tests do not inherit the
    // silent setup.
    AudioDevice::setClockForTests(nullptr);
    AudioDevice::setDeviceNameForTests(std::nullopt);
    AudioDevice::close();
  }
  // Steps the clock in frames of `stepMs` until the source completes; the time of completion.
  int64_t runToCompletion(AudioSource& s, int64_t limitMs = 20000, int64_t stepMs = 10) {
    int completions = 0;
    int64_t at = -1;
    s.set_onComplete([&] {
      ++completions;
      at = now;
    });
    while (now < limitMs && completions == 0) {
      now += stepMs;
      AudioDevice::update();
    }
    // Another 100 ms and an update give a second completion the chance to show itself.
    now += 100;
    AudioDevice::update();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s.state(), State::STOPPED);
    return at;
  }
  // The scripted clock in milliseconds. It moves only when a test adds to it, and a source notices
  // the change at the next update.
  int64_t now = 1000;
};

TEST_F(SilentSource, PlayLengthsRepeatsAndOffsetsFollowTheClock) {
  struct Case {
    const char* name;
    int64_t offsetMs;
    std::optional<int64_t> lengthMs;
    int32_t repeats;
    double pitch;
    int64_t endsAfterMs;
  };
  // The expected time is the length of a pass, cut at the buffer's end, times the passes, divided
  // by the pitch. Offset 250 with length 100 and 3 repeats gives 4 x 100 = 400 ms. An offset past
  // the end leaves nothing to play, so the source completes at the first step.
  const Case cases[] = {
      {"whole buffer", 0, std::nullopt, 0, 1, 1000},
      {"whole buffer, three passes", 0, std::nullopt, 2, 1, 3000},
      {"from an offset", 250, std::nullopt, 0, 1, 750},
      {"a play length", 0, 100, 0, 1, 100},
      {"offset, length and repeats", 250, 100, 3, 1, 400},
      {"a length past the end", 0, 5000, 0, 1, 1000},
      {"an offset past the end", 2000, std::nullopt, 0, 1, 10},
      {"double speed", 0, std::nullopt, 0, 2, 500},
  };
  auto buffer = sine(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = AudioSource::create(buffer);
    // Without a device a source is not audible, yet play still succeeds and the completion still
    // comes.
    ASSERT_FALSE(s->audible());
    s->set_offset(c.offsetMs);
    s->set_length(c.lengthMs);
    s->set_loops(c.repeats);
    s->set_pitch(c.pitch);
    // The clock runs on from case to case, so each one measures from its own start.
    int64_t start = now;
    ASSERT_TRUE(s->play());
    int64_t end = runToCompletion(*s);
    EXPECT_GE(end - start, c.endsAfterMs);
    // The end is noticed only at an update, so it may come up to one 10 ms step late.
    EXPECT_LE(end - start, c.endsAfterMs + 10);
  }
}

TEST_F(SilentSource, PauseStopsTheClockAndALongFrameCountsEveryRepeat) {
  auto s = AudioSource::create(sine(1));
  ASSERT_TRUE(s->play());
  now += 300;
  AudioDevice::update();
  s->pause();
  now += 5000;
  AudioDevice::update();
  EXPECT_EQ(s->state(), State::PAUSED);
  int64_t resumed = now;
  ASSERT_TRUE(s->play());
  // 300 of the 1000 ms had played before the pause, and the 5000 ms spent paused do not count,
  // which leaves exactly 700.
  EXPECT_EQ(runToCompletion(*s) - resumed, 700);

  // Six passes of one second; one frame of 3.5 seconds lands inside the fourth.
  auto r = AudioSource::create(sine(1));
  r->set_loops(5);
  int64_t start = now;
  ASSERT_TRUE(r->play());
  now += 3500;
  AudioDevice::update();
  EXPECT_EQ(r->state(), State::PLAYING);
  // The total is measured from the first play, so the long frame has neither lost nor added time.
  EXPECT_EQ(runToCompletion(*r) - start, 6000);
}

TEST_F(SilentSource, LoopsChangedWhilePlayingSetThePassesToCome) {
  auto s = AudioSource::create(sine(1));
  s->set_loops(10);
  int64_t start = now;
  ASSERT_TRUE(s->play());
  now += 1500;
  AudioDevice::update();
  s->set_loops(1);  // the current pass and one more
  // At 1500 ms the second pass is under way. It ends at 2000 and the one further pass at 3000, in
  // place of the eleven passes first asked for.
  EXPECT_EQ(runToCompletion(*s) - start, 3000);
}

TEST_F(SilentSource, AListenerMayDropItsOwnSource) {
  auto s = AudioSource::create(sine(0.1));
  auto* raw = s.get();
  // The listener drops the test's own pointer while the update is still dealing with that source,
  // so the update must cope with the source going away under it.
  s->set_onComplete([&] { s.reset(); });
  ASSERT_TRUE(raw->play());
  now += 200;
  AudioDevice::update();
  EXPECT_EQ(s, nullptr);
}
