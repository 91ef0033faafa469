// The leaderboard at the right end of the Scavenger Hunt display: one row per player of the
// running game by rank, with the score, the name and, for five seconds after each find, its
// points and a rocking icon of the item. Rows glide to new ranks, the player's own is green, a row
// blinks yellow for two seconds after a find, and hovering a row lists that player's finds.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "hud/Tooltips.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/TextAlignment.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/ScavengerViewLayout.hpp"
#include "scavenger/ScavengerViewPools.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

using namespace scavenger_layout;

namespace {

constexpr double ROW_WIDTH = 150;
constexpr double ROW_STEP = 13;
constexpr double FIRST_ROW_Y = 49;
// Twelve rows: a rank from 13 on has none.
constexpr double NO_ROW_RANK = 13;
// While the find's points show, the name keeps clear of them.
constexpr double CLIPPED_NAME_WIDTH = ROW_WIDTH - 32 - 45;
constexpr double RECENT_FIND_SECONDS = 5;
constexpr double BLINK_SECONDS = 2;

quorant::BitmapFontEntity& rowText(quorant::Scene& scene, const std::string& key, const std::string& text, double x,
                                   double y, uint32_t colour, quorant::TextAlignment alignment) {
  auto entity =
      TextCache::get(key, text, quorant::Point(x, y), Fonts::get_volter(), quorant::Color(colour), 1, alignment);
  entity->layer = SHADOW_LAYER;
  scene.draw(entity);
  return *entity;
}

}  // namespace

const quorant::Dyn& ScavengerView::foundMarkers(const Scavenger_Member& member) {
  Markers& kept = markers_[member.id];
  const void* list = member.isItemFound.empty() ? nullptr : static_cast<const void*>(member.isItemFound.data());
  if (kept.value.isNull() || kept.finds != member.itemsFound.size() || kept.list != list ||
      kept.value.size() != member.isItemFound.size()) {
    kept.finds = member.itemsFound.size();
    kept.list = list;
    kept.value = quorant::Dyn::array();
    for (const auto& found : member.isItemFound) kept.value.push(found ? quorant::Dyn(true) : quorant::Dyn());
  }
  return kept.value;
}

void ScavengerView::renderLeaderboard(double offset, double now) {
  quorant::Scene& scene = *game_.scene;
  const double w = scene.get_width();
  const quorant::Quorant* q = quorant::Quorant::instance;
  const double tick = q ? static_cast<double>(q->tick) : 0;
  const quorant::Point mouse = q ? q->mouse : quorant::Point();
  const double fontHeight = Fonts::get_volter() ? Fonts::get_volter()->height : 0;
  const Inventory* inventory = game_.inventario.get();
  const double panelWidth =
      inventory && inventory->currentFrame != 1 ? inventory->backgroundEntityRect.get_width() : 0.0;

  for (const std::shared_ptr<Scavenger_Member>& member : ScavengerManager::members) {
    if (!member || !member->joinedGame) continue;
    member->incrementSmoothPlacement();
    const double place = member->getSmoothPlacement();
    if (!(place < NO_ROW_RANK)) continue;

    const double x = w - ROW_WIDTH + offset;
    const double y = std::floor((place - 1) * ROW_STEP + 0.5) + FIRST_ROW_Y;
    scavenger_pools::addFill(*scavengerUIBackdropEntity, x, y, ROW_WIDTH, 12, 0.2);
    scavenger_pools::addFill(*scavengerUIBackdropEntity, x, y + 12, ROW_WIDTH, 1, 0.4);

    uint32_t colour = member->id == ScavengerManager::userID ? GREEN : WHITE;
    bool recent = false;
    quorant::Ref<Item>& latest = member->latestItemForLeaderboard;
    // A picture made on an earlier game's screen lives in a pool no longer drawn: it is dropped.
    if (latest && latest->entity != scavengerItemsEntity) latest = nullptr;

    const Scavenger_Item_Found* last = member->itemsFound.empty() ? nullptr : member->itemsFound.back().get();
    if (last) {
      const double t = (now - last->collectionTimeClient) / 1000;
      if (t < BLINK_SECONDS && quorant::Mathz::modulus(t, 0.25) < 0.125) colour = YELLOW;
      if (t < RECENT_FIND_SECONDS) {
        recent = true;
        rowText(scene, "scavengerLeaderboardItemScore" + member->id,
                quorant::cat("+", scavenger_pools::scoreText(last->score)), x + ROW_WIDTH - 20, y + 2, colour,
                quorant::TextAlignment::RIGHT);
        const double g = 2 * std::sin(tick / 16 + place) + 16;
        const double r = std::sin(tick / 12 + place) / 3;
        const double cx = x + ROW_WIDTH - 9, cy = y + 7;
        const size_t index = static_cast<size_t>(std::max(0, last->index));
        const Item* icon = last->index >= 0 && index < scavengerItems.size() ? scavengerItems[index].get() : nullptr;
        if (icon) {
          if (!latest) latest = quorant::makeRef<Item>(scavengerItemsEntity, 0, 0, &game_.access, icon->item);
          scavengerItemsEntity->currentMatrix.reset().translate(-0.5, -0.5).scale2D(g).rotate2D(r).translate(cx, cy);
          latest->render();
        } else {
          // Not known here yet: a rocking question mark.
          quorant::Matrix4 m;
          m.translate(-6, -8).scale2D(g / 16).rotate2D(r).translate(cx, cy);
          const std::vector<double> corners =
              quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, QUESTION_SIZE.x, QUESTION_SIZE.y), m);
          scavengerUIEntity->addQuad(std::nullopt, QUESTION_CLIP, QUESTION_SIZE, true, std::nullopt, &corners);
        }
      } else if (latest) {
        latest->destroy();
        latest = nullptr;
      }
    }

    rowText(scene, "scavengerLeaderboardScore" + member->id, quorant::cat(member->score), x + 24, y + 2, colour,
            quorant::TextAlignment::RIGHT);
    auto& name = rowText(scene, "scavengerLeaderboardName" + member->id, member->username, x + 32, y + 2, colour,
                         quorant::TextAlignment::LEFT);
    if (recent)
      name.set_mask(quorant::Rectangle(0, 0, CLIPPED_NAME_WIDTH, fontHeight));
    else
      name.set_mask(std::nullopt);

    // Only the part of the row that an open inventory panel (centred on the screen) leaves
    // visible reacts to the pointer.
    quorant::Rectangle area(x, y, ROW_WIDTH, ROW_STEP);
    quorant::Point anchor(x, y + 6);
    if (panelWidth != 0) {
      const double v = std::clamp(panelWidth / 2 + w / 2 - x, 0.0, ROW_WIDTH);
      area = quorant::Rectangle(x + v, y, ROW_WIDTH - v, ROW_STEP);
      anchor = quorant::Point(x + v, y + 6);
    }
    if (area.containsPoint(mouse))
      game_.tooltips.showRightTooltip("", anchor, foundMarkers(*member), ScavengerManager::huntItemValues());
  }
}

}  // namespace varnel
