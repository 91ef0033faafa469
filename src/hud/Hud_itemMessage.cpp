// The held item's name, centred above the status bars: shown for 100 drawn frames after the
// selection brings a new name, fading out over the last 10.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "contract/GameShared.hpp"
#include "hud/Hud.hpp"
#include "quorant/Color.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace hud_item_message_detail {

constexpr int32_t SHOWN_FRAMES = 100;
constexpr int32_t FADE_FRAMES = 10;
constexpr double FROM_BOTTOM = 89;
constexpr double SCALE = 1.625;
constexpr int32_t LAYER = 7;

}  // namespace hud_item_message_detail

void Hud::itemMessageChangeItem(std::string_view text) {
  using namespace hud_item_message_detail;
  if (text.empty()) {
    // Forgetting the name lets the same item, picked again after an empty selection, count as new
    // and show its name again.
    itemMessageText.clear();
    itemMessageCountdown = itemMessageCountdown > FADE_FRAMES ? FADE_FRAMES : 0;
  } else if (text != itemMessageText) {
    // A repeat of the current name leaves the countdown alone, so calling this again with an
    // unchanged selection neither restarts nor prolongs the message.
    itemMessageText = text;
    itemMessageCountdown = SHOWN_FRAMES;
  }
}

void Hud::renderItemMessage() {
  using namespace hud_item_message_detail;
  // Without a scene the countdown stands still, so no shown frames are lost.
  if (itemMessageCountdown <= 0 || !game_.scene) return;
  --itemMessageCountdown;
  // The countdown has already dropped by one here: 99 down to 10 give 255, 5 gives floor(127.5) =
  // 127, and the last frame gives 0.
  const auto alpha = static_cast<uint32_t>(
      std::floor(quorant::Mathz::clamp(0, 1, itemMessageCountdown / static_cast<double>(FADE_FRAMES)) * 255));
  // Multiplying by 0x1000000 puts alpha in the top byte above white; 255 gives 0xFFFFFFFF, which
  // just fits 32 bits.
  auto message = TextCache::get("itemMessage", itemMessageText,
                                quorant::Point(game_.scene->get_width() * 0.5, game_.scene->get_height() - FROM_BOTTOM),
                                Fonts::get_volter(), quorant::Color(alpha * 0x1000000u + 0xFFFFFFu), SCALE,
                                quorant::TextAlignment::CENTER, 1);
  message->layer = LAYER;
  game_.scene->draw(message);
}

}  // namespace varnel
