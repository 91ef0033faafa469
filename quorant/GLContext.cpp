#include "quorant/GLContext.hpp"

namespace quorant {

std::string GLContext::getString(GLenum name) {
  const GLubyte* text = gl_.getString(name);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace quorant
