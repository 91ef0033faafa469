/*
 * Plays the splash by rewriting the quads of one pool from a clock. `initialize` needs the image
 * that `loadAssets` requested, and builds the pool and palette tables that `run` depends on. Each
 * unpaused `run` derives `tick` from `splashStartTime`; pauses and the chime shift the animation
 * by moving that start time. The logo and word updates then choose sources and sizes from `tick`
 * before the pool is drawn.
 */
#include "quorant/screens/SplashScreen.hpp"

#include <algorithm>
#include <cmath>

#include "quorant/AssetManager.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"

namespace quorant::screens {

namespace {

// The engine's millisecond timer in seconds (0 while it reads 0 or less).
double now() { return Helpers::getTimer() / 1000.0; }

struct WordQuad {
  double sourceX;
  double width;
  // The fade: in from `fadeIn` over 10 ticks, out from `fadeOut` over 15; shown strictly between
  // `shownFrom` and `shownTo`.
  double fadeIn;
  double fadeOut;
  double shownFrom;
  double shownTo;
  Vector3 position;
};

// Each word starts 10 ticks after the one before and is hidden 11 ticks into its 15-tick fade-out:
// the first fades from 103 and goes at 114.
constexpr WordQuad WORDS[3] = {
    {70, 54, 10, 103, 10, 114, Vector3(58, 2, 0)},
    {124, 62, 20, 105, 20, 116, Vector3(112, 2, 0)},
    {186, 50, 30, 107, 30, 118, Vector3(174, 2, 0)},
};
constexpr double WORD_HEIGHT = 10;
constexpr double FADE_IN_LENGTH = 10;
constexpr double FADE_OUT_LENGTH = 15;
constexpr int32_t LOGO_A_Y = 13;
constexpr int32_t LOGO_B_Y = 31;

// Held to 0..13 so that an offset index stays within its own row of 14 tile sources.
int32_t tileIndex(double k) { return static_cast<int32_t>(std::clamp(std::floor(k), 0.0, 13.0)); }

}  // namespace

SplashScreen::SplashScreen() = default;

void SplashScreen::loadAssets() {
  splashImage = AssetManager::loadImage(IMAGE_PATH);
  splashSound = AssetManager::loadSound(SOUND_PATH, std::nullopt);
}

bool SplashScreen::initialize() {
  Quorant* engine = Quorant::instance;
  const int32_t w = engine && engine->scene ? engine->scene->get_width() : 0;
  const int32_t h = engine && engine->scene ? engine->scene->get_height() : 0;
  scene = makeRef<Scene>(w, h);
  scene->setup2D(w, h, Color(0xFF000000u));

  splashQuadPool = makeRef<QuadPoolEntity>(splashImage);
  // A whole scale keeps the pixel art even: a width of 1000 gives floor(3.125) = 3.
  const double s = std::floor(std::max(1.0, w / 320.0));
  splashQuadPool->transform.translate(-140, -30, 0).scale(s, s, 1).translate(w / 2.0, h / 2.0, 0);

  // Hidden until the first frame that shows them; `run` places every logo tile itself.
  const Point none(0, 0);
  for (int32_t x = 0; x < LOGO_COLUMNS * 4; x += 4) {
    for (int32_t y = 0; y < LOGO_ROWS * 4; y += 4) splashQuadPool->addQuad(Vector3(x, y, 0), none, none);
  }
  // Added after the 1,260 tiles, because `updateWords` addresses the words from index `WORD_QUAD`
  // on.
  for (const WordQuad& word : WORDS) splashQuadPool->addQuad(word.position, none, none);

  splashArray.assign(3 * PALETTE_SIZE, Point());
  for (int32_t i = 0; i < PALETTE_SIZE; ++i) {
    splashLookup[pixel(4 * i, 0)] = i;
    splashArray[static_cast<size_t>(i)] = Point(4 * i, 1);
    splashArray[static_cast<size_t>(i + PALETTE_SIZE)] = Point(4 * i, 5);
    splashArray[static_cast<size_t>(i + 2 * PALETTE_SIZE)] = Point(4 * i, 9);
  }
  splashStartTime = now();
  return true;
}

bool SplashScreen::run() {
  Quorant* engine = Quorant::instance;
  const bool paused = engine && engine->enginePaused;
  const bool interacted = !engine || engine->firstInteraction;
  const double t = now();

  if (paused) {
    if (splashSoundPlayed) {
      if (splashSound) splashSound->stop();
      // Keeps `tick` where it was: at tick 60 the start stays 2 seconds behind the clock for as
      // long as the pause lasts.
      splashStartTime = t - tick / 30;
    } else {
      splashStartTime = t;
    }
    wasPaused = true;
    return false;
  }
  if (wasPaused) {
    wasPaused = false;
    if (splashSoundPlayed) playInStep(t);
  } else if (waitingForFirstInteraction && interacted) {
    waitingForFirstInteraction = false;
    if (splashSoundPlayed) playInStep(t);
  }

  tick = (t - splashStartTime) * 30;
  // Rises from 0 to 38 over ticks 40 to 78, holds until 106, then grows again: tick 126 gives 38 +
  // 20 = 58.
  const double phase = std::clamp(tick - 40, 0.0, 38.0) + std::max(0.0, tick - 106);

  // A late frame, say at tick 20, still draws as 20, but the start is moved so that the next one
  // counts on from 14, in step with the chime.
  if (tick >= SOUND_TICK && !splashSoundPlayed) {
    splashSoundPlayed = true;
    if (interacted) {
      if (splashSound) splashSound->play(SOUND_VOLUME);
    } else {
      waitingForFirstInteraction = true;
    }
    // From here on the animation counts from the moment the chime was due.
    splashStartTime = t - SOUND_TICK / 30;
  }

  if (tick >= LOGO_TICK) updateLogo(phase);
  updateWords();

  if (tick >= END_TICK) {
    splashStartTime = t;
    splashSoundPlayed = false;
    return true;
  }
  scene->draw(splashQuadPool);
  return false;
}

void SplashScreen::playInStep(double t) {
  // The last argument is the seconds since the chime was due: at tick 44 it is (44 - 14) / 30 = 1.
  if (splashSound) splashSound->play(SOUND_VOLUME, 0, t - splashStartTime - SOUND_TICK / 30);
}

void SplashScreen::updateLogo(double phase) {
  const Point* tiles = splashArray.data();
  for (int32_t c = 0; c < LOGO_COLUMNS; ++c) {
    for (int32_t r = 0; r < LOGO_ROWS; ++r) {
      const int32_t a = paletteIndex(c, LOGO_A_Y + r);
      const int32_t b = paletteIndex(c, LOGO_B_Y + r);
      // At phase 0 the angles run from 0.025 to 0.455, so every tile shows logo B; at phase 38
      // they run from -1.875 to -1.445, where the sine is below -0.95, and every tile shows logo
      // A.
      const double sp = std::sin((r + 5) / 200.0 + c / 200.0 - phase / 20);
      Point source;
      if (sp > -0.7) {
        // Logo B's shine, sweeping across.
        source = tiles[2 * PALETTE_SIZE + tileIndex(std::max(0.0, 13 + 15 * sp) + b)];
      } else {
        const double line = c + 2 * r + 10;
        // Each half of the logo, split at column 35, has its own stripe moving 4 columns a tick.
        // At tick 70 the left one covers c + 2 * r from 35 to 41.
        const bool onStripe = (tick > 60 && c < 35 && std::abs(line - 4 * (tick - 60) - 8) < 4) ||
                              (tick > 75 && c >= 35 && std::abs(line - 4 * (tick - 75) - 30) < 4);
        if (onStripe) {
          source = tiles[PALETTE_SIZE + tileIndex(std::max(0.0, 20 + 20 * sp) + a)];
        } else {
          // Logo A, with a sparkle that is gone at tick 90 and grows with the distance from it.
          const double m = std::floor(tick / 2);
          // n lies between -2.5 and 3.5. At tick 70 it is scaled by 20 * 20 / 1000 = 0.4, moving
          // the index by -1 to 1.4 before rounding down.
          const double n = 3 * std::sin(1000 * std::sin(c / 2.0) + m + 100 * std::sin(0.24 * r)) + 0.5;
          const double d = tick - 90;
          source = tiles[tileIndex(a + n * d * d / 1000)];
        }
      }
      splashQuadPool->updateQuad(c + LOGO_COLUMNS * r, Vector3(4 * c, 4 * r, 0), source, splashPixel, splashPixel);
    }
  }
}

void SplashScreen::updateWords() {
  for (int32_t i = 0; i < 3; ++i) {
    const WordQuad& word = WORDS[i];
    const int32_t quad = WORD_QUAD + i;
    if (tick > word.shownFrom && tick < word.shownTo) {
      const double f = splashFadeInOut(tick, word.fadeIn, FADE_IN_LENGTH, word.fadeOut, FADE_OUT_LENGTH);
      // Five steps, with the full-strength word at the top of the sheet: at tick 15 the first word
      // has f = 0.5, so n = 2 and its source row is y = 20.
      const double n = std::floor(4 * f);
      const Point size(word.width, WORD_HEIGHT);
      splashQuadPool->updateQuad(quad, std::nullopt, Point(word.sourceX, WORD_HEIGHT * (4 - n)), size, size);
    } else {
      const Point none(0, 0);
      splashQuadPool->updateQuad(quad, std::nullopt, none, none, none);
    }
  }
}

double SplashScreen::splashFadeInOut(double t, double a, double b, double c, double d) const {
  if (t < a) return 0;
  // A zero-length ramp is never entered, so b = 0 or d = 0 does not divide by zero.
  if (t < a + b) return (t - a) / b;
  if (t < c) return 1;
  if (t < c + d) return (c + d - t) / d;
  return 0;
}

uint32_t SplashScreen::pixel(int32_t x, int32_t y) const { return splashImage ? splashImage->getPixel(x, y) : 0; }

int32_t SplashScreen::paletteIndex(int32_t x, int32_t y) const {
  // A colour outside the palette counts as index 0.
  auto it = splashLookup.find(pixel(x, y));
  return it == splashLookup.end() ? 0 : it->second;
}

}  // namespace quorant::screens
