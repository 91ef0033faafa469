// The extras record of a particle request (the options of Game::addParticles), read by type: a
// missing or other-typed value reads as 0, false, the empty text or none.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class ParticleOptionsView {
 public:
  static constexpr std::string_view COLOR = "color";
  static constexpr std::string_view MYCELIUM = "mycelium";
  static constexpr std::string_view R = "r";
  static constexpr std::string_view G = "g";
  static constexpr std::string_view B = "b";
  static constexpr std::string_view SCALE = "scale";
  static constexpr std::string_view BUBBLE = "bubble";

  explicit ParticleOptionsView(const quorant::Dyn& options) : options_(options) {}

  // "color" as red, green and blue in 0..1, a missing element 0; none when it is no array.
  std::optional<std::array<double, 3>> color() const {
    const quorant::Dyn c = options_.get(COLOR);
    if (!c.isArray()) return std::nullopt;
    std::array<double, 3> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = c.get(static_cast<int32_t>(i)).asFloat();
    return rgb;
  }
  bool mycelium() const { return options_.get(MYCELIUM).asBool(); }
  // The colour of the "effect" kind, from "r", "g" and "b".
  std::array<double, 3> rgb() const {
    return {options_.get(R).asFloat(), options_.get(G).asFloat(), options_.get(B).asFloat()};
  }
  std::optional<double> scale() const {
    const quorant::Dyn s = options_.get(SCALE);
    return s.isNumber() ? std::optional<double>(s.asFloat()) : std::nullopt;
  }
  std::string_view bubble() const { return options_.get(BUBBLE).asString(); }

 private:
  const quorant::Dyn& options_;
};

}  // namespace varnel
