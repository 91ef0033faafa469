// The ending (mode "credits"): after the player leaves the End through its exit portal, a slowly
// drifting, blurred stone-brick backdrop with a dark vignette fades in out of black, the title
// logo and the ending text roll up from below the bottom edge, and once the text has rolled far
// enough (or Escape or Return is pressed after the fade-in) the screen fades back to black and
// hands the application back to the world (mode "game").
//
// Main makes a fresh screen on the first frame of each visit to the mode, runs it every frame
// with the engine tick and tells it when the window changes size. The roll and the fades go by
// the frame rate, so they take as long at any rate: 25 roll units a second, 1.2 s a fade.
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Dyn.hpp"

namespace quorant {
class Entity;
class Scene;
}  // namespace quorant

namespace varnel {

class AppShell;

class Menu_EnderCredits {
 public:
  static constexpr int32_t TITLE_HEIGHT = 78;
  // The roll's units: 414 make the scene's height; 25 go by a second.
  static constexpr double ROLL_UNITS = 414;
  static constexpr double ROLL_PER_SECOND = 25;
  // Once the roll has passed this far the screen fades out by itself.
  static constexpr double ROLL_END = -800;
  // A fade takes 30 twenty-fifths of a second.
  static constexpr double FADE_SECONDS = 30.0 / 25.0;
  // The backdrop slides 32 image pixels every 158 ticks.
  static constexpr double DRIFT_PIXELS = 32;
  static constexpr double DRIFT_TICKS = 158;
  static constexpr uint32_t VIGNETTE_COLOR = 0xA4000000;
  static constexpr double TEXT_SCALE = 2.1;
  // The text's top-left corner from the logo's.
  static constexpr double TEXT_RIGHT = 20;
  static constexpr double TEXT_DOWN = 100;
  static constexpr int32_t BACKGROUND_LAYER = -2;
  static constexpr int32_t VIGNETTE_LAYER = -1;
  static constexpr int32_t FADE_LAYER = 1;
  static const std::string TEXT;

  // `shell` is the application whose keys, frame rate and mode the screen reads and sets; without
  // one the screen only draws.
  explicit Menu_EnderCredits(quorant::Ref<quorant::Scene> scene = nullptr, AppShell* shell = nullptr);
  ~Menu_EnderCredits();

  // --- fields, in declaration order ---
  quorant::Ref<quorant::Scene> scene;
  // Full-scene quads: the repeating backdrop, the radial darkening, the black of the fades.
  quorant::Ref<quorant::Entity> backgroundEntity;
  quorant::Ref<quorant::Entity> vignetteEntity;
  quorant::Ref<quorant::Entity> fadeInEntity;
  int32_t titleHeight = TITLE_HEIGHT;
  // The logo's drawn width at the title height, keeping its proportions.
  int32_t titleWidth = 0;
  // 0 all black, 1 fully shown; the last step of a fade may pass either end a little.
  double fade = 0;
  // True while fading in and showing, false once fading out; never true again.
  bool fadeDirection = true;
  // The roll offset; it only decreases.
  double scrollPosition = 0;
  // Not owned.
  AppShell* shell = nullptr;

  // Stretches the three full-scene quads over the scene at its current size.
  void resize();
  // One frame at the engine's tick: the fades and the hand-back, the backdrop, the roll, the
  // logo, the text and the black over it all.
  void run(uint32_t tick);
};

}  // namespace varnel
