// The splash screen's timeline on a scripted clock: which tile and which fade step every quad
// shows, when the chime starts and from where, pauses, the first interaction, the palette and
// the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>

#include "SplashFixture.hpp"
#include "quorant/Image.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/screens/SplashScreen.hpp"

namespace {

using platform::AudioSource;
using quorant::Point;
using quorant::screens::SplashScreen;
using Splash = varnel_test::SplashFixture;

// Source position and size of a quad, and its top-left corner.
using Shown = std::tuple<double, double, double, double, double, double>;

Shown shown(const SplashScreen& s, int32_t quad) {
  std::optional<quorant::QuadPoolEntity::Quad> q = s.splashQuadPool->quadAt(quad);
  if (!q) return {-1, -1, -1, -1, -1, -1};
  return {q->texPosition.x, q->texPosition.y, q->texSize.x, q->texSize.y, q->position.x, q->position.y};
}

bool hidden(const SplashScreen& s, int32_t quad) {
  const Shown q = shown(s, quad);
  return std::get<2>(q) == 0 && std::get<3>(q) == 0;
}

// Word quads: source x, width, position x.
constexpr double WORD_X[3] = {70, 124, 186};
constexpr double WORD_W[3] = {54, 62, 50};
constexpr double WORD_AT[3] = {58, 112, 174};

// The fade step a word shows (0 fully visible to 4 faintest), or -1 when hidden.
int wordStep(const SplashScreen& s, int word) {
  const int32_t quad = SplashScreen::WORD_QUAD + word;
  if (hidden(s, quad)) return -1;
  const auto [x, y, w, h, px, py] = shown(s, quad);
  EXPECT_EQ(std::make_tuple(x, w, h, px, py), std::make_tuple(WORD_X[word], WORD_W[word], 10.0, WORD_AT[word], 2.0))
      << "word " << word;
  return static_cast<int>(y / 10);
}

// The palette index of a colour read straight from the sheet's palette row (the last match).
int indexOf(quorant::Image& sheet, uint32_t colour) {
  int found = 0;
  for (int i = 0; i < SplashScreen::PALETTE_SIZE; ++i)
    if (sheet.getPixel(4 * i, 0) == colour) found = i;
  return found;
}

bool playing(const SplashScreen& s) {
  return s.splashSound && s.splashSound->source && s.splashSound->source->state() == AudioSource::State::PLAYING;
}

}  // namespace

TEST_F(Splash, InitialiseMakesTheSceneTheHiddenQuadsAndThePalette) {
  start();
  EXPECT_EQ(splash.scene->get_width(), 552);
  EXPECT_EQ(splash.scene->get_height(), 414);
  EXPECT_EQ(splash.scene->backgroundColor.get_hex(), 0xFF000000u);
  EXPECT_EQ(splash.splashQuadPool->numQuads, 1263);
  for (int32_t q = 0; q < 1263; ++q) ASSERT_TRUE(hidden(splash, q)) << q;
  // The logo quads are added column by column; the words sit at their own places.
  EXPECT_EQ(std::get<4>(shown(splash, 18)), 4);
  EXPECT_EQ(std::get<5>(shown(splash, 18)), 0);
  EXPECT_EQ(std::get<4>(shown(splash, 1261)), 112);
  EXPECT_EQ(splash.splashLookup.size(), 14u) << "14 distinct key colours";
  ASSERT_EQ(splash.splashArray.size(), 42u);
  EXPECT_EQ(splash.splashArray[13].x, 52);
  EXPECT_EQ(splash.splashArray[13].y, 1);
  EXPECT_EQ(splash.splashArray[14 + 2].x, 8);
  EXPECT_EQ(splash.splashArray[14 + 2].y, 5);
  EXPECT_EQ(splash.splashArray[28 + 13].y, 9);
  EXPECT_DOUBLE_EQ(splash.splashStartTime, 2.0);
  EXPECT_EQ(splash.splashPixel.x, 4);
}

TEST_F(Splash, TheTimelineFromBlackToFinished) {
  start();
  // Black at first: nothing shown, no chime.
  EXPECT_FALSE(runAt(5));
  for (int32_t q = 0; q < 1263; ++q) ASSERT_TRUE(hidden(splash, q)) << q;
  EXPECT_FALSE(runAt(13.9));
  EXPECT_FALSE(splash.splashSoundPlayed);
  EXPECT_FALSE(playing(splash));

  // The chime at tick 14, and the clock re-based on that moment.
  EXPECT_FALSE(runAt(14.1));
  EXPECT_TRUE(splash.splashSoundPlayed);
  ASSERT_TRUE(playing(splash));
  EXPECT_DOUBLE_EQ(splash.splashSound->get_volume(), 0.7);
  EXPECT_EQ(splash.splashSound->source->get_offset(), 0);
  EXPECT_NEAR(splash.splashStartTime, clockMs / 1000.0 - 14.0 / 30, 1e-9);

  // The words fade in, one after the other, in four steps of 2.5 ticks.
  struct Case {
    double tick;
    int steps[3];
  };
  const Case fades[] = {
      {15, {2, -1, -1}},   {17.6, {1, -1, -1}},  {20.2, {0, 4, -1}},    {25, {0, 2, -1}},
      {39, {0, 0, 1}},     {70, {0, 0, 0}},      {104, {1, 0, 0}},      {110, {2, 2, 1}},
      {114.5, {-1, 3, 2}}, {116.5, {-1, -1, 3}}, {118.5, {-1, -1, -1}},
  };
  for (const Case& c : fades) {
    runAt(c.tick);
    for (int w = 0; w < 3; ++w) EXPECT_EQ(wordStep(splash, w), c.steps[w]) << "tick " << c.tick << ", word " << w;
    if (c.tick == 39) {
      for (int32_t q = 0; q < SplashScreen::LOGO_QUADS; ++q) ASSERT_TRUE(hidden(splash, q)) << "before 40: " << q;
    }
  }
}

TEST_F(Splash, TheLogoSweepsInThroughTheShineAndSettlesOnLogoA) {
  start();
  runAt(14.1);
  // At tick 40 every tile shows the shine tile of index 13, at its own place.
  runAt(40.05);
  for (int32_t c = 0; c < 70; ++c) {
    for (int32_t r = 0; r < 18; ++r) {
      ASSERT_EQ(shown(splash, c + 70 * r), (Shown{52, 9, 4, 4, 4.0 * c, 4.0 * r})) << c << ", " << r;
    }
  }
  // Around tick 90 the sparkle is gone: every tile off the stripe shows logo A's own tile, or at
  // most one step below it (the sparkle's last trace).
  runAt(90);
  quorant::Image& sheet = *splash.splashImage;
  int onStripe = 0, exact = 0, offStripe = 0;
  for (int32_t c = 0; c < 70; ++c) {
    for (int32_t r = 0; r < 18; ++r) {
      const auto [x, y, w, h, px, py] = shown(splash, c + 70 * r);
      ASSERT_EQ(std::make_tuple(w, h, px, py), std::make_tuple(4.0, 4.0, 4.0 * c, 4.0 * r));
      if (c >= 35 && std::abs(c + 2 * r + 10 - 4 * (splash.tick - 75) - 30) < 4) {
        ++onStripe;
        EXPECT_EQ(y, 5) << "the highlight row, " << c << ", " << r;
        continue;
      }
      ++offStripe;
      const int a = indexOf(sheet, sheet.getPixel(c, 13 + r));
      EXPECT_EQ(y, 1);
      EXPECT_TRUE(x == 4.0 * a || (a > 0 && x == 4.0 * (a - 1))) << c << ", " << r << ": " << x << " for " << a;
      if (x == 4.0 * a) ++exact;
    }
  }
  EXPECT_GT(exact, offStripe / 3);
  EXPECT_GT(onStripe, 0) << "the right half's stripe passes at tick 90";
  // Late on, the tiles return to the shine from the top left.
  runAt(140);
  EXPECT_EQ(std::get<1>(shown(splash, 0)), 9);
}

TEST_F(Splash, FinishesAtTick164AndCanStartOver) {
  start();
  runAt(14.1);
  EXPECT_FALSE(runAt(163.9));
  EXPECT_TRUE(runAt(164.1));
  EXPECT_FALSE(splash.splashSoundPlayed);
  EXPECT_DOUBLE_EQ(splash.splashStartTime, clockMs / 1000.0);
}

TEST_F(Splash, APauseBeforeTheChimeStartsTheAnimationOver) {
  start();
  runAt(10);
  engine.enginePaused = true;
  EXPECT_FALSE(runAfter(2000));
  EXPECT_TRUE(splash.wasPaused);
  engine.enginePaused = false;
  EXPECT_FALSE(runAfter(100));
  EXPECT_FALSE(splash.wasPaused);
  EXPECT_NEAR(splash.tick, 3, 1e-9) << "counted from the end of the pause";
  EXPECT_FALSE(splash.splashSoundPlayed);
}

TEST_F(Splash, APauseAfterTheChimeHoldsAnimationAndChimeInStep) {
  start();
  runAt(14.1);
  runAt(30);
  const double held = splash.tick;
  ASSERT_TRUE(playing(splash));
  engine.enginePaused = true;
  EXPECT_FALSE(runAfter(1000));
  EXPECT_FALSE(playing(splash)) << "stopped for the pause";
  EXPECT_FALSE(runAfter(3000));
  EXPECT_DOUBLE_EQ(splash.tick, held);

  engine.enginePaused = false;
  EXPECT_FALSE(runAfter(0));
  EXPECT_NEAR(splash.tick, held, 1e-6) << "the animation goes on from where it stood";
  ASSERT_TRUE(playing(splash));
  EXPECT_NEAR(splash.splashSound->source->get_offset(), (held - 14) / 30 * 1000, 1) << "and the chime with it";
  EXPECT_DOUBLE_EQ(splash.splashSound->get_volume(), 0.7);
}

TEST_F(Splash, WithoutAnInteractionTheChimeWaitsAndJoinsInStep) {
  engine.firstInteraction = false;
  start();
  runAt(14.1);
  EXPECT_TRUE(splash.splashSoundPlayed);
  EXPECT_TRUE(splash.waitingForFirstInteraction);
  EXPECT_FALSE(playing(splash));

  // A pause that ends while it waits starts the chime at the matching place...
  runAt(20);
  engine.enginePaused = true;
  runAfter(500);
  engine.enginePaused = false;
  runAfter(0);
  ASSERT_TRUE(playing(splash));
  EXPECT_NEAR(splash.splashSound->source->get_offset(), (20.0 - 14) / 30 * 1000, 1);
  EXPECT_TRUE(splash.waitingForFirstInteraction);

  // ...and the first interaction restarts it there too.
  runAt(40);
  engine.firstInteraction = true;
  runAt(45);
  EXPECT_FALSE(splash.waitingForFirstInteraction);
  EXPECT_NEAR(splash.splashSound->source->get_offset(), (45.0 - 14) / 30 * 1000, 1);
}

TEST_F(Splash, WithNoInteractionAtAllItIsSilentAndStillFinishes) {
  engine.firstInteraction = false;
  start();
  for (double t = 0; t < 164; t += 1.7) ASSERT_FALSE(runAt(t)) << t;
  EXPECT_TRUE(runAt(164.1));
  EXPECT_FALSE(splash.splashSound->source) << "never played";
}

TEST_F(Splash, PaletteKeysLaterIndexWinsAndUnknownColoursAreIndexZero) {
  // A sheet of our own: key colours 0x100000 * (i + 1), except that index 5 repeats index 3's.
  auto sheet = quorant::makeRef<quorant::Image>(236, 50);
  for (int i = 0; i < 14; ++i)
    sheet->setPixel(4 * i, 0, 0xFF000000u | (0x100000u * static_cast<uint32_t>(i == 5 ? 4 : i + 1)));
  sheet->setPixel(0, 13, 0xFF400000u);  // logo A: index 3's colour, which index 5 took over
  sheet->setPixel(1, 13, 0xFF123456u);  // a colour not in the palette
  sheet->setPixel(2, 13, 0xFF000000u | 0x100000u * 9);
  engine.scene = quorant::makeRef<quorant::Scene>(552, 414);
  splash.splashImage = sheet;
  splash.initialize();
  EXPECT_EQ(splash.splashLookup.size(), 13u);
  EXPECT_EQ(splash.splashLookup.at(0x400000u), 5);
  runAt(14.1);
  runAt(90);
  EXPECT_EQ(std::get<0>(shown(splash, 0)), 20) << "the higher index";
  EXPECT_EQ(std::get<0>(shown(splash, 1)), 0) << "not in the palette: index 0";
  EXPECT_EQ(std::get<0>(shown(splash, 2)), 32);
}

TEST_F(Splash, TheLogoAreaIsCentredAtAWholeScale) {
  const struct {
    int32_t width, height;
    double scale;
  } cases[] = {{552, 414, 1}, {639, 480, 1}, {640, 480, 2}, {959, 600, 2}, {960, 600, 3}, {200, 100, 1}};
  for (const auto& c : cases) {
    SplashScreen s;
    engine.scene = quorant::makeRef<quorant::Scene>(c.width, c.height);
    s.initialize();
    const quorant::Vector3 centre = s.splashQuadPool->transform.apply(quorant::Vector3(140, 30, 0));
    const quorant::Vector3 corner = s.splashQuadPool->transform.apply(quorant::Vector3(0, 0, 0));
    EXPECT_DOUBLE_EQ(centre.x, c.width / 2.0) << c.width;
    EXPECT_DOUBLE_EQ(centre.y, c.height / 2.0) << c.width;
    EXPECT_DOUBLE_EQ(corner.x, c.width / 2.0 - 140 * c.scale) << c.width;
    EXPECT_DOUBLE_EQ(corner.y, c.height / 2.0 - 30 * c.scale) << c.width;
  }
}

TEST(SplashFade, RisesHoldsAndFalls) {
  SplashScreen s;
  const std::pair<double, double> cases[] = {{9.9, 0}, {10, 0},      {12.5, 0.25}, {20, 1},
                                             {103, 1}, {110.5, 0.5}, {118, 0},     {200, 0}};
  for (const auto& [t, f] : cases) EXPECT_DOUBLE_EQ(s.splashFadeInOut(t, 10, 10, 103, 15), f) << t;
}
