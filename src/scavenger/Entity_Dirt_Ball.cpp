/*
 * Moves a thrown ball one step per run, after testing it for hits, and draws it as one textured
 * quad. Party members are tested for on either side; beyond that the thrower's client looks for
 * mobs and blocks, and another client for its local player. A hit goes through end, which sends
 * the report if asked, plays the effects and removes the ball. Positions are in blocks with y
 * growing downward, speeds in blocks per 30 steps.
 */
#include "scavenger/Entity_Dirt_Ball.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "contract/GameShared.hpp"
#include "particles/ParticleOptionsView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Dirt_Ball, "entities.Entity_Dirt_Ball");

namespace dirt_ball_detail {
constexpr double HIT_REACH = 1.5;
constexpr double PROBE = 1.0 / 30;
constexpr double SIDE = 16.0 / 30;
// Mobs and the local player are compared with the ball on a grid of 80/30 blocks.
int64_t gridCell(double v) { return static_cast<int64_t>(std::floor(30 * (v / 80) + 0.5)); }
// Cuts toward zero to a thirtieth of a block: 2.05 becomes 61/30.
double snap(double v) { return std::trunc(v * 30) / 30; }
}  // namespace dirt_ball_detail

Entity_Dirt_Ball::Entity_Dirt_Ball() : Entity_Base(classInfo()) {}

void Entity_Dirt_Ball::init() { entityPoolID = "projectile"; }

std::string Entity_Dirt_Ball::ballId() const {
  return id.size() > ID_PREFIX.size() ? id.substr(ID_PREFIX.size()) : std::string();
}

// With no user member this is false, and the ball is handled as someone else's.
bool Entity_Dirt_Ball::mine() const {
  return ScavengerManager::userMember && ScavengerManager::userMember->id == ownerMemberID;
}

void Entity_Dirt_Ball::hitEffects(bool hit, bool forceSparks) {
  World& w = *world;
  game->requestSound(hit ? "scavengerDirtBallHit" : "scavengerDirtBallMiss", _x - w.worldX, _y - w.worldY, 1, 1);
  if (hit) game->addParticles("spark", 5, 3, {_x - 0.5, 1}, {_y - 0.5, 1}, forceSparks);
}

void Entity_Dirt_Ball::end(bool report, bool hit) {
  if (report) ScavengerManager::packetToServer_destroyDirtBall(ballId(), hit);
  hitEffects(hit, true);
  remove();
}

// A party member other than the thrower within reach of where the member last said it stood.
bool Entity_Dirt_Ball::hitsMember() {
  using namespace dirt_ball_detail;
  for (const std::shared_ptr<Scavenger_Member>& member : ScavengerManager::members) {
    // The thrower is skipped, since the ball starts close enough to hit them.
    if (!member || member->id == ownerMemberID) continue;
    // The reported row: y taken whole.
    const int32_t my = quorant::Mathz::truncateToInt(member->mobData.y);
    if (quorant::Mathz::distance(member->mobData.x - _x, (my - 1) - _y) < HIT_REACH) return true;
  }
  return false;
}

bool Entity_Dirt_Ball::hitsMobOrBlock() {
  using namespace dirt_ball_detail;
  World& w = *world;
  // Sharing a grid cell counts as a hit, not distance: x 5 gives 1.875 and rounds to cell 2, x 3
  // gives 1.125 and rounds to cell 1.
  const int64_t bx = gridCell(_x);
  const int64_t by = gridCell(_y);
  for (const std::string& mobId : w.mobs.keys()) {
    const MobRecord mob(w.mobs.get(mobId));
    if (mob.exists() && gridCell(mob.x()) == bx && gridCell(mob.y()) == by) return true;
  }
  // The second probe looks half a step ahead, so at xSpeed 30 a wall half a block further on
  // already stops the ball.
  return game->collision(_x, _y, PROBE, PROBE, PROBE, false) ||
         game->collision(_x + 0.5 * xSpeed / 30, _y + 0.5 * ySpeed / 30, PROBE, PROBE, PROBE, false);
}

// On the victim's client: a ball from a thrower whose model this client does not show.
bool Entity_Dirt_Ball::hitsLocalPlayer() {
  using namespace dirt_ball_detail;
  World& w = *world;
  // The column is compared in whole blocks, the height on the coarse grid one block above worldY.
  if (std::floor(w.worldX + 0.5) != std::floor(_x + 0.5) || gridCell(w.worldY - 1) != gridCell(_y)) return false;
  const std::shared_ptr<Scavenger_Member> thrower = ScavengerManager::getMember(ownerMemberID);
  return thrower && thrower->mobData.x == Scavenger_Member::HIDDEN && thrower->mobData.y == Scavenger_Member::HIDDEN;
}

void Entity_Dirt_Ball::run() {
  if (!game || !world) return;
  // The world's map may hold the last reference to this ball: it stays alive until the end.
  quorant::Ref<Entity_Dirt_Ball> self(this);
  const bool thrownHere = mine();
  // A member hit ends the ball on whichever client sees it, but only the thrower's client reports
  // it.
  if (hitsMember()) return end(thrownHere, true);
  if (thrownHere) {
    // Other clients skip this test and learn of such an end through removeDirtBall.
    if (hitsMobOrBlock()) return end(true, false);
  } else if (hitsLocalPlayer()) {
    return end(true, true);
  }
  // Gravity is added before the move, so this step already falls by the new speed; an xSpeed of 15
  // moves the ball half a block.
  ySpeed += FrameRate::migrateAcc(0.5, 1);
  _x += xSpeed / 30;
  _y += ySpeed / 30;
  render();
}

void Entity_Dirt_Ball::remove() {
  if (game)
    game->addParticles("mining", 2, 8, {_x - 0.2, 0.4}, {_y - 0.2, 0.4}, false,
                       Dyn::record({{ParticleOptionsView::COLOR, Dyn::array({Dyn(0.5), Dyn(0.15), Dyn(0.05)})}}));
  Entity_Base::remove();
}

const std::vector<int32_t>& Entity_Dirt_Ball::render(int32_t) {
  using namespace dirt_ball_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!entity || quads.empty()) return quads;
  // The shift by 8/30, half of SIDE, centres the square on the ball's position.
  entityMatrix.reset();
  entityMatrix.translate(-8.0 / 30, -8.0 / 30);
  entityMatrix.translate(snap(_x), snap(_y));
  // One scratch buffer serves all balls and is overwritten by each render, so its corners must be
  // used before the next ball draws.
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), entityMatrix, corners, true);
  const quorant::Rectangle& clip = Textures::getTexture("dirt_ball");
  // No position or size is passed, because the corners already hold the placed square.
  entity->updateQuad(quads[0], std::nullopt, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  return quads;
}

}  // namespace varnel
