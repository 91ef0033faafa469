// Lays a texture's texels onto a quad as they are (one without alpha as transparent black, as
// the general textured shader gives it): no tint, no offset and no repeat, so that each fragment
// costs one texture read and little else (the general shader's per-pixel wrapping, division and
// tint cost a software rasteriser several times that). For pictures that replace what is under
// them, drawn whole: the kept sky, the finished scene shown in the window.
//
// Its inputs are the general textured shader's ("texClip" per vertex, "texSize"), so an entity of
// that shader can take this program as it is. The region must lie within the texture. The opaque
// program writes alpha 1 whatever the texel's.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"

namespace quorant::shader {

class CopyTexture {
 public:
  static Ref<ShaderProgram> getShader(bool opaque = false);
  static std::string getFragmentShader(bool opaque);
  static std::string getVertexShader();
  static void reset() {
    shader = nullptr;
    opaqueShader = nullptr;
  }

 private:
  static Ref<ShaderProgram> shader;
  static Ref<ShaderProgram> opaqueShader;
};

}  // namespace quorant::shader
