/*
 * Hands out fixed places in one shared image to skin ids and fills them with pictures.
 * getTextureSlot is the centre: it finds the id's slot, or takes a fresh or reusable one, enters
 * it in the map and then draws the given image or starts a load. Load answers come back through
 * the map by id, so slots and slotIDToSlot must agree whenever a load begins or ends. Each pixel
 * change also marks its rows as changed.
 */
#include "skins/SkinTextureManager.hpp"

#include <utility>

#include "contract/GameShared.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Quorant.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinRequests.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

const SkinSlot SkinTextureManager::blankSlot{"-1", quorant::Rectangle(0, 0, 0, 0), true, false, -1};

SkinTextureManager::SkinTextureManager(GameShared* g)
    : skinTexture(quorant::makeRef<quorant::Image>(TEXTURE_WIDTH, TEXTURE_HEIGHT)),
      game(g),
      alive_(std::make_shared<char>()) {
  // Reserving the full count up front means push_back never reallocates, so references returned by
  // getTextureSlot stay valid as more slots are handed out.
  slots.reserve(SLOT_COUNT);
  unusedSlots.reserve(SLOT_COUNT);
  for (int32_t c = 0; c < COLUMNS; ++c)
    for (int32_t r = 0; r < ROWS; ++r) unusedSlots.emplace_back(c * skinSize.x, r * skinSize.y);
}

SkinTextureManager::~SkinTextureManager() = default;

int64_t SkinTextureManager::currentTick() const {
  // With a game but no open world the tick stays 0, so slots asked for in that state do not age.
  if (game) return game->world ? game->world->tick : 0;
  return quorant::Quorant::instance ? static_cast<int64_t>(quorant::Quorant::instance->tick) : 0;
}

int32_t SkinTextureManager::slotToReuse(int64_t tick) const {
  const int64_t maxAge = static_cast<int64_t>(FrameRate::get() * 10);
  int32_t oldest = -1;
  // Starting one tick back with a strict comparison protects slots in current use: at tick 100 a
  // slot last asked for at 99 is kept, one from 98 can be taken.
  int64_t oldestTick = tick - 1;
  for (int32_t i = 0; i < static_cast<int32_t>(slots.size()); ++i) {
    const SkinSlot& s = slots[static_cast<size_t>(i)];
    // At 60 frames a second the limit is 600 ticks. A failed slot is taken even if it was asked
    // for in this very tick.
    if (s.failed || tick - s.tickUpdated > maxAge) return i;
    // Strictly below: among equals the first met stays.
    if (s.tickUpdated < oldestTick) {
      oldest = i;
      oldestTick = s.tickUpdated;
    }
  }
  return oldest;
}

const SkinSlot& SkinTextureManager::getTextureSlot(std::string_view slotID, quorant::Image* image) {
  const int64_t tick = currentTick();
  auto held = slotIDToSlot.find(slotID);
  if (held == slotIDToSlot.end()) {
    std::string id(slotID);
    int32_t number;
    if (!unusedSlots.empty()) {
      const quorant::Point corner = unusedSlots.front();
      unusedSlots.erase(unusedSlots.begin());
      SkinSlot slot;
      slot.slotID = id;
      slot.rect = quorant::Rectangle(corner.x, corner.y, skinSize.x, skinSize.y);
      slot.tickUpdated = tick;
      slots.push_back(std::move(slot));
      number = static_cast<int32_t>(slots.size()) - 1;
    } else {
      number = slotToReuse(tick);
      // Returned before anything is altered, so the id is not remembered and a later call tries
      // again.
      if (number < 0) return blankSlot;
      SkinSlot& slot = slots[static_cast<size_t>(number)];
      // The old id must leave the map while the slot still names it; otherwise two ids would lead
      // to the same slot.
      slotIDToSlot.erase(slot.slotID);
      slot.slotID = id;
      slot.loaded = false;
      slot.failed = false;
      // The new skin may arrive much later, and until then the old picture would show under the
      // new id.
      clearSlot(slot.rect);
    }
    // Entered before the load starts, because the load's answers look the slot up by id and may
    // come before loadSkin returns.
    held = slotIDToSlot.emplace(std::move(id), number).first;
    SkinSlot& slot = slots[static_cast<size_t>(held->second)];
    if (image) {
      drawIntoSlot(slot.rect, *image);
    } else {
      loadSkin(held->first);
    }
    // The load may have answered at once; the map is not changed by it.
    held = slotIDToSlot.find(slotID);
  }
  SkinSlot& slot = slots[static_cast<size_t>(held->second)];
  // Refreshed on each request, for held and new ids alike; this is what keeps a drawn slot from
  // being reused.
  slot.tickUpdated = tick;
  return slot;
}

void SkinTextureManager::updateTextureSlot(const SkinSlot& slot, quorant::Image& image) {
  auto held = slotIDToSlot.find(slot.slotID);
  if (held == slotIDToSlot.end()) return;
  clearSlot(slot.rect);
  drawIntoSlot(slot.rect, image);
}

bool SkinTextureManager::slotIDExists(std::string_view slotID) const { return slotIDToSlot.contains(slotID); }

void SkinTextureManager::clearSlot(const quorant::Rectangle& rect) {
  const quorant::ImageData::Region region = quorant::ImageData::regionOf(rect);
  // Zero in all channels is fully transparent.
  skinTexture->data->fillRect(region, 0);
  skinTexture->markRowsChanged(region.y, region.height);
}

void SkinTextureManager::drawIntoSlot(const quorant::Rectangle& rect, quorant::Image& image) {
  image.updateImageIfNotLoaded();
  // Without pixels to copy, the slot is left as it was.
  if (!image.data) return;
  const quorant::ImageData::Region region = quorant::ImageData::regionOf(rect);
  // Replacing, not blending: the slot shows the picture as it is, alpha included.
  skinTexture->data->copyPixels(*image.data, {0, 0, Skin::WIDTH, Skin::HEIGHT}, region.x, region.y, nullptr, 0, 0,
                                false);
  skinTexture->markRowsChanged(region.y, region.height);
}

void SkinTextureManager::loadSkin(const std::string& id) {
  std::weak_ptr<char> alive = alive_;
  // Either answer finds the slot by id: one that was given to another id meanwhile drops it.
  auto onLoaded = [this, alive, id](Skin& skin) {
    // Nothing may be read through this before the check, since the answer can come after the
    // manager is gone. The id is captured by value because the map's key may have been erased by
    // then.
    if (alive.expired()) return;
    auto held = slotIDToSlot.find(id);
    if (held == slotIDToSlot.end()) return;
    SkinSlot& slot = slots[static_cast<size_t>(held->second)];
    drawIntoSlot(slot.rect, *skin.image);
    slot.loaded = true;
    slot.failed = false;
  };
  auto onFailed = [this, alive, id] {
    if (alive.expired()) return;
    auto held = slotIDToSlot.find(id);
    if (held == slotIDToSlot.end()) return;
    SkinSlot& slot = slots[static_cast<size_t>(held->second)];
    // A failure counts as loaded too, since loaded means that the attempt ended; failed then marks
    // the slot for early reuse.
    slot.loaded = true;
    slot.failed = true;
  };
  if (game) {
    getSkinObject(*game, id, onLoaded, onFailed);
    return;
  }
  auto skin = quorant::makeRef<Skin>();
  skin->resetFrames();
  SkinLoader::getSkinFrom(SkinLoader::skinAddress(id), skin, onLoaded, onFailed);
}

}  // namespace varnel
