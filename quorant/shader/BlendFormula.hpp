// The blend modes as GLSL: each mode other than `NORMAL` is one vec3 expression in `src` (the
// entity's texel) and `dst` (the texel of the background image under it), compiled into the
// fragment shader of every mode-keyed shader class, the game's included.
//
// Such a fragment shader is a class's header, then its background body (which samples `src1`
// and `dst1`, sets `src` and `dst` and ends with the open statement "vec4 mixedColor = vec4("),
// then the formula, then a tail that closes the statement with the entity's own alpha and
// writes the colour. `NORMAL` uses the class's normal body instead.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant::shader {

class BlendFormula {
 public:
  static constexpr size_t MODE_COUNT = 18;
  // The names of the modes, by index (the mode's place in the enumeration).
  static const std::array<std::string_view, MODE_COUNT> NAMES;
  // A tail: the mix closed with the entity's own alpha, tinted by `tint` and offset by `offset`
  // over what the entity's texel covers (`ShaderSource::withOffset`, GLSL names).
  static std::string tailFor(std::string_view tint, std::string_view offset);
  // The engine's tail: tint and offset from the uniforms "color" and "colorOffset".
  static const std::string& engineTail();

  static std::string_view name(BlendMode mode) { return NAMES[static_cast<size_t>(mode)]; }
  // The expression of the mode with this index; "" for `NORMAL` (0) and for an index past the
  // last mode.
  static std::string formulaAt(size_t index);
  static std::string formula(BlendMode mode) { return formulaAt(static_cast<size_t>(mode)); }
  // The program a mode draws with: no mode and `ADD` (a GL blend function, not a formula) use the
  // `NORMAL` one. `Mode` is the engine's enumeration or a copy with the same values in the same
  // order (the game keeps one of its own).
  template <class Mode>
  static Mode programMode(std::optional<Mode> mode) {
    if (!mode || *mode == Mode::ADD) return Mode::NORMAL;
    return *mode;
  }
  // header + normal body for index 0, else header + background body + formula + tail.
  static std::string assemble(std::string_view header, std::string_view normalBody, std::string_view backgroundBody,
                              size_t index, std::string_view tail = engineTail());
  // The two uniforms every background program declares, zero by default: "texClipBG" (x, y,
  // width, height of the region under the entity, in background pixels) and "texSizeBG".
  static void declareBackgroundUniforms(ShaderProgram& program);

  // The program of a mode-keyed textured class for the mode (see `programMode`): the one in
  // `cache`, or one made on the first request with the id `idPrefix` + the mode's name, the
  // class's sources and the textured built-in names; `declare` adds the class's own inputs,
  // and modes other than `NORMAL` get the background uniforms.
  template <class Mode>
  static Ref<ShaderProgram> texturedProgram(std::map<Mode, Ref<ShaderProgram>>& cache, std::optional<Mode> requested,
                                            std::string_view idPrefix, std::string (*fragment)(Mode),
                                            std::string (*vertex)(), void (*declare)(ShaderProgram&)) {
    static_assert(static_cast<size_t>(Mode::EXCLUSION) + 1 == MODE_COUNT);
    const Mode mode = programMode(requested);
    if (auto it = cache.find(mode); it != cache.end()) return it->second;
    Ref<ShaderProgram> program = makeProgram(idPrefix, static_cast<size_t>(mode), fragment(mode), vertex(), declare);
    cache.emplace(mode, program);
    return program;
  }

 private:
  // A textured program with the id `idPrefix` + the name of the mode with this index.
  static Ref<ShaderProgram> makeProgram(std::string_view idPrefix, size_t index, std::string fragment,
                                        std::string vertex, void (*declare)(ShaderProgram&));
};

}  // namespace quorant::shader
