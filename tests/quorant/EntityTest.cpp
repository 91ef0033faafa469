// One entity's draw: what it uploads, binds and draws, how it blends, and what it reports.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GLTestPrograms.hpp"
#include "quorant/Clock.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "support/RecordingGL.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Entity;
using quorant::Geom;
using quorant::Image;
using quorant::makeRef;
using quorant::Mesh;
using quorant::Ref;
using quorant::Renderer;
using quorant::Scene;
using quorant::ShaderProgram;
using quorant::UniformValue;
using Calls = std::vector<std::string>;

// Members are built in declaration order and destroyed in reverse, so the recording context is
// there before the scene and the program and outlives both. Each test gets a fresh fixture, so no
// recorded call or uniform value held by a program is carried over from another test through it.
struct EntityDraw : testing::Test {
  varnel_test::GLTestContext ctx;
  Ref<Scene> scene = makeRef<Scene>(8, 8);
  Ref<ShaderProgram> flat = varnel_test::flatProgram("flat");

  // Without a program of its own the entity uses the fixture's flat one, so several entities made
  // this way share one program and the uniform values it holds.
  Ref<Entity> entity(Ref<Mesh> mesh, Ref<ShaderProgram> program = nullptr) {
    return makeRef<Entity>(std::vector<std::string>{}, std::move(mesh), program ? program : flat);
  }
  // One draw with every flag at its default, and the calls it made.
  Calls draw(Entity& e) {
    // Activating the scene makes calls of its own, so it comes before the clearing: what is
    // returned belongs to the entity's render alone.
    Renderer::activate(*scene);
    ctx.gl.calls.clear();
    e.render(*scene);
    return ctx.gl.take();
  }
  // Matches by prefix, so a short one such as "glUniform" takes in matrix and vector uploads
  // alike, while one with arguments picks out a single target or value.
  static size_t count(const Calls& calls, std::string_view prefix) {
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
  }
};

TEST_F(EntityDraw, ADefaultDrawSwitchesProgramWritesMatricesAndBindsTextures) {
  auto program = varnel_test::textureProgram("tex");
  auto e = entity(Geom::createQuad(), program);
  auto image = makeRef<Image>(1, 1);
  e->setTextureBuffer("texture", image);
  e->transform.translate(3, 4, 0);
  Calls calls = draw(*e);
  EXPECT_EQ(count(calls, "glUseProgram"), 1u);
  EXPECT_EQ(count(calls, "glUniformMatrix4fv"), 3u);
  // Location 0 is the entity's own matrix. The numbers go column by column, so the translation (3,
  // 4, 0) stands in the last four.
  EXPECT_EQ(count(calls, "glUniformMatrix4fv(0, 1, 0, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 0, 1])"), 1u);
  EXPECT_EQ(count(calls, "glActiveTexture(33984)"), 1u);
  EXPECT_EQ(count(calls, "glBindTexture(3553, "), 2u);  // the upload, then the draw's own
  EXPECT_FALSE(image->dirtyRender);
  EXPECT_EQ(count(calls, "glDrawArrays(4, 0, 6)"), 1u);
  EXPECT_EQ(count(calls, "glBlendFuncSeparate(770, 771, 1, 0)"), 1u);
}

TEST_F(EntityDraw, IndexedMeshesDrawElementsUntilTheyAreNotIndexed) {
  // The last argument asks for an indexed quad, which is drawn through 6 indices.
  auto mesh = Geom::createQuad(1, 1, false, true);
  auto e = entity(mesh);
  Calls calls = draw(*e);
  EXPECT_NE(e->getAttrib("~index"), nullptr);
  EXPECT_EQ(count(calls, "glBindBuffer(34963, "), 1u);
  EXPECT_EQ(count(calls, "glDrawElements(4, 6, 5123, null)"), 1u);
  // Setting vertices without indices makes the mesh unindexed. The next draw must then drop the
  // entity's "~index" attribute and go by the 6 vertices, or it would keep drawing with indices
  // the mesh no longer has.
  mesh->set(Geom::createQuad()->getVertices());
  calls = draw(*e);
  EXPECT_EQ(e->getAttrib("~index"), nullptr);
  EXPECT_EQ(count(calls, "glDrawArrays(4, 0, 6)"), 1u);
  EXPECT_EQ(count(calls, "glDrawElements"), 0u);
}

TEST_F(EntityDraw, AnIndexedMeshBeyond16BitIndicesIsReportedNotDrawn) {
  // Three numbers make a vertex, so this is 65537 of them, and the last one's index, 65536, is one
  // more than 16 bits can hold.
  std::vector<double> vertices(3 * 65537, 0.0);
  auto mesh = makeRef<Mesh>(vertices, std::vector<double>{0, 1, 65536});
  auto e = entity(mesh);
  EXPECT_EQ(count(draw(*e), "glDrawElements"), 0u);
  EXPECT_TRUE(varnel_test::traced("An indexed mesh of 65537 vertices is not drawn"));
  // With the trace emptied, the second draw shows that the mesh is still refused but not reported
  // again.
  varnel_test::clearTrace();
  EXPECT_EQ(count(draw(*e), "glDrawElements"), 0u);
  EXPECT_TRUE(varnel_test::traceLines().empty());

  // 65536 vertices is the largest count that is drawn, since the last one then has index 65535.
  // The earlier refusal does not stick: the same entity draws once its mesh is small enough.
  vertices.resize(3 * 65536);
  mesh->setVertices(vertices);
  EXPECT_EQ(count(draw(*e), "glDrawElements"), 1u);
}

TEST_F(EntityDraw, OwnUniformValuesOverrideTheProgramsForThatEntityOnly) {
  auto own = entity(Geom::createQuad());
  auto plain = entity(Geom::createQuad());
  // Setting a uniform returns its location in the program, or -1 when the program does not declare
  // the name.
  EXPECT_EQ(own->setUniform("color", {1, 0, 0, 1}), ctx.gl.uniformLocations.at("color"));
  EXPECT_EQ(own->setUniform("undeclared", 1.0), -1);
  const std::string color = "glUniform4fv(" + std::to_string(ctx.gl.uniformLocations.at("color")) + ", 1, ";
  EXPECT_EQ(count(draw(*own), color + "[1, 0, 0, 1])"), 1u);
  // Both entities share the program, which still holds the red of the draw before. White differs
  // from it and must be sent, or this entity would come out red.
  EXPECT_EQ(count(draw(*plain), color + "[1, 1, 1, 1])"), 1u);

  // The program now holds white, so the entity's red is due again. The call holds it back for one
  // draw, and the draw after that sends it.
  own->ignoreBuffer("color");
  EXPECT_EQ(count(draw(*own), color), 0u);
  EXPECT_EQ(count(draw(*own), color), 1u);

  // A null value is the empty string, which no upload takes.
  own->setUniform("color");
  EXPECT_THROW(draw(*own), std::invalid_argument);
}

TEST_F(EntityDraw, NumbersTheProgramHoldsAlreadyAreNotSentAgain) {
  auto e = entity(Geom::createQuad());
  EXPECT_EQ(count(draw(*e), "glUniform"), 4u);  // three matrices and the colour
  EXPECT_EQ(count(draw(*e), "glUniform"), 0u);
  // Moving the entity alters its own matrix only; the other two matrices and the colour match what
  // the program holds and stay unsent.
  e->transform.translate(1, 0, 0);
  Calls calls = draw(*e);
  EXPECT_EQ(count(calls, "glUniform"), 1u);
  EXPECT_EQ(count(calls, "glUniformMatrix4fv(0, 1, 0, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1])"), 1u);
  // Each program holds its own values.
  auto other = entity(Geom::createQuad(), varnel_test::flatProgram("other"));
  EXPECT_EQ(count(draw(*other), "glUniform"), 4u);
}

TEST_F(EntityDraw, WhileAnotherProgramIsInUseEveryNumberIsSent) {
  auto e = entity(Geom::createQuad());
  draw(*e);
  varnel_test::flatProgram("other")->useProgram();
  ctx.gl.calls.clear();
  // False keeps the draw from switching programs, so the values go to "other", which is in use.
  // What the flat program is known to hold says nothing about that one, so none of the four may be
  // left out.
  e->render(*scene, false);
  EXPECT_EQ(ctx.gl.count("glUniform"), 4u);
  // Those went to the other program: the next draw sends them to its own again.
  EXPECT_EQ(count(draw(*e), "glUniform"), 4u);
}

TEST_F(EntityDraw, UniformsWithoutValueOrWithAnUnknownTypeAreReportedAtEveryDraw) {
  // One uniform is declared with a type but no value, the other with a value but a type the upload
  // does not know. Neither throws; each leaves a warning in the trace.
  flat->setUniform("never", UniformValue(), "float4");
  flat->setUniform("count", 3.0, "int");
  auto e = entity(Geom::createQuad());
  draw(*e);
  EXPECT_TRUE(varnel_test::traced("Warning! 'never' is a null uniform."));
  EXPECT_TRUE(varnel_test::traced("Warning! Uniform type 'int' not defined (on 'count')."));
  // Declared after the entity was made and drawn, the attribute is still met by the next draw.
  flat->setAttrib("weights", "half", 2);
  draw(*e);
  EXPECT_TRUE(varnel_test::traced("Warning! Attrib type 'half' not defined (on 'weights')."));
}

TEST_F(EntityDraw, TheTimeIsSecondsSinceStart) {
  // The clock counts milliseconds, so a fixed 2500 must reach the shader as 2.5.
  quorant::Clock::setSource([] { return int64_t{2500}; });
  flat->setBuiltInBuffers("", "", "", "", "", "", "time");
  auto e = entity(Geom::createQuad());
  const std::string time = "glUniform1f(" + std::to_string(ctx.gl.uniformLocations.at("time")) + ", 2.5)";
  EXPECT_EQ(count(draw(*e), time), 1u);
  // The source is set through a static function and is not part of the fixture, so the test takes
  // its fixed clock away again itself.
  quorant::Clock::setSource(nullptr);
}

TEST_F(EntityDraw, AttributesMissingFromTheProgramAreNeitherPointedNorEnabled) {
  // The name has to be marked missing before setBuiltInBuffers looks it up, which is also when the
  // warning is traced.
  ctx.gl.missingNames = {"unusedPosition"};
  auto p = makeRef<ShaderProgram>("p", varnel_test::kFlatFragment, varnel_test::kFlatVertex);
  p->setBuiltInBuffers("unusedPosition", "modelMatrix");
  EXPECT_TRUE(varnel_test::traced("Attribute 'unusedPosition' couldn't be found"));
  auto e = entity(Geom::createQuad(), p);
  Calls calls = draw(*e);
  EXPECT_EQ(count(calls, "glVertexAttribPointer"), 0u);
  EXPECT_EQ(count(calls, "glEnableVertexAttribArray"), 0u);
  // The draw call itself still goes out: a missing attribute skips only its own pointer and
  // enabling.
  EXPECT_EQ(count(calls, "glDrawArrays"), 1u);
}

TEST_F(EntityDraw, OwnAttributesNeedAProgramDeclaration) {
  // The program's declaration gives the type and size, here 4 floats a vertex; the entity supplies
  // just the numbers and takes the type from it. A name without a declaration is refused with -1
  // and nothing is stored.
  flat->setAttrib("texClip", "float", 4);
  auto e = entity(Geom::createQuad());
  EXPECT_EQ(e->setAttrib("texClip", std::vector<double>(24, 1.0)), ctx.gl.attribLocations.at("texClip"));
  EXPECT_EQ(e->getAttrib("texClip")->type, "float");
  EXPECT_EQ(e->setAttrib("nothing", {1, 2}), -1);
  EXPECT_EQ(e->getAttrib("nothing"), nullptr);
  Calls calls = draw(*e);
  EXPECT_EQ(count(calls, "glVertexAttribPointer"), 2u);
  // 24 values of 4 bytes make 96, or 4 floats for each of the quad's 6 vertices. The other pointer
  // counted above is the position's.
  EXPECT_EQ(count(calls, "glBufferData(34962, 96, "), 1u);
}

TEST_F(EntityDraw, SettingTheSameImageAgainChangesNothing) {
  auto program = varnel_test::textureProgram("tex");
  auto e = entity(Geom::createQuad(), program);
  auto image = makeRef<Image>(1, 1);
  e->setTextureBuffer("texture", image);
  // The first image for a sampler becomes the program's default.
  EXPECT_EQ(program->textureBuffers->get("texture"), image.get());
  // Lowered by hand, so that a flag raised afterwards can only come from setTextureBuffer. Raising
  // it for an unchanged image would cause a needless upload.
  image->dirtyRender = false;
  e->setTextureBuffer("texture", image);
  EXPECT_FALSE(image->dirtyRender);
  auto other = makeRef<Image>(1, 1);
  other->dirtyRender = false;
  e->setTextureBuffer("texture", other);
  EXPECT_TRUE(other->dirtyRender);
  // The second image replaces the first for this entity alone; the program's default stays the
  // image that came first.
  EXPECT_EQ(program->textureBuffers->get("texture"), image.get());
}

TEST_F(EntityDraw, TheBlendFunctionFollowsCustomThenAddThenTransparency) {
  // The third row sets ADD and transparency together to show that ADD wins, and the last sets
  // custom factors and ADD to show that the custom ones win. Two custom factors fill the colour
  // half of the call, and the alpha half becomes 0, 0.
  const struct {
    std::optional<std::vector<int32_t>> custom;
    quorant::shader::BlendMode mode;
    bool transparent;
    std::string call;
  } cases[] = {
      {std::nullopt, quorant::shader::BlendMode::NORMAL, false, "glBlendFuncSeparate(770, 771, 1, 0)"},
      {std::nullopt, quorant::shader::BlendMode::NORMAL, true, "glBlendFuncSeparate(1, 771, 1, 1)"},
      {std::nullopt, quorant::shader::BlendMode::ADD, true, "glBlendFunc(1, 1)"},
      {std::vector<int32_t>{GL_ONE, GL_ONE}, quorant::shader::BlendMode::ADD, false, "glBlendFuncSeparate(1, 1, 0, 0)"},
  };
  for (const auto& c : cases) {
    auto e = entity(Geom::createQuad());
    e->customBlendFunc = c.custom;
    e->blendMode = c.mode;
    e->isTransparent = c.transparent;
    Calls calls = draw(*e);
    // The prefix covers both forms of the blend call, so one match in total means that the choices
    // exclude each other and do not follow one after another.
    EXPECT_EQ(count(calls, "glBlendFunc"), 1u) << c.call;
    EXPECT_EQ(count(calls, c.call), 1u) << c.call;
  }
}

TEST_F(EntityDraw, AnEmptyMeshSendsItsValuesButDrawsNothing) {
  auto e = entity(makeRef<Mesh>());
  // Set so that a culling switch would show up if the draw got as far as its render state; with no
  // vertices it stops after sending uniforms and binding the vertex buffer.
  e->forceNoCulling = true;
  Calls calls = draw(*e);
  EXPECT_EQ(count(calls, "glUniform4fv"), 1u);
  EXPECT_EQ(count(calls, "glBindBuffer(34962"), 1u);
  EXPECT_EQ(count(calls, "glDraw"), 0u);
  EXPECT_EQ(count(calls, "glBlendFunc"), 0u);
  EXPECT_EQ(count(calls, "glDisable"), 0u);
  EXPECT_EQ(count(calls, "glEnableVertexAttribArray"), 0u);
}

TEST_F(EntityDraw, NoCullingForOneDrawLeavesTheScenesCullingOn) {
  auto e = entity(Geom::createQuad());
  e->forceNoCulling = true;
  Calls calls = draw(*e);
  // The test rests on culling being on for the scene: were it off, there would be nothing to
  // switch off and back on.
  ASSERT_TRUE(Renderer::culling);
  EXPECT_EQ(count(calls, "glDisable(2884)"), 1u);
  EXPECT_EQ(count(calls, "glEnable(2884)"), 1u);
  EXPECT_LT(std::find(calls.begin(), calls.end(), "glDisable(2884)") - calls.begin(),
            std::find(calls.begin(), calls.end(), "glDrawArrays(4, 0, 6)") - calls.begin());
}

TEST_F(EntityDraw, NoDepthTestForOneDrawLeavesTheDepthTestAsItWas) {
  auto e = entity(Geom::createQuad());
  e->depthTested = false;
  // This comes before draw(), which empties the record, so the call it makes is not counted and
  // the one enabling found below is the entity putting the test back.
  Renderer::setDepthTest(true);
  Calls calls = draw(*e);
  ASSERT_TRUE(Renderer::depthTest);
  // Gives the place of the first exact match. A call that was never made gives the end of the
  // list, so the counts are checked before the order is.
  const auto at = [&](std::string_view call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  EXPECT_EQ(count(calls, "glDisable(2929)"), 1u);
  EXPECT_EQ(count(calls, "glEnable(2929)"), 1u);
  EXPECT_LT(at("glDisable(2929)"), at("glDrawArrays(4, 0, 6)"));
  EXPECT_GT(at("glEnable(2929)"), at("glDrawArrays(4, 0, 6)"));
  // Already off: nothing to switch, and off it stays.
  Renderer::setDepthTest(false);
  calls = draw(*e);
  EXPECT_FALSE(Renderer::depthTest);
  EXPECT_EQ(count(calls, "glEnable(2929)") + count(calls, "glDisable(2929)"), 0u);
}

TEST(EntitySort, OpaqueFirstThenLowerLayerThenProgramId) {
  varnel_test::GLTestContext ctx;
  auto a = makeRef<ShaderProgram>("a", "", "");
  auto b = makeRef<ShaderProgram>("b", "", "");
  // Has the same id as the first program but is a separate object, for the cases where ids alone
  // cannot tell two programs apart.
  auto twin = makeRef<ShaderProgram>("a", "", "");
  auto make = [](Ref<ShaderProgram> p, int32_t layer, bool transparent) {
    auto e = makeRef<Entity>(std::vector<std::string>{}, makeRef<Mesh>(), p);
    e->layer = layer;
    e->isTransparent = transparent;
    return e;
  };
  // Each rule is tried against the ones below it: a transparent entity on layer 0 still comes
  // after an opaque one on layer 2, and an opaque one on layer 5 before a transparent one on layer
  // 0. Entities with the same flags and layer give 0 when they share the program object; with its
  // twin the answer is -1 whichever stands first.
  const struct {
    Ref<Entity> x, y;
    int order;
  } cases[] = {
      {make(a, 2, false), make(a, 1, false), 1},     {make(a, 0, true), make(a, 2, false), 1},
      {make(a, 5, false), make(b, 0, true), -1},     {make(a, 0, false), make(b, 0, false), -1},
      {make(b, 0, false), make(a, 0, false), 1},     {make(a, 0, false), make(a, 0, false), 0},
      {make(a, 0, false), make(twin, 0, false), -1}, {make(twin, 0, false), make(a, 0, false), -1},
  };
  for (const auto& c : cases) {
    int r = Entity::entitySortFunction(*c.x, *c.y);
    // Reduced to its sign, because the size of the result is not part of the rule.
    EXPECT_EQ((r > 0) - (r < 0), c.order);
  }
}

}  // namespace
