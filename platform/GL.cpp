// The prototypes are wanted here, and only here: this file binds the table to the library.
#define GL_GLES_PROTOTYPES 1

#include "platform/GL.hpp"

namespace platform {

namespace {

template <class F>
struct NoOp;

template <class R, class... A>
struct NoOp<R(GL_APIENTRYP)(A...)> {
  static R GL_APIENTRY call(A...) { return R(); }
};

GLApi makeGles2() {
  GLApi api;
#define PLATFORM_GL_BIND(type, member, function) api.member = &::function;
  PLATFORM_GLES2_FUNCTIONS(PLATFORM_GL_BIND)
#undef PLATFORM_GL_BIND
  return api;
}

GLApi makeStub() {
  GLApi api;
#define PLATFORM_GL_STUB(type, member, function) api.member = &NoOp<type>::call;
  PLATFORM_GLES2_FUNCTIONS(PLATFORM_GL_STUB)
#undef PLATFORM_GL_STUB
  return api;
}

}  // namespace

const GLApi& GLApi::gles2() {
  static const GLApi api = makeGles2();
  return api;
}

const GLApi& GLApi::stub() {
  static const GLApi api = makeStub();
  return api;
}

}  // namespace platform
