// The maker's splash: an animated logo of 70 x 18 tiles with three fading words and a chime,
// about five and a half seconds, on the engine's millisecond clock in ticks of 1/30 second
// (independent of the frame rate).
//
// Everything comes from one sheet, read by pixel position: a palette row (the key colour of
// each of 14 indices at (4i, 0)), three 4 x 4 tiles per index at (4i, 1), (4i, 5) and (4i, 9),
// two 70 x 18 logos whose pixels are key colours (A at row 13, B at row 31), and the three words
// in five fade steps each. Every frame looks the logo pixels up again in the image's pixel store
// in memory, never on the GPU.
//
// Timeline in ticks: the words fade in from 10, 20 and 30 and out from 103, 105 and 107; the
// chime starts at 14 (or, before any user interaction, at the first one, in step with the
// animation); from 40 the tiles sweep in through logo B's shine and settle on logo A, crossed by
// a highlight stripe and a sparkle that vanishes at 90; from about 116 they shine out again. At
// 164 the screen is finished. While the engine is paused nothing is drawn: before the chime the
// animation starts over when the pause ends; after it, animation and chime hold and go on
// together.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Sound.hpp"
#include "quorant/screens/BaseScreen.hpp"

namespace quorant::screens {

class SplashScreen : public BaseScreen {
 public:
  static constexpr const char* IMAGE_PATH = "assets/images/orvath.png";
  static constexpr const char* SOUND_PATH = "assets/sfx/orvath-splash.ogg";
  static constexpr int32_t PALETTE_SIZE = 14;
  static constexpr int32_t LOGO_COLUMNS = 70;
  static constexpr int32_t LOGO_ROWS = 18;
  static constexpr int32_t LOGO_QUADS = LOGO_COLUMNS * LOGO_ROWS;
  // The quads of the three words follow the logo's.
  static constexpr int32_t WORD_QUAD = LOGO_QUADS;
  static constexpr double SOUND_TICK = 14;
  static constexpr double LOGO_TICK = 40;
  static constexpr double END_TICK = 164;
  static constexpr double SOUND_VOLUME = 0.7;

  Ref<Image> splashImage;
  std::shared_ptr<Sound> splashSound;
  // Started, or waiting for the first interaction.
  bool splashSoundPlayed = false;
  Ref<QuadPoolEntity> splashQuadPool;
  // Key colour (0xRRGGBB) to palette index.
  std::unordered_map<uint32_t, int32_t> splashLookup;
  // Tile sources: palette index + 14 x tile row.
  std::vector<Point> splashArray;
  // Clock seconds at which the animation is at tick 0.
  double splashStartTime = 0;
  Point splashPixel{4, 4};
  double tick = 0;
  bool wasPaused = false;
  bool waitingForFirstInteraction = false;

  SplashScreen();

  // Requests the sheet and the chime from the asset cache.
  void loadAssets() override;
  // Makes the scene at the game scene's size, the pool of 1,263 hidden quads with the 280 x 72
  // logo area centred at a whole scale (width / 320, at least 1), and the palette.
  bool initialize() override;
  bool run() override;

  // 0 before a, rising over b, 1 until c, falling over d, then 0.
  double splashFadeInOut(double t, double a, double b, double c, double d) const;

 private:
  uint32_t pixel(int32_t x, int32_t y) const;
  int32_t paletteIndex(int32_t x, int32_t y) const;
  // Plays the chime from the point that matches the animation.
  void playInStep(double now);
  void updateLogo(double phase);
  void updateWords();
};

}  // namespace quorant::screens
