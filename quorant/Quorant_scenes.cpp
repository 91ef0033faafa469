// The frame loop's drawing, wired to the renderer and the engine's scenes.
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"

namespace quorant {

void Quorant::installSceneServices() {
  const auto sceneOf = [this](SceneRole role) -> Scene* {
    switch (role) {
      case SceneRole::WINDOW:
        return internalScene.get();
      case SceneRole::GAME:
        return scene.get();
      case SceneRole::SCREEN:
        return currentScreen ? currentScreen->scene.get() : nullptr;
    }
    return nullptr;
  };
  services.globalInitialize = [] { Renderer::globalInitialize(); };
  services.resetCallCount = [] { Renderer::resetCallCount(); };
  services.activate = [sceneOf](SceneRole role, bool force) {
    if (Scene* s = sceneOf(role)) Renderer::activate(*s, force);
  };
  services.resizeGameScene = [this](int32_t width, int32_t height) { scene->setDimensions(width, height, true); };
  services.gameSceneSize = [this] { return std::pair<int32_t, int32_t>(scene->get_width(), scene->get_height()); };
  services.clearScene = [sceneOf](SceneRole role) {
    if (Scene* s = sceneOf(role)) s->clear();
  };
  services.renderScene = [sceneOf](SceneRole role) {
    if (Scene* s = sceneOf(role)) s->render();
  };
  // The scene image follows the scene's texture and is drawn into the window scene, which the
  // renderer's viewport scales into the window. Over the window's opaque black the scene's
  // picture blended is the picture copied at full opacity: copied, it costs one read a pixel.
  services.showInWindow = [this, sceneOf](SceneRole role) {
    Scene* s = sceneOf(role);
    if (!s) return;
    sceneImage->fromGLTexture(static_cast<uint32_t>(std::max(0, s->get_width())),
                              static_cast<uint32_t>(std::max(0, s->get_height())), s->get_glTexture());
    if (internalScene->backgroundColor.equals(Color(0xFF000000u))) {
      internalScene->drawOpaque(sceneImage);
    } else {
      internalScene->draw2D(sceneImage);
    }
  };
}

}  // namespace quorant
