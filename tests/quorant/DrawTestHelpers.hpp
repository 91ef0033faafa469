// What the drawing tests share: 2-D scenes to draw into, reading and comparing their pixels by scene
// coordinates, an entity's uniform values, and the fixture of the tests on a real GL context.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quorant/BitmapFont.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "support/GLWindow.hpp"
#include "support/SkipOrFail.hpp"

namespace varnel_test {

using Rgba = std::array<int, 4>;

// A w x h scene set up for 2-D drawing (one unit a pixel, y down) over the background colour.
inline quorant::Ref<quorant::Scene> canvas(int w, int h, uint32_t background = 0xFF000000u) {
  quorant::Ref<quorant::Scene> s = quorant::makeRef<quorant::Scene>(1, 1);
  s->setup2D(w, h, quorant::Color(background));
  return s;
}

// The pixel at scene coordinates (x right, y down) of a scene image, whose rows come bottom
// first.
inline Rgba sceneAt(const quorant::Image& image, int x, int y) {
  const auto& d = *image.data;
  const size_t at = (static_cast<size_t>(d.height - 1 - y) * static_cast<size_t>(d.width) + static_cast<size_t>(x)) * 4;
  return {d.bytes[at], d.bytes[at + 1], d.bytes[at + 2], d.bytes[at + 3]};
}

// Every channel within `tolerance` of the other's.
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 1) {
  for (size_t i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

inline std::string show(const Rgba& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
         std::to_string(c[3]) + ")";
}

// An entity of the program and mesh whose w x h quad has its top-left corner at (x, y) in scene
// pixels.
inline quorant::Ref<quorant::Entity> quadAt(const quorant::Ref<quorant::ShaderProgram>& program,
                                            const quorant::Ref<quorant::Mesh>& mesh, double x, double y, double w,
                                            double h) {
  auto e = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, mesh, program);
  e->transform.translate(x + w / 2, y + h / 2, 0);
  return e;
}

// The numbers of the entity's own value of a uniform (one number or an array); empty when it has
// none.
inline std::vector<double> uniformOf(const quorant::Entity& e, const std::string& name) {
  for (const auto& u : e.uniforms) {
    if (u.name != name) continue;
    if (u.value.kind() == quorant::UniformValue::Kind::NUMBER) return {u.value.number()};
    return std::vector<double>(u.value.numbers().begin(), u.value.numbers().end());
  }
  return {};
}

// Writes a scene image (rows bottom first) as a PNG, top row first, into the test output folder
// for a person to look at; returns its path, or "" when it could not be written. `overBlack`
// makes every pixel opaque: the scene's premultiplied colours as they show over black.
inline std::string savePicture(const quorant::Image& image, const std::string& name, bool overBlack = false) {
  const quorant::ImageData& d = *image.data;
  quorant::ImageData upright(d.width, d.height);
  const size_t row = static_cast<size_t>(d.width) * 4;
  for (int32_t y = 0; y < d.height; ++y) {
    std::copy_n(d.bytes.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(d.height - 1 - y)), row,
                upright.bytes.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  }
  if (overBlack) {
    for (size_t i = 3; i < upright.bytes.size(); i += 4) upright.bytes[i] = 255;
  }
  upright.set_premultiplied(false);
  std::vector<uint8_t> file;
  std::string error;
  if (!upright.encodePng(file, error)) return "";
  std::filesystem::create_directories(VARNEL_TEST_OUTPUT_DIR);
  const std::string path = std::string(VARNEL_TEST_OUTPUT_DIR) + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return out ? path : "";
}

// A font whose glyphs can be told apart pixel by pixel: one row of four 4 x `cellHeight` cells,
// "a" (advance 3) a 2-wide block, "b" (advance 2) a single column, "c" (advance 3) a 2-wide top
// and bottom bar, the space (advance 2) blank. Ink in white only; the rest of every cell, its
// first column included, is transparent.
inline quorant::Ref<quorant::BitmapFont> blockFont(int cellHeight) {
  auto sheet = quorant::makeRef<quorant::Image>(16, cellHeight);
  for (int y = 0; y < cellHeight; ++y) {
    for (int x : {1, 2, 5}) sheet->setPixel(x, y, 0xFFFFFFFFu);
  }
  for (int y : {0, cellHeight - 1}) {
    for (int x : {9, 10}) sheet->setPixel(x, y, 0xFFFFFFFFu);
  }
  return quorant::makeRef<quorant::BitmapFont>(sheet, std::string("1212"), std::string("abc "), 1, 4);
}

// Tests on the real context, skipped where there is none; each ends with no GL error pending.
class RealGLTest : public testing::Test {
 protected:
  RealGLContext gl;
  void SetUp() override {
    if (!gl.ok()) VARNEL_SKIP_OR_FAIL("no OpenGL ES context here");
    quorant::Renderer::globalInitialize();
  }
  void TearDown() override {
    if (gl.ok()) {
      EXPECT_EQ(gl.gl().getError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }
};

}  // namespace varnel_test
