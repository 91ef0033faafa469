// The draws the game's screens make, made once out of sight before the frames that need them.
//
// On a software rasteriser every new combination of program, blending, depth test, target and
// kind of texture compiles code in the draw that first meets it, which costs that frame tens of
// milliseconds: the title page's first frames, the world's first frames, the first night, the
// first torch. `states` lists the combinations the screens use, one a line as
// `quorant::DrawState::describe` writes them (a test build writes the ones it meets to the file
// VARNEL_DRAW_STATE_LOG names). They are drawn with quads of no area, so no picture changes: the
// title page's while the start-up screen shows (`step`), the rest in the frames of the menu pages
// that lead to a world (`stepWorld`) and what is left of them before a world's first frame
// (`warmWorld`), so that the title page does not hold the memory of code only the other pages
// and a world need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"

namespace varnel {

class DrawWarmUp {
 public:
  static std::span<const std::string_view> states();
  // The ids of the programs the states may name, and the program of an id, made as the screens
  // make it (null for an id not among them).
  static std::vector<std::string_view> programIds();
  static quorant::Ref<quorant::ShaderProgram> program(std::string_view id);

  // Draws the title page's next states until the monotonic clock reaches `untilMicros` (at least one a
  // call); true once all of them are drawn. A state whose program the game does not make is
  // passed over, and so is one into the window when there is no window scene.
  bool step(int64_t untilMicros);
  // Draws the other states (and any of the title page's left) in the same way.
  bool stepWorld(int64_t untilMicros);
  // Draws every state not drawn yet.
  void warmWorld();
  // How long a menu frame gives `stepWorld`.
  static constexpr int64_t MENU_SLICE_MICROS = 4000;

 private:
  // Draws states up to `end` (an index into `states`) until the clock reaches `untilMicros`;
  // true once `end` is reached.
  bool warm(size_t end, int64_t untilMicros);

  size_t next_ = 0;
  quorant::Ref<quorant::Scene> target_;
};

}  // namespace varnel
