// How the frame loop reaches the parts of the engine that draw and load: the renderer, the
// scenes and the scene image, and the asset cache's counters. Each member stands for
// one call of those parts; the part fills it in when the application starts. An empty member
// does nothing, and an empty counter reads 0.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace quorant {

// The scenes the frame loop handles: what the window shows, what the game draws into, and the
// scene of the start-up screen that is running.
enum class SceneRole { WINDOW, GAME, SCREEN };

struct EngineServices {
  // Renderer: the one-time GL state set-up.
  std::function<void()> globalInitialize;
  // Renderer: the frame's draw counter back to 0.
  std::function<void()> resetCallCount;
  // Renderer: makes the scene the render target (force: even when it already is).
  std::function<void(SceneRole, bool force)> activate;

  // Scenes: the game scene takes this size (and the window scene with it).
  std::function<void(int32_t width, int32_t height)> resizeGameScene;
  // Scenes: the game scene's width and height; when empty, the game scene is taken to match
  // the window, which is how the first frame sets it up.
  std::function<std::pair<int32_t, int32_t>()> gameSceneSize;
  std::function<void(SceneRole)> clearScene;
  // Draws what was queued into the scene into the scene's texture.
  std::function<void(SceneRole)> renderScene;
  // Points the scene image at the scene's texture and draws it into the window scene.
  std::function<void(SceneRole)> showInWindow;

  // Asset cache: images requested, and images finished loading.
  std::function<int32_t()> numImages;
  std::function<int32_t()> numImagesLoaded;
};

}  // namespace quorant
