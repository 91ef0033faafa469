// The game's shader classes: caches and program ids, the declared inputs in their order, and what
// the sources hold. GL is written down, not run; the pixel tests draw the same sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/BlendFormula.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "shader/BlendMode.hpp"
#include "shader/BlockShader.hpp"
#include "shader/BlockShaderSource.hpp"
#include "shader/GradientRadialMultiple.hpp"
#include "shader/LightingShader.hpp"
#include "shader/ScaledText.hpp"
#include "shader/TwoTexture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/RecordingGL.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Ref;
using quorant::ShaderProgram;
using quorant::shader::BlendFormula;
using varnel::shader::BlendMode;

// Keeps the program's own order, so comparing the result with a list checks the order of the
// uniforms as well as their names.
std::vector<std::string> uniformNames(const ShaderProgram& p) {
  std::vector<std::string> out;
  for (const auto& u : p.uniforms) out.push_back(u.name);
  return out;
}

std::vector<std::string> attribNames(const ShaderProgram& p) {
  std::vector<std::string> out;
  for (const auto& a : p.attribs) out.push_back(a->name);
  return out;
}

// Gives a uniform's value as a list, a single number becoming a list of one, so 0.4 compares with
// {0.4}. The name must be one the program declares: the lookup is dereferenced unchecked.
std::vector<double> defaultOf(ShaderProgram& p, const std::string& name) {
  const auto& v = p.findUniform(name)->value;
  if (v.kind() == quorant::UniformValue::Kind::NUMBER) return {v.number()};
  return std::vector<double>(v.numbers().begin(), v.numbers().end());
}

// An exact match, spaces and line breaks included, so reformatting a shader source can fail a test
// though the GLSL means the same.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Members are built in order and destroyed in reverse, so the recording context is there before
// the caches and outlives them.
struct GameShaders : testing::Test {
  varnel_test::GLTestContext ctx;
  varnel_test::FreshShaderCaches fresh;
};

// The uniforms expected at the head of each program's list; the tests copy this and append what a
// program adds.
const std::vector<std::string> MATRICES = {"modelMatrix", "cameraMatrix", "projectionMatrix"};

TEST_F(GameShaders, ModeKeyedProgramsAreMadeOncePerModeWithTheirInputsInOrder) {
  struct Class {
    const char* prefix;
    // A plain function pointer, so one loop can run the same checks on both classes' static
    // getters.
    Ref<ShaderProgram> (*get)(std::optional<BlendMode>);
    std::vector<std::string> uniforms, attribs;
  };
  const Class classes[] = {
      {"varnel.block_shader.",
       &varnel::shader::BlockShader::getShader,
       {"texSize"},
       {"vertexPosition", "uvPosition", "texClip", "color", "colorOffset"}},
      {"varnel.two_texture.",
       &varnel::shader::TwoTexture::getShader,
       {"texSize", "texSize2"},
       {"vertexPosition", "uvPosition", "texClip", "color", "colorOffset", "texBlend"}},
  };
  for (const Class& c : classes) {
    SCOPED_TRACE(c.prefix);
    Ref<ShaderProgram> normal = c.get(BlendMode::NORMAL);
    EXPECT_EQ(normal->id, std::string(c.prefix) + "NORMAL");
    // No mode at all and ADD both give the NORMAL program. Pointers are compared, since a second
    // program could carry the same id.
    EXPECT_EQ(c.get(std::nullopt).get(), normal.get());
    EXPECT_EQ(c.get(BlendMode::ADD).get(), normal.get());
    std::vector<std::string> uniforms = MATRICES;
    uniforms.insert(uniforms.end(), c.uniforms.begin(), c.uniforms.end());
    EXPECT_EQ(uniformNames(*normal), uniforms);
    EXPECT_EQ(attribNames(*normal), c.attribs);
    EXPECT_FALSE(has(normal->fragmentShaderRaw, "background"));

    // Programs made so far are counted first, NORMAL's among them; the two MULTIPLY requests below
    // may add only one.
    const size_t before = ctx.gl.count("glCreateProgram");
    Ref<ShaderProgram> multiply = c.get(BlendMode::MULTIPLY);
    EXPECT_EQ(c.get(BlendMode::MULTIPLY).get(), multiply.get());
    EXPECT_EQ(ctx.gl.count("glCreateProgram"), before + 1);
    EXPECT_EQ(multiply->id, std::string(c.prefix) + "MULTIPLY");
    // The background's inputs follow the class's own, so two-texture ends in texSize, texSize2,
    // texClipBG, texSizeBG. The background sampler is in the source but not in this list.
    uniforms.insert(uniforms.end(), {"texClipBG", "texSizeBG"});
    EXPECT_EQ(uniformNames(*multiply), uniforms);
    EXPECT_EQ(defaultOf(*multiply, "texClipBG"), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(has(multiply->fragmentShaderRaw, "uniform sampler2D background;"));
  }
}

TEST_F(GameShaders, EveryModeCompilesTheEnginesFormulaOfTheSameIndexWithTheVertexTintTail) {
  for (size_t i = 1; i < BlendFormula::MODE_COUNT; ++i) {
    // The cast relies on BlendMode and the engine's formulas counting in the same order; a mode
    // inserted in one alone would pair with the wrong formula.
    const auto mode = static_cast<BlendMode>(i);
    const std::string expected =
        "vec4 mixedColor = vec4(" + BlendFormula::formulaAt(i) + varnel::shader::BlockShaderSource::tail();
    EXPECT_TRUE(has(varnel::shader::BlockShader::getFragmentShader(mode), expected)) << BlendFormula::NAMES[i];
    EXPECT_TRUE(has(varnel::shader::TwoTexture::getFragmentShader(mode), expected)) << BlendFormula::NAMES[i];
  }
  // The inset sample, the tint in straight alpha where there is alpha, and the per-vertex colours.
  const std::string block = varnel::shader::BlockShader::getFragmentShader(BlendMode::NORMAL);
  // The clamp stays half a texel inside the clip: 8 texels wide gives 0.5 to 7.5, 1 wide gives 0.5
  // alone. The min and max keep the bounds in order below one texel, where width 0.4 gives -0.1 to
  // 0.5; GLSL leaves a clamp with crossed bounds undefined.
  EXPECT_TRUE(has(block,
                  "texture2D(texture, mod((clamp(mod(uvPositionF, 1.0) * texClipF.zw, min(vec2(0.5, 0.5), "
                  "texClipF.zw-.5), max(vec2(0.5, 0.5), texClipF.zw-.5)) + texClipF.xy) / texSize.xy, 1.0))"));
  // Order matters: divide by alpha, tint, then multiply by the tinted alpha. Premultiplied 0.5 at
  // alpha 0.5 becomes 1; a tint of alpha 0.5 leaves alpha 0.25 and colour 0.25. The test for alpha
  // avoids 0 / 0.
  EXPECT_TRUE(has(block, "if (src.a > 0.0) src.rgb /= src.a;\nsrc.rgba *= colorF;\nsrc.rgb *= src.a;"));
  EXPECT_TRUE(has(block, varnel::shader::BlockShaderSource::offsetWrite()));
  EXPECT_TRUE(has(varnel::shader::TwoTexture::getFragmentShader(BlendMode::NORMAL),
                  varnel::shader::BlockShaderSource::offsetWrite()));
  const std::string two = varnel::shader::TwoTexture::getFragmentShader(BlendMode::NORMAL);
  // The weights sum to 1: a blend of 0.25 takes three quarters of the first texture and one
  // quarter of the second.
  EXPECT_TRUE(has(two, "(1.0 - texBlendF) * texture2D(texture, "));
  EXPECT_TRUE(has(two, " + texBlendF * texture2D(texture2, "));
  // Both samples use the one clip, in texels, but each divides by its own texture's size, so the
  // textures may differ in size.
  EXPECT_TRUE(has(two, "texClipF.xy) / texSize2.xy, 1.0))"));
  EXPECT_TRUE(has(varnel::shader::TwoTexture::getVertexShader(), "texBlendF = texBlend;"));
  EXPECT_TRUE(has(varnel::shader::BlockShader::getFragmentShader(BlendMode::OVERLAY),
                  "texture2D(background, mod((clamp(mod(uvPositionF, 1.0) * texClipBG.zw"));
}

TEST_F(GameShaders, SingleProgramsKeepOneProgramWithTheirDefaults) {
  using namespace varnel::shader;
  Ref<ShaderProgram> text = ScaledText::getShader();
  EXPECT_EQ(ScaledText::getShader().get(), text.get());
  EXPECT_EQ(text->id, "shader.ScaledText");
  std::vector<std::string> uniforms = MATRICES;
  uniforms.insert(uniforms.end(), {"texSize", "color", "colorOffset", "aliasBleed", "mask"});
  EXPECT_EQ(uniformNames(*text), uniforms);
  EXPECT_EQ(defaultOf(*text, "aliasBleed"), std::vector<double>{0.4});
  EXPECT_EQ(defaultOf(*text, "mask"), (std::vector<double>{-1, -1, -1, -1}));
  EXPECT_EQ(defaultOf(*text, "color"), (std::vector<double>{1, 1, 1, 1}));
  const std::string textSource = ScaledText::getFragmentShader();
  // Sharpening comes first: alpha 0.25 or less becomes 0, 0.5 becomes 0.5 and 1 about 0.87. The
  // clamp keeps the root's argument from going negative, and texelAlpha holds the sharpened alpha,
  // not the stored one.
  EXPECT_TRUE(has(textSource,
                  "src.rgba = sqrt(clamp(src.rgba-.25, 0.0, 1.0));\nfloat texelAlpha = src.a;\nif (src.a > 0.0) "
                  "src.rgb /= src.a;"));
  // Declared in the GLSL, yet absent from the program's uniform list checked above.
  EXPECT_TRUE(has(textSource, "uniform float scale;"));
  // Rounds positions to whole units: 3.4 goes to 3 and 3.5 to 4.
  EXPECT_TRUE(has(ScaledText::getVertexShader(), "vec3 vertexPosition2 = floor(vertexPosition.xyz + .5);"));

  Ref<ShaderProgram> gradient = GradientRadialMultiple::getShader();
  EXPECT_EQ(gradient->id, "varnel.gradientradialmultiple");
  // Nothing but matrices here: colours and position are vertex attributes, so gradients that
  // differ can share one draw.
  EXPECT_EQ(uniformNames(*gradient), MATRICES);
  EXPECT_EQ(attribNames(*gradient),
            (std::vector<std::string>{"vertexPosition", "uv", "colori", "coloro", "position", "texClip"}));
  EXPECT_EQ(gradient->builtinName(ShaderProgram::Builtin::UV), "uv");
  // Reading texClip keeps the GLSL compiler from dropping the attribute. At a clip height of 16
  // the term adds 0.00000016, far below one 8-bit step of about 0.004.
  EXPECT_TRUE(has(GradientRadialMultiple::getFragmentShader(), "+texClipF.w*0.00000001; //To force texClip to exist"));

  Ref<ShaderProgram> lighting = LightingShader::getShader();
  EXPECT_EQ(lighting->id, "varnel.lightingshader");
  EXPECT_EQ(uniformNames(*lighting), MATRICES);
  EXPECT_EQ(lighting->builtinName(ShaderProgram::Builtin::UV), "uvPosition");
  // Black whose alpha is one minus red: red 0.25 gives alpha 0.75, leaving a quarter of what lies
  // beneath under ordinary alpha blending.
  EXPECT_TRUE(has(LightingShader::getFragmentShader(), "gl_FragColor = vec4(.0, .0, .0, 1.0-src.r);"));

  // The caches go with the GL context.
  quorant::shader::ShaderCaches::reset();
  // The static fields are read directly, because getShader would fill them again.
  EXPECT_EQ(ScaledText::shader.get(), nullptr);
  EXPECT_TRUE(BlockShader::shaders.empty());
  // `text` still holds the old program, so the new one cannot reuse its address and pass for it.
  EXPECT_NE(ScaledText::getShader().get(), text.get());
}

TEST_F(GameShaders, AGradientPoolWhoseDriverDroppedTexClipOnlyWarnsAndStillDraws) {
  // Must come before getShader, which looks the locations up as it makes the program.
  ctx.gl.missingNames.insert("texClip");
  Ref<ShaderProgram> gradient = varnel::shader::GradientRadialMultiple::getShader();
  EXPECT_EQ(gradient->findAttrib("texClip")->location, -1);
  EXPECT_TRUE(varnel_test::traced("Warning! Attribute 'texClip' couldn't be found in shader!"));
  // One quad's worth: 6 vertices of 4 components.
  const std::vector<double> four(24, 0);
  auto pool = quorant::makeRef<quorant::QuadPoolEntity>(
      nullptr, std::nullopt, gradient,
      quorant::QuadPoolEntity::AttribValues{{"colori", four}, {"coloro", four}, {"position", four}});
  pool->addQuad(quorant::Vector3(), quorant::Point(), quorant::Point(4, 4));
  EXPECT_EQ(pool->clip().size(), 24u) << "the pool keeps its clip values all the same";
  auto scene = quorant::makeRef<quorant::Scene>(8, 8);
  quorant::Renderer::activate(*scene);
  // Cleared after activation, so the count below covers the pool's render alone.
  ctx.gl.calls.clear();
  pool->render(*scene);
  // Mode 4 is GL_TRIANGLES, and 6 vertices from 0 are the two triangles of the one quad.
  EXPECT_EQ(ctx.gl.count("glDrawArrays(4, 0, 6)"), 1u);
}

}  // namespace
