// Empties every shader class's cache when made and again when dropped, so that a test compiles its
// programs in its own GL context and leaves none behind for the next one. Declare it after the
// GL context a test uses.
#pragma once

#include "quorant/shader/ShaderCaches.hpp"

namespace varnel_test {

struct FreshShaderCaches {
  FreshShaderCaches() { quorant::shader::ShaderCaches::reset(); }
  ~FreshShaderCaches() { quorant::shader::ShaderCaches::reset(); }
  FreshShaderCaches(const FreshShaderCaches&) = delete;
  FreshShaderCaches& operator=(const FreshShaderCaches&) = delete;
};

}  // namespace varnel_test
