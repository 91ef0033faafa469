/*
 * Makes sure `image` is set from construction on, which lets `resetFrames` clear it without a
 * check.
 */
#include "skins/Skin.hpp"

#include <utility>

namespace varnel {

Skin::Skin(quorant::Ref<quorant::Image> picture) {
  if (picture) {
    image = std::move(picture);
    loaded = true;
  } else {
    image = quorant::makeRef<quorant::Image>(WIDTH, HEIGHT);
  }
}

void Skin::resetFrames() { image->clear(); }

}  // namespace varnel
