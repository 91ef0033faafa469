// The sky, cloud and darkness layers' part of the world screen: the sky's whole-scene layers and
// their images behind the blocks (far gradient, near glow, stars, sun, moon, the tree strip, the
// Nether's and the End's background with its flash), the clouds, the frame's darkness level and
// the vignette over the world.
//
// Owned by the world screen (`Game::sky`), which forwards the sky and darkness methods it names
// to it. The sky reads the world's time, weather and scene and the screen's camera; the darkness
// also sets the light overlay's darkness and the player's light.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace quorant {
class Entity;
class Image;
class Scene;
}  // namespace quorant

namespace varnel {

class Clouds;
class GameShared;
class World;

// Darkness by the world's time of day, 0 to 99.
using DarknessTable = std::array<double, 100>;

// The fields of the sky, reachable by name through the world screen.
#define VARNEL_SKY_FIELDS(X)                                                          \
  /* The frame's darkness level, 0 full light to 0.9, and its part by time of day. */ \
  X(double, darkness, 0.0)                                                            \
  X(DarknessTable, timeDarkness, Sky::dayDarkness())                                  \
  X(quorant::Ref<Clouds>, clouds)                                                     \
  X(quorant::Ref<quorant::Entity>, vignetteEntity)                                    \
  /* The layers, back to front, and their images. */                                  \
  X(quorant::Ref<quorant::Entity>, background)                                        \
  X(quorant::Ref<quorant::Entity>, farGradient)                                       \
  X(quorant::Ref<quorant::Entity>, closeGradient)                                     \
  X(quorant::Ref<quorant::Entity>, sun)                                               \
  X(quorant::Ref<quorant::Entity>, moon)                                              \
  X(quorant::Ref<quorant::Entity>, stars)                                             \
  X(quorant::Ref<quorant::Entity>, backgroundLoop)                                    \
  X(quorant::Ref<quorant::Image>, backgroundImage)                                    \
  X(quorant::Ref<quorant::Image>, bgTreesImage)                                       \
  X(quorant::Ref<quorant::Image>, sunAndMoonImage)                                    \
  X(quorant::Ref<quorant::Image>, starsImage)                                         \
  /* The End background's flash: its frame, and whether it runs. */                   \
  X(int32_t, bgFrame, 0)                                                              \
  X(bool, bgPlaying, false)

class Sky {
 public:
  // `world` is the screen's own world field (null on a rules-only screen).
  Sky(GameShared& game, const std::shared_ptr<World>& world);
  ~Sky();
  Sky(const Sky&) = delete;
  Sky& operator=(const Sky&) = delete;

  VARNEL_SKY_FIELDS(QUORANT_DECLARE_FIELD)

  // Light through the day (times 3 to 46), deepest through the night.
  static DarknessTable dayDarkness();

  // The layers of the scene being shown, made again on every scene change (Sky.cpp).
  void initSky();
  void renderSky();
  // The sun and the moon on their arc, the stars' opacity and turn, by the time of day.
  void updateCelestialBodies();
  // The vertex colours of the far sky (by the darkness) and of the near glow (by the time).
  void updateFarGradient();
  void updateCloseGradient();
  // The part of the tree strip that shows, by the camera.
  void updateTrees();
  // The whole-scene layers fitted to the game scene again, the sun and the moon placed for it.
  void resize();

  // While the stars or the near glow show, the still layers behind the trees (far gradient, near
  // glow, stars, sun, moon) are drawn into a picture of their own when one of them changes (the
  // far sky with the darkness, the rest every 60 ticks) and that picture is drawn in their place:
  // one fill a frame instead of three or four. False draws them every frame (pictures compare).
  bool keepStillBands = true;
  // The tree strip's quad leaves out the clear rows above the tree tops, and is not drawn when
  // they fill the view. False draws it over the whole view (pictures compare).
  bool cropTrees = true;
  // Times the kept picture was drawn anew.
  int64_t stillBandsDrawn() const { return bandsDrawn_; }

  // The frame's darkness and what follows from it (Sky_darkness.cpp).
  void calculateDarkness();
  void initVignette();
  // Draws the vignette, made on first use, unless the light map took it this frame.
  void renderVignette();
  // The vignette's opacity at its corners while it shows; 0 before it is made or while hidden.
  double vignetteOpacity() const;
  // A quad over the unit square, clear within a tenth of its middle and black at 80 % in its
  // corners (the "coloro" uniform's alpha sets the corners).
  static quorant::Ref<quorant::Entity> makeVignette();

 private:
  GameShared& game_;
  const std::shared_ptr<World>& world_;
  // The stars', the near glow's (its more opaque end) and the vignette's opacity as last set: a
  // layer at 0 changes no pixel and is not drawn. Until first set each counts as showing.
  double starsAlpha_ = 1;
  double closeAlpha_ = 1;
  double vignetteAlpha_ = 1;
  // The kept picture of the still layers, its view and the quad that shows it; stale when a
  // layer in it changed since it was drawn.
  quorant::Ref<quorant::Scene> bands_;
  quorant::Ref<quorant::Image> bandsImage_;
  quorant::Ref<quorant::Entity> bandsEntity_;
  bool bandsStale_ = true;
  int64_t bandsDrawn_ = 0;
  // The far sky's colours as last painted: painting the same again leaves the picture current.
  std::array<double, 8> farPainted_{};
  // The tree strip's first row with any alpha (-1 until its pixels were read), and whether this
  // frame's strip reaches the view at all.
  int32_t treesTop_ = -1;
  bool treesShown_ = true;
  // Reads the strip's rows once its pixels are there; false until then.
  bool scanTrees();
  // Draws the still layers into `target`, the faded ones left out.
  void drawStillLayers(quorant::Scene& target);
  // The kept picture, made and sized for the game scene when needed.
  void keepBands();
};

}  // namespace varnel
