// The light overlay of the world view. Every frame a grey light map of the game scene's size is
// drawn off-screen (the general darkness as its base, whitened by torches and other lights,
// darkened by dark lights, a pumpkin helmet's mask and the bed fade), and the game scene is
// covered with black of opacity 1 - the map's red there: white leaves the world as it is, black
// hides it. The world keeps no light levels of its own.
//
// The map is smooth everywhere but under a pumpkin helmet's mask, so it is usually drawn at a
// tenth of the scene's size in each direction and read back with linear filtering: a hundredth of
// the fill for the same soft picture. With the mask on the head it is drawn at the full size.
//
// The vignette darkens the same world the map multiplies and is as smooth: while the composite
// shows, the vignette is drawn into the map last (the map's light times one less its opacity)
// and the game scene is spared a fill of its own for it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "world/LightType.hpp"

namespace varnel {

class GameShared;

class Lighting : public quorant::Object {
 public:
  explicit Lighting(GameShared& game);

  // The composite over the game scene.
  quorant::Ref<quorant::Entity> entity;
  // False: the light map is still built, but the world is not darkened.
  bool visible = true;
  GameShared& game;
  quorant::Ref<quorant::Scene> lightingScene;
  quorant::Ref<quorant::Image> lightingImage;
  quorant::Ref<quorant::QuadPoolEntity> bottomEntity;
  int32_t baseQuad = 0;
  // 1 idle, 2 to 5 the frames of a flash.
  int32_t lightningFrame = 1;
  quorant::Ref<quorant::QuadPoolEntity> lEntity;
  // Light id to the first of its two quads in lEntity: the halo, then the core.
  std::map<std::string, int32_t, std::less<>> lQuads;
  quorant::Ref<quorant::Entity> pumpkinLightEntity;
  quorant::Ref<quorant::Entity> pumpkinEntity;
  // 1 no helmet, 2 jack o'lantern, 3 pumpkin.
  int32_t pumpkinFrame = 1;
  quorant::Ref<quorant::Image> pumpkinImage;
  // Quad 0 the player's light, quad 1 the bed fade.
  quorant::Ref<quorant::QuadPoolEntity> topEntity;
  int32_t playerFrame = 1;  // 2 with night vision
  double playerAlpha = 0;
  int32_t bedFrame = 1;  // 2 while sleeping
  double bedAlpha = 0;
  quorant::Matrix4 playerQuadMatrix;
  // The general darkness: 0 full light to 1 black.
  double bgLightAlpha = 1.0;
  // Scene pixels per texel of the small light map, in each direction.
  static constexpr int32_t COARSE_TEXEL = 10;
  // Draws the map at the scene's full size even without a mask (pictures compare the two).
  bool fullSizeMap = false;
  // Draws the vignette into the map while the composite shows (false: the sky draws it over the
  // scene, as before; pictures compare the two).
  bool foldVignette = true;

  // How much a flash brightens the top of the map, by lightningFrame 1 to 5.
  static const std::array<double, 5> lightningAmounts;

  void resize();
  void update();
  // A known id keeps its light as it is. The light's quads are taken at once (`lQuads`); those
  // that lengthen the pool are written by `placePendingLights`.
  void addLight(std::string_view id, LightType type, double x, double y);
  // Writes the quads of the lights added since the last time, the pool grown once for all of
  // them. `update` does, once a frame, before the map is drawn.
  void placePendingLights();
  // An unknown id is ignored.
  void removeLight(std::string_view id);
  void clearLights();
  // Changes whenever lights were lost (one removed, all cleared) and differs between overlays,
  // so that a block keeping a light of its own adds it again only when it may be gone.
  uint64_t get_epoch() const { return epoch_; }
  void updateBaseQuad();
  // Starts a flash; a running one goes on unrestarted.
  void bgLightPlay();

  // One step of the flash's flicker at the given world tick (part of update).
  void advanceFlash(int32_t tick);
  // The brightening of the current flash frame; 0 outside 1..5.
  double flashAmount() const;
  // The light map's drawing transform of the world camera (drawing coordinates in blocks).
  quorant::Matrix4 cameraTransform() const;
  // True when this frame's light map would be white all over, so that the composite leaves the
  // world as it is: no general darkness, no dark light, no helmet mask and no bed fade. Lights
  // that brighten change nothing on a map that is already white.
  bool mapIsWhite() const;
  // True when this frame's `update` drew the vignette into the map (the sky then leaves it out),
  // and false again once read.
  bool takeFoldedVignette();

 private:
  // A light whose quads lie past the end of the pool until `placePendingLights` writes them.
  // Many lights often come in one frame (a lake of lava loaded or poured): appending them one
  // by one grew every array of the pool over and over.
  struct PendingLight {
    int32_t quad;
    LightType type;
    double x, y;
  };
  std::vector<PendingLight> pending_;
  // The pool's size once the pending lights are written.
  int32_t pendingEnd_ = 0;
  void writeLight(int32_t quad, LightType type, double x, double y);

  // The ids of the registered lights of type DARK: the only lights that darken the map.
  std::set<std::string, std::less<>> darkLights_;
  // Never 0 (that reads as "no overlay") and never the same for two overlays.
  static uint64_t nextEpoch();
  uint64_t epoch_ = nextEpoch();

  int32_t sceneWidth() const;
  int32_t sceneHeight() const;
  void placeMask();

  // The small map (see the top of this file) and its view; the composite shows one of the two.
  quorant::Ref<quorant::Scene> coarseScene_;
  quorant::Ref<quorant::Image> coarseImage_;
  bool showsCoarse_ = false;
  // The vignette's quad in the map, and whether this frame's map holds it.
  quorant::Ref<quorant::Entity> vignette_;
  bool vignetteFolded_ = false;
  // Sized for the game scene (at construction and on resize).
  void makeCoarseMap();
};

}  // namespace varnel
