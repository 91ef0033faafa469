// Pictures drawn on a real GL ES 2 context (SDL's offscreen driver) and read back from scenes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "DrawTestHelpers.hpp"
#include "GLTestPrograms.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "support/GLWindow.hpp"

namespace {

using quorant::Color;
using quorant::Entity;
using quorant::Geom;
using quorant::Image;
using quorant::makeRef;
using quorant::Mesh;
using quorant::Ref;
using quorant::Renderer;
using quorant::Scene;
using varnel_test::flatProgram;
using varnel_test::textureProgram;

using varnel_test::canvas;
using varnel_test::quadAt;
using varnel_test::Rgba;

// The pixel at scene coordinates.
Rgba pixelAt(const Image& image, int x, int y) { return varnel_test::sceneAt(image, x, y); }

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba BLACK{0, 0, 0, 255};

using ScenePixels = varnel_test::RealGLTest;

TEST_F(ScenePixels, ATriangleLandsInTheSceneAndReadsBackBottomRowFirst) {
  Ref<Scene> scene = canvas(8, 8);
  auto program = flatProgram("test.flat");
  // The bottom-left half of the scene: (0, 0), (0, 8), (8, 8) in scene pixels, y down.
  auto mesh = makeRef<Mesh>(std::vector<double>{0, 0, 0, 0, 8, 0, 8, 8, 0});
  auto e = makeRef<Entity>(std::vector<std::string>{}, mesh, program);
  e->setUniform("color", {1, 0, 0, 1});
  scene->draw(e);

  Ref<Image> image = scene->get_image();
  ASSERT_TRUE(image->data);
  EXPECT_EQ(image->width, 8u);
  EXPECT_EQ(image->height, 8u);
  EXPECT_TRUE(image->data->premultiplied);
  const auto& bytes = image->data->bytes;
  const auto stored = [&bytes](size_t row, size_t column) {
    const size_t at = (row * 8 + column) * 4;
    return Rgba{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
  };
  // The first row in memory is the scene's bottom row.
  EXPECT_EQ(stored(0, 0), RED);
  EXPECT_EQ(stored(0, 6), RED);
  EXPECT_EQ(stored(7, 0), BLACK);
  EXPECT_EQ(stored(7, 7), BLACK);
  EXPECT_EQ(pixelAt(*image, 1, 6), RED);
  EXPECT_EQ(pixelAt(*image, 6, 1), BLACK);
  // Nothing changed since: the cached image is handed out again.
  EXPECT_EQ(scene->get_image().get(), image.get());
}

TEST_F(ScenePixels, AnEmptySceneClearsToItsBackgroundAtItsFirstRender) {
  Ref<Scene> plain = makeRef<Scene>(10, 5);
  Ref<Image> image = plain->toImage();
  EXPECT_EQ(pixelAt(*image, 0, 0), BLACK);
  EXPECT_EQ(pixelAt(*image, 9, 4), BLACK);

  Ref<Scene> blue = canvas(4, 4, 0xFF0000FF);
  blue->clear();
  EXPECT_EQ(pixelAt(*blue->toImage(), 2, 2), BLUE);
}

TEST_F(ScenePixels, TwoEntitiesWithOneProgramAndOneIndexedMeshAreBothDrawn) {
  Ref<Scene> scene = canvas(8, 4);
  auto program = flatProgram("test.flat");
  auto mesh = Geom::createQuad(4, 4, false, true);
  ASSERT_TRUE(mesh->isIndexed);
  auto left = quadAt(program, mesh, 0, 0, 4, 4);
  auto right = quadAt(program, mesh, 4, 0, 4, 4);
  left->setUniform("color", {1, 0, 0, 1});
  right->setUniform("color", {0, 1, 0, 1});
  scene->draw(left);
  scene->draw(right);
  // Drawn twice, so that the second frame starts from the state the first left.
  for (int frame = 0; frame < 2; ++frame) {
    Ref<Image> image = scene->toImage();
    EXPECT_EQ(pixelAt(*image, 1, 1), RED) << frame;
    EXPECT_EQ(pixelAt(*image, 6, 2), GREEN) << frame;
    scene->clear();
    scene->draw(left);
    scene->draw(right);
  }
}

TEST_F(ScenePixels, ADrawAfterAnotherSceneBoundItsFrameBufferLandsInItsOwnScene) {
  Ref<Scene> target = canvas(4, 4);
  Ref<Scene> other = canvas(4, 4);
  auto program = flatProgram("test.flat");
  auto mesh = Geom::createQuad(4, 4);
  auto e = quadAt(program, mesh, 0, 0, 4, 4);
  e->setUniform("color", {0, 1, 0, 1});

  other->get_glTexture();
  target->clear();
  target->render();
  ASSERT_EQ(Renderer::currentScene, target.get());
  // Handing the other scene a new texture binds its frame buffer.
  auto replacement = makeRef<Image>(4, 4);
  other->set_glTexture(replacement->getTextureBuffer());

  target->draw(e, true);
  EXPECT_EQ(pixelAt(*target->toImage(), 2, 2), GREEN);
  EXPECT_EQ(pixelAt(*other->toImage(), 2, 2)[1], 0);
}

TEST_F(ScenePixels, AnEntityWithUnchangedTexturesSamplesItsOwnTextureAfterANewTargetWasMade) {
  Ref<Scene> scene = canvas(4, 2);
  auto program = textureProgram("test.texture");
  auto red = makeRef<Image>(1, 1);
  red->data->bytes = {255, 0, 0, 255};
  auto mesh = Geom::createQuad(2, 2);
  auto left = quadAt(program, mesh, 0, 0, 2, 2);
  auto right = quadAt(program, mesh, 2, 0, 2, 2);
  left->setTextureBuffer("texture", red);
  right->setTextureBuffer("texture", red);

  scene->clear();
  scene->draw(left, true);
  // A scene made between the two draws binds its new texture on the active unit.
  Ref<Scene> fresh = canvas(2, 2);
  fresh->get_glTexture();
  scene->draw(right, true);

  Ref<Image> image = scene->toImage();
  EXPECT_EQ(pixelAt(*image, 0, 0), RED);
  EXPECT_EQ(pixelAt(*image, 3, 1), RED);
}

TEST_F(ScenePixels, TheQueueDrawsOpaqueThenByLayerThenByProgram) {
  Ref<Scene> scene = canvas(2, 2);
  auto a = flatProgram("a");
  auto b = flatProgram("b");
  auto mesh = Geom::createQuad(2, 2);
  // All cover the same pixels at one depth: the last one drawn shows.
  auto colored = [&](const Ref<quorant::ShaderProgram>& p, std::initializer_list<double> color) {
    auto e = quadAt(p, mesh, 0, 0, 2, 2);
    e->setUniform("color", color);
    return e;
  };
  auto transparentRed = colored(a, {1, 0, 0, 1});
  transparentRed->isTransparent = true;
  auto layer2Blue = colored(a, {0, 0, 1, 1});
  layer2Blue->layer = 2;
  auto programBGreen = colored(b, {0, 1, 0, 1});
  auto programABlack = colored(a, {0, 0, 0, 1});

  scene->draw(transparentRed);
  scene->draw(layer2Blue);
  EXPECT_EQ(pixelAt(*scene->toImage(), 1, 1), RED);

  scene->clear();
  scene->draw(layer2Blue);
  scene->draw(programBGreen);
  EXPECT_EQ(pixelAt(*scene->toImage(), 1, 1), BLUE);

  scene->clear();
  scene->draw(programBGreen);
  scene->draw(programABlack);
  EXPECT_EQ(pixelAt(*scene->toImage(), 1, 1), GREEN);
}

// The window's picture: the finished scene copied at full opacity is, over opaque black, what
// drawing it blended gives, to the level, at every alpha; a fill after the copy blends again.
TEST_F(ScenePixels, AnOpaqueCopyOverBlackShowsWhatTheBlendedDrawShows) {
  Ref<Scene> source = canvas(4, 2, 0x00000000u);
  source->fillRect(quorant::Rectangle(0, 0, 1, 2), Color(0xFFFF0000u));
  source->fillRect(quorant::Rectangle(1, 0, 1, 2), Color(0x8000FF00u));
  source->fillRect(quorant::Rectangle(2, 0, 1, 1), Color(0x1A3366CCu));
  source->render();  // the last column and one pixel of the third stay clear
  auto picture = makeRef<Image>();
  picture->fromGLTexture(4, 2, source->get_glTexture());

  Ref<Scene> blended = canvas(4, 2);
  blended->draw2D(picture);
  Ref<Scene> copied = canvas(4, 2);
  copied->drawOpaque(picture);
  Ref<Image> copy = copied->toImage();
  EXPECT_EQ(copy->data->bytes, blended->toImage()->data->bytes);
  EXPECT_EQ(pixelAt(*copy, 0, 1), RED);
  EXPECT_EQ(pixelAt(*copy, 1, 0), (Rgba{0, 128, 0, 255}));
  EXPECT_EQ(pixelAt(*copy, 3, 0), BLACK);

  copied->fillRect(quorant::Rectangle(0, 0, 1, 1), Color(0x80FFFFFFu));
  EXPECT_TRUE(varnel_test::near(pixelAt(*copied->toImage(), 0, 0), Rgba{255, 128, 128, 255}));
}

}  // namespace
