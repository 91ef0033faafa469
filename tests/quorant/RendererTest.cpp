// The renderer's cached GL state: activation and what it builds, culling and depth requests,
// the window's letter-boxed viewport, and what consecutive draws may skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLTestPrograms.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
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
using quorant::Ref;
using quorant::Renderer;
using quorant::Scene;
using quorant::TextureMap;
using Calls = std::vector<std::string>;

// Building is lazy: nothing is created for the scene until its first activation. The recorder
// numbers GL objects of every kind from one counter, so the frame buffer, texture and depth buffer
// get 1, 2 and 3, and later calls can be matched to them by number.
TEST(Renderer, ActivationBuildsATargetOnceAndThenOnlyBindsIt) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(4, 2);
  Renderer::activate(*scene);
  EXPECT_EQ(
      ctx.gl.take(),
      (Calls{"glGenFramebuffers(1) = 1", "glGenTextures(1) = 2", "glGenRenderbuffers(1) = 3",
             "glBindRenderbuffer(36161, 3)", "glBindFramebuffer(36160, 1)", "glRenderbufferStorage(36161, 33189, 4, 2)",
             "glFramebufferRenderbuffer(36160, 36096, 36161, 3)", "glBindTexture(3553, 2)", "glPixelStorei(3317, 1)",
             "glTexImage2D(3553, 0, 6408, 4, 2, 0, 6408, 5121, ptr)", "glTexParameteri(3553, 10242, 33071)",
             "glTexParameteri(3553, 10243, 33071)", "glTexParameteri(3553, 10241, 9728)",
             "glTexParameteri(3553, 10240, 9728)", "glFramebufferTexture2D(36160, 36064, 3553, 2, 0)",
             "glClearColor(0, 0, 0, 1)", "glEnable(2884)", "glViewport(0, 0, 4, 2)"}));
  // The new texture is uploaded as zeros instead of being left undefined: 4 x 2 pixels of 4 bytes
  // make 32.
  EXPECT_EQ(ctx.gl.lastTextureBytes, std::vector<uint8_t>(32, 0));
  EXPECT_EQ(scene->get_glTexture(), 2u);

  // The current target again: nothing. Forced: bound again with its clear colour and viewport.
  Renderer::activate(*scene);
  EXPECT_EQ(ctx.gl.take(), Calls{});
  Renderer::activate(*scene, true);
  // The cull request seen in the first list is absent even here, because culling goes through the
  // cached state and has not changed.
  EXPECT_EQ(ctx.gl.take(),
            (Calls{"glBindFramebuffer(36160, 1)", "glClearColor(0, 0, 0, 1)", "glViewport(0, 0, 4, 2)"}));

  // A new size: the texture and depth buffer are replaced, the frame buffer stays.
  scene->setDimensions(8, 8);
  Renderer::activate(*scene, true);
  Calls rebuilt = ctx.gl.take();
  EXPECT_EQ(rebuilt[0], "glDeleteTextures(1, ptr)");
  EXPECT_EQ(rebuilt[1], "glDeleteRenderbuffers(1, ptr)");
  // 1, 2 and 3 were taken by the first build and deleted names are not handed out again, so the
  // new texture is 4. A frame buffer generated right after it would be 5.
  EXPECT_EQ(rebuilt[2], "glGenTextures(1) = 4");
  EXPECT_EQ(std::count(rebuilt.begin(), rebuilt.end(), "glGenFramebuffers(1) = 5"), 0);
  // The replacement texture is attached once, by the scene itself.
  EXPECT_EQ(
      std::count_if(rebuilt.begin(), rebuilt.end(),
                    [](const std::string& c) { return c.starts_with("glFramebufferTexture2D(36160, 36064, 3553, 4"); }),
      1);
  EXPECT_EQ(scene->get_glTexture(), 4u);
}

TEST(Renderer, StateRequestsCallGLOnlyForAChange) {
  varnel_test::GLTestContext ctx;
  // A face of nullopt leaves the cached face alone, so this request can only switch culling on.
  Renderer::setCulling(true, std::nullopt);
  EXPECT_EQ(ctx.gl.take(), Calls{"glEnable(2884)"});
  // The face is named for the first time, yet nothing is sent: culling back faces is what the
  // cache already assumes. Passing false for it below is therefore a change, and both values are
  // sent.
  Renderer::setCulling(true, true);
  EXPECT_EQ(ctx.gl.take(), Calls{});
  Renderer::setCulling(false, false);
  EXPECT_EQ(ctx.gl.take(), (Calls{"glDisable(2884)", "glCullFace(1028)"}));
  Renderer::setDepthMask(true);
  Renderer::setDepthMask(true);
  Renderer::setDepthTest(true);
  Renderer::setDepthTest(true);
  EXPECT_EQ(ctx.gl.take(), (Calls{"glDepthMask(1)", "glEnable(2929)"}));

  // Reset forgets what was cached without touching GL. The depth mask and depth test were turned
  // on above, but initialising sends them again because the renderer no longer knows their values.
  Renderer::reset();
  Renderer::globalInitialize();
  EXPECT_EQ(ctx.gl.take(), (Calls{"glDepthFunc(515)", "glEnable(3042)", "glBlendFunc(770, 771)", "glEnable(2929)",
                                  "glDepthMask(1)", "glEnable(2884)"}));
  // The cache holds four factors, and the two-factor form fills the colour and alpha pairs alike.
  // Both requests therefore equal the start-up blend of 770 and 771, in either form.
  Renderer::setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Renderer::setBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(ctx.gl.take(), Calls{});

  // Factors that replace are drawn with blending off; the next factors that blend turn it on.
  Renderer::setBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
  Renderer::setBlendFunc(GL_ONE, GL_ZERO);
  EXPECT_EQ(ctx.gl.take(), (Calls{"glDisable(3042)", "glBlendFuncSeparate(1, 0, 1, 0)"}));
  // The colour pair still replaces, but an alpha pair of one and one adds to the target. Blending
  // can stay off only when both pairs replace, so it has to come back on here.
  Renderer::setBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE);
  EXPECT_EQ(ctx.gl.take(), (Calls{"glEnable(3042)", "glBlendFuncSeparate(1, 0, 1, 1)"}));
  // Before the start-up state, blending is left as the context has it.
  Renderer::reset();
  Renderer::setBlendFunc(GL_ONE, GL_ZERO);
  Renderer::setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(ctx.gl.take(), (Calls{"glBlendFunc(1, 0)", "glBlendFunc(770, 771)"}));
}

class RendererApp : public quorant::Quorant {};

// With scale 0 the scene is fitted: for 1104 x 900 the ratios are 2 and about 2.17, the smaller
// wins, and 828 of 900 rows leave a margin of 36 on either side. Snapping rounds the fit down, so
// about 1.69 becomes 1. A fixed scale ignores the fit: scale 2 in 400 x 300 gives (400 - 1104) / 2
// = -352, a centred picture cropped by the window.
TEST(Renderer, TheWindowSceneIsLetterBoxedInTheWindow) {
  varnel_test::GLTestContext ctx;
  RendererApp app;
  varnel_test::FakePlatform platform(app);
  const struct {
    int windowW, windowH;
    int32_t scale;
    bool snap;
    std::string viewport;
    double used;
  } cases[] = {
      {1104, 900, 0, false, "glViewport(0, 36, 1104, 828)", 2},
      {1000, 700, 0, true, "glViewport(224, 143, 552, 414)", 1},
      {552, 414, 0, false, "glViewport(0, 0, 552, 414)", 1},
      {800, 600, 0, false, "glViewport(0, 0, 800, 600)", 800.0 / 552},
      {800, 600, 1, false, "glViewport(124, 93, 552, 414)", 1},
      {400, 300, 2, false, "glViewport(-352, -264, 1104, 828)", 2},
  };
  for (const auto& c : cases) {
    app.viewportScale = c.scale;
    app.viewportScaleSnap = c.snap;
    app.internalScene->setDimensions(552, 414);
    // The window size is written after setDimensions, because resizing the window scene can resize
    // the window as well and would overwrite the size of the case.
    platform.window.width = c.windowW;
    platform.window.height = c.windowH;
    ctx.gl.calls.clear();
    // Forced, since from the second case on this scene is already the target and a plain
    // activation would issue no calls.
    Renderer::activate(*app.internalScene, true);
    EXPECT_EQ(ctx.gl.matching("glViewport"), Calls{c.viewport}) << c.windowW << "x" << c.windowH;
    EXPECT_NEAR(app.getActualScale(), c.used, 1e-12);
    // The window scene draws into the window itself.
    EXPECT_EQ(ctx.gl.matching("glBindFramebuffer"), Calls{"glBindFramebuffer(36160, 0)"});
  }
}

// Starts each test just after one textured draw, with a second entity that shares its mesh,
// program and image. The context is declared first so that it exists before the others and is
// destroyed after them; a dropped scene still makes GL calls.
struct TwoDraws : testing::Test {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = makeRef<Scene>(8, 8);
  Ref<quorant::ShaderProgram> program = varnel_test::textureProgram("p");
  // The last argument asks for an indexed mesh, which is why these draws appear as glDrawElements
  // while a default quad uses glDrawArrays.
  Ref<quorant::Mesh> mesh = Geom::createQuad(1, 1, false, true);
  Ref<Image> image = makeRef<Image>(1, 1);
  Ref<Entity> first = makeRef<Entity>(std::vector<std::string>{}, mesh, program);
  Ref<Entity> second = makeRef<Entity>(std::vector<std::string>{}, mesh, program);

  TwoDraws() {
    first->setTextureBuffer("texture", image);
    second->setTextureBuffer("texture", image);
    Renderer::clear(*scene);
    Renderer::renderEntity(*first, *scene);
    // Only the record is emptied. The renderer still remembers the first draw, and that memory is
    // what the tests examine.
    ctx.gl.calls.clear();
  }
};

TEST_F(TwoDraws, TheSecondOfTwoLikeDrawsSkipsProgramBuffersAndTextures) {
  Renderer::renderEntity(*second, *scene);
  EXPECT_EQ(ctx.gl.count("glUseProgram"), 0u);
  EXPECT_EQ(ctx.gl.count("glVertexAttribPointer"), 0u);
  EXPECT_EQ(ctx.gl.count("glBindBuffer"), 0u);
  EXPECT_EQ(ctx.gl.count("glBindTexture"), 0u);
  EXPECT_EQ(ctx.gl.count("glEnableVertexAttribArray"), 0u);
  EXPECT_EQ(ctx.gl.count("glDisableVertexAttribArray"), 0u);
  EXPECT_EQ(ctx.gl.count("glBlendFuncSeparate"), 0u);
  EXPECT_EQ(ctx.gl.count("glDrawElements(4, 6, 5123, null)"), 1u);
  // The count includes the draw made by the fixture, which emptying the record does not undo.
  EXPECT_EQ(Renderer::callCount, 2);
}

TEST_F(TwoDraws, AChangedImageOrMeshIsBoundAgain) {
  // The image object is the same as in the previous draw, so comparing pointers would find no
  // change; the flag alone forces the bind. Drawing lowers it again, which is why the third draw
  // below binds no texture.
  image->dirtyRender = true;
  Renderer::renderEntity(*second, *scene);
  EXPECT_EQ(ctx.gl.count("glBindTexture"), 1u);
  EXPECT_EQ(ctx.gl.count("glVertexAttribPointer"), 0u);

  ctx.gl.calls.clear();
  // One upload refreshes the vertex data, and both attribute pointers, position and uv, are set
  // again. The texture is judged separately and stays bound.
  mesh->vertices->setDirty();
  Renderer::renderEntity(*first, *scene);
  EXPECT_EQ(ctx.gl.count("glVertexAttribPointer"), 2u);
  EXPECT_EQ(ctx.gl.count("glBufferData"), 1u);
  EXPECT_EQ(ctx.gl.count("glBindTexture"), 0u);
}

TEST_F(TwoDraws, ATextureBoundOutsideADrawIsBoundAgainByTheNext) {
  auto other = makeRef<Image>(2, 2);
  // Called for its side effect: making the texture binds it behind the back of the draw cache. If
  // the next draw trusted its comparison with the previous one, it would sample this image instead
  // of its own.
  other->getTextureBuffer();
  ctx.gl.calls.clear();
  Renderer::renderEntity(*second, *scene);
  EXPECT_EQ(ctx.gl.count("glBindTexture"), 1u);
}

TEST_F(TwoDraws, AClearForgetsThePreviousDraw) {
  Renderer::clear(*scene);
  ctx.gl.calls.clear();
  Renderer::renderEntity(*second, *scene);
  EXPECT_EQ(ctx.gl.count("glVertexAttribPointer"), 2u);
  EXPECT_EQ(ctx.gl.count("glBindTexture"), 1u);
  // GL still has the program in use.
  EXPECT_EQ(ctx.gl.count("glUseProgram"), 0u);
}

TEST_F(TwoDraws, EachDrawReadsExactlyTheArraysItsProgramUses) {
  // The textured draw left the position and uv arrays on; a flat program reads positions only.
  auto flat = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(), varnel_test::flatProgram("flat"));
  Renderer::renderEntity(*flat, *scene);
  // The location is looked up by name instead of written as a number, so the test does not depend
  // on the order in which the recorder assigns locations.
  const std::string uv = std::to_string(ctx.gl.attribLocations.at("uvPosition"));
  Calls calls = ctx.gl.take();
  auto disable = std::find(calls.begin(), calls.end(), "glDisableVertexAttribArray(" + uv + ")");
  auto drawn = std::find(calls.begin(), calls.end(), "glDrawArrays(4, 0, 6)");
  ASSERT_NE(disable, calls.end());
  EXPECT_LT(disable, drawn);
  // The position array was already on from the textured draw, so the flat program has nothing to
  // enable.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.starts_with("glEnableVertexAttribArray"); }),
            0);
  // Back to the textured program: the uv array comes on again, once for two draws.
  Renderer::renderEntity(*first, *scene);
  Renderer::renderEntity(*second, *scene);
  EXPECT_EQ(ctx.gl.count("glEnableVertexAttribArray(" + uv + ")"), 1u);
  EXPECT_EQ(ctx.gl.count("glDisableVertexAttribArray"), 0u);
}

TEST(Renderer, TextureSetsDifferByNameImageOrPendingUpload) {
  auto a = makeRef<Image>(1, 1);
  auto b = makeRef<Image>(1, 1);
  const auto set = [](std::initializer_list<std::pair<const char*, Ref<Image>>> entries) {
    auto m = makeRef<TextureMap>();
    for (const auto& [name, image] : entries) m->set(name, image);
    return m;
  };
  // A raised flag counts as a change by itself, as the last check shows, so both are lowered to
  // leave the map contents as the only difference.
  a->dirtyRender = false;
  b->dirtyRender = false;
  // The extra entry is tried on either side, because a comparison that walked only one map would
  // miss an entry found only in the other.
  const struct {
    Ref<TextureMap> current, previous;
    bool changed;
  } cases[] = {
      {set({}), set({}), false},
      {set({{"t", a}}), set({{"t", a}}), false},
      {set({{"t", a}, {"u", b}}), set({{"t", a}}), true},
      {set({{"t", a}}), set({{"t", a}, {"u", b}}), true},
      {set({{"t", a}}), set({{"t", b}}), true},
      {set({{"t", a}}), set({{"u", a}}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(Renderer::buffersChanged(*c.current, *c.previous), c.changed);
  a->dirtyRender = true;
  EXPECT_TRUE(Renderer::buffersChanged(*set({{"t", a}}), *set({{"t", a}})));
}

TEST(Renderer, AnEmptyQueueOrInvisibleEntitiesCostNothing) {
  varnel_test::GLTestContext ctx;
  auto scene = makeRef<Scene>(2, 2);
  Renderer::activate(*scene);
  ctx.gl.calls.clear();
  Renderer::render(*scene, {});
  auto hidden = makeRef<Entity>(std::vector<std::string>{}, Geom::createQuad(), varnel_test::flatProgram("p"));
  hidden->visible = false;
  ctx.gl.calls.clear();
  std::vector<Ref<Entity>> queue{hidden};
  Renderer::render(*scene, queue);
  // An invisible entity is passed over before its program, buffers or textures are touched, and it
  // does not enter the call count either.
  EXPECT_EQ(ctx.gl.take(), Calls{});
  EXPECT_EQ(Renderer::callCount, 0);
}

}  // namespace
