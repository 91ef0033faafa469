#include "entities/Entity_Bobber.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Drop.hpp"
#include "items/ItemView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Vector3.hpp"
#include "render/WorldView.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Bobber, "entities.Entity_Bobber");

namespace entity_bobber_detail {

// The keys of the catch record.
constexpr std::string_view CATCH_TY = "ty";
constexpr std::string_view CATCH_COUNT = "count";
constexpr std::string_view CATCH_DAMAGE = "damage";
constexpr std::string_view CATCH_EXTRAS = "extras";

// What a catch's row adds to its item.
enum class Extra {
  NONE,
  // A junk bottle holds water.
  WATER,
  // A junk rod: worn 50 % to 90 %.
  WORN,
  // 1 to 3 of it.
  BUNCH,
  // A treasure bow or rod: worn 40 % to 90 %, and enchanted.
  WORN_ENCHANTED,
  ENCHANTED,
};

struct CatchRow {
  int32_t weight;
  std::string_view ty;
  Extra extra;
};

template <size_t N>
constexpr int32_t totalWeight(const std::array<CatchRow, N>& rows) {
  int32_t sum = 0;
  for (const CatchRow& row : rows) sum += row.weight;
  return sum;
}

// A roll picks the row its running weight passes.
template <size_t N>
const CatchRow& rowFor(const std::array<CatchRow, N>& rows, int32_t roll) {
  for (const CatchRow& row : rows) {
    if (roll < row.weight) return row;
    roll -= row.weight;
  }
  return rows.back();
}

constexpr std::array<CatchRow, 4> FISH{{
    {60, "fi", Extra::NONE},
    {25, "salmon", Extra::NONE},
    {12, "puff", Extra::NONE},
    {3, "clown", Extra::NONE},
}};
constexpr std::array<CatchRow, 15> JUNK{{
    {5, "bowl", Extra::NONE},
    {5, "leather", Extra::NONE},
    {5, "LeatherShoes", Extra::NONE},
    {5, "rf", Extra::NONE},
    {5, "st", Extra::NONE},
    {5, "fiber", Extra::NONE},
    {5, "potion", Extra::WATER},
    {5, "bone", Extra::NONE},
    {3, "fr", Extra::WORN},
    {4, "dt", Extra::NONE},
    {5, "sw", Extra::BUNCH},
    {4, "coral", Extra::NONE},
    {5, "ink", Extra::NONE},
    {5, "cy", Extra::NONE},
    {4, "sd", Extra::NONE},
}};
constexpr std::array<CatchRow, 6> TREASURE{{
    {2, "bow", Extra::WORN_ENCHANTED},
    {2, "fr", Extra::WORN_ENCHANTED},
    {1, "ebook", Extra::ENCHANTED},
    {2, "tag", Extra::NONE},
    {1, "saddle", Extra::NONE},
    {2, "lp", Extra::NONE},
}};
// The rolls are int(random x 100), floor(random x 70) and int(random x 10).
static_assert(totalWeight(FISH) == 100);
static_assert(totalWeight(JUNK) == 70);
static_assert(totalWeight(TREASURE) == 10);

constexpr int32_t FISH_A_FISH = 39;
// The rod's tip over the player's feet; the cast starts a little higher.
constexpr double TIP_UP = 1.1;
constexpr double CAST_UP = 1.5;
// Arrived at the hand: within sqrt(10/3) blocks of the tip.
constexpr double ARRIVED_SQUARED = 3.3333333333333335;
// The line breaks beyond 20 blocks.
constexpr double LINE_SQUARED = 400;
// The hook reaches a mob within a block, and winding in pulls one within 1.5 blocks.
constexpr double HOOK_REACH = 1;
constexpr double PULL_REACH = 1.5;
constexpr double DIP = 0.16666666666666666;
// The hand holds the rod this many thirtieths of a block from the player, further out while
// swinging (the pose 3).
constexpr double HAND = 8;
constexpr double SWUNG_HAND = 40;
constexpr int32_t SWINGING = 3;
// The catch's picture: 13.5 screen pixels, beside the float.
constexpr double CATCH_PIXELS = 13.5;

// The level of an enchantment family in the held item's extras: the first of name1 to name3.
int32_t levelOf(const Dyn& extras, std::string_view name) {
  if (!extras.isKeyed()) return 0;
  for (int32_t level = 1; level <= 3; ++level)
    if (extras.has(quorant::cat(name, level))) return level;
  return 0;
}

}  // namespace entity_bobber_detail

Entity_Bobber::Entity_Bobber() : Entity_Base(classInfo()) {
  using namespace entity_bobber_detail;
  pickedItem =
      Dyn::record({{CATCH_TY, Dyn("")}, {CATCH_COUNT, Dyn(1)}, {CATCH_DAMAGE, Dyn(0)}, {CATCH_EXTRAS, Dyn::record()}});
}

Entity_Bobber::~Entity_Bobber() = default;

Dyn Entity_Bobber::pickedItemValue() const {
  using namespace entity_bobber_detail;
  return Dyn::array({pickedItem.get(CATCH_TY), pickedItem.get(CATCH_COUNT), pickedItem.get(CATCH_DAMAGE),
                     pickedItem.get(CATCH_EXTRAS)});
}

void Entity_Bobber::throwIt() {
  using namespace entity_bobber_detail;
  if (!game || !world) return;
  World& w = *world;
  if (!visible) {
    // The cast: from over the player's head toward the pointer.
    set_x(w.worldX);
    set_y(w.worldY - CAST_UP);
    middleThing = quorant::Point();
    middleThing2 = quorant::Point();
    const quorant::Point& m = game->mouseWorldPosition;
    const double a = std::atan2(m.y - (w.worldY - CAST_UP), m.x - w.worldX);
    xSpeed = FrameRate::migrateSpeed(std::cos(a) * throwSpeed);
    ySpeed = FrameRate::migrateSpeed(std::sin(a) * throwSpeed);
    tracking.clear();
    reeling = false;
    fishing = false;
    visible = true;
    itemVisible = false;
    return;
  }
  if (reeling) return;
  reeling = true;
  if (fishing && fishingCountdown >= BITE_WINDOW && fishingCountdown <= 0) {
    catchSomething();
    return;
  }
  // No bite: a hooked mob is yanked toward the player, and that is all.
  const MobRecord mob(tracking.empty() ? Dyn() : w.mobs.get(tracking));
  if (!mob.exists()) return;
  const double o = std::atan2(-(get_y() - (w.worldY - CAST_UP)), get_x() - w.worldX);
  mob.set(MobRecord::SPEED_X, Dyn(-FrameRate::migrateSpeed(30 * std::cos(o))));
  mob.set(MobRecord::SPEED_Y, Dyn(-FrameRate::migrateSpeed(30 * std::sin(o))));
  mob.set(MobRecord::Y, Dyn(mob.numberOr0(MobRecord::Y) - 0.16666666666666666));
}

void Entity_Bobber::catchSomething() {
  using namespace entity_bobber_detail;
  World& w = *world;
  game->damageTool();
  const int32_t b = static_cast<int32_t>(quorant::Random::uniform() * 100);
  const Dyn held = w.get_selectedInventoryItemExtra();
  const int32_t lure = levelOf(held, "lure"), luck = levelOf(held, "luckOfTheSea");
  const Dyn extras = Dyn::record();
  pickedItem.set(CATCH_EXTRAS, extras);
  pickedItem.set(CATCH_DAMAGE, Dyn(0));
  pickedItem.set(CATCH_COUNT, Dyn(1));

  const bool fish = b < 85 + 2 * lure - 3 * luck;
  const CatchRow* row = nullptr;
  if (fish) {
    row = &rowFor(FISH, static_cast<int32_t>(quorant::Random::uniform() * 100));
  } else if (b < 95 - 2 * luck + 0.5 * lure) {
    row = &rowFor(JUNK, static_cast<int32_t>(std::floor(quorant::Random::uniform() * 70)));
  } else {
    row = &rowFor(TREASURE, static_cast<int32_t>(quorant::Random::uniform() * 10));
  }
  const std::string ty(row->ty);
  pickedItem.set(CATCH_TY, Dyn(ty));
  // An id without a "life" wears to 0.
  const double life = RecordFields::number(BlockData::get(ty, BlockProp::LIFE));
  const auto wear = [&](double least, double spread) {
    pickedItem.set(CATCH_DAMAGE,
                   Dyn(quorant::Mathz::truncateToInt(life * (least + spread * quorant::Random::uniform()))));
  };
  const auto enchanted = [&] {
    const int32_t budget = static_cast<int32_t>(10 * quorant::Random::uniform() + 20);
    game->enchant(ty, extras, Dyn(budget));
  };
  switch (row->extra) {
    case Extra::NONE:
      break;
    case Extra::WATER:
      extras.set(ItemExtra::TYPE, Dyn("water"));
      break;
    case Extra::WORN:
      wear(0.5, 0.4);
      break;
    case Extra::BUNCH:
      pickedItem.set(CATCH_COUNT, Dyn(static_cast<int32_t>(3 * quorant::Random::uniform() + 1)));
      break;
    case Extra::WORN_ENCHANTED:
      wear(0.4, 0.5);
      enchanted();
      break;
    case Extra::ENCHANTED:
      enchanted();
      break;
  }
  if (fish) game->unlockAchieve(FISH_A_FISH);
  game->dropXP(w.worldX, w.worldY, 3, 2);
  itemVisible = true;
}

void Entity_Bobber::aimAtHand(double reach) {
  using namespace entity_bobber_detail;
  const double s = game->playerControls().facing < 0 ? reach : -reach;
  handX = world->worldX - get_x() + s / 30;
  handY = world->worldY - get_y() - TIP_UP;
}

void Entity_Bobber::run() {
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Bobber> self(this);
  // 1. Put away with the rod.
  if (world->get_selectedInventoryItemType() != "fr") {
    visible = false;
    remove();
    return;
  }
  if (reeling) {
    if (!windIn()) return;
  } else if (!tracking.empty() && world->mobs.get(tracking).isKeyed()) {
    followHook();
  } else {
    flyOrFloat();
  }
  if (line()) render();
}

bool Entity_Bobber::windIn() {
  using namespace entity_bobber_detail;
  World& w = *world;
  aimAtHand(HAND);
  const double d = std::sqrt(handX * handX + handY * handY);
  const double a = std::atan2(handY, handX);
  const double step = FrameRate::migrateSpeed(std::max(d / 3, 0.6666666666666666));
  set_x(get_x() + step * std::cos(a));
  set_y(get_y() + step * std::sin(a));
  aimAtHand(HAND);
  // A hooked mob close to the bobber is pulled along.
  const MobRecord mob(tracking.empty() ? Dyn() : w.mobs.get(tracking));
  if (mob.exists() && std::fabs(mob.numberOr0(MobRecord::X) - get_x()) < PULL_REACH &&
      std::fabs(mob.numberOr0(MobRecord::Y) - TIP_UP - get_y()) < PULL_REACH) {
    mob.set(MobRecord::SPEED_X, Dyn(FrameRate::migrateSpeed(15 * handX)));
    mob.set(MobRecord::SPEED_Y, Dyn(-FrameRate::migrateSpeed(15 * handY)));
  }
  if (!(handX * handX + handY * handY < ARRIVED_SQUARED)) return true;
  // At the hand: the catch is handed over where the bobber is, thrown toward the player.
  if (itemVisible) {
    const std::optional<std::string> drop = game->addDrop(ItemView::text(pickedItem.get(CATCH_TY)), get_x(), get_y(),
                                                          RecordFields::integer(pickedItem.get(CATCH_COUNT)),
                                                          pickedItem.get(CATCH_DAMAGE), pickedItem.get(CATCH_EXTRAS));
    const Dyn view = drop ? w.entities.get(*drop) : Dyn();
    if (auto* dropped = view.isInstance() ? dynamic_cast<Entity_Drop*>(&view.object()) : nullptr) {
      dropped->speedX = 30 * 0.125 * handX;
      dropped->speedY = 30 * 0.125 * handY;
    }
    itemVisible = false;
  }
  visible = false;
  remove();
  return false;
}

void Entity_Bobber::followHook() {
  const MobRecord mob(world->mobs.get(tracking));
  // The hook turns with the mob, to the mirrored side of its body.
  const bool facesRight = RecordFields::number(mob.raw(MobRecord::DIRECTION)) > 0;
  const double u = facesRight == trackingPositiveScale ? 1 : -1;
  set_x(mob.numberOr0(MobRecord::X) - trackingPos.x * u);
  set_y(mob.numberOr0(MobRecord::Y) - trackingPos.y);
}

void Entity_Bobber::flyOrFloat() {
  using namespace entity_bobber_detail;
  World& w = *world;
  tracking.clear();
  // The hook: every mob in reach is tried; the last one visited wins.
  if (!fishing) {
    for (const std::string& mobId : w.mobs.keys()) {
      const MobRecord mob(w.mobs.get(mobId));
      if (!mob.exists()) continue;
      const double mx = mob.numberOr0(MobRecord::X), my = mob.numberOr0(MobRecord::Y);
      if (!(std::fabs(mx - get_x()) < HOOK_REACH) ||
          !(std::fabs(quorant::Mathz::truncateToInt(my) - 1 - get_y()) < HOOK_REACH))
        continue;
      tracking = mobId;
      trackingPositiveScale = RecordFields::number(mob.raw(MobRecord::DIRECTION)) > 0;
      trackingPos = quorant::Point(mx - get_x(), my - get_y());
    }
  }
  // The flight: stopped dead by a block; drag, gravity and the player's own pace; buoyed and
  // damped in a liquid.
  if (game->collision(get_x(), get_y(), 1.0 / 30, 1.0 / 30, 1.0 / 30, true, true, true)) {
    xSpeed = 0;
    ySpeed = 0;
  } else {
    if ((w.xSpeed < 0) == (xSpeed < 0)) xSpeed -= w.xSpeed / 5;
    const std::string& cell = w.getFG(get_x(), -get_y());
    if (BlockData::get(cell, BlockProp::LIQUID).truthy() || cell == "sw") {
      ySpeed = (ySpeed - FrameRate::migrateAcc(0.5, 0.582)) * FrameRate::migrateDampening(0.6);
      xSpeed *= FrameRate::migrateDampening(0.5);
    } else {
      ySpeed += FrameRate::migrateAcc(0.5, 0.97);
    }
    xSpeed *= FrameRate::migrateDampening(0.99);
    ySpeed *= FrameRate::migrateDampening(0.97);
    set_x(get_x() + xSpeed / 30);
    set_y(get_y() + ySpeed / 30);
  }
  // Afloat when the water reaches half a block under it; only water and seaweed bite.
  const std::string& below = w.getFG(get_x(), -(get_y() + 0.5));
  const bool inWater = below == "wr" || below == "sw";
  if (inWater && !fishing) {
    fishing = true;
    const int32_t lure = levelOf(w.get_selectedInventoryItemExtra(), "lure");
    const double rain = w.raining > 0 ? 0.8 : 1;
    fishingCountdown = static_cast<int32_t>((quorant::Random::uniform() * (20 - 4 * lure) + 4) * rain * 25 * 2);
  } else if (inWater) {
    --fishingCountdown;
    if (fishingCountdown == 0) {
      // The bite: a splash, and the float dips.
      game->requestSound("splash", get_x() - w.worldX, get_y() - w.worldY, 1, 1);
      set_y(get_y() + DIP);
      ySpeed = FrameRate::migrateSpeed(-7);
      game->addParticles("water", 0, 5, {get_x(), 0}, {get_y(), 0}, true);
    }
  } else if (fishingCountdown >= 1) {
    // Out of the water before the bite: the wait starts afresh next time.
    fishing = false;
  }
}

bool Entity_Bobber::line() {
  using namespace entity_bobber_detail;
  aimAtHand(game->playerControls().armPose == SWINGING ? SWUNG_HAND : HAND);
  if (handX * handX + handY * handY > LINE_SQUARED) {
    visible = false;
    remove();
    return false;
  }
  // The line's middle follows a damped spring: 70 % across to the tip; 80 % down to a lower tip
  // but only 20 % up to a higher one, so the line sags.
  middleThing2.x -= FrameRate::migrateSpeed((middleThing.x - 0.7 * handX) * 0.2);
  const double e = std::max(0.8 * handY, 0.2 * handY);
  middleThing2.y -= FrameRate::migrateSpeed((middleThing.y - e) * 0.2);
  middleThing2.x *= FrameRate::migrateDampening(0.9);
  middleThing2.y *= FrameRate::migrateDampening(0.9);
  middleThing.x += middleThing2.x;
  middleThing.y += middleThing2.y;
  return true;
}

const std::vector<int32_t>& Entity_Bobber::render(int32_t) {
  using namespace entity_bobber_detail;
  if (!game || !world) return quadPositions;
  // The pool: the entity recipe, on a matrix-state pool so that the catch can be scaled into it.
  std::shared_ptr<EntityPool>& pool = game->worldView.entityPools[entityPoolID];
  if (!pool)
    pool = std::make_shared<EntityPool>(
        entityPoolID,
        QuadPoolEntity_MatrixState::atlasPool(shader::BlockShader::getShader(shader::BlendMode::NORMAL), 0),
        getEntityScale());
  Entity_Base::render();
  auto* pen = dynamic_cast<QuadPoolEntity_MatrixState*>(entity.get());
  if (!pen) return quadPositions;
  const double zoom = game->zoom;

  // The catch, on the float.
  if (itemVisible) {
    if (!item) {
      // The float goes after the catch's quads, so it is drawn over them.
      if (bobberQuad >= 0) {
        pen->removeQuad(bobberQuad);
        std::erase(quadPositions, bobberQuad);
        bobberQuad = -1;
      }
      item = quorant::makeRef<Item>(entity, 0, 0, game ? &game->access : nullptr, pickedItemValue());
    }
    pen->currentMatrix.reset();
    pen->currentMatrix.translate(-0.5, -0.5);
    pen->currentMatrix.scale2D(CATCH_PIXELS / zoom);
    pen->currentMatrix.translate(0.3783333333333333, 0);
    pen->currentMatrix.translate(get_x(), get_y());
    item->render();
    pen->currentMatrix.reset();
  } else if (item && item->renderer && !item->renderer->quadPositions.empty()) {
    item->destroy();
  }

  // The float.
  if (bobberQuad < 0) {
    int32_t start = 0;
    if (itemVisible && item) {
      const int32_t last =
          item->renderer && !item->renderer->quadPositions.empty() ? item->renderer->quadPositions.back() : 0;
      start = std::max({start, last, item->enchantmentGlintQuad});
    }
    bobberQuad = pen->nearestConsecutiveEmpty(1, start);
    quadPositions.push_back(bobberQuad);
  }
  const quorant::Rectangle clip = Textures::getTexture("bobber");
  entityMatrix.reset();
  entityMatrix.translate(-0.06666666666666667, -0.16666666666666666);
  entityMatrix.scale2D(1.5);
  entityMatrix.translate(0.14666666666666667, 0);
  entityMatrix.translate(get_x(), get_y());
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, clip.get_width() / 30, clip.get_height() / 30), entityMatrix,
                                  corners);
  pen->updateQuad(bobberQuad, std::nullopt, quorant::Point(clip.x, clip.y),
                  quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);

  // The line, from the rod's tip through its sagging middle to the float, on whole pixels.
  quorant::ImageVector* vector = game->worldView.vectorRenderer.get();
  if (!vector) return quadPositions;
  const double width = game->scene ? game->scene->get_width() : 0;
  const double height = game->scene ? game->scene->get_height() : 0;
  entityMatrix.reset();
  entityMatrix.translate(std::floor(-game->camera.x * zoom) / zoom, std::floor(-game->camera.y * zoom) / zoom);
  entityMatrix.translate(std::floor(get_x() * zoom) / zoom, std::floor(get_y() * zoom) / zoom);
  entityMatrix.scale(zoom, zoom, zoom);
  entityMatrix.translate(width / 2, height / 2);
  const quorant::Vector3 tip = entityMatrix.apply(quorant::Vector3(handX, handY, 0));
  const quorant::Vector3 bobber = entityMatrix.apply(quorant::Vector3(0, 0, 0));
  const quorant::Vector3 middle = entityMatrix.apply(quorant::Vector3(middleThing.x, middleThing.y, 0));
  vector->beginPath();
  vector->lineStyle(zoom / 30, quorant::Color(0xFFFFFFFFu));
  vector->moveTo(tip.x, tip.y);
  vector->curveTo(middle.x, middle.y, bobber.x, bobber.y);
  vector->stroke();
  vector->endPath();
  return quadPositions;
}

void Entity_Bobber::destroy() {
  if (item) item->destroy();
  Entity_Base::destroy();
  bobberQuad = -1;
}

}  // namespace varnel
