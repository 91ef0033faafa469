/*
 * Moves skin pixels between four places: the built-in picture, the saved settings, the web and the
 * `Skin` objects in memory. The operations write into a skin's existing image and then mark its
 * pixels as changed when they wrote to the store directly. Web loads finish later through
 * callbacks, and a per-skin counter decides whether a result still counts. The player's skin
 * `frames` and the status text `msg` are shared state that `reset` replaces.
 */
#include "skins/SkinLoader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Web.hpp"

namespace varnel {

namespace skin_loader_detail {

// A skin made without a picture starts with `loaded` false; the player's skin counts as ready even
// while blank.
quorant::Ref<Skin> newPlayerSkin() {
  quorant::Ref<Skin> s = quorant::makeRef<Skin>();
  s->loaded = true;
  return s;
}

// The saved list's entry of the player's current skin.
constexpr int32_t CURRENT_SKIN = 0;

constexpr uint32_t COLOR_MASK = 0xFFFFFFu;
constexpr uint32_t MAGENTA = 0xFF00FFu;
constexpr uint32_t NEAR_MAGENTA = 0xFF01FFu;

// The picture's store, read back first when it lives on the GPU only.
quorant::ImageData* storeOf(quorant::Image& image) {
  image.updateImageIfNotLoaded();
  return image.data.get();
}

// A saved pixel: a whole number in 32 bits (as the settings keep it, or a whole double after a
// round trip through another reader); anything else leaves the pixel transparent.
bool savedPixel(const quorant::Dyn& v, uint32_t& argb) {
  if (v.isInt()) {
    argb = static_cast<uint32_t>(v.asInt());
    return true;
  }
  if (!v.isFloat()) return false;
  const double d = v.asFloat();
  // The range runs from the lowest signed to the highest unsigned 32-bit value, so -1 and
  // 4294967295 both give 0xFFFFFFFF.
  if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 4294967295.0) return false;
  // Goes through a signed 64-bit integer because converting a negative double straight to an
  // unsigned type is undefined.
  argb = static_cast<uint32_t>(static_cast<int64_t>(d));
  return true;
}

}  // namespace skin_loader_detail

std::string SkinLoader::msg = DEFAULT_MESSAGE;
quorant::Ref<Skin> SkinLoader::frames = skin_loader_detail::newPlayerSkin();

bool SkinLoader::addTransparencyToImage(quorant::Image& image) {
  using namespace skin_loader_detail;
  quorant::ImageData* data = storeOf(image);
  if (!data) return false;
  const int32_t w = std::min(data->width, Skin::WIDTH);
  const int32_t h = std::min(data->height, Skin::HEIGHT);
  // The whole area is checked before the first write, so that a refused picture is left untouched.
  for (int32_t x = 0; x < w; ++x)
    for (int32_t y = 0; y < h; ++y)
      if ((data->getPixel32(x, y) >> 24) < 0xFF) return false;
  // Read before the loop, which clears pixel (1, 1) itself on the way.
  const uint32_t key = data->getPixel32(1, 1) & COLOR_MASK;
  const bool magenta = key == MAGENTA || key == NEAR_MAGENTA;
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) {
      const uint32_t c = data->getPixel32(x, y) & COLOR_MASK;
      if (c == key || (magenta && (c == MAGENTA || c == NEAR_MAGENTA))) data->setPixel32(x, y, 0);
    }
  }
  image.markPixelsChanged();
  return true;
}

bool SkinLoader::addTransparency(Skin& skin) { return addTransparencyToImage(*skin.image); }

quorant::Rectangle SkinLoader::getMobHeadRect(const quorant::Image& image) {
  // 21 means that no row was found and also keeps the outer loop running. A first row of 10 gives
  // a top of floor(150 / 22) = 6; an empty frame gives floor(315 / 22) = 14.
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

void SkinLoader::copySkinData(Skin& from, Skin& to) {
  using namespace skin_loader_detail;
  // Into itself: clearing first would lose the picture it copies.
  if (from.image == to.image) return;
  to.resetFrames();
  // If either store is missing, `to` stays cleared.
  quorant::ImageData* source = storeOf(*from.image);
  quorant::ImageData* target = storeOf(*to.image);
  if (source && target) target->copyPixels(*source, {0, 0, Skin::WIDTH, Skin::HEIGHT}, 0, 0, nullptr, 0, 0, false);
  to.image->markPixelsChanged();
}

void SkinLoader::saveSkinDataTo(const quorant::Image& image, const quorant::Dyn& data) {
  if (!data.isArray()) return;
  for (int32_t x = 0; x < Skin::WIDTH; ++x) {
    std::vector<quorant::Dyn> column;
    column.reserve(Skin::HEIGHT);
    for (int32_t y = 0; y < Skin::HEIGHT; ++y) {
      // A picture without a store is written as zeros, so the saved form still has its full size.
      const uint32_t argb = image.data ? image.data->getPixel32(x, y) : 0;
      column.emplace_back(static_cast<int32_t>(argb));
    }
    data.set(x, quorant::Dyn::array(std::move(column)));
  }
}

void SkinLoader::loadFromData(const quorant::Dyn& data, Skin& skin) {
  using namespace skin_loader_detail;
  // Clearing first is what makes missing columns, short columns and unreadable values come out
  // transparent. The skin's state flags are not touched.
  skin.resetFrames();
  quorant::ImageData* store = storeOf(*skin.image);
  if (store && data.isArray()) {
    const int32_t columns = static_cast<int32_t>(std::min<size_t>(data.size(), static_cast<size_t>(store->width)));
    for (int32_t x = 0; x < columns; ++x) {
      const quorant::Dyn column = data.get(x);
      if (!column.isArray()) continue;
      const int32_t rows = static_cast<int32_t>(std::min<size_t>(column.size(), static_cast<size_t>(store->height)));
      for (int32_t y = 0; y < rows; ++y) {
        uint32_t argb = 0;
        if (savedPixel(column.get(y), argb)) store->setPixel32(x, y, argb);
      }
    }
  }
  skin.image->markPixelsChanged();
  if (&skin == frames.get()) msg = SAVED_MESSAGE;
}

void SkinLoader::saveSkinData() {
  using skin_loader_detail::CURRENT_SKIN;
  // A list that is missing, or is something else in an edited file, starts anew.
  if (!GlobalSave::skins.isArray()) GlobalSave::skins = quorant::Dyn::array();
  const quorant::Dyn list = GlobalSave::skins;
  // Moves from the old end, 3 to 4 first and 0 to 1 last; the other direction would spread entry 0
  // over the whole list. With an empty entry 0 nothing moves and the place is simply filled.
  if (!list.get(CURRENT_SKIN).isNull()) {
    // Entry 4 drops out; the list is five long from then on.
    for (int32_t i = SAVED_SKINS - 2; i >= 0; --i) list.set(i + 1, list.get(i));
  }
  const quorant::Dyn entry = quorant::Dyn::array();
  // The entry joins the list while still empty; arrays are shared by handle, so filling `entry`
  // afterwards fills the list's copy too.
  list.set(CURRENT_SKIN, entry);
  saveSkinDataTo(*frames->image, entry);
  GlobalSave::save();
}

void SkinLoader::loadDefault(bool showMessage, Skin& skin, bool noSave) {
  quorant::Ref<quorant::Image> picture = quorant::AssetManager::getImage(DEFAULT_SKIN_IMAGE);
  // Without decoded pixels there is nothing to copy, and the skin keeps what it shows.
  if (picture && picture->data) {
    frames->image->copyPixels(*picture, std::nullopt, std::nullopt, nullptr, std::nullopt, false);
  } else {
    quorant::trace("The default skin picture is not loaded; the player's skin keeps its pixels");
  }
  frames->loaded = true;
  if (!noSave) saveSkinData();
  if (&skin == frames.get() && showMessage) msg = DEFAULT_MESSAGE;
}

void SkinLoader::getSkinFrom(const std::string& url, const quorant::Ref<Skin>& skin, OnLoad onLoad, OnError onError) {
  if (!skin) return;
  skin->loading = true;
  skin->loaded = false;
  skin->failed = false;
  // Each load remembers its own number. If load 2 starts while load 1 is under way, the counter
  // reads 2, and load 1 then ends without touching the flags, the picture or the callbacks.
  const uint32_t load = ++skin->loadsStarted;
  // Ends the load unless a newer one has started since.
  auto fail = [skin, load, onError] {
    if (skin->loadsStarted != load) return;
    skin->failed = true;
    skin->loading = false;
    skin->loaded = false;
    if (onError) onError();
  };
  if (!quorant::Web::isOpenable(url)) {
    fail();
    return;
  }
  quorant::Web::send(
      url, false, quorant::Dyn(),
      [skin, load, onLoad, fail](const std::string& body) {
        // Comes before decoding, so an outdated reply costs no work and cannot overwrite the newer
        // picture.
        if (skin->loadsStarted != load) return;
        std::string error;
        // A larger header is refused before its pixels are decoded.
        quorant::Ref<quorant::ImageData> decoded = quorant::ImageData::decodePng(
            std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), error,
            quorant::ImageData::SizeLimit{Skin::WIDTH, Skin::HEIGHT});
        // The limit above stops larger pictures; this also refuses smaller ones, before the skin's
        // image is changed.
        if (!decoded || decoded->width != Skin::WIDTH || decoded->height != Skin::HEIGHT) {
          fail();
          return;
        }
        skin->image->fromData(decoded);
        addTransparencyToImage(*skin->image);
        // `loaded` stays false after a web load, so success shows as all three flags being false.
        // The picture is keyed and the flag cleared before `onLoad` sees the skin.
        skin->loading = false;
        if (onLoad) onLoad(*skin);
      },
      [fail](const std::string&) { fail(); });
}

// The id is encoded so that a slash in it cannot split the path. The empty result without a
// configured site makes `getSkinFrom` fail at once.
std::string SkinLoader::skinAddress(std::string_view id) {
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE)) return "";
  return ServiceAddresses::siteUrl() + "/1/skins/" + quorant::Web::urlEncode(id) + ".png";
}

// Loads write into this same image, so a holder sees later changes until `reset` puts a new skin
// in `frames`.
quorant::Ref<quorant::Image> SkinLoader::playerSkinImage() { return frames->image; }

void SkinLoader::reset() {
  msg = DEFAULT_MESSAGE;
  frames = skin_loader_detail::newPlayerSkin();
}
VARNEL_RESET_STATICS(SkinLoader::reset);

}  // namespace varnel
