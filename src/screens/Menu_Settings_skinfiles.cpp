// Skins from files and from the skin database: a PNG picked to become the player's skin, a PNG
// picked for upload, and "Use this skin!" on a database result.
//
// A skin file is a PNG of 272 x 22, or 272 x 44 of which the top half counts. A picked file is
// read up to a small cap (a skin is a few kilobytes): a larger one is refused before it is read
// whole. Nothing a refused file holds reaches the skin in use, the upload pictures, the saved
// settings or the page.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "contract/GameShared.hpp"
#include "player/PlayerModel.hpp"
#include "quorant/File.hpp"
#include "quorant/ImageData.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Settings.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinSearchManager.hpp"

namespace varnel {

namespace menu_settings_skinfiles_detail {

constexpr const char* FAILED = "Skin failed to load.";
constexpr const char* NO_IMAGE = "Error! Skin failed to load.";
constexpr const char* WRONG_SIZE = "Error! Wrong dimensions. Skin must be 272x22 or 272x44.";
constexpr const char* LOADED = "Skin loaded!";
constexpr int32_t TALL_SKIN_HEIGHT = 44;

bool acceptedSize(int32_t width, int32_t height) {
  return width == Skin::WIDTH && (height == Skin::HEIGHT || height == TALL_SKIN_HEIGHT);
}

// The size a PNG file's header states (its first chunk, IHDR), when it has one.
bool headerSize(const std::vector<uint8_t>& file, int32_t& width, int32_t& height) {
  static constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 24 || !std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), file.begin())) return false;
  if (file[12] != 'I' || file[13] != 'H' || file[14] != 'D' || file[15] != 'R') return false;
  auto big = [&](size_t at) {
    return static_cast<uint32_t>(file[at]) << 24 | static_cast<uint32_t>(file[at + 1]) << 16 |
           static_cast<uint32_t>(file[at + 2]) << 8 | static_cast<uint32_t>(file[at + 3]);
  };
  const uint32_t w = big(16), h = big(20);
  width = w > INT32_MAX ? INT32_MAX : static_cast<int32_t>(w);
  height = h > INT32_MAX ? INT32_MAX : static_cast<int32_t>(h);
  return true;
}

// Every pixel of the target replaced by the skin's top 272 x 22, transparency included.
void copyInto(quorant::Image& target, const quorant::ImageData& picture) {
  if (!target.data) return;
  target.data->copyPixels(picture, picture.whole(), 0, 0, nullptr, 0, 0, false);
  target.markPixelsChanged();
}

}  // namespace menu_settings_skinfiles_detail

quorant::Ref<quorant::ImageData> Menu_Settings::readSkinFile(const std::vector<uint8_t>& bytes, std::string& message) {
  using namespace menu_settings_skinfiles_detail;
  if (bytes.size() > MAX_SKIN_FILE_BYTES) {
    message = FAILED;
    return nullptr;
  }
  std::string error;
  // No larger picture is decoded: a header that says more is refused first.
  quorant::Ref<quorant::ImageData> picture = quorant::ImageData::decodePng(
      std::span(bytes.data(), bytes.size()), error, quorant::ImageData::SizeLimit{Skin::WIDTH, TALL_SKIN_HEIGHT});
  if (!picture) {
    int32_t width = 0, height = 0;
    message = headerSize(bytes, width, height) && !acceptedSize(width, height) ? WRONG_SIZE : FAILED;
    return nullptr;
  }
  if (picture->width <= 0 || picture->height <= 0) {
    message = NO_IMAGE;
    return nullptr;
  }
  if (!acceptedSize(picture->width, picture->height)) {
    message = WRONG_SIZE;
    return nullptr;
  }
  message = LOADED;
  return picture;
}

void Menu_Settings::pickSkinFile(std::function<void(const quorant::ImageData&)> take) {
  quorant::File::openBytes(
      {"png"},
      [take = std::move(take)](const std::vector<uint8_t>& bytes, const std::string&) {
        std::string message;
        quorant::Ref<quorant::ImageData> picture = readSkinFile(bytes, message);
        SkinLoader::msg = message;
        if (picture) take(*picture);
      },
      nullptr, true, MAX_SKIN_FILE_BYTES);
}

void Menu_Settings::loadSkinForUse() {
  pickSkinFile([this](const quorant::ImageData& picture) {
    menu_settings_skinfiles_detail::copyInto(*SkinLoader::frames->image, picture);
    SkinLoader::addTransparency(*SkinLoader::frames);
    SkinLoader::saveSkinData();
    if (skinFrame != SKINS_MENU) {
      viewerCache.clear();
      skinFrame = SKINS_MENU;
    }
  });
}

void Menu_Settings::loadSkinForDatabase() {
  pickSkinFile([this](const quorant::ImageData& picture) {
    if (!skinForDatabase) skinForDatabase = quorant::makeRef<quorant::Image>(Skin::WIDTH, Skin::HEIGHT);
    if (!skinForDatabasePreview) skinForDatabasePreview = quorant::makeRef<quorant::Image>(Skin::WIDTH, Skin::HEIGHT);
    menu_settings_skinfiles_detail::copyInto(*skinForDatabase, picture);
    menu_settings_skinfiles_detail::copyInto(*skinForDatabasePreview, picture);
    SkinLoader::addTransparencyToImage(*skinForDatabasePreview);
    gotoSkinUploadFrame(2);
  });
}

void Menu_Settings::useSelectedSkin() {
  if (!skinSearchManager || !skinSearchManager->hasSkinAtIndex(selectedNum)) return;
  const quorant::Dyn chosen = skinSearchManager->currentResults.get(selectedNum);
  SkinLoader::getSkinFrom(SkinLoader::skinAddress(chosen.get(SkinSearchManager::RESULT_ID).toString()),
                          SkinLoader::frames, [this, chosen](Skin& skin) {
                            // The selection may have moved on while the picture came.
                            const quorant::Dyn now = skinSearchManager && skinSearchManager->hasSkinAtIndex(selectedNum)
                                                         ? skinSearchManager->currentResults.get(selectedNum)
                                                         : chosen;
                            SkinLoader::msg = "You are now using '" +
                                              now.get(SkinSearchManager::RESULT_NAME).toString() + "' as your skin!";
                            SkinLoader::saveSkinData();
                            if (mainSkinEntity) mainSkinEntity->set_texture(skin.image);
                            if (shell && shell->screen()) {
                              if (const auto& pool = shell->screen()->model.characterPool)
                                pool->setUniform("texSize2", {static_cast<double>(skin.image->width),
                                                              static_cast<double>(skin.image->height)});
                              ScavengerManager::packetToServer_changeDisplayName(ScavengerManager::username, true);
                            }
                          });
}

}  // namespace varnel
