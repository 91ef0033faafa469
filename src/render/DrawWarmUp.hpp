// The draws the game's screens make, made once out of sight while the start-up screen shows.
//
// On a software rasteriser every new combination of program, blending, depth test, target and
// kind of texture compiles code in the draw that first meets it, which costs that frame tens of
// milliseconds: the title page's first frames, the world's first frames, the first night, the
// first torch. `STATES` lists the combinations the screens use, one a line as
// `quorant::DrawState::describe` writes them (a test build writes the ones it meets to the file
// VARNEL_DRAW_STATE_LOG names); `step` draws them in turn with quads of no area, so no picture
// changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"

namespace varnel {

class DrawWarmUp {
 public:
  static std::span<const std::string_view> states();
  // The programs the states name, by id (made on the first call, as the screens make them).
  using Programs = std::map<std::string, quorant::Ref<quorant::ShaderProgram>, std::less<>>;
  static Programs programs();

  // Draws the next states until the monotonic clock reaches `untilMicros` (at least one a call);
  // true once every state is drawn. A state whose program the game does not make is passed over,
  // and so is one into the window when there is no window scene.
  bool step(int64_t untilMicros);

 private:
  size_t next_ = 0;
  Programs programs_;
  quorant::Ref<quorant::Scene> target_;
};

}  // namespace varnel
