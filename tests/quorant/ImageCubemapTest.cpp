// Cube maps: six face scenes rendering into one cube texture, their cameras, and the faces as a
// cube sampler sees them on a real context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "GLTestPrograms.hpp"
#include "quorant/Camera.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/ImageCubemap.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"
#include "support/RecordingGL.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Camera;
using quorant::CameraType;
using quorant::Entity;
using quorant::ImageCubemap;
using quorant::makeRef;
using quorant::Matrix4;
using quorant::Ref;
using quorant::Scene;
using quorant::Vector3;
using varnel_test::Rgba;

// The six face targets have consecutive values in the order +X, -X, +Y, -Y, +Z, -Z, so FACE_0 + i
// names face i; face 2 is +Y.
constexpr GLenum FACE_0 = GL_TEXTURE_CUBE_MAP_POSITIVE_X;

// Builds the beginning of a recorded upload call and stops after the height, so the border,
// format, type and data arguments play no part in the match.
std::string texImageLine(int face, int w, int h) {
  return "glTexImage2D(" + std::to_string(FACE_0 + face) + ", 0, " + std::to_string(GL_RGBA) + ", " +
         std::to_string(w) + ", " + std::to_string(h);
}

TEST(ImageCubemap, SixSquareFacesInOneClampedTextureEachTheTargetOfItsScene) {
  varnel_test::GLTestContext gl;
  auto cube = makeRef<ImageCubemap>(64, 64);
  EXPECT_TRUE(cube->isCubemap);
  EXPECT_TRUE(cube->imageLoaded);
  // The image's own size stays 0 although its faces are 64 wide; the face size is read from the
  // scenes.
  EXPECT_EQ(cube->width, 0u);
  EXPECT_EQ(cube->height, 0u);
  EXPECT_EQ(cube->data, nullptr);
  EXPECT_EQ(gl.gl.count("glGenTextures"), 1u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gl.gl.count(texImageLine(i, 64, 64)), 1u) << "face " << i;
  const std::string cubeTarget = std::to_string(GL_TEXTURE_CUBE_MAP);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    EXPECT_EQ(gl.gl.count("glTexParameteri(" + cubeTarget + ", " + std::to_string(wrap) + ", " +
                          std::to_string(GL_CLAMP_TO_EDGE) + ")"),
              1u);
  }
  ASSERT_EQ(cube->scenes.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cube->scenes[i]->cubemap, cube.get());
    // The side is stored as the GL target itself, not as an index from 0 to 5.
    EXPECT_EQ(cube->scenes[i]->cubemapSide, static_cast<int32_t>(FACE_0 + i));
    EXPECT_EQ(cube->scenes[i]->get_width(), 64);
  }

  // The faces are filled by rendering only: the upload sends nothing.
  gl.gl.take();
  const GLuint texture = cube->textureLocation;
  EXPECT_EQ(cube->getTextureBuffer(), texture);
  // The constructor's six allocations were recorded before the take() above, so a count here could
  // only come from getTextureBuffer.
  EXPECT_EQ(gl.gl.count("glTexImage2D"), 0u);
  EXPECT_FALSE(cube->dirtyBuffer);
  EXPECT_EQ(cube->getPixel32(1, 1), 0u);
}

TEST(ImageCubemap, NonSquareFacesAreReportedAndNotUploaded) {
  varnel_test::GLTestContext gl;
  auto cube = makeRef<ImageCubemap>(64, 32);
  EXPECT_TRUE(varnel_test::traced("Warning! Cube map faces must be square, not 64 x 32"));
  // The text stops after the target, so an upload to face 0 of whatever size would be counted.
  EXPECT_EQ(gl.gl.count("glTexImage2D(" + std::to_string(FACE_0)), 0u);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(gl.gl.count(texImageLine(i, 64, 32)), 0u);
  // The scenes exist even when the faces are refused, so code that walks them still finds six;
  // they just have no cube map to render into.
  ASSERT_EQ(cube->scenes.size(), 6u);
  for (const Ref<Scene>& s : cube->scenes) EXPECT_EQ(s->cubemap, nullptr) << "no scene renders into a missing face";
}

TEST(ImageCubemap, EachFaceCameraLooksAlongItsAxisMirroredFromOnePosition) {
  ImageCubemap cube(16, 16, 0xFF102030);
  Camera reference(CameraType::PERSPECTIVE);
  // Six views of 90 degrees meet edge to edge and cover every direction once, so this is the lens
  // each face is compared with.
  reference.setPerspectiveMatrix(90);
  for (int i = 0; i < 6; ++i) {
    Scene& s = *cube.scenes[i];
    Camera& c = *s.camera;
    EXPECT_EQ(c.cameraType, CameraType::PERSPECTIVE);
    // Only the horizontal scale changes sign, which mirrors the picture left to right; the
    // vertical scale below stays as it was.
    EXPECT_DOUBLE_EQ(c.projectionMatrix.values[0], -reference.projectionMatrix.values[0]) << i;
    EXPECT_DOUBLE_EQ(c.projectionMatrix.values[5], reference.projectionMatrix.values[5]) << i;
    Camera looking(CameraType::PERSPECTIVE);
    looking.lookAt(ImageCubemap::lookatDirections[i]);
    EXPECT_EQ(c.rotation.x, looking.rotation.x) << i;
    EXPECT_EQ(c.rotation.y, looking.rotation.y) << i;
    // One mirrored axis reverses the winding of every triangle, so the face scenes need the flag
    // off to keep the proper sides visible.
    EXPECT_FALSE(s.isBackFace) << "the mirror turns the winding round";
    EXPECT_EQ(s.backgroundColor.get_hex(), 0xFF102030u);
  }
  // Index 2 is +Y and index 5 is -Z, so the directions follow the order of the GL face targets.
  EXPECT_EQ(ImageCubemap::lookatDirections[2].y, 1);
  EXPECT_EQ(ImageCubemap::lookatDirections[5].z, -1);

  // setPosition moves the six cameras only. initCameras, further down, places them from the cube
  // map's own position instead, so it replaces whatever setPosition gave them.
  cube.setPosition(1, 2, 3);
  for (const Ref<Scene>& s : cube.scenes) {
    EXPECT_EQ(s->camera->position.x, 1);
    EXPECT_EQ(s->camera->position.z, 3);
  }
  EXPECT_EQ(cube.position.x, 0) << "the cube map's own position stays";
  cube.position.set(0, 5, 0);
  cube.initCameras();
  for (const Ref<Scene>& s : cube.scenes) {
    EXPECT_EQ(s->camera->position.x, 0);
    EXPECT_EQ(s->camera->position.y, 5);
  }

  cube.set_backgroundColor(0xFFFFFFFF);
  for (const Ref<Scene>& s : cube.scenes) EXPECT_EQ(s->backgroundColor.get_hex(), 0xFFFFFFFFu);
}

// --- on a real context ---

const char* kCubeFragment = R"(uniform samplerCube cube;
uniform vec3 dir;
void main() {
  gl_FragColor = textureCube(cube, dir);
}
)";

// The direction is a uniform, so all fragments of a quad look up the same point of the cube, and
// one pixel is enough to read one direction.
Ref<quorant::ShaderProgram> cubeProgram() {
  auto p = makeRef<quorant::ShaderProgram>("test.cube", kCubeFragment, varnel_test::kFlatVertex);
  p->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix");
  p->setUniform("dir", {1, 0, 0}, "float3");
  return p;
}

// A flat quad through four corners, seen from both sides.
Ref<Entity> panel(const Ref<quorant::ShaderProgram>& program, const std::array<Vector3, 4>& q, const Rgba& color) {
  std::vector<double> v;
  // Two triangles for the quad, then the same two with their corners reversed, so one set faces
  // the viewer from either side when back faces are culled.
  for (int tri : {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0}) {
    v.push_back(q[tri].x);
    v.push_back(q[tri].y);
    v.push_back(q[tri].z);
  }
  auto e = makeRef<Entity>(std::vector<std::string>{}, makeRef<quorant::Mesh>(v), program);
  // Bytes become 0 to 1; alpha is fixed at 1 and color[3] is not used.
  e->setUniform("color", {color[0] / 255.0, color[1] / 255.0, color[2] / 255.0, 1});
  return e;
}

using ImageCubemapPixels = varnel_test::RealGLTest;

// A box around the viewpoint, each side in four quarters of their own colours, rendered into faces
// of 6 x 6 pixels (a size that is no power of two), then looked up through the cube sampler
// towards the middle of every quarter: each direction finds the quarter it points at, so every
// face camera looks the right way, the right way up and the right way round.
TEST_F(ImageCubemapPixels, EveryDirectionFindsThePartOfTheSceneItPointsAt) {
  // With 6 pixels across -1 to 1, the offsets of 0.5 used for the lookups land at (0.5 + 1) / 2 *
  // 6 = 4.5, the centre of a pixel, and -0.5 lands at 1.5, another centre. No lookup falls on the
  // border between two quarters.
  auto cube = makeRef<ImageCubemap>(6, 6);
  auto flat = varnel_test::flatProgram("test.flat");
  // The point (a, b) across side i, at distance 1 along its axis.
  const auto across = [](int i, double a, double b) {
    const Vector3 d = ImageCubemap::lookatDirections[i];
    // u and w are the two world axes other than the side's own: y and z for the x sides, x and z
    // for the y sides, x and y for the z sides. So across(2, 0.5, -0.5) is (0.5, 1, -0.5).
    const Vector3 u = d.x != 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 w = d.z != 0 ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    return Vector3(d.x + u.x * a + w.x * b, d.y + u.y * a + w.y * b, d.z + u.z * a + w.z * b);
  };
  // Each of the 24 quarters gets its own colour: side 3 with qa 1 and qb 0 is (120, 255, 0). The
  // largest red, 5 * 40 = 200, still fits a byte.
  const auto colorOf = [](int side, int qa, int qb) { return Rgba{side * 40, qa * 255, qb * 255, 255}; };
  std::vector<Ref<Entity>> box;
  for (int i = 0; i < 6; ++i) {
    for (int qa = 0; qa < 2; ++qa) {
      for (int qb = 0; qb < 2; ++qb) {
        // A quarter starts at -1 or 0 and is one unit long, so the four of a side fill -1 to 1
        // both ways.
        const double a = qa - 1.0, b = qb - 1.0;
        box.push_back(panel(flat, {across(i, a, b), across(i, a + 1, b), across(i, a + 1, b + 1), across(i, a, b + 1)},
                            colorOf(i, qa, qb)));
      }
    }
  }
  for (const Ref<Scene>& s : cube->scenes) {
    // Every scene gets the whole box, not just its own side, so a camera turned the wrong way
    // shows another side's colours instead of an empty face.
    for (const Ref<Entity>& e : box) s->draw(e);
    s->render();
  }

  auto program = cubeProgram();
  Ref<Scene> probe = varnel_test::canvas(24, 1);
  auto mesh = quorant::Geom::createQuad(1, 1);
  for (int k = 0; k < 24; ++k) {
    // k counts side, then qa, then qb, and the half steps aim at the middle of a quarter. For k =
    // 13: side 3, (13 / 2) % 2 = 0 gives -0.5, and 13 % 2 = 1 gives 0.5.
    const Vector3 v = across(k / 4, (k / 2) % 2 ? 0.5 : -0.5, k % 2 ? 0.5 : -0.5);
    auto e = varnel_test::quadAt(program, mesh, k, 0, 1, 1);
    e->setUniform("dir", {v.x, v.y, v.z});
    e->setTextureBuffer("cube", cube);
    probe->draw(e);
  }
  Ref<quorant::Image> seen = probe->toImage();
  for (int k = 0; k < 24; ++k) {
    // Decodes k as the lookups did, so pixel 13 must be (120, 0, 255). The match is exact: a wrong
    // face, a flip or a mirror would each bring up a different quarter.
    EXPECT_EQ(varnel_test::sceneAt(*seen, k, 0), colorOf(k / 4, (k / 2) % 2, k % 2))
        << "side " << k / 4 << " quarter " << k % 4;
  }
}

}  // namespace
