// Shader programs: compiling with the precision statement, the built-ins, the records of
// uniforms and attributes, and when the projection is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"
#include "support/RecordingGL.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Camera;
using quorant::CameraType;
using quorant::makeRef;
using quorant::ShaderProgram;
using quorant::UniformValue;

const char* kFragment = "uniform vec4 color;\nvoid main() { gl_FragColor = color; }\n";
const char* kVertex = "attribute vec3 vertexPosition;\nvoid main() { gl_Position = vec4(vertexPosition, 1.0); }\n";

TEST(ShaderProgram, FragmentSourcesAreCompiledWithAFloatPrecision) {
  // The context comes before the program in these tests because constructing a ShaderProgram
  // already compiles and links through GL, and ctx.gl records those calls.
  varnel_test::GLTestContext ctx;
  auto p = makeRef<ShaderProgram>("test.p", kFragment, kVertex);
  ASSERT_EQ(ctx.gl.sources.size(), 2u);
  // The fragment source is the first one handed to GL. It gets the precision statement in front,
  // the vertex source goes through unchanged, and fragmentShaderRaw keeps the text as it was
  // given.
  EXPECT_EQ(ctx.gl.sources[0], std::string(ShaderProgram::FRAGMENT_PRECISION) + kFragment);
  EXPECT_EQ(ctx.gl.sources[1], kVertex);
  EXPECT_EQ(p->fragmentShaderRaw, kFragment);
  EXPECT_EQ(ctx.gl.sources[0].find("#version"), std::string::npos);
  // Vertex shader attached first, then the fragment shader, then linked.
  auto order = ctx.gl.matching("glAttachShader");
  // The recorder numbers objects as they are created: fragment shader 1, vertex shader 2, program
  // 3. The attach order is therefore the reverse of the compile order.
  EXPECT_EQ(order, (std::vector<std::string>{"glAttachShader(3, 2)", "glAttachShader(3, 1)"}));
  EXPECT_EQ(ctx.gl.count("glLinkProgram(3)"), 1u);

  // Directives that must come first stay first.
  EXPECT_EQ(
      ShaderProgram::withPrecision("#version 100\n#extension GL_OES_standard_derivatives : enable\nvoid main(){}"),
      "#version 100\n#extension GL_OES_standard_derivatives : enable\n" +
          std::string(ShaderProgram::FRAGMENT_PRECISION) + "void main(){}");
  // A directive without a line break at its end gets one, otherwise the precision statement would
  // become part of the #version line.
  EXPECT_EQ(ShaderProgram::withPrecision("#version 100"),
            "#version 100\n" + std::string(ShaderProgram::FRAGMENT_PRECISION));
}

TEST(ShaderProgram, CompileAndLinkFailuresAreReportedOnceAndTheProgramStays) {
  varnel_test::GLTestContext ctx;
  ctx.gl.compiles = false;
  ctx.gl.links = false;
  ctx.gl.infoLog = "0:2(5): syntax error";
  // The constructor does not throw on failed shaders. It reports both shaders and the link, three
  // lines in total, and leaves a program object with a non-zero GL name.
  auto p = makeRef<ShaderProgram>("broken", kFragment, kVertex);
  EXPECT_TRUE(varnel_test::traced("Fragment shader error in 'broken': 0:2(5): syntax error"));
  EXPECT_TRUE(varnel_test::traced("Vertex shader error in 'broken': 0:2(5): syntax error"));
  EXPECT_TRUE(varnel_test::traced("Program link error in 'broken': 0:2(5): syntax error"));
  EXPECT_EQ(varnel_test::traceLines().size(), 3u);
  EXPECT_NE(p->program, 0u);
}

TEST(ShaderProgram, BuiltInsDeclareWhatTheProgramUses) {
  varnel_test::GLTestContext ctx;
  auto p = makeRef<ShaderProgram>("p", kFragment, kVertex);
  // The arguments are the names used in the shader, given in a fixed order. They are looked up by
  // built-in key, so the name cameraMatrix is found under "viewMatrix".
  p->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix");
  EXPECT_TRUE(p->hasBuiltin("vertex"));
  EXPECT_EQ(*p->getBuiltin("viewMatrix"), "cameraMatrix");
  EXPECT_FALSE(p->hasBuiltin("uv"));
  // A built-in that was not given has no name to return, so callers must test the pointer before
  // they read it.
  EXPECT_EQ(p->getBuiltin("uv"), nullptr);
  EXPECT_EQ(p->getBuiltin("time"), nullptr);
  ASSERT_EQ(p->attribs.size(), 1u);
  EXPECT_EQ(p->attribs[0]->name, "vertexPosition");
  EXPECT_EQ(p->attribs[0]->type, "float");
  EXPECT_EQ(p->attribs[0]->dataCount, 3);
  ASSERT_EQ(p->uniforms.size(), 3u);
  // Declaring a built-in makes its record with a type but no value yet, hence set is false until
  // something is written.
  for (const auto& u : p->uniforms) {
    EXPECT_EQ(u.type, "matrix4");
    EXPECT_FALSE(u.set);
  }
  EXPECT_EQ(p->uniforms[0].name, "modelMatrix");

  auto bare = makeRef<ShaderProgram>("bare", kFragment, kVertex);
  bare->setBuiltInBuffers();
  EXPECT_TRUE(bare->attribs.empty());
  EXPECT_TRUE(bare->uniforms.empty());
  for (auto key : ShaderProgram::BUILTIN_KEYS) EXPECT_FALSE(bare->hasBuiltin(key));

  auto textured = makeRef<ShaderProgram>("uv", kFragment, kVertex);
  // Three of the names given here are attributes, in the order v, uv, n, so attribs[1] is uv with
  // two floats. The first uniform is the float t, since the matrices left out make no record.
  textured->setBuiltInBuffers("v", "", "", "", "uv", "n", "t");
  ASSERT_EQ(textured->attribs.size(), 3u);
  EXPECT_EQ(textured->attribs[1]->dataCount, 2);
  EXPECT_EQ(textured->uniforms[0].type, "float");
}

TEST(ShaderProgram, UniformRecordsKeepTheirTypeAndTheGivenArray) {
  varnel_test::GLTestContext ctx;
  auto p = makeRef<ShaderProgram>("p", kFragment, kVertex);
  auto color = makeRef<quorant::NumberArray>(std::initializer_list<double>{1, 0, 0, 1});
  // The returned number is the GL location, and giving a value marks the record as set.
  GLint at = p->setUniform("color", color, "float4");
  EXPECT_EQ(at, ctx.gl.uniformLocations.at("color"));
  EXPECT_TRUE(p->findUniform("color")->set);
  // Comparing the pointers shows that the record shares the caller's array instead of holding a
  // copy, so later changes to the array's elements are seen through the record.
  EXPECT_EQ(p->findUniform("color")->value.array().get(), color.get());

  // The first type stays: the record keeps float4 although float is passed now. A null value
  // replaces the old one but does not take back the set mark.
  p->setUniform("color", UniformValue(), "float");
  EXPECT_EQ(p->findUniform("color")->type, "float4");
  EXPECT_TRUE(p->findUniform("color")->value.isNull());
  EXPECT_TRUE(p->findUniform("color")->set);

  p->setUniform("m", UniformValue(), "matrix4");
  // A new record that starts with a null value has nothing to write and stays unset, unlike the
  // record above that had a value before.
  EXPECT_FALSE(p->findUniform("m")->set);

  // A name the shader does not know is traced but still gets a record, and without a type argument
  // that record has no type.
  p->setUniform("undeclared", 1.0);
  EXPECT_TRUE(varnel_test::traced("Uniform 'undeclared' doesn't exist on 'p'!"));
  EXPECT_FALSE(p->findUniform("undeclared")->type.has_value());
}

TEST(ShaderProgram, AnAttributeIsDeclaredOnce) {
  varnel_test::GLTestContext ctx;
  auto p = makeRef<ShaderProgram>("p", kFragment, kVertex);
  GLint first = p->setAttrib("texClip", "float", 4);
  // The second call finds the existing record and returns its location. Its own type, count and
  // other arguments are ignored.
  EXPECT_EQ(p->setAttrib("texClip", "uint", 1, 2, 3), first);
  EXPECT_EQ(p->findAttrib("texClip")->type, "float");
  EXPECT_EQ(p->findAttrib("texClip")->dataCount, 4);
  p->setAttrib("nameless");
  EXPECT_TRUE(varnel_test::traced("Attrib 'nameless' doesn't exist on 'p'!"));
  EXPECT_EQ(p->findAttrib("nameless")->type, "");
}

TEST(ShaderProgram, TheProjectionIsWrittenOncePerCameraAndAgainAfterASwitch) {
  varnel_test::GLTestContext ctx;
  auto p = makeRef<ShaderProgram>("p", kFragment, kVertex);
  p->setBuiltInBuffers("vertexPosition", "", "", "projectionMatrix");
  auto camera = makeRef<Camera>(CameraType::ORTHOGRAPHIC);
  // Writes the camera's projection into the record, marks it as set and remembers the camera in
  // lastCamera.
  p->updateProjectionMatrix(camera);
  const auto* record = p->findUniform("projectionMatrix");
  EXPECT_TRUE(record->set);
  EXPECT_EQ(record->value.numbers()[0], 2.0);
  // The record sees the camera's own matrix: a later resize reaches it without a new call.
  camera->resize(100, 50);
  EXPECT_EQ(record->value.numbers()[5], -2.0 / 50);

  // Clearing the mark by hand makes a repeated write visible. The same camera is passed again, so
  // nothing is written and the mark stays false.
  p->findUniform("projectionMatrix")->set = false;
  p->updateProjectionMatrix(camera);
  EXPECT_FALSE(p->findUniform("projectionMatrix")->set);

  // A switch forgets the camera and writes the projection of the render target's camera.
  auto scene = makeRef<quorant::Scene>(4, 4);
  // Makes the scene the render target, so that useProgram below has a camera to take the
  // projection from, different from the one used so far.
  quorant::Renderer::activate(*scene);
  p->useProgram();
  EXPECT_EQ(p->lastCamera.get(), scene->camera.get());
  EXPECT_TRUE(p->findUniform("projectionMatrix")->set);
  // GL already uses the program: a second switch costs no call.
  ctx.gl.calls.clear();
  p->useProgram();
  EXPECT_EQ(ctx.gl.count("glUseProgram"), 0u);

  auto noProjection = makeRef<ShaderProgram>("q", kFragment, kVertex);
  // A program without a projection uniform still remembers the camera, but no record is added for
  // it.
  noProjection->updateProjectionMatrix(camera);
  EXPECT_EQ(noProjection->lastCamera.get(), camera.get());
  EXPECT_TRUE(noProjection->uniforms.empty());
}

}  // namespace
