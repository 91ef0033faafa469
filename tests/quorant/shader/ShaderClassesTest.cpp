// The engine's shader classes: caches and program ids, the declared inputs, what the sources
// hold, and what `setupEntity` writes. GL is written down, not run; the pixel tests compile and
// draw the same sources for real.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DrawTestHelpers.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "quorant/shader/BasicFont.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/BlurFilter.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "support/RecordingGL.hpp"

namespace {

using quorant::Color;
using quorant::Entity;
using quorant::makeRef;
using quorant::Ref;
using quorant::ShaderProgram;
using quorant::shader::BlendFormula;
using quorant::shader::BlendMode;
using quorant::shader::Quality;
using varnel_test::uniformOf;

// The cast relies on the enum's values running in the same order as BlendFormula's tables, so that
// one index picks a mode, its formula and its name.
constexpr BlendMode modeAt(size_t i) { return static_cast<BlendMode>(i); }

// Keeps the declared order, so the comparisons below fail on a reordered uniform as well as on a
// missing or extra one.
std::vector<std::string> uniformNames(const ShaderProgram& p) {
  std::vector<std::string> out;
  for (const auto& u : p.uniforms) out.push_back(u.name);
  return out;
}

// The copy lets a value be compared with a plain list, length included: {0, 0} does not equal {0,
// 0, 0, 0}.
std::vector<double> numbersOf(const quorant::UniformValue& v) {
  return std::vector<double>(v.numbers().begin(), v.numbers().end());
}

// A plain substring search, spaces and all: reformatting the shader text breaks an expectation
// even when the GLSL means the same.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The entity starts without uniforms of its own, so what the tests read back from it was put there
// by setupEntity. The gradient case below depends on this.
Ref<Entity> entityWith(const Ref<ShaderProgram>& program) {
  return makeRef<Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(), program);
}

// One row per mode-keyed class: its programs, their ids and their own uniforms.
struct ModeClass {
  const char* name;
  // A function pointer carries no default arguments, so the mode must be passed each time;
  // std::nullopt stands for no mode given.
  Ref<ShaderProgram> (*get)(std::optional<BlendMode>);
  std::string (*fragment)(BlendMode);
  // In declared order, without the three matrices that come first and without the background pair
  // that a blending mode adds at the end.
  std::vector<std::string> ownUniforms;
};

// A row added here goes through both mode tests. The name must match the part of the program id
// between "quorant.shader." and the mode.
const ModeClass MODE_CLASSES[] = {
    {"BasicTexture",
     &quorant::shader::BasicTexture::getShader,
     &quorant::shader::BasicTexture::getFragmentShader,
     {"texSize", "color", "colorOffset"}},
    {"BasicTextureSingle",
     &quorant::shader::BasicTextureSingle::getShader,
     &quorant::shader::BasicTextureSingle::getFragmentShader,
     {"texClip", "texSize", "color", "colorOffset", "wrap"}},
    {"BasicFont",
     &quorant::shader::BasicFont::getShader,
     &quorant::shader::BasicFont::getFragmentShader,
     {"texSize", "color", "colorOffset", "mask"}},
};

// The pointer comparisons prove the caching: two requests that should share a program must return
// the same object, not merely an equal one.
TEST(ShaderClasses, ModeKeyedProgramsAreMadeOncePerModeAndAddSharesTheNormalOne) {
  varnel_test::GLTestContext ctx;
  const std::vector<std::string> matrices = {"modelMatrix", "cameraMatrix", "projectionMatrix"};
  for (const ModeClass& c : MODE_CLASSES) {
    Ref<ShaderProgram> normal = c.get(BlendMode::NORMAL);
    EXPECT_EQ(normal->id, std::string("quorant.shader.") + c.name + ".NORMAL");
    EXPECT_EQ(c.get(std::nullopt).get(), normal.get()) << c.name;
    // ADD gets the very program of NORMAL, so whatever sets the two modes apart has to lie outside
    // the shader source.
    EXPECT_EQ(c.get(BlendMode::ADD).get(), normal.get()) << c.name;
    // The list grows along with the checks. For BasicTexture it holds 3 matrices and 3 own
    // uniforms for NORMAL, then 8 names once the background pair is appended for MULTIPLY.
    std::vector<std::string> expected = matrices;
    expected.insert(expected.end(), c.ownUniforms.begin(), c.ownUniforms.end());
    EXPECT_EQ(uniformNames(*normal), expected) << c.name;
    EXPECT_FALSE(has(normal->fragmentShaderRaw, "background")) << c.name;

    // Taken after the NORMAL program exists, so the two MULTIPLY requests that follow may add
    // exactly one. A second creation would mean that the cache missed.
    const size_t programsBefore = ctx.gl.count("glCreateProgram");
    Ref<ShaderProgram> multiply = c.get(BlendMode::MULTIPLY);
    EXPECT_EQ(c.get(BlendMode::MULTIPLY).get(), multiply.get());
    EXPECT_EQ(ctx.gl.count("glCreateProgram"), programsBefore + 1) << c.name;
    EXPECT_EQ(multiply->id, std::string("quorant.shader.") + c.name + ".MULTIPLY");
    expected.insert(expected.end(), {"texClipBG", "texSizeBG"});
    EXPECT_EQ(uniformNames(*multiply), expected) << c.name;
    // Zeros are only the program's defaults; the real clip and size are written per entity when
    // setupEntity is handed a background.
    EXPECT_EQ(numbersOf(multiply->findUniform("texClipBG")->value), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(numbersOf(multiply->findUniform("texSizeBG")->value), (std::vector<double>{0, 0}));
    EXPECT_TRUE(has(multiply->fragmentShaderRaw, "uniform sampler2D background;")) << c.name;
    // The same vertex and uv names reach every textured class.
    EXPECT_EQ(normal->builtinName(ShaderProgram::Builtin::UV), "uvPosition");
    EXPECT_EQ(normal->builtinName(ShaderProgram::Builtin::VIEW_MATRIX), "cameraMatrix");
  }
}

// Needs no GL context, because only source strings are built and searched here.
TEST(ShaderClasses, EveryModeCompilesItsFormulaBetweenTheBackgroundBodyAndTheTail) {
  for (const ModeClass& c : MODE_CLASSES) {
    // Starts at 1 because NORMAL has no formula, as checked further down, while each index visited
    // here must have one.
    for (size_t i = 1; i < BlendFormula::MODE_COUNT; ++i) {
      const std::string source = c.fragment(modeAt(i));
      const std::string formula = BlendFormula::formulaAt(i);
      ASSERT_FALSE(formula.empty()) << i;
      // The opening, the formula and the tail are searched as one string, so nothing may slip in
      // between them. Finding the three separately would not prove that the formula is the one
      // being used.
      EXPECT_TRUE(has(source, "vec4 mixedColor = vec4(" + formula + BlendFormula::engineTail()))
          << c.name << " " << BlendFormula::NAMES[i];
    }
    // Operand order matters here: with src 0.2 and dst 0.7 this gives -0.5, and the reverse 0.5.
    // DIFFERENCE takes the absolute value, so it gives 0.5 either way round.
    EXPECT_TRUE(has(c.fragment(BlendMode::SUBTRACT), "src - dst"));
    EXPECT_TRUE(has(c.fragment(BlendMode::DIFFERENCE), "abs(dst - src)"));
    // Straight alpha is only taken where a texel has some: 0 / 0 never happens.
    const std::string normal = c.fragment(BlendMode::NORMAL);
    // A texel stored as (0.25, 0, 0) with alpha 0.5 becomes (0.5, 0, 0) by this division; one with
    // alpha 0 keeps its colour as it is.
    EXPECT_TRUE(has(normal, "if (src.a > 0.0) src.rgb /= src.a;")) << c.name;
    EXPECT_FALSE(has(normal, "mixedColor")) << c.name;
  }
  // Per-channel formulas repeat the expression for y and z.
  EXPECT_EQ(BlendFormula::formula(BlendMode::PIN_LIGHT),
            "vec3((src.x > 0.5) ? max(dst.x, 2.0 * (src.x - 0.5)) : min(dst.x, 2.0 * src.x), "
            "(src.y > 0.5) ? max(dst.y, 2.0 * (src.y - 0.5)) : min(dst.y, 2.0 * src.y), "
            "(src.z > 0.5) ? max(dst.z, 2.0 * (src.z - 0.5)) : min(dst.z, 2.0 * src.z))");
  EXPECT_EQ(BlendFormula::formula(BlendMode::NORMAL), "");
  // The loop above shows that each index from 1 to MODE_COUNT - 1 has a formula, so 18 is past the
  // table, and such an index gives an empty string.
  EXPECT_EQ(BlendFormula::formulaAt(18), "");
  // The font clips in both bodies.
  const std::string clip = "if (mask.z != -1.0 && (vertexPositionF.x < mask.x";
  // A mask.z of -1 switches the clipping off. The searched text stops after the first comparison,
  // so the remaining sides of the mask are not checked here.
  EXPECT_TRUE(has(quorant::shader::BasicFont::getFragmentShader(BlendMode::NORMAL), clip));
  EXPECT_TRUE(has(quorant::shader::BasicFont::getFragmentShader(BlendMode::OVERLAY), clip));
}

TEST(ShaderClasses, BlurProgramsAreKeyedByEdgeAndQualityWithTheirLoopWrittenIn) {
  varnel_test::GLTestContext ctx;
  using quorant::shader::BlurFilter;
  EXPECT_EQ(BlurFilter::getShader()->id, "quorant.shader.BlurFilter.clamp.medium");
  // getShader takes the quality first and the clamp flag second, getFragmentShader the flag first
  // and a count second; the id puts the edge before the quality.
  EXPECT_EQ(BlurFilter::getShader(Quality::HIGH, false)->id, "quorant.shader.BlurFilter.wrap.high");
  Ref<ShaderProgram> low = BlurFilter::getShader(Quality::LOW, true);
  EXPECT_EQ(BlurFilter::getShader(Quality::LOW, true).get(), low.get());
  // Same quality, other edge: both have to be part of the cache key, or a wrapping blur would be
  // handed the clamping program.
  EXPECT_NE(BlurFilter::getShader(Quality::LOW, false).get(), low.get());
  EXPECT_EQ(uniformNames(*low),
            (std::vector<std::string>{"modelMatrix", "cameraMatrix", "projectionMatrix", "blur", "texSize", "linear"}));

  const std::string wrap = BlurFilter::getFragmentShader(false, 25);
  // A count of 25 gives 51 passes, from -25 to 25. The factor is 1 / 25 = 0.04, so kNorm runs from
  // -1 to 1 whatever the count is.
  EXPECT_TRUE(has(wrap, "for (int k = -25; k <= 25; k++) {"));
  EXPECT_TRUE(has(wrap, "float kNorm = float(k) * 0.04;"));
  EXPECT_FALSE(has(wrap, "clamp("));
  const std::string clamped = BlurFilter::getFragmentShader(true, 10);
  // Both ends stop at the centre of the edge texel, whatever the sample's side.
  EXPECT_TRUE(has(clamped, "centre = clamp(centre, lowest, highest);"));
  EXPECT_TRUE(has(clamped, "uvA = clamp(uvA, lowest, highest);"));
  EXPECT_TRUE(has(clamped, "uvB = clamp(uvB, lowest, highest);"));
  // 1 / 100 must come out as the literal 0.01, since the factor is written into the source as
  // text.
  EXPECT_TRUE(has(BlurFilter::getFragmentShader(true, 100), "float(k) * 0.01;"));
}

TEST(ShaderClasses, SingleProgramClassesKeepOneProgramWithItsDefaults) {
  varnel_test::GLTestContext ctx;
  using namespace quorant::shader;
  // These getters take no arguments, so each class has a single program, and asking twice must
  // return the same one.
  const struct {
    Ref<ShaderProgram> (*get)();
    const char* id;
    std::vector<std::string> uniforms;
  } cases[] = {
      {&BasicColor::getShader,
       "quorant.shader.BasicColor",
       {"modelMatrix", "cameraMatrix", "projectionMatrix", "color"}},
      {&BasicVertexColor::getShader,
       "quorant.shader.BasicVertexColor",
       {"modelMatrix", "cameraMatrix", "projectionMatrix"}},
      {&GradientRadial::getShader,
       "quorant.shader.gradientradial",
       {"modelMatrix", "cameraMatrix", "projectionMatrix", "colori", "coloro", "position"}},
  };
  for (const auto& c : cases) {
    Ref<ShaderProgram> p = c.get();
    EXPECT_EQ(c.get().get(), p.get());
    EXPECT_EQ(p->id, c.id);
    EXPECT_EQ(uniformNames(*p), c.uniforms) << c.id;
    // None of these names a built-in uv. GradientRadial does have a "uv" attribute, checked below,
    // but it is an ordinary one that its setupEntity fills.
    EXPECT_EQ(p->builtinName(ShaderProgram::Builtin::UV), "") << c.id;
  }
  EXPECT_TRUE(BasicVertexColor::getShader()->findAttrib("color"));
  EXPECT_TRUE(GradientRadial::getShader()->findAttrib("uv"));
  EXPECT_EQ(numbersOf(GradientRadial::getShader()->findUniform("position")->value),
            (std::vector<double>{0.5, 0.5, 0, 1}));
}

TEST(ShaderClasses, SetupEntityWritesWhatItIsGivenAndItsDefaults) {
  varnel_test::GLTestContext ctx;
  using namespace quorant::shader;
  auto image = makeRef<quorant::Image>(16, 8);
  auto single = entityWith(BasicTextureSingle::getShader());
  // With nothing but an image, the clip covers all of it: 16 by 8 gives {0, 0, 16, 8}. The colour
  // is white, the offset zero and both wrap flags are on.
  BasicTextureSingle::setupEntity(*single, image);
  EXPECT_EQ(single->textureBuffers->get("texture"), image.get());
  EXPECT_EQ(uniformOf(*single, "texClip"), (std::vector<double>{0, 0, 16, 8}));
  EXPECT_EQ(uniformOf(*single, "texSize"), (std::vector<double>{16, 8}));
  EXPECT_EQ(uniformOf(*single, "color"), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(uniformOf(*single, "colorOffset"), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(uniformOf(*single, "wrap"), (std::vector<double>{1, 1}));
  EXPECT_FALSE(single->textureBuffers->has("background"));

  auto background = makeRef<quorant::Image>(4, 2);
  // The colour is packed as alpha, red, green, blue and written as red, green, blue, alpha:
  // 0x80FF0000 gives {1, 0, 0, 128 / 255}. The flags false and true become a wrap of {0, 1}.
  BasicTextureSingle::setupEntity(*single, image, quorant::Rectangle(1, 2, 3, 4), Color(0x80FF0000u), std::nullopt,
                                  false, true, background);
  EXPECT_EQ(uniformOf(*single, "texClip"), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(uniformOf(*single, "color"), (std::vector<double>{1, 0, 0, 128.0 / 255}));
  EXPECT_EQ(uniformOf(*single, "wrap"), (std::vector<double>{0, 1}));
  EXPECT_EQ(single->textureBuffers->get("background"), background.get());
  // No clip can be given for the background here, so it is used whole: 4 by 2 gives {0, 0, 4, 2}.
  EXPECT_EQ(uniformOf(*single, "texClipBG"), (std::vector<double>{0, 0, 4, 2}));
  EXPECT_EQ(uniformOf(*single, "texSizeBG"), (std::vector<double>{4, 2}));
  // A later call without a background leaves the bound one.
  BasicTextureSingle::setupEntity(*single, image);
  EXPECT_EQ(single->textureBuffers->get("background"), background.get());

  auto flat = entityWith(BasicColor::getShader());
  BasicColor::setupEntity(*flat);
  EXPECT_EQ(uniformOf(*flat, "color"), (std::vector<double>{1, 1, 1, 1}));
  // The second call on the same entity must replace the white that the first one wrote.
  BasicColor::setupEntity(*flat, Color(0x80FF0000u));
  EXPECT_EQ(uniformOf(*flat, "color"), (std::vector<double>{1, 0, 0, 128.0 / 255}));

  auto gradient = entityWith(GradientRadial::getShader());
  GradientRadial::setupEntity(*gradient, std::vector<double>{0, 0, 1, 1});
  // Unlike the other classes, the gradient writes no default of its own. What is left out stays
  // off the entity, and the program's defaults, such as the position {0.5, 0.5, 0, 1}, remain in
  // force.
  EXPECT_TRUE(gradient->uniforms.empty());
  EXPECT_EQ(gradient->getAttrib("uv")->value, (std::vector<double>{0, 0, 1, 1}));
  GradientRadial::setupEntity(*gradient, std::nullopt, Color(0xFF0000FFu), std::nullopt,
                              quorant::Rectangle(0.5, 0.5, 0.25, 0.5));
  EXPECT_EQ(uniformOf(*gradient, "colori"), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(uniformOf(*gradient, "position"), (std::vector<double>{0.5, 0.5, 0.25, 0.5}));
  // The outer colour was passed as std::nullopt, so the entity has no such uniform, and uniformOf
  // reports that as an empty list.
  EXPECT_EQ(uniformOf(*gradient, "coloro"), std::vector<double>{});
}

}  // namespace
