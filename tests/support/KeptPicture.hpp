// The whole scene read back into a picture of its own. A scene hands out one image of its whole
// canvas and fills it again at every read, so a picture kept to compare with a later one of the
// same scene must be a copy: two reads otherwise are one picture, and any comparison of them
// passes. The copy is of the pixels themselves (never through the GPU, which `Image::clone` takes
// once the scene's image has a texture), bottom row first as the scene reads them.
#pragma once

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Scene.hpp"

namespace varnel_test {

inline quorant::Ref<quorant::Image> keptPicture(quorant::Scene& scene) {
  const quorant::Ref<quorant::Image> read = scene.toImage();
  auto picture = quorant::makeRef<quorant::Image>();
  picture->fromData(read && read->data ? read->data->clone() : nullptr);
  return picture;
}

}  // namespace varnel_test
