// The image's bookkeeping: store and texture kept in step, read-backs only when the pixels live
// on the GPU, copies, blurs and quads, with GL written down instead of drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "support/RecordingGL.hpp"

namespace {

using quorant::Image;
using quorant::ImageData;
using quorant::makeRef;
using quorant::Rectangle;
using quorant::Ref;
using quorant::Renderer;
using Calls = std::vector<std::string>;

TEST(Image, ConstructionMakesAStoreOfTheWholeSizesOrAnEmptyShell) {
  auto a = makeRef<Image>(2, 3);
  ASSERT_TRUE(a->data);
  // Two by three pixels at four bytes each gives 2 * 3 * 4 = 24 bytes, all zero, so a new image
  // starts fully transparent.
  EXPECT_EQ(a->data->bytes, std::vector<uint8_t>(24, 0));
  EXPECT_TRUE(a->imageLoaded);
  EXPECT_TRUE(a->dirtyBuffer);
  EXPECT_TRUE(a->dirtyRender);
  EXPECT_EQ(a->rectangle.get_width(), 2);
  EXPECT_EQ(a->rectangle.get_height(), 3);

  // The sign is dropped and the fraction cut, not rounded: -2.7 becomes 2 and 3.9 becomes 3, and
  // the store gets the same whole sizes.
  auto b = makeRef<Image>(-2.7, 3.9);
  EXPECT_EQ(b->width, 2u);
  EXPECT_EQ(b->height, 3u);
  EXPECT_EQ(b->data->width, 2);

  // One zero side is enough to leave the image without a store, though both dirty flags still
  // start raised.
  auto shell = makeRef<Image>(0, 5);
  EXPECT_FALSE(shell->data);
  EXPECT_FALSE(shell->imageLoaded);
  EXPECT_TRUE(shell->dirtyBuffer);
  EXPECT_TRUE(shell->dirtyRender);
  // Nothing to read or write.
  EXPECT_EQ(shell->getPixel32(0, 0), 0u);
  shell->setPixel(0, 0, 0xFFFFFFFFu);
  EXPECT_FALSE(shell->data);
}

TEST(Image, PixelsReadAndWriteInStraightArgb) {
  auto img = makeRef<Image>(1, 1, 0x77CCFF55u);
  EXPECT_EQ(img->getPixel32(0, 0), 0x77CCFF55u);
  // getPixel leaves the alpha out, so 0x77 reads as 00, and fractions inside the pixel are cut:
  // (0.9, 0.2) lands on (0, 0).
  EXPECT_EQ(img->getPixel(0.9, 0.2), 0x00CCFF55u);
  // The range has to be judged on the doubles themselves. Cutting -0.5 first would turn it into
  // the valid column or row 0, and converting NaN or 1e300 to an integer is undefined in C++.
  const struct { double x, y; } outside[] = {{1, 0}, {0, -0.5}, {-1, 0}, {std::nan(""), 0}, {0, 1e300}};
  for (const auto& p : outside) EXPECT_EQ(img->getPixel32(p.x, p.y), 0u) << p.x << ", " << p.y;

  auto opaque = makeRef<Image>(2, 2);
  // No rectangle means the whole image, and the final false ignores the colour's alpha, so
  // 0x77CCFF55 is stored as 0xFFCCFF55.
  opaque->fillRect(std::nullopt, 0x77CCFF55u, false);
  for (double y : {0, 1})
    for (double x : {0, 1}) EXPECT_EQ(opaque->getPixel32(x, y), 0xFFCCFF55u);
  opaque->setPixel(1, 0, 0x77123456u, false);
  EXPECT_EQ(opaque->getPixel32(1, 0), 0xFF123456u);
  opaque->setPixel(1, 0, 0x77123456u);
  EXPECT_EQ(opaque->getPixel32(1, 0), 0x77123456u);
  // Byte lists run alpha, red, green, blue, with the alpha straight. setPixels takes the same
  // order, so {0xFF, 1, 2, 3} reads back as 0xFF010203.
  EXPECT_EQ(opaque->getPixels(Rectangle(1, 0, 1, 1)), (std::vector<uint8_t>{0x77, 0x12, 0x34, 0x56}));
  opaque->setPixels(std::vector<uint8_t>{0xFF, 1, 2, 3}, Rectangle(0, 1, 1, 1));
  EXPECT_EQ(opaque->getPixel32(0, 1), 0xFF010203u);
}

TEST(Image, TheSameSizeChangesNothingAndClearLeavesAGpuOnlyImageAlone) {
  auto img = makeRef<Image>(4, 4);
  // Construction raises dirtyBuffer, so it is lowered by hand here; otherwise the check could not
  // tell whether setDimensions raised it again.
  img->dirtyBuffer = false;
  img->filterEntityNeedsResize = false;
  img->setDimensions(4, 4);
  EXPECT_FALSE(img->dirtyBuffer);
  EXPECT_FALSE(img->filterEntityNeedsResize);

  auto view = makeRef<Image>();
  // fromGLTexture takes a size and an existing texture name and makes no store, which leaves clear
  // with no pixels to change and so no reason to ask for a redraw.
  view->fromGLTexture(4, 4, 9);
  view->dirtyRender = false;
  view->clear();
  EXPECT_FALSE(view->dirtyRender);
  EXPECT_FALSE(view->data);
}

TEST(Image, AGpuOnlyImageReadsBackOnceAndUploadsTheReadPixelsIntoItsTexture) {
  varnel_test::GLTestContext ctx;
  auto img = makeRef<Image>();
  img->fromGLTexture(2, 2, 7);
  Ref<quorant::Scene> target = makeRef<quorant::Scene>(2, 2);
  // A scene is made current first so that the later null check means something: the read-back
  // binds another frame buffer, and a scene still noted as current would no longer match what GL
  // has bound.
  Renderer::activate(*target);
  ASSERT_EQ(Renderer::currentScene, target.get());
  ctx.gl.calls.clear();

  // Asking for one pixel fetches the whole 2 by 2 texture into a store, through a frame buffer
  // that is deleted again within the same call.
  EXPECT_EQ(img->getPixel(0, 0), 0u);
  EXPECT_EQ(ctx.gl.count("glReadPixels(0, 0, 2, 2"), 1u);
  EXPECT_EQ(ctx.gl.count("glFramebufferTexture2D(36160, 36064, 3553, 7, 0)"), 1u);
  EXPECT_EQ(ctx.gl.count("glDeleteFramebuffers"), 1u);
  // Its own frame buffer replaced the scene's.
  EXPECT_EQ(Renderer::currentScene, nullptr);
  EXPECT_TRUE(img->imageLoaded);
  EXPECT_TRUE(img->dirtyBuffer);

  // Both reads find the store filled by the first one, so the count of read-backs stays at one.
  img->getPixel32(1, 1);
  img->getPixels();
  EXPECT_EQ(ctx.gl.count("glReadPixels"), 1u);
  ctx.gl.calls.clear();
  // The image keeps the texture name it was given: the pending upload goes into texture 7 and no
  // new name is generated.
  EXPECT_EQ(img->getTextureBuffer(), 7u);
  EXPECT_EQ(ctx.gl.matching("glGenTextures"), Calls{});
  EXPECT_EQ(ctx.gl.count("glBindTexture(3553, 7)"), 1u);
  EXPECT_EQ(ctx.gl.count("glTexImage2D(3553, 0, 6408, 2, 2, 0, 6408, 5121, ptr)"), 1u);
}

TEST(Image, ADecodedImageUploadsOnceAndIsReadFromItsStoreAfterwards) {
  varnel_test::GLTestContext ctx;
  Ref<ImageData> decoded = makeRef<ImageData>(2, 1);
  decoded->setPixel32(0, 0, 0xFFFF0000u);
  // Alpha 0x80 is 128, so each white channel goes up as 255 * 128 / 255 = 128, while reads still
  // give back the straight 0x80FFFFFF.
  decoded->setPixel32(1, 0, 0x80FFFFFFu);
  auto img = makeRef<Image>();
  img->fromData(decoded);
  EXPECT_EQ(img->getTextureBuffer(), 1u);
  // The first call settled the pending change, so the second returns the same name without
  // uploading again.
  EXPECT_EQ(img->getTextureBuffer(), 1u);
  EXPECT_EQ(ctx.gl.count("glTexImage2D"), 1u);
  // The texture got premultiplied bytes, rows as stored.
  EXPECT_EQ(ctx.gl.lastTextureBytes, (std::vector<uint8_t>{255, 0, 0, 255, 128, 128, 128, 128}));
  // An upload leaves the store valid, so reading every frame costs no read-back, which would make
  // the CPU wait for the GPU.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(img->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img->getPixel32(1, 0), 0x80FFFFFFu);
  }
  EXPECT_EQ(ctx.gl.count("glReadPixels"), 0u);
  // A write marks one more upload.
  img->setPixel(0, 0, 0xFF00FF00u);
  img->getTextureBuffer();
  EXPECT_EQ(ctx.gl.count("glTexImage2D"), 2u);
}

TEST(Image, ChangedRowsGoUpAloneOnceTheTextureExists) {
  varnel_test::GLTestContext ctx;
  auto img = makeRef<Image>(4, 10);
  // No texture yet: the first upload takes the whole store.
  img->markRowsChanged(2, 1);
  img->getTextureBuffer();
  EXPECT_EQ(ctx.gl.count("glTexImage2D(3553, 0, 6408, 4, 10, 0, 6408, 5121, ptr)"), 1u);
  EXPECT_TRUE(img->changedRows.empty());
  // Ranges that overlap or touch become one; others stay apart; past the store is cut off.
  img->markRowsChanged(6, 2);
  img->markRowsChanged(1, 2);
  img->markRowsChanged(3, 1);
  img->markRowsChanged(9, 5);
  img->markRowsChanged(-3, 2);
  // Calls take a first row and a count; the list holds half-open ranges in rising order. Rows 1-2
  // and row 3 touch and give {1, 4}. Row 8 is unchanged, so {6, 8} and {9, 10} stay apart. Rows 9
  // to 13 are cut at the height of 10, and -3 with count 2 ends before row 0 and adds nothing.
  EXPECT_EQ(img->changedRows, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {6, 8}, {9, 10}}));
  EXPECT_TRUE(img->dirtyRender);
  img->getTextureBuffer();
  // Each range becomes a start row and a height across the full width: {1, 4} is sent as y 1,
  // height 3.
  EXPECT_EQ(ctx.gl.matching("glTexSubImage2D"),
            (Calls{"glTexSubImage2D(3553, 0, 0, 1, 4, 3, 6408, 5121, ptr)",
                   "glTexSubImage2D(3553, 0, 0, 6, 4, 2, 6408, 5121, ptr)",
                   "glTexSubImage2D(3553, 0, 0, 9, 4, 1, 6408, 5121, ptr)"}));
  // Uploading empties the list, so a further call with no new change sends nothing.
  img->getTextureBuffer();
  EXPECT_EQ(ctx.gl.count("glTexSubImage2D"), 3u);
  EXPECT_EQ(ctx.gl.count("glTexImage2D"), 1u);
  // A change of the whole store uploads it whole, changed rows or not.
  img->markRowsChanged(0, 1);
  img->markPixelsChanged();
  img->getTextureBuffer();
  EXPECT_EQ(ctx.gl.count("glTexImage2D"), 2u);
  EXPECT_EQ(ctx.gl.count("glTexSubImage2D"), 3u);
}

TEST(Image, ImagesAreMadeFromDecodedPixelsOnAWorkerWithoutTouchingGL) {
  varnel_test::GLTestContext ctx;
  Ref<ImageData> white = makeRef<ImageData>(3, 2);
  white->fillRect(white->whole(), 0xFFFFFFFFu);
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(white->encodePng(file, error)) << error;
  Ref<Image> made;
  // Everything is captured by reference, so the worker writes straight into made and error on this
  // stack. The read at the end finds decoded pixels in the store and therefore needs no GL either.
  std::thread worker([&] {
    Ref<ImageData> decoded = ImageData::decodePng(file, error);
    made = makeRef<Image>();
    made->fromData(decoded);
    made->getPixel32(0, 0);
  });
  // The join has to come before the checks: it orders the worker's writes to made and to its flags
  // before the reads below.
  worker.join();
  EXPECT_EQ(ctx.gl.calls, Calls{});
  ASSERT_TRUE(made->imageLoaded);
  EXPECT_EQ(made->width, 3u);
  EXPECT_EQ(made->getPixel32(2, 1), 0xFFFFFFFFu);
  // The upload waits for the main thread's first draw.
  EXPECT_TRUE(made->dirtyBuffer);
  EXPECT_NE(made->getTextureBuffer(), 0u);
}

TEST(Image, NoUploadHappensBeforeAContextExistsAndTheChangeWaitsForOne) {
  auto img = makeRef<Image>(1, 1, 0xFFFFFFFFu);
  // Without a context the call returns 0 and leaves dirtyBuffer raised. Lowering it here would
  // lose the pixels, as nothing would ask for the upload once a context exists.
  EXPECT_EQ(img->getTextureBuffer(), 0u);
  EXPECT_TRUE(img->dirtyBuffer);
  varnel_test::GLTestContext ctx;
  EXPECT_NE(img->getTextureBuffer(), 0u);
  EXPECT_EQ(ctx.gl.count("glTexImage2D"), 1u);
}

TEST(Image, TexturesAreMadeOnceWithTheFiltersOfThatMoment) {
  varnel_test::GLTestContext ctx;
  auto img = makeRef<Image>(2, 2);
  // Smoothing counts only if it is set before the first getTextureBuffer, since the filters are
  // set when the texture is made.
  img->smoothing = true;
  img->getTextureBuffer();
  EXPECT_EQ(ctx.gl.matching("glTexParameteri"),
            (Calls{"glTexParameteri(3553, 10242, 33071)", "glTexParameteri(3553, 10243, 33071)",
                   "glTexParameteri(3553, 10240, 9729)", "glTexParameteri(3553, 10241, 9729)"}));
  ctx.gl.calls.clear();
  img->smoothing = false;
  // The fill raises a real upload, so the count of zero below shows that uploading into an
  // existing texture does not set its filters again.
  img->fillRect(std::nullopt, 0xFF000000u);
  img->getTextureBuffer();
  EXPECT_EQ(ctx.gl.count("glTexParameteri"), 0u);

  // A render target gets storage of its size, never the store's bytes, in a format ES 2 can
  // render into.
  auto pass = makeRef<Image>(3, 2);
  // This image has a store from its constructor, yet the flag makes the upload pass null instead
  // of those bytes.
  pass->isShaderPass = true;
  ctx.gl.calls.clear();
  pass->getTextureBuffer();
  EXPECT_EQ(ctx.gl.matching("glTexImage2D"), Calls{"glTexImage2D(3553, 0, 6408, 3, 2, 0, 6408, 5121, null)"});
}

TEST(Image, AStoreOnlyCloneCopiesTheStoreAndAFlippedOneIsDrawnOnTheGpu) {
  varnel_test::GLTestContext ctx;
  auto img = makeRef<Image>(2, 2, 0xFF336699u);
  Ref<Image> copy = img->clone();
  EXPECT_EQ(ctx.gl.calls, Calls{});
  ASSERT_TRUE(copy->data);
  // The clone owns a separate store with equal bytes, so a write to one image does not show in the
  // other.
  EXPECT_NE(copy->data.get(), img->data.get());
  EXPECT_EQ(copy->data->bytes, img->data->bytes);
  EXPECT_TRUE(copy->imageLoaded);
  EXPECT_TRUE(copy->dirtyBuffer);
  EXPECT_EQ(copy->width, 2u);

  auto target = makeRef<Image>();
  target->smoothing = true;
  // The image passed in is filled and handed back rather than replaced, and it keeps its own
  // smoothing setting.
  Ref<Image> flipped = img->clone(true, target);
  EXPECT_EQ(flipped.get(), target.get());
  // The source was uploaded first, then drawn into a new target.
  EXPECT_NE(img->textureLocation, 0u);
  EXPECT_EQ(ctx.gl.count("glGenFramebuffers"), 1u);
  EXPECT_GE(ctx.gl.count("glDrawArrays"), 1u);
  EXPECT_FALSE(flipped->imageLoaded);
  // The drawn texture is already the newest state, so no upload may be pending; one would
  // overwrite the flipped result.
  EXPECT_FALSE(flipped->dirtyBuffer);
  EXPECT_NE(flipped->textureLocation, 0u);
  EXPECT_NE(flipped->textureLocation, img->textureLocation);
  EXPECT_TRUE(flipped->smoothing);
  EXPECT_EQ(flipped->width, 2u);
}

TEST(Image, BlursReuseTheirTargetsUntilTheSizeChanges) {
  varnel_test::GLTestContext ctx;
  auto img = makeRef<Image>(8, 4, 0xFFFFFFFFu);
  Ref<Image> first = img->blurFilter(2, 2, quorant::shader::Quality::LOW);
  Ref<quorant::Scene> scene = img->filterScene;
  ASSERT_TRUE(scene);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), img->filterSceneImageSecondPass.get());
  // One draw for each of the two passes: the first fills filterSceneImage, the second reads it and
  // fills the image that is returned.
  EXPECT_EQ(ctx.gl.count("glDrawArrays"), 2u);
  // The result lives on the GPU; the scene renders into its own texture again.
  EXPECT_FALSE(first->imageLoaded);
  EXPECT_EQ(scene->get_glTexture(), img->filterSceneImage->textureLocation);
  // The passes need two textures, because sampling a texture while rendering into it is undefined
  // in GL.
  EXPECT_NE(first->textureLocation, img->filterSceneImage->textureLocation);

  // Other blur arguments do not matter for reuse, only the size does. The second result therefore
  // overwrites the first in the same image, and a caller who wants to keep a blur has to copy it.
  Ref<Image> second = img->blurFilter(1, 3);
  EXPECT_EQ(second.get(), first.get());
  EXPECT_EQ(img->filterScene.get(), scene.get());

  img->setDimensions(4, 4);
  Ref<Image> resized = img->blurFilter(1, 1);
  // The reference in first keeps the old image alive, so its address cannot be reused and the
  // comparison is reliable.
  EXPECT_NE(resized.get(), first.get());
  EXPECT_EQ(resized->width, 4u);
  EXPECT_EQ(img->filterScene.get(), scene.get());
  // The first target views the texture the scene was rebuilt with, not the one it deleted.
  EXPECT_EQ(img->filterSceneImage->textureLocation, scene->get_glTexture());
  EXPECT_EQ(img->filterSceneImage->width, 4u);
  for (const std::string& deleted : ctx.gl.matching("glDeleteTextures")) {
    EXPECT_EQ(deleted.find("(1, " + std::to_string(img->filterSceneImage->textureLocation) + ")"), std::string::npos);
  }
}

TEST(Image, ToEntityShowsTheRectangleFromTheOriginOrAroundIt) {
  varnel_test::GLTestContext ctx;
  auto img = makeRef<Image>(16, 8);
  const auto clipOf = [](const quorant::Entity& e) {
    const auto* a = e.getAttrib("texClip");
    return a ? a->value : std::vector<double>{};
  };
  // The clip of four numbers is repeated for each of the quad's six vertices, 24 values in all.
  const auto repeated = [](std::vector<double> four) {
    std::vector<double> out;
    for (int i = 0; i < 6; ++i) out.insert(out.end(), four.begin(), four.end());
    return out;
  };
  Ref<quorant::Entity> plain = img->toEntity();
  EXPECT_EQ(clipOf(*plain), repeated({0, 0, 16, 8}));
  // The mesh lies around its own middle, so moving it by half the size, 16 / 2 and 8 / 2, puts its
  // corner on the origin. The centred entity below stays at 0 and its first vertex is at -8.
  EXPECT_EQ(plain->transform.getX(), 8);
  EXPECT_EQ(plain->transform.getY(), 4);
  EXPECT_EQ(plain->textureBuffers->get("texture"), img.get());
  EXPECT_EQ(plain->shaderProgram->id, "quorant.shader.BasicTexture.NORMAL");
  ASSERT_EQ(plain->uniforms.size(), 1u);
  EXPECT_EQ(plain->uniforms[0].name, "texSize");
  EXPECT_EQ(std::vector<double>(plain->uniforms[0].value.numbers().begin(), plain->uniforms[0].value.numbers().end()),
            (std::vector<double>{16, 8}));

  Ref<quorant::Entity> centred = img->toEntity(std::nullopt, true);
  EXPECT_EQ(centred->transform.getX(), 0);
  EXPECT_EQ(centred->mesh->vertices->value[0], -8);
  // Flipping starts at the far edge and runs back: y becomes 0 + 8 with height -8. For the part
  // rectangle it is 1 + 3 = 4 with height -3, while x and width stay as they are.
  EXPECT_EQ(clipOf(*img->toEntity(std::nullopt, false, true)), repeated({0, 8, 16, -8}));
  EXPECT_EQ(clipOf(*img->toEntity(Rectangle(2, 1, 4, 3), false, true)), repeated({2, 4, 4, -3}));
}

TEST(Image, TheWhitePixelIsSharedAndDestroyedTexturesAreForgotten) {
  varnel_test::GLTestContext ctx;
  Ref<Image> white = Image::getWhitePixel();
  EXPECT_EQ(Image::getWhitePixel().get(), white.get());
  EXPECT_TRUE(white->data->premultiplied);
  EXPECT_EQ(white->getPixel32(0, 0), 0xFFFFFFFFu);

  auto img = makeRef<Image>(2, 2);
  // The names are kept in locals because destroy sets the images' own fields to 0.
  const GLuint texture = img->getTextureBuffer();
  img->blurFilter(1, 1, quorant::shader::Quality::LOW);
  const GLuint first = img->filterSceneImage->textureLocation;
  const GLuint second = img->filterSceneImageSecondPass->textureLocation;
  ctx.gl.calls.clear();
  img->destroy();
  // Three deletions cover the image and its two blur targets. The filter scene shares its texture
  // with filterSceneImage, so that one must be deleted once, not twice.
  EXPECT_EQ(ctx.gl.matching("glDeleteTextures"),
            (Calls{"glDeleteTextures(1, ptr)", "glDeleteTextures(1, ptr)", "glDeleteTextures(1, ptr)"}));
  EXPECT_EQ(img->textureLocation, 0u);
  EXPECT_EQ(img->filterSceneImage->textureLocation, 0u);
  EXPECT_NE(texture, first);
  EXPECT_NE(first, second);
}

}  // namespace
