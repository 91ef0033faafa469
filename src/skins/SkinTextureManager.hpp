// One shared texture of 92 skin slots, keyed by skin id, so that every skinned figure of a screen
// draws from a single texture.
//
// Three kinds of owner: the world screen's (with its `Game`: skins come through the screen's
// skin cache, ages count in world ticks, which stand still while the world is paused); the
// party's and the skin search's (no game: skins are fetched straight from the skin database,
// ages count in engine frames).
//
// The texture is an image with a pixel store of 810 x 1012, uploaded when it changed, and then
// only the rows of the slots that changed. Slots are 272 x 22, in 2 columns of 46 rows (the right
// 266 pixels stay empty), handed out column 0 first, top to bottom: the first at (0, 0), the 47th
// at (272, 0). A slot's `rect` is where a drawer clips it, top row first: pose i of a skin is
// (rect.x + 16 i, rect.y, 16, 22).
//
// Once all 92 are taken, a new id takes the first slot (in slot order) that failed or was last
// asked for more than fps x 10 ticks ago; else the least recently asked for, if that was before
// the previous tick; else it gets `blankSlot` and nothing changes. A load still running for a
// slot's old id is dropped when it ends. Drawers ask for their slot every frame, which keeps it.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class GameShared;
class Skin;

// One slot of the texture.
struct SkinSlot {
  // The skin id that holds the slot.
  std::string slotID;
  // Where it is in the texture, as drawers clip it: 272 x 22 at its top-left corner.
  quorant::Rectangle rect;
  // Its load has ended (well or badly); failed: badly, and the slot stays transparent.
  bool loaded = false;
  bool failed = false;
  // The tick of the last request for it.
  int64_t tickUpdated = 0;
};

class SkinTextureManager : public quorant::Object {
 public:
  static constexpr int32_t TEXTURE_WIDTH = 810;
  static constexpr int32_t TEXTURE_HEIGHT = 1012;
  static constexpr int32_t COLUMNS = TEXTURE_WIDTH / 272;
  static constexpr int32_t ROWS = TEXTURE_HEIGHT / 22;
  static constexpr int32_t SLOT_COUNT = COLUMNS * ROWS;
  static_assert(SLOT_COUNT == 92);
  // The size of one slot: one whole skin picture.
  static constexpr quorant::Point skinSize{272, 22};
  // What a request gets when no slot can be had: id "-1", an empty rect, loaded. Never changed.
  static const SkinSlot blankSlot;

  // With the world screen it belongs to, or none.
  explicit SkinTextureManager(GameShared* game);
  ~SkinTextureManager() override;
  SkinTextureManager(const SkinTextureManager&) = delete;
  SkinTextureManager& operator=(const SkinTextureManager&) = delete;

  // The texture drawers bind.
  quorant::Ref<quorant::Image> skinTexture;
  GameShared* game = nullptr;
  // Every slot handed out so far, by slot number (at most 92; the records never move).
  std::vector<SkinSlot> slots;
  // The corners not handed out yet, in handing-out order.
  std::vector<quorant::Point> unusedSlots;
  // The slot number each id holds.
  std::unordered_map<std::string, int32_t, quorant::TransparentStringHash, std::equal_to<>> slotIDToSlot;

  // The slot of the id, its tick refreshed; a new id takes a slot and fills it, with `image` at
  // once (its top-left 272 x 22) or else by loading the skin of that id. An id that holds a slot
  // ignores `image`: `updateTextureSlot` redraws.
  const SkinSlot& getTextureSlot(std::string_view slotID, quorant::Image* image = nullptr);
  // Redraws the slot with the image, while its id still holds it.
  void updateTextureSlot(const SkinSlot& slot, quorant::Image& image);
  bool slotIDExists(std::string_view slotID) const;

 private:
  int64_t currentTick() const;
  // The slot a new id may take when all are handed out, or -1.
  int32_t slotToReuse(int64_t tick) const;
  void clearSlot(const quorant::Rectangle& rect);
  void drawIntoSlot(const quorant::Rectangle& rect, quorant::Image& image);
  void loadSkin(const std::string& id);
  // Expires with the manager: load results that arrive later do nothing.
  std::shared_ptr<char> alive_;
};

}  // namespace varnel
