// The shader classes keep their programs for as long as the GL context that compiled them
// lives. When the context goes (the application closes it, or a test swaps it), every cache is
// dropped at once through `reset`, so that no program of one context is used in another.
//
// The engine's shader classes are reset here directly; shader classes outside the engine add
// their own reset with a static `Registration`.
#pragma once

namespace quorant::shader {

class ShaderCaches {
 public:
  using ResetFunction = void (*)();

  // Adds `reset` to the resets `ShaderCaches::reset` runs.
  struct Registration {
    explicit Registration(ResetFunction reset);
  };

  // Empties every shader class's cache; the next request compiles again.
  static void reset();
};

}  // namespace quorant::shader
