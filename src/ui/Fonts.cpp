#include "ui/Fonts.hpp"

#include <stdexcept>
#include <string>

#include "platform/Assets.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/StaticReset.hpp"
#include "ui/FontLayouts.hpp"

namespace varnel {

quorant::Ref<quorant::BitmapFont> Fonts::volter;
quorant::Ref<quorant::BitmapFont> Fonts::basis33;

namespace {

// The sheet the asset cache holds under the id once it has arrived. Start-up loads both sheets
// before any text is made; a font made earlier (or without the cache, in tools and tests)
// decodes the embedded file itself rather than cutting its cells from an empty image.
quorant::Ref<quorant::Image> sheet(const char* id, const char* path) {
  quorant::Ref<quorant::Image> cached = quorant::AssetManager::getImage(id);
  if (cached && cached->data) return cached;
  auto file = platform::Assets::find(path);
  if (!file) throw std::runtime_error(std::string("Font sheet '") + path + "' is not embedded");
  std::string error;
  quorant::Ref<quorant::ImageData> pixels = quorant::ImageData::decodePng(*file, error);
  if (!pixels) throw std::runtime_error(std::string("Font sheet '") + path + "' cannot be read: " + error);
  auto image = quorant::makeRef<quorant::Image>();
  image->fromData(pixels);
  return image;
}

quorant::Ref<quorant::BitmapFont> makeFont(const char* id, const char* path, const std::string& trims,
                                           const std::string& layout) {
  return quorant::makeRef<quorant::BitmapFont>(sheet(id, path), trims, layout, FontLayouts::FONT_ROWS, std::nullopt);
}

}  // namespace

quorant::Ref<quorant::BitmapFont> Fonts::get_volter() {
  if (!volter) volter = makeFont(VOLTER_ID, VOLTER_PATH, FontLayouts::VOLTER_TRIMS, FontLayouts::VOLTER_LAYOUT);
  return volter;
}

quorant::Ref<quorant::BitmapFont> Fonts::get_basis33() {
  if (!basis33) basis33 = makeFont(BASIS33_ID, BASIS33_PATH, FontLayouts::basis33Trims(), FontLayouts::basis33Layout());
  return basis33;
}

void Fonts::resetStatics() {
  volter = nullptr;
  basis33 = nullptr;
}
VARNEL_RESET_STATICS(Fonts::resetStatics);

}  // namespace varnel
