/*
 * Turns a mob's state into quads of its pool entity. A drawing resets the mob's matrix, moves the
 * picture about its origin, closes the chain with the mob's turn, size and snapped position, and
 * then writes a slot from that matrix. The matrix and the value buffers are shared between
 * pictures, so each one must be written before the next is begun. The hop helpers keep a frame
 * counter in the mob's transient record, which picks the picture and times the sounds and
 * particles.
 */
#include "entities/mobs/MobDrawing.hpp"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "items/ItemView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace mob_drawing_detail {

constexpr int VERTICES = 6;

// The buffers every quad is written from, grown once and rewritten in place.
struct Buffers {
  std::vector<double> vertices;
  // The three sets differ in their constant texBlend, 1 for the mob pictures and 0 for atlas and
  // flame, so a write refills just the colours.
  quorant::QuadPoolEntity::AttribValues mobAttributes{
      {"color", std::vector<double>(4 * VERTICES, 1)},
      {"colorOffset", std::vector<double>(4 * VERTICES, 0)},
      {"texBlend", std::vector<double>(VERTICES, 1)},
  };
  quorant::QuadPoolEntity::AttribValues atlasAttributes{
      {"color", std::vector<double>(4 * VERTICES, 1)},
      {"colorOffset", std::vector<double>(4 * VERTICES, 0)},
      {"texBlend", std::vector<double>(VERTICES, 0)},
  };
  quorant::QuadPoolEntity::AttribValues flameAttributes{
      {"color", std::vector<double>(4 * VERTICES, 1)},
      {"texBlend", std::vector<double>(VERTICES, 0)},
  };
};

// One set serves every mob, so nothing may rely on its contents after another quad has been
// written.
Buffers& buffers() {
  static Buffers b;
  return b;
}

// Gives all 6 vertices the same four values; `out` must already hold 24 numbers, as it is not
// resized.
void repeat4(std::vector<double>& out, double a, double b, double c, double d) {
  for (int v = 0; v < VERTICES; ++v) {
    out[4 * v] = a;
    out[4 * v + 1] = b;
    out[4 * v + 2] = c;
    out[4 * v + 3] = d;
  }
}

// The normal tint: the colour transform's multipliers, its offsets faded with the mob.
void tint(const Entity_Mob& mob, quorant::QuadPoolEntity::AttribValues& attributes, const std::array<double, 3>& by) {
  const std::array<double, 8>& t = mob.colorTransform;
  const double a = mob.alpha;
  // The buffers' maps hold "color" and "colorOffset" first, in name order, and never change.
  auto colour = attributes.begin();
  assert(colour->first == "color" && std::next(colour)->first == "colorOffset");
  repeat4(colour->second, t[0] * by[0], t[1] * by[1], t[2] * by[2], t[3] * a);
  // Offsets come in steps of 255: an offset of 51 at alpha 0.5 becomes 51 / 255 * 0.5 = 0.1.
  repeat4(std::next(colour)->second, t[4] / 255 * a, t[5] / 255 * a, t[6] / 255 * a, t[7] / 255 * a);
}

}  // namespace mob_drawing_detail

// Folds the case of `name` alone, so `lowerWord` has to be in lower case already. The sizes are
// compared first, which keeps the index inside both.
bool MobDrawing::nameIs(std::string_view name, std::string_view lowerWord) {
  if (name.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(lowerWord[i])) return false;
  return true;
}

bool MobDrawing::wearsOnHead(const Entity_Mob& mob, std::string_view type) {
  const quorant::Dyn armor = mob.get_armor();
  if (!armor.isArray() || armor.size() == 0) return false;
  const ItemView cap(armor.get(MobRecord::CAP));
  // An empty slot is no array and is ruled out before its type and count are asked for.
  return cap.value().isArray() && cap.type() == type && cap.count() >= 1;
}

// A slot past the mob's quads gives index 0 instead of reading outside the list.
int32_t MobDrawing::quadAt(const Entity_Mob& mob, std::size_t slot) {
  return slot < mob.quadPositions.size() ? mob.quadPositions[slot] : 0;
}

quorant::Matrix4& MobDrawing::begin(Entity_Mob& mob) { return mob.entityMatrix.reset(); }

quorant::Matrix4& MobDrawing::turn(quorant::Matrix4& m, double degrees) {
  // The sign flips as degrees become radians: 90 turns into -pi / 2.
  return m.rotate2D(-degrees / 180 * std::numbers::pi);
}

double MobDrawing::snap(double v, double zoom) {
  if (!(zoom > 0) || !std::isfinite(v)) return v;
  const double scaled = std::floor(zoom * v);
  // Far outside any view the pixel count no longer fits an int; it stays where it is.
  if (std::fabs(scaled) >= static_cast<double>(std::numeric_limits<int32_t>::max())) return v;
  return static_cast<double>(static_cast<int32_t>(scaled)) / zoom;
}

namespace mob_drawing_detail {
// The move to the mob's snapped drawing position, on `m`.
quorant::Matrix4& toSnapped(const Entity_Mob& mob, quorant::Matrix4& m) {
  // Without a game the zoom is 0, which makes snap return the position unrounded.
  const double zoom = mob.game ? mob.game->zoom : 0;
  return m.translate(MobDrawing::snap(mob.movieX, zoom), MobDrawing::snap(mob.movieY, zoom));
}
}  // namespace mob_drawing_detail

quorant::Matrix4& MobDrawing::toSnappedPosition(Entity_Mob& mob) {
  return mob_drawing_detail::toSnapped(mob, mob.entityMatrix);
}

quorant::Matrix4& MobDrawing::closeChain(Entity_Mob& mob, double k) { return closeChain(mob, mob.entityMatrix, k); }

quorant::Matrix4& MobDrawing::closeChain(const Entity_Mob& mob, quorant::Matrix4& m, double k) {
  // The move comes last, so that the mob's turn and size do not act on its position.
  return mob_drawing_detail::toSnapped(mob, turn(m, mob.rotation).scale(k * mob.scaleX, k * mob.scaleY));
}

// Saves the sine and cosine while neither the starting matrix nor the turn and sizes change. The
// position is left out of what is kept and applied afresh at each call, so a mob that merely moves
// still reuses the result.
quorant::Matrix4& MobDrawing::closeChain(const Entity_Mob& mob, quorant::Matrix4& m, double k, KeptTurn& kept) {
  const std::array<double, 3> from{mob.rotation, k * mob.scaleX, k * mob.scaleY};
  // Bit for bit, so a -0 or a NaN counts as a change only when it is one.
  if (kept.made && std::memcmp(kept.start.data(), m.values.data(), sizeof kept.start) == 0 &&
      std::memcmp(kept.from.data(), from.data(), sizeof kept.from) == 0) {
    m.values = kept.turned;
  } else {
    // Taken before the turn, which changes `m` in place; later calls compare against this
    // untouched start.
    kept.start = m.values;
    turn(m, from[0]).scale(from[1], from[2]);
    kept.from = from;
    kept.turned = m.values;
    kept.made = true;
  }
  return mob_drawing_detail::toSnapped(mob, m);
}

void MobDrawing::part(Entity_Mob& mob, std::size_t slot, const quorant::Rectangle& region,
                      const quorant::Rectangle* rectangle, const std::vector<double>* uvs,
                      const std::array<double, 3>& tint) {
  using namespace mob_drawing_detail;
  if (!mob.entity) return;
  Buffers& b = buffers();
  // Without a rectangle the picture takes its region's own size, one UNIT a texel: a 13 x 22
  // region covers 13 * UNIT by 22 * UNIT.
  const quorant::Rectangle own(0, 0, region.get_width() * UNIT, region.get_height() * UNIT);
  quorant::Geom::quadMatrixHelper(rectangle ? *rectangle : own, mob.entityMatrix, b.vertices);
  // Qualified because the parameter `tint` hides the function of that name.
  mob_drawing_detail::tint(mob, b.mobAttributes, tint);
  mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(region.x, region.y),
                         quorant::Point(region.get_width(), region.get_height()), std::nullopt, &b.vertices, uvs,
                         &b.mobAttributes);
}

void MobDrawing::atlasPart(Entity_Mob& mob, std::size_t slot, const quorant::Rectangle& clip) {
  using namespace mob_drawing_detail;
  if (!mob.entity) return;
  Buffers& b = buffers();
  // The square stays 16 x 16 units whatever the clip's size, so a smaller clip is stretched over
  // it.
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 16 * UNIT, 16 * UNIT), mob.entityMatrix, b.vertices);
  tint(mob, b.atlasAttributes, {1, 1, 1});
  mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(clip.x, clip.y),
                         quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &b.vertices, nullptr,
                         &b.atlasAttributes);
}

void MobDrawing::hide(Entity_Mob& mob, std::size_t slot) {
  // The quad stays the mob's own; a region of no size merely leaves it nothing to show.
  if (mob.entity) mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(0, 0), quorant::Point(0, 0));
}

void MobDrawing::rollFireTexture(Entity_Mob& mob) {
  if (!mob.world || mob.world->tick % 2 != 0) return;
  // Picks "1" to "4": a draw of 0.6 gives floor(2.4) + 1 = 3. On odd ticks the last pick stays, so
  // the flame changes at most every second tick.
  mob.randomFireTexture = std::to_string(static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4)) + 1);
}

// Returns false once the slot is hidden, and the caller must then write nothing. For a burning mob
// it resets the matrix, so any chain built before is lost.
bool MobDrawing::beginFlame(Entity_Mob& mob, std::size_t slot) {
  if (!mob.fire) {
    hide(mob, slot);
    return false;
  }
  rollFireTexture(mob);
  begin(mob);
  return true;
}

void MobDrawing::flame(Entity_Mob& mob, std::size_t slot, double s, double fx, double fy) {
  if (!beginFlame(mob, slot)) return;
  // Centred first, so `s` enlarges the flame about its middle; `fx` and `fy` follow the scaling
  // and are not multiplied by it. They do turn and grow with the mob in closeChain.
  mob.entityMatrix.translate(-8 * UNIT, -8 * UNIT).scale(s, s).translate(fx, fy);
  closeChain(mob, 1);
  writeFlame(mob, slot);
}

void MobDrawing::uprightFlame(Entity_Mob& mob, std::size_t slot, double fy) {
  if (!beginFlame(mob, slot)) return;
  // Hung from its bottom edge, so scaling makes it grow upwards. The mob's size is applied here by
  // hand because closeChain would also bring in its rotation, and this flame must stay upright.
  mob.entityMatrix.translate(-8 * UNIT, -16 * UNIT)
      .scale(FLAME_SCALE, FLAME_SCALE)
      .translate(0, fy)
      .scale(mob.scaleX, mob.scaleY);
  toSnappedPosition(mob);
  writeFlame(mob, slot);
}

void MobDrawing::writeFlame(Entity_Mob& mob, std::size_t slot) {
  using namespace mob_drawing_detail;
  if (!mob.entity) return;
  Buffers& b = buffers();
  const quorant::Rectangle region = Textures::getTexture("fire", mob.randomFireTexture);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 16 * UNIT, 16 * UNIT), mob.entityMatrix, b.vertices);
  // White with the mob's opacity alone: the flame fades with the mob but takes none of its colour,
  // such as a hurt tint.
  repeat4(b.flameAttributes.find("color")->second, 1, 1, 1, mob.colorTransform[3] * mob.alpha);
  mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(region.x, region.y),
                         quorant::Point(region.get_width(), region.get_height()), std::nullopt, &b.vertices, nullptr,
                         &b.flameAttributes);
}

namespace mob_drawing_detail {
constexpr int32_t MOST_PARTICLE_SIZE = 16;
}  // namespace mob_drawing_detail

int32_t MobDrawing::hopFrame(std::span<const int32_t> frames, double counter, double fps) {
  if (frames.empty()) return 1;
  const double last = static_cast<double>(frames.size() - 1);
  // The counter runs in frames and the table in 25ths of a second: at 50 fps a counter of 6 gives
  // 6 / 2 = step 3.
  const double step = std::floor(counter / (fps / 25));
  // Written as a negation so that a NaN step also ends on the last frame instead of becoming an
  // index.
  if (!(step < last)) return frames.back();
  return frames[static_cast<std::size_t>(std::max(0.0, step))];
}

int32_t MobDrawing::landingParticlesPerLevel(int32_t size) {
  // Size 3 gives 6; sizes above 16 stay at 32, and negative ones give 0.
  return 2 * std::clamp(size, 0, mob_drawing_detail::MOST_PARTICLE_SIZE);
}

// Counts calls while the mob falls and plays the landing once when it stops. Frame 1 is the answer
// at rest and whenever the world, game or either record is absent.
int32_t MobDrawing::hop(Entity_Mob& mob, std::span<const int32_t> frames, std::string_view particleKind) {
  if (!mob.world || !mob.game) return 1;
  MobRecord record(mob.world->mobs.isKeyed() ? mob.world->mobs.get(mob.id) : quorant::Dyn());
  MobTmpRecord tmp(mob.world->mobTmpData.isKeyed() ? mob.world->mobTmpData.get(mob.id) : quorant::Dyn());
  if (!record.exists() || !tmp.exists()) return 1;
  if (!tmp.has(MobTmpRecord::JUMP_FRAME)) tmp.set(MobTmpRecord::JUMP_FRAME, quorant::Dyn(0));
  const double counter = tmp.numberOr0(MobTmpRecord::JUMP_FRAME);
  const double dx = record.x() - mob.world->worldX, dy = record.y() - mob.world->worldY;
  if (record.isSet(MobRecord::FALLING)) {
    // A counter of 0 marks the first call of a fall, so the jump sounds once, as slimejump1 or
    // slimejump2.
    if (counter == 0) {
      const int32_t pick = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 2 + 1));
      mob.game->requestSound(quorant::cat("slimejump", pick), dx, dy, 1, 1);
    }
    tmp.set(MobTmpRecord::JUMP_FRAME, quorant::Dyn(counter + 1));
    return hopFrame(frames, counter + 1, FrameRate::get());
  }
  if (quorant::Mathz::truncateToInt(counter) >= 1) {
    // Back to 0 so the landing does not repeat at the next call and the next fall sounds again.
    tmp.set(MobTmpRecord::JUMP_FRAME, quorant::Dyn(0));
    // Particles first, then the sound.
    const int32_t size = record.integerOr0(MobRecord::SIZE);
    // Half a block per size, centred on the mob: size 2 gives a spread of 1, starting at x - 0.5.
    const double spread = size * 15.0 / 30;
    mob.game->addParticles(particleKind, 0, landingParticlesPerLevel(size), {record.x() - spread * 0.5, spread},
                           {record.y(), 0});
    const int32_t pick = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4 + 1));
    mob.game->requestSound(quorant::cat("slimeland", pick), dx, dy, 1, 1);
  }
  return 1;
}

}  // namespace varnel
