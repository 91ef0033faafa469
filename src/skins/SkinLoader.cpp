#include "skins/SkinLoader.hpp"

#include <stdexcept>

#include "quorant/AssetManager.hpp"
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

void SkinLoader::reset() {
  msg = DEFAULT_MESSAGE;
  frames = newPlayerSkin();
}
VARNEL_RESET_STATICS(SkinLoader::reset);

}  // namespace varnel
