#include "ui/Fonts.hpp"

#include <stdexcept>
#include <string>

#include "platform/Assets.hpp"
#include "ui/FontLayouts.hpp"

namespace varnel {

quorant::Ref<quorant::BitmapFont> Fonts::volter;
quorant::Ref<quorant::BitmapFont> Fonts::basis33;

namespace {

// The pixel size of an embedded PNG sheet, from its header. The sheet itself reaches the fonts
// through the asset cache once the image classes load images; until then the fonts carry the
// glyph tables, which is all that layout needs.
std::pair<int32_t, int32_t> sheetSize(const char* path) {
  auto bytes = platform::Assets::find(path);
  static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!bytes || bytes->size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, bytes->begin()))
    throw std::runtime_error(std::string("Font sheet '") + path + "' is missing or not a PNG image");
  auto be32 = [&](size_t at) {
    const auto& b = *bytes;
    return static_cast<int32_t>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                uint32_t(b[at + 3]));
  };
  return {be32(16), be32(20)};
}

quorant::Ref<quorant::BitmapFont> makeFont(const char* path, const std::string& trims, const std::string& layout) {
  auto [w, h] = sheetSize(path);
  return quorant::makeRef<quorant::BitmapFont>(nullptr, w, h, trims, layout, FontLayouts::FONT_ROWS, std::nullopt);
}

}  // namespace

quorant::Ref<quorant::BitmapFont> Fonts::get_volter() {
  if (!volter) volter = makeFont(VOLTER_PATH, FontLayouts::VOLTER_TRIMS, FontLayouts::VOLTER_LAYOUT);
  return volter;
}

quorant::Ref<quorant::BitmapFont> Fonts::get_basis33() {
  if (!basis33) basis33 = makeFont(BASIS33_PATH, FontLayouts::basis33Trims(), FontLayouts::basis33Layout());
  return basis33;
}

void Fonts::resetStatics() {
  volter = nullptr;
  basis33 = nullptr;
}

}  // namespace varnel
