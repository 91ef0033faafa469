/*
 * Turns blend modes into GLSL text and finished programs. The template texturedProgram in the
 * header drives this: on a cache miss it calls the class's fragment function, which can build its
 * text with assemble, and passes the result to makeProgram. One index picks the name, the formula
 * and the body, so the name table, the switch and the enumeration must keep the same order.
 */
#include "quorant/shader/BlendFormula.hpp"

#include "quorant/ShaderProgram.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderSource.hpp"

namespace quorant::shader {

namespace {

// "vec3(" + the expression for .x + ", " + for .y + ", " + for .z + ")".
std::string perChannel(std::string_view x) {
  const auto channel = [x](char c) {
    std::string s(x);
    // Swaps only the letter after the dot, so the length stays the same: "max(dst.x, src.x)"
    // becomes "max(dst.y, src.y)". Every ".x" is replaced, so a template may use it for nothing
    // but the channel.
    for (size_t at = s.find(".x"); at != std::string::npos; at = s.find(".x", at + 2)) s[at + 1] = c;
    return s;
  };
  // A GLSL ?: takes a single bool, so formulas with a condition are written out once per channel.
  return "vec3(" + channel('x') + ", " + channel('y') + ", " + channel('z') + ")";
}

}  // namespace

// std::array fills missing entries with empty names without an error, so a new mode needs its name
// here too.
const std::array<std::string_view, BlendFormula::MODE_COUNT> BlendFormula::NAMES = {
    "NORMAL",      "ADD",         "MULTIPLY",     "SUBTRACT",    "DARKEN",     "COLOR_BURN",
    "LINEAR_BURN", "LIGHTEN",     "SCREEN",       "COLOR_DODGE", "OVERLAY",    "SOFT_LIGHT",
    "HARD_LIGHT",  "VIVID_LIGHT", "LINEAR_LIGHT", "PIN_LIGHT",   "DIFFERENCE", "EXCLUSION",
};
static_assert(static_cast<size_t>(BlendMode::EXCLUSION) + 1 == BlendFormula::MODE_COUNT);

std::string BlendFormula::formulaAt(size_t index) {
  switch (index) {
    case 1:
      return "src + dst";
    case 2:
      return "src * dst";
    case 3:
      return "src - dst";
    case 4:
      return "min(src, dst)";
    case 5:
      return perChannel("(src.x == 0.0) ? 0.0 : (1.0 - ((1.0 - dst.x) / src.x))");
    case 6:
      return "(src + dst) - 1.0";
    case 7:
      return "max(src, dst)";
    case 8:
      return "(src + dst) - (src * dst)";
    case 9:
      // The test keeps the divisor from being zero. With src 0.5, dst 0.25 gives 0.5, while dst
      // 0.75 would give 1.5 and is held at 1.
      return perChannel("(src.x == 1.0) ? 1.0 : min(1.0, dst.x / (1.0 - src.x))");
    case 10:
      // Branches on dst, where case 12 branches on src with the same two formulas. For src 0.75
      // and dst 0.25 this gives 0.375, case 12 gives 0.625.
      return perChannel("(dst.x <= 0.5) ? (2.0 * src.x * dst.x) : (1.0 - 2.0 * (1.0 - dst.x) * (1.0 - src.x))");
    case 11:
      return perChannel(
          "(src.x <= 0.5) ? (dst.x - (1.0 - 2.0 * src.x) * dst.x * (1.0 - dst.x)) : (((src.x > 0.5) && (dst.x <= "
          "0.25)) ? (dst.x + (2.0 * src.x - 1.0) * (4.0 * dst.x * (4.0 * dst.x + 1.0) * (dst.x - 1.0) + 7.0 * "
          "dst.x)) : (dst.x + (2.0 * src.x - 1.0) * (sqrt(dst.x) - dst.x)))");
    case 12:
      return perChannel("(src.x <= 0.5) ? (2.0 * src.x * dst.x) : (1.0 - 2.0 * (1.0 - src.x) * (1.0 - dst.x))");
    case 13:
      return perChannel("(src.x <= 0.5) ? (1.0 - (1.0 - dst.x) / (2.0 * src.x)) : (dst.x / (2.0 * (1.0 - src.x)))");
    case 14:
      return "2.0 * src + dst - 1.0";
    case 15:
      // A src of 0.75 raises dst to at least 0.5; a src of 0.25 lowers it to at most 0.5.
      return perChannel("(src.x > 0.5) ? max(dst.x, 2.0 * (src.x - 0.5)) : min(dst.x, 2.0 * src.x)");
    case 16:
      return "abs(dst - src)";
    case 17:
      return "src + dst - 2.0 * src * dst";
    default:
      return "";
  }
}

std::string BlendFormula::tailFor(std::string_view tint, std::string_view offset) {
  // Starts in mid-expression: for MULTIPLY the joined text reads "vec4 mixedColor = vec4(src *
  // dst, src1.a);".
  return cat(", src1.a);\n", ShaderSource::withOffset(cat(tint, "*mixedColor"), offset, "src1.a", cat(tint, ".a")),
             "}\n");
}

const std::string& BlendFormula::engineTail() {
  // Static because assemble takes it as a string_view default, which needs text that outlives the
  // call.
  static const std::string s = tailFor("color", "colorOffset");
  return s;
}

std::string BlendFormula::assemble(std::string_view header, std::string_view normalBody,
                                   std::string_view backgroundBody, size_t index, std::string_view tail) {
  std::string out(header);
  // The tail is ignored here, even one the caller passed, so normalBody has to close main itself.
  if (index == 0) {
    out += normalBody;
    return out;
  }
  out += backgroundBody;
  out += formulaAt(index);
  out += tail;
  return out;
}

void BlendFormula::declareBackgroundUniforms(ShaderProgram& program) {
  program.setUniform("texClipBG", {0, 0, 0, 0}, "float4");
  program.setUniform("texSizeBG", {0, 0}, "float2");
}

Ref<ShaderProgram> BlendFormula::makeProgram(std::string_view idPrefix, size_t index, std::string fragment,
                                             std::string vertex, void (*declare)(ShaderProgram&)) {
  // NAMES is read without a range check, so the index must be below MODE_COUNT.
  auto program = makeRef<ShaderProgram>(cat(idPrefix, NAMES[index]), std::move(fragment), std::move(vertex));
  program->setBuiltInBuffers("vertexPosition", "modelMatrix", "cameraMatrix", "projectionMatrix", "uvPosition");
  declare(*program);
  if (index != 0) declareBackgroundUniforms(*program);
  return program;
}

}  // namespace quorant::shader
