#include "skins/SkinLoader.hpp"

#include <cmath>
#include <stdexcept>

#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/StaticReset.hpp"

namespace varnel {

namespace {

quorant::Ref<Skin> newPlayerSkin() {
  quorant::Ref<Skin> s = quorant::makeRef<Skin>();
  s->loaded = true;
  return s;
}

}  // namespace

std::string SkinLoader::msg = DEFAULT_MESSAGE;
quorant::Ref<Skin> SkinLoader::frames = newPlayerSkin();

void SkinLoader::loadDefault(bool showMessage, Skin&, bool noSave) {
  if (showMessage) msg = DEFAULT_MESSAGE;
  if (!noSave) throw std::logic_error("Saving the skin list is not available yet");
}

void SkinLoader::loadFromData(const quorant::Dyn&, Skin& skin) {
  if (&skin == frames.get()) msg = SAVED_MESSAGE;
}

quorant::Ref<quorant::Image> SkinLoader::playerSkinImage() {
  if (!frames) frames = newPlayerSkin();
  if (!frames->image) frames->image = quorant::AssetManager::getImage(DEFAULT_SKIN_IMAGE);
  return frames->image;
}

quorant::Rectangle SkinLoader::getMobHeadRect(const quorant::Image& image) {
  int32_t row = 21;
  if (image.data) {
    for (int32_t y = 0; y <= 20 && row == 21; ++y)
      for (int32_t x = 0; x < 16; ++x)
        if (((image.data->getPixel32(x, y) >> 24) & 0xFF) > 0x10) {
          row = y;
          break;
        }
  }
  const double top = row < 4 ? 0 : std::floor(row * 15.0 / 22);
  return quorant::Rectangle(0, top, 16, 9);
}

void SkinLoader::reset() {
  msg = DEFAULT_MESSAGE;
  frames = newPlayerSkin();
}
VARNEL_RESET_STATICS(SkinLoader::reset);

}  // namespace varnel
