// Scenes: the queue's order, reading the target back, resizing, culling settings, and the
// engine's two scenes in the frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GLTestPrograms.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "support/FakePlatform.hpp"
#include "support/RecordingGL.hpp"

namespace {

using quorant::Entity;
using quorant::Geom;
using quorant::Image;
using quorant::makeRef;
using quorant::Rectangle;
using quorant::Ref;
using quorant::Renderer;
using quorant::Scene;
using quorant::ShaderProgram;
using Calls = std::vector<std::string>;

// The layer and transparency are set before the entity is returned, since a scene fixes the place
// of an entity in the queue when it is drawn.
Ref<Entity> entityOf(Ref<ShaderProgram> p, int32_t layer = 0, bool transparent = false) {
  auto e = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(), std::move(p));
  e->layer = layer;
  e->isTransparent = transparent;
  return e;
}

TEST(Scene, TheQueueKeepsDrawingOrderAmongEqualsAndSortsTheRest) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(4, 4);
  auto a = varnel_test::flatProgram("a");
  auto b = varnel_test::flatProgram("b");
  // A separate program object with the same id. Its entity has to sort among those of the first
  // one, which shows that ids are compared and not addresses.
  auto twinOfA = varnel_test::flatProgram("a");
  std::vector<Ref<Entity>> e = {entityOf(b, 0),       entityOf(a, 2), entityOf(a, 0, true), entityOf(a, 1),
                                entityOf(twinOfA, 0), entityOf(a, 0), entityOf(b, 0),       entityOf(a, 0)};
  for (const auto& x : e) scene->draw(x);
  // Opaque comes before transparent, then the lower layer, then the program id, then the order of
  // queueing. Layer 0 gives 4, 5, 7 with program a and 0, 6 with b; layers 1 and 2 add 3 and 1;
  // the transparent entity 2 comes last despite its layer 0.
  std::vector<Entity*> expected = {e[4].get(), e[5].get(), e[7].get(), e[0].get(),
                                   e[6].get(), e[3].get(), e[1].get(), e[2].get()};
  auto queue = scene->get_renderQueue();
  // An ASSERT, so that the loop below cannot index past the end of a shorter list.
  ASSERT_EQ(queue.size(), expected.size());
  for (size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(queue[i].get(), expected[i]) << i;

  // The order is taken when an entity is queued.
  scene->clear();
  auto moved = entityOf(a, 0);
  auto other = entityOf(a, 1);
  scene->draw(moved);
  scene->draw(other);
  // Sorting again at read time would put layer 1 ahead of layer 5. The entity stays first because
  // its layer was 0 when it was queued.
  moved->layer = 5;
  EXPECT_EQ(scene->get_renderQueue()[0].get(), moved.get());
}

TEST(Scene, RenderingDrawsTheQueueOnceAndClearsFirstWhenAsked) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(100, 50);
  scene->render();
  // A new scene clears to opaque black even with nothing queued.
  EXPECT_EQ(ctx.gl.count("glClearColor(0, 0, 0, 1)"), 1u);
  EXPECT_EQ(ctx.gl.count("glClear(16640)"), 1u);
  ctx.gl.calls.clear();
  // The first render used up the pending clear and nothing was queued since, so there is no work
  // left, not even a bind.
  scene->render();
  EXPECT_EQ(ctx.gl.take(), Calls{});

  auto p = varnel_test::flatProgram("p");
  scene->draw(entityOf(p));
  // The second argument renders at once, and that renders the whole queue: the entity queued just
  // before is drawn too, which makes two draws.
  scene->draw(entityOf(p), true);
  EXPECT_EQ(ctx.gl.count("glDrawArrays"), 2u);
  // The bracket in the name keeps glClearColor out of the count.
  EXPECT_EQ(ctx.gl.count("glClear("), 0u);
  EXPECT_TRUE(scene->get_renderQueue().empty());
  EXPECT_FALSE(scene->isDirty);
  // Rendering settles the queue but makes any image read earlier out of date, so this flag stays
  // up until the whole scene is read back.
  EXPECT_TRUE(scene->isImageDirty);
}

TEST(Scene, ToImageReadsTheRegionFromGLsBottomUpRows) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(10, 10);
  Ref<Image> part = scene->toImage(Rectangle(2, 3, 4, 5));
  // The region starts 3 rows from the top and is 5 high, so counted from the bottom of 10 rows it
  // starts at 10 - 3 - 5 = 2. Four bytes for each of 4 x 5 pixels make the 80 below.
  EXPECT_EQ(ctx.gl.matching("glReadPixels"), Calls{"glReadPixels(2, 2, 4, 5, 6408, 5121)"});
  EXPECT_EQ(part->width, 4u);
  EXPECT_EQ(part->height, 5u);
  EXPECT_EQ(part->data->bytes.size(), 80u);
  // A partial read gives a new image each time and leaves the scene image marked out of date,
  // because part of the scene cannot stand in for the whole.
  EXPECT_NE(scene->toImage(Rectangle(2, 3, 4, 5)).get(), part.get());
  EXPECT_TRUE(scene->isImageDirty);

  ctx.gl.calls.clear();
  // The request is clipped to the scene. As that covers all of it, the result becomes the cached
  // image that get_image() hands out.
  Ref<Image> whole = scene->toImage(Rectangle(-5, -5, 100, 100));
  EXPECT_EQ(ctx.gl.matching("glReadPixels"), Calls{"glReadPixels(0, 0, 10, 10, 6408, 5121)"});
  EXPECT_FALSE(scene->isImageDirty);
  EXPECT_EQ(scene->get_image().get(), whole.get());
  EXPECT_TRUE(whole->imageLoaded);
  EXPECT_TRUE(whole->dirtyBuffer);
}

TEST(Scene, ResizingRebuildsTheTargetAtTheNextActivationOnly) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(4, 4);
  Renderer::activate(*scene);
  EXPECT_FALSE(scene->firstActivation);
  // Setting the size it already has keeps the built target; only the forcing argument below
  // schedules a rebuild without a change of size.
  scene->setDimensions(4, 4);
  EXPECT_FALSE(scene->firstActivation);
  scene->setDimensions(4, 4, true);
  EXPECT_TRUE(scene->firstActivation);
  scene->setup2D(16, 8, quorant::Color(0xFF112233));
  EXPECT_EQ(scene->get_width(), 16);
  // The camera spans the height of 8 and is centred at 16 / 2 and 8 / 2, so scene units are
  // pixels.
  EXPECT_EQ(scene->camera->orthographicScale, 8);
  EXPECT_EQ(scene->camera->position.x, 8);
  EXPECT_EQ(scene->camera->position.y, 4);
  EXPECT_EQ(scene->camera->position.z, -1);
}

TEST(Scene, CullingSettingsApplyAtOnceOnlyToTheCurrentTarget) {
  varnel_test::GLTestContext ctx;
  auto current = makeRef<Scene>(4, 4);
  auto other = makeRef<Scene>(4, 4);
  Renderer::activate(*current);
  ctx.gl.calls.clear();
  current->set_cull(false);
  EXPECT_EQ(ctx.gl.take(), Calls{"glDisable(2884)"});
  // Settings of a scene that is not the target are only stored. Sending them now would change how
  // the current scene is drawn; activation applies them below.
  other->set_cull(true);
  other->set_isBackFace(false);
  EXPECT_EQ(ctx.gl.take(), Calls{});
  Renderer::activate(*other);
  EXPECT_EQ(ctx.gl.count("glEnable(2884)"), 1u);
  EXPECT_EQ(ctx.gl.count("glCullFace(1028)"), 1u);
}

TEST(Scene, ADroppedSceneReleasesItsFrameBufferAndStopsBeingTheTarget) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(4, 4);
  Renderer::activate(*scene);
  ctx.gl.calls.clear();
  // This drops the last reference. The renderer's pointer to its current scene does not keep the
  // scene alive, so it must be cleared here or it would dangle.
  scene = nullptr;
  EXPECT_EQ(Renderer::currentScene, nullptr);
  EXPECT_EQ(ctx.gl.take(), (Calls{"glDeleteRenderbuffers(1, ptr)", "glDeleteFramebuffers(1, ptr)"}));
}

class SceneApp : public quorant::Quorant {
 public:
  // Installs the scene services at construction, so they are in place before a test attaches a
  // platform or runs a frame.
  SceneApp() { installSceneServices(); }
  std::function<void()> onLoop;
  void loop() override {
    // The hook is optional, and calling an empty std::function throws, so frames that run before a
    // test sets it must skip it.
    if (onLoop) onLoop();
  }
};

TEST(Scene, TheWindowSceneTakesItsSizeFromTheWindowAndHasNoTexture) {
  varnel_test::GLTestContext ctx;
  SceneApp app;
  varnel_test::FakePlatform platform(app);
  platform.window.width = 800;
  platform.window.height = 600;
  // A zero width is derived from the shape of the window: 300 x 800 / 600 = 400. The window is
  // then resized to match, so the later call with two zeros finds 400 x 300.
  app.internalScene->setDimensions(0, 300);
  EXPECT_EQ(app.internalScene->get_width(), 400);
  EXPECT_EQ(app.internalScene->get_height(), 300);
  EXPECT_EQ(platform.window.width, 400);
  EXPECT_EQ(platform.window.height, 300);
  app.internalScene->setDimensions(0, 0);
  EXPECT_EQ(app.internalScene->get_width(), 400);

  // Another scene is made the target first, so that asking the window scene for its texture has to
  // switch to it. It returns 0, as the window scene draws straight into the window.
  Renderer::activate(*app.scene);
  ctx.gl.calls.clear();
  EXPECT_EQ(app.internalScene->get_glTexture(), 0u);
  EXPECT_EQ(Renderer::currentScene, app.internalScene.get());
  EXPECT_EQ(ctx.gl.matching("glBindFramebuffer"), Calls{"glBindFramebuffer(36160, 0)"});
}

TEST(Scene, TheFrameLoopClearsRendersAndShowsTheEngineScenes) {
  varnel_test::GLTestContext ctx;
  SceneApp app;
  varnel_test::FakePlatform platform(app);
  platform.useGL(&ctx.gl.api());
  platform.preloadComplete();
  platform.frame();
  // The first frame sizes the game scene to the window, and the window scene with it.
  EXPECT_EQ(app.scene->get_width(), 552);
  EXPECT_EQ(app.internalScene->get_height(), 414);
  EXPECT_EQ(Renderer::currentScene, app.scene.get());
  platform.frame(2);
  // The test waits until the engine reports its running state, so that the frame counted below is
  // an ordinary one without start-up work.
  ASSERT_EQ(app.quorantFrame, "run");

  auto p = varnel_test::flatProgram("p");
  auto e = entityOf(p);
  // The entity is queued from the loop hook, because rendering empties the queue and each frame
  // has to draw it anew.
  app.onLoop = [&] { app.scene->draw(e); };
  quorant::Quorant::gl->resetCounts();
  platform.frame();
  // Both scenes are cleared and the one entity drawn; the scene image shows the game scene and
  // is copied into the window scene (cleared to opaque black).
  EXPECT_EQ(quorant::Quorant::gl->calls(quorant::GLCall::CLEAR), 2u);
  EXPECT_EQ(quorant::Quorant::gl->counts().draws, 2u);
  EXPECT_EQ(Renderer::callCount, 2);
  // The scene image refers to the texture of the game scene itself, so showing it needs no copy of
  // the pixels through memory.
  EXPECT_EQ(app.sceneImage->textureLocation, app.scene->get_glTexture());
  EXPECT_EQ(app.sceneImage->width, 552u);
  // The copy into the window goes through the opaque draw, so the entity for blended draws is
  // never created.
  EXPECT_FALSE(app.internalScene->draw2DEntity);
  ASSERT_TRUE(app.internalScene->drawOpaqueEntity);
  EXPECT_EQ(app.internalScene->drawOpaqueEntity->textureBuffers->get("texture"), app.sceneImage.get());

  // A window resize re-applies the letter-box viewport.
  ctx.gl.calls.clear();
  app.viewportScale = 0;
  // The 552 x 414 scene fits 1104 x 900 at scale 2, limited by the width, and (900 - 828) / 2 = 36
  // rows remain above and below.
  platform.resize(1104, 900);
  EXPECT_EQ(ctx.gl.matching("glViewport"), Calls{"glViewport(0, 36, 1104, 828)"});
}

}  // namespace
