// The scene's immediate 2-D draws and fills, as the entity they configure and the GL calls they
// make. The pixel tests show what they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "support/RecordingGL.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Color;
using quorant::Entity;
using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::Rectangle;
using quorant::Ref;
using quorant::Scene;
using quorant::shader::BlendMode;
using varnel_test::canvas;
using varnel_test::uniformOf;

// Six vertices with four values each make 24, and the first four are the clip rectangle of the
// first vertex. The size check is an EXPECT because ASSERT can only be used in functions that
// return void.
std::vector<double> firstClip(const Entity& e) {
  const auto& v = e.getAttrib("texClip")->value;
  EXPECT_EQ(v.size(), 24u);
  return std::vector<double>(v.begin(), v.begin() + 4);
}

// Where the quad's unit corners land in scene pixels.
std::pair<Point, Point> corners(const Entity& e) {
  quorant::Vector3 a(-0.5, -0.5, 0), b(0.5, 0.5, 0);
  e.transform.apply(a);
  e.transform.apply(b);
  // A turn or a flip can swap which corner is lower, so the two are sorted on each axis. Two
  // opposite corners give the bounds only for quarter turns; at other angles the remaining corners
  // could reach further.
  return {Point(std::min(a.x, b.x), std::min(a.y, b.y)), Point(std::max(a.x, b.x), std::max(a.y, b.y))};
}

TEST(Scene2D, ANullImageWarnsAndQuadsOutsideTheSceneDrawNothing) {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = canvas(32, 32);
  scene->draw2D(nullptr);
  EXPECT_TRUE(varnel_test::traced("Warning: Attempted to draw null Image to scene"));
  auto img = makeRef<Image>(16, 16);
  const struct {
    // The 16 x 16 image is placed by its top left corner. At -16 its right edge only touches the
    // scene at 0 and covers no pixel, while at -15 one column is visible; 31 is the last pixel of
    // the scene and 32 lies outside.
    Point at;
    bool drawn;
  } cases[] = {{{-16, 0}, false}, {{-15, 0}, true}, {{0, -16}, false}, {{31, 31}, true}, {{32, 0}, false}};
  for (const auto& c : cases) {
    ctx.gl.calls.clear();
    scene->draw2D(img, c.at);
    EXPECT_EQ(ctx.gl.count("glDrawArrays") == 1, c.drawn) << c.at.x << ", " << c.at.y;
  }
  // Rejected before anything was set: a later draw still has the last drawn quad's values.
  EXPECT_EQ(scene->draw2DEntity->transform.getX(), 31 + 8);
}

TEST(Scene2D, TheSourceClipReadsRowsUpwardInDraw2DAndAsStoredWhenNotFlipped) {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = canvas(32, 32);
  auto img = makeRef<Image>(16, 8);
  scene->draw2D(img, std::nullopt, Rectangle(0, 0, 16, 8));
  // The clip starts at the bottom edge of the source, 0 + 8, and its negative height walks back up
  // to 0. The flipped draw below keeps the rectangle as given.
  EXPECT_EQ(firstClip(*scene->draw2DEntity), (std::vector<double>{0, 8, 16, -8}));
  scene->draw2DFlipped(img, std::nullopt, Rectangle(0, 0, 16, 8));
  EXPECT_EQ(firstClip(*scene->draw2DEntity), (std::vector<double>{0, 0, 16, 8}));
  EXPECT_EQ(uniformOf(*scene->draw2DEntity, "texSize"), (std::vector<double>{16, 8}));
  // With no colour adjustment passed, the multiplier is one and the offset zero in each channel,
  // so the image keeps its own colours.
  EXPECT_EQ(uniformOf(*scene->draw2DEntity, "color"), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(uniformOf(*scene->draw2DEntity, "colorOffset"), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_FALSE(scene->draw2DEntity->useCamera);
  EXPECT_TRUE(scene->draw2DEntity->isTransparent);
}

TEST(Scene2D, ScaleAngleAndPositionPlaceTheQuad) {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = canvas(64, 64);
  auto img = makeRef<Image>(10, 5);
  scene->draw2D(img, Point(3, 4), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2.0);
  // Scaling keeps the top left corner in place: 10 x 5 at scale 2 covers 20 x 10, from (3, 4) to
  // (23, 14).
  auto [low, high] = corners(*scene->draw2DEntity);
  EXPECT_DOUBLE_EQ(low.x, 3);
  EXPECT_DOUBLE_EQ(low.y, 4);
  EXPECT_DOUBLE_EQ(high.x, 23);
  EXPECT_DOUBLE_EQ(high.y, 14);
  // A quarter turn about the centre (13, 9): the 20 x 10 quad stands 10 x 20.
  scene->draw2D(img, Point(3, 4), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2.0, 0.5, false, true,
                3.14159265358979323846 / 2);
  std::tie(low, high) = corners(*scene->draw2DEntity);
  // The sides swap about the centre: 13 - 5 = 8 and 13 + 5 = 18 across, 9 - 10 = -1 and 9 + 10 =
  // 19 down. A tolerance is needed because the cosine of the rounded angle is not exactly zero.
  EXPECT_NEAR(low.x, 8, 1e-9);
  EXPECT_NEAR(high.x, 18, 1e-9);
  EXPECT_NEAR(low.y, -1, 1e-9);
  EXPECT_NEAR(high.y, 19, 1e-9);
  EXPECT_DOUBLE_EQ(scene->draw2DEntity->transform.getZ(), 0.5);
  EXPECT_TRUE(scene->draw2DEntity->useCamera);
}

TEST(Scene2D, BlendModesReadTheSceneUnderTheQuadAndChangeTheProgramOnlyWithTheMode) {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = canvas(20, 10);
  auto img = makeRef<Image>(8, 8);
  scene->draw2D(img);
  Ref<quorant::ShaderProgram> normal = scene->draw2DEntity->shaderProgram;
  scene->draw2D(img, Point(1, 1), std::nullopt, BlendMode::ADD);
  // ADD needs no look at the target, so it keeps the normal program and gets no background
  // texture. MULTIPLY below needs both a program of its own and the scene image.
  EXPECT_EQ(scene->draw2DEntity->shaderProgram.get(), normal.get());
  EXPECT_FALSE(scene->draw2DEntity->textureBuffers->has("background"));
  EXPECT_EQ(scene->draw2DEntity->blendMode, BlendMode::ADD);

  // Something queued is drawn into the target before the target is read as the background.
  auto queued = img->toEntity();
  scene->draw(queued);
  ctx.gl.calls.clear();
  scene->draw2D(img, Point(5, 2), Rectangle(3, 4, 4, 2), BlendMode::MULTIPLY, std::nullopt, std::nullopt, 1.5);
  // Copied now, because get_image() further down may read the scene again and add calls that do
  // not belong to this draw.
  const auto calls = ctx.gl.calls;
  // The quad was drawn after the background was read, so the image that was read is already out of
  // date.
  EXPECT_TRUE(scene->isImageDirty);
  EXPECT_TRUE(scene->get_renderQueue().empty());
  Entity& quad = *scene->draw2DEntity;
  EXPECT_EQ(quad.shaderProgram->id, "quorant.shader.BasicTexture.MULTIPLY");
  // Only where the quad lands counts: the source's own origin (3, 4) is not added.
  EXPECT_EQ(uniformOf(quad, "texClipBG"), (std::vector<double>{5, 10 - 2, 1.5 * 4, -(1.5 * 2)}));
  EXPECT_EQ(uniformOf(quad, "texSizeBG"), (std::vector<double>{20, 10}));
  EXPECT_EQ(quad.textureBuffers->get("background"), scene->get_image().get());
  const auto read =
      std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("glReadPixels"); });
  ASSERT_NE(read, calls.end());
  // One draw before the read is the queued entity, and the one after it is the quad itself. The
  // other order would blend against a scene that lacks the queued entity.
  EXPECT_EQ(std::count_if(calls.begin(), read, [](const std::string& c) { return c.starts_with("glDrawArrays"); }), 1);
  EXPECT_EQ(std::count_if(read, calls.end(), [](const std::string& c) { return c.starts_with("glDrawArrays"); }), 1);
}

TEST(Scene2D, FillsUsePixelsPremultiplyTheirColourAndReplaceWhenAsked) {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = canvas(20, 10);
  scene->fillRect(std::nullopt, Color(0x80FFFFFFu));
  Entity& fill = *scene->fillRectEntity;
  const double half = 128.0 / 255;
  // Alpha 0x80 is 128 of 255, and white multiplied by it gives the same value in all four
  // channels.
  EXPECT_EQ(uniformOf(fill, "color"), (std::vector<double>{half, half, half, half}));
  auto [low, high] = corners(fill);
  EXPECT_DOUBLE_EQ(low.x, 0);
  EXPECT_DOUBLE_EQ(high.x, 20);
  EXPECT_DOUBLE_EQ(high.y, 10);
  EXPECT_TRUE(fill.useCamera);
  EXPECT_FALSE(fill.customBlendFunc);
  // The source colour factor is one because the colour already carries its alpha; multiplying by
  // alpha again would darken the fill.
  EXPECT_EQ(ctx.gl.count("glBlendFuncSeparate(1, 771, 1, 1)"), 1u);

  // The same entity is configured again, so the reference taken above stays good. The rectangle
  // ends at 2 + 4 = 6 and 3 + 5 = 8.
  scene->fillRect(Rectangle(2, 3, 4, 5), Color(0x00FF0000u), 0.25, true);
  std::tie(low, high) = corners(fill);
  EXPECT_DOUBLE_EQ(low.x, 2);
  EXPECT_DOUBLE_EQ(low.y, 3);
  EXPECT_DOUBLE_EQ(high.x, 6);
  EXPECT_DOUBLE_EQ(high.y, 8);
  EXPECT_DOUBLE_EQ(fill.transform.getZ(), 0.25);
  EXPECT_EQ(fill.customBlendFunc, Scene::replaceBlendFunc);
  EXPECT_EQ(ctx.gl.count("glBlendFuncSeparate(1, 0, 1, 0)"), 1u);
  // Red with alpha 0 premultiplies to all zeros. Blended it would leave the target unchanged;
  // replacing, it wipes the rectangle to transparent.
  EXPECT_EQ(uniformOf(fill, "color"), (std::vector<double>{0, 0, 0, 0}));
}

TEST(Scene2D, ResizingTheSceneKeepsTheImmediateQuadsInItsPixels) {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = canvas(20, 10);
  // Both quads are drawn once before the resize, because a scene creates these entities only when
  // they are first needed.
  scene->fillRect(std::nullopt, Color(0xFFFFFFFFu));
  scene->draw2D(makeRef<Image>(2, 2), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, false);
  scene->setDimensions(40, 30);
  for (Entity* e : {scene->fillRectEntity.get(), scene->draw2DEntity.get()}) {
    // The camera spans the new height and sits at the centre, 40 / 2 and 30 / 2, so that one unit
    // stays one pixel. With the old values later draws would land scaled and shifted.
    EXPECT_EQ(e->camera->orthographicScale, 30);
    EXPECT_EQ(e->camera->position.x, 20);
    EXPECT_EQ(e->camera->position.y, 15);
  }
}

}  // namespace
