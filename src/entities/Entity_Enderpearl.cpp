/*
 * Flies a thrown pearl, or a teleporter when pellow is set, and moves the player to where it
 * lands. While doLogic holds, run tests for a mob, then a block, and otherwise moves and draws it.
 * land changes the player's health and position; a pearl ends there, but a teleporter switches
 * from doLogic to playing, and run then counts frame through the landing animation. At its end
 * callUp starts the player's effect and the entity goes. render picks the picture by frame alone.
 */
#include "entities/Entity_Enderpearl.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Pellow.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/ThrownFlight.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Enderpearl, "entities.Entity_Enderpearl");

namespace enderpearl_detail {

constexpr int32_t LANDING_DAMAGE = 5;
constexpr int32_t PEARL_ACHIEVEMENT = 34;
constexpr int32_t SHOES = 3;
// Counted on from the 3 that frame holds in flight, so the sound comes in the third frame after
// the landing.
constexpr int32_t SOUND_FRAME = 6;
// What each feather falling level of the shoes takes off the landing; the levels add up.
struct Feather {
  std::string_view extra;
  int32_t saved;
};
constexpr Feather FEATHERS[] = {{"protectionFalling1", 2}, {"protectionFalling2", 3}, {"protectionFalling3", 4}};

// The step of each frame: 15 frames of step 0, then 10, 10, 4, 4, 2, 4, 2, 8, 4, 4, 4.
constexpr std::array<int32_t, 71> makeFrameNums() {
  // The lengths must add up to the array's 71: fewer would leave the last entries at step 0, more
  // would write past the end.
  constexpr int32_t LENGTHS[12] = {15, 10, 10, 4, 4, 2, 4, 2, 8, 4, 4, 4};
  std::array<int32_t, 71> out{};
  size_t at = 0;
  for (int32_t step = 0; step < 12; ++step)
    for (int32_t i = 0; i < LENGTHS[step]; ++i) out[at++] = step;
  return out;
}

}  // namespace enderpearl_detail

const std::array<int32_t, 71> Entity_Enderpearl::frameNums = enderpearl_detail::makeFrameNums();
const std::array<Entity_Enderpearl::Step, 12> Entity_Enderpearl::frames{{
    {0, false, true},
    {1, false, true},
    {2, false, true},
    {3, true, true},
    {3, false, true},
    {3, true, true},
    {3, false, true},
    {3, true, false},
    {3, false, true},
    {3, false, false},
    {3, true, false},
    {3, false, true},
}};

Entity_Enderpearl::Entity_Enderpearl() : Entity_Base(classInfo()) {}

void Entity_Enderpearl::init() { entityPoolID = std::string(Entity_Projectile::POOL); }

void Entity_Enderpearl::run() {
  using namespace enderpearl_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Enderpearl> self(this);
  World& w = *world;
  // 1. The teleporter's animation where it landed.
  if (pellow && playing) {
    ++frame;
    if (frame == SOUND_FRAME) game->requestSound("teleporter", x_ - w.worldX, y_ - w.worldY);
    // render draws nothing new at frame 71, so the last picture stands until 72 ends the
    // animation, 69 frames after the landing.
    if (frame > static_cast<int32_t>(frameNums.size())) {
      callUp();
      remove();
      return;
    }
  }
  if (!doLogic) {
    render();
    return;
  }
  if (thrown_flight::fellOutOfWorld(y_)) {
    remove();
    return;
  }
  // 3. A teleporter spins as it flies.
  if (pellow) {
    // Set before the tests below, so that a teleporter that lands in its very first frame also
    // starts its animation from 3.
    frame = 3;
    rotation += std::numbers::pi * (1.0 / 18) * 0.5;
  }
  // 4. A mob met; only a live one is hurt.
  if (std::optional<std::string> mobId = thrown_flight::mobOnGrid(w, x_, y_)) {
    if (game->getMob(*mobId)) Entity_Mob::hurtMob(*game, *mobId, 1, "enderpearl", quorant::Dyn(std::string()));
    land();
    return;
  }
  // 5. A block met: any that has no walk-through-hit value at all, the cell half a block off.
  const std::string& cell = w.getFG(x_ + 0.5, -y_ - 1 + 0.5);
  // Asks whether the value is set, not whether it is true: a block that holds it as false lets the
  // pearl through as well.
  if (cell != "air" && !BlockTraits::isSet(cell, BlockProp::WALK_THROUGH_BLOCK_HIT)) {
    land();
    return;
  }
  // 6.
  thrown_flight::fly(x_, y_, xSpeed, ySpeed);
  render();
}

void Entity_Enderpearl::land() {
  using namespace enderpearl_detail;
  World& w = *world;
  int32_t saved = 0;
  if (w.armors.size() >= 4) {
    const quorant::Dyn extras = ArmorView(w.armors.get(SHOES)).extras();
    if (extras.isKeyed())
      for (const Feather& f : FEATHERS)
        if (extras.has(f.extra)) saved += f.saved;
  }
  // With protectionFalling1 alone the landing costs 5 - 2 = 3.
  w.health += saved - LANDING_DAMAGE;
  game->unlockAchieve(PEARL_ACHIEVEMENT);
  w.worldX = x_;
  w.worldY = y_;
  w.riding.clear();
  game->addParticles("ender", 1, 5, {x_, 0}, {y_ - 1.5, 1}, true);
  if (!pellow) {
    remove();
    return;
  }
  // The teleporter stays to play where it landed.
  rotation = 0;
  // From the next run on, the flight and its tests are skipped and the animation counts. The
  // rotation is back at 0 first, so the landed picture stands straight.
  playing = true;
  doLogic = false;
}

void Entity_Enderpearl::callUp() {
  World& w = *world;
  const std::string key =
      Entity_Pellow::keyFor(w.player ? std::string_view(w.player->id) : Entity_Mob_Player::PLAYER_ID);
  // One effect is kept under a player's key: a second teleporter plays the one already there
  // instead of adding another.
  if (!w.entities.has(key)) {
    auto effect = quorant::makeRef<Entity_Pellow>();
    effect->construct("pellow", quorant::Dyn::map(), key, quorant::Dyn::array(), game, world);
    w.entities.set(key, quorant::Dyn::instance(effect));
  }
  const quorant::Dyn held = w.entities.get(key);
  if (auto* effect = held.isInstance() ? dynamic_cast<Entity_Pellow*>(&held.object()) : nullptr) effect->play();
}

const std::vector<int32_t>& Entity_Enderpearl::render(int32_t) {
  using thrown_flight::snap;
  const std::vector<int32_t>& quads = Entity_Base::render(2);
  // Past the table's end the quads stay as they were; without this test the lookup in frameNums
  // below would run over.
  if (!entity || quads.size() < 2 || frame >= static_cast<int32_t>(frameNums.size())) return quads;
  static std::vector<double> corners(18);
  const auto show = [&](int32_t quad, std::string_view texture, const quorant::Rectangle& rect) {
    quorant::Geom::quadMatrixHelper(rect, entityMatrix, corners);
    const quorant::Rectangle& clip = Textures::getTexture(texture);
    entity->updateQuad(quad, std::nullopt, quorant::Point(clip.x, clip.y),
                       quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  };
  const quorant::Rectangle square(0, 0, 16.0 / 30, 16.0 / 30);
  entityMatrix.reset();
  // A teleporter flies at frame 3, in the second branch, and its animation enters the third at 5.
  // Each branch fills or blanks both quads, so neither keeps a picture from an earlier frame.
  if (frame <= 2) {
    entityMatrix.translate(-8.0 / 30, -8.0 / 30);
    entityMatrix.rotate(rotation, quorant::Vector3(0, 0, -1));
    entityMatrix.translate(snap(x_), snap(y_));
    show(quads[0], "ender_pearl", square);
    thrown_flight::blank(*this, quads[1]);
  } else if (frame <= 4) {
    entityMatrix.translate(-8.0 / 30, -7.0 / 30);
    entityMatrix.scale2D(1.439987);
    entityMatrix.rotate(rotation, quorant::Vector3(0, 0, -1));
    entityMatrix.translate(snap(x_), snap(y_));
    show(quads[0], "teleporter", square);
    thrown_flight::blank(*this, quads[1]);
  } else {
    // The table is entered at frame 5, so step 0 shows for 10 frames, 5 to 14, and step 1 begins
    // at 15.
    const Step& step = frames[static_cast<size_t>(frameNums[static_cast<size_t>(frame)])];
    entityMatrix.translate(-0.4, -(step.y + 10) / 30);
    entityMatrix.scale2D(1.583954);
    entityMatrix.rotate(rotation, quorant::Vector3(0, 0, -1));
    entityMatrix.translate(snap(x_), snap(y_));
    const quorant::Rectangle wide(0, 0, 24.0 / 30, 16.0 / 30);
    if (step.tV)
      show(quads[0], "teleporter_broken", wide);
    else
      thrown_flight::blank(*this, quads[0]);
    if (step.sV)
      show(quads[1], "teleporter_sparks", wide);
    else
      thrown_flight::blank(*this, quads[1]);
  }
  return quads;
}

}  // namespace varnel
