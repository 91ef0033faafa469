#include "entities/mobs/Entity_Mob_Zombie.hpp"

#include <array>
#include <utility>

#include "app/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "items/ItemView.hpp"
#include "quorant/Point.hpp"
#include "renderers/armor/Q_Boots.hpp"
#include "renderers/armor/Q_Chestplate.hpp"
#include "renderers/armor/Q_Helmet.hpp"
#include "renderers/armor/Q_Leggings.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_zombie_detail {
constexpr double U = MobDrawing::UNIT;
// 21 sheet texels become two blocks.
constexpr double SIZE = 2.858276;
enum Slot : std::size_t { HEAD = 0, CHEST = 1, LEGS = 2, FEET = 3 };
// The block's own quads: body, arms and flame.
constexpr int32_t OWN_QUADS = 3;

// Sheet column per animation frame: standing 0, walking 1, 2, 1, 3, 0.
constexpr std::array<int32_t, 7> FRAMES{0, 0, 1, 2, 1, 3, 0};

struct Place {
  double x, y, rotation;
};
// Per body column, the parts' places (1.5 / zoom units from the feet) and turns: helmet,
// chestplate, first leg, second leg, first boot, second boot. The helmet's x and the turns of
// helmet and chestplate stay 0.
constexpr std::array<std::array<Place, ArmorOffset::PARTS>, 4> PLACES{{
    {{{0, -36.6, 0}, {0, -17, 0}, {-2.9, -8.9, 0}, {2.8, -8.9, 0}, {-5, -3, 90}, {4.7, -3, -90}}},
    {{{0, -38.1, 0}, {0, -17.8, 0}, {-4.4, -8.5, 15}, {2.9, -9.6, -30}, {-6.8, -3, 90}, {7, -3.6, 30}}},
    {{{0, -38.1, 0}, {0, -17.8, 0}, {-6, -8.1, 30}, {3.2, -10.1, -45}, {-9.6, -3.2, 90}, {8.9, -6.2, 0}}},
    {{{0, -36.3, 0}, {0, -17, 0}, {-1.2, -5.8, 15}, {-1.9, -5.9, 0}, {-2.5, -1.3, 75}, {2, -0.5, 30}}},
}};

// The first quad of a renderer, 0 without any.
int32_t firstQuad(const Q_Base& r) { return r.quadPositions.empty() ? 0 : r.quadPositions.front(); }
int32_t quadCount(const Q_Base& r) { return static_cast<int32_t>(r.quadPositions.size()); }

// Hands a piece to a slot's renderer with the identity matrices, hidden until placed.
void handOver(Q_Base& r, const quorant::Dyn& piece, int32_t after) {
  if (auto* one = dynamic_cast<Q_WornPiece*>(&r)) one->setItem(piece, after, quorant::Matrix4::identity, true);
  else if (auto* pair = dynamic_cast<Q_WornPair*>(&r))
    pair->setItem(piece, after, quorant::Matrix4::identity, quorant::Matrix4::identity, true, true);
}

void removePiece(Q_Base& r) {
  if (auto* one = dynamic_cast<Q_WornPiece*>(&r)) one->remove();
  else if (auto* pair = dynamic_cast<Q_WornPair*>(&r)) pair->remove();
}
}  // namespace entity_mob_zombie_detail

Entity_Mob_Zombie::Entity_Mob_Zombie() : Entity_Mob(classInfo()) {}

int32_t Entity_Mob_Zombie::column(int32_t frame) { return MobDrawing::tableAt(entity_mob_zombie_detail::FRAMES, frame); }

void Entity_Mob_Zombie::makeArmorRenderers() {
  if (!armorRenderers.empty() || !entity) return;
  armorRenderers = {quorant::makeRef<Q_Helmet>(entity), quorant::makeRef<Q_Chestplate>(entity),
                    quorant::makeRef<Q_Leggings>(entity), quorant::makeRef<Q_Boots>(entity)};
  if (game)
    for (const quorant::Ref<Q_Base>& r : armorRenderers) r->access = &game->access;
}

void Entity_Mob_Zombie::destroy() {
  for (const quorant::Ref<Q_Base>& r : armorRenderers)
    if (r) entity_mob_zombie_detail::removePiece(*r);
  Entity_Mob::destroy();
}

bool Entity_Mob_Zombie::armourPass(int32_t& count) {
  using namespace entity_mob_zombie_detail;
  bool layoutOK = true;
  int32_t next = quadPositions.empty() ? 0 : quadPositions.front();
  count = OWN_QUADS;
  if (firstFrame) {
    layoutOK = false;
    firstFrame = false;
  }
  const quorant::Dyn armor = get_armor();
  for (std::size_t i = 0; i < SLOTS; ++i) {
    const quorant::Dyn piece = armor.isArray() && i < armor.size() ? armor.get(static_cast<int32_t>(i)) : quorant::Dyn();
    Q_Base& r = *armorRenderers[i];
    if (piece.isArray()) {
      const std::string type = ItemView(piece).type();
      if (lastArmors[i] != type) {
        lastArmors[i] = type;
        handOver(r, piece, next);
        if (firstQuad(r) == next + 1) next += quadCount(r);
        else layoutOK = false;
      }
      count += quadCount(r);
    } else if (lastArmors[i]) {
      lastArmors[i].reset();
      layoutOK = false;
    }
  }
  return layoutOK;
}

void Entity_Mob_Zombie::layOut(int32_t count) {
  using namespace entity_mob_zombie_detail;
  destroy();
  const int32_t first = entity->nearestConsecutiveEmpty(count);
  const auto markUsed = [this](int32_t index) {
    entity->updateQuad(index, std::nullopt, std::nullopt, quorant::Point(0, 0));
    quadPositions.push_back(index);
  };
  markUsed(first);
  const quorant::Dyn armor = get_armor();
  for (std::size_t slot : {LEGS, FEET, CHEST, HEAD}) {
    const quorant::Dyn piece = armor.isArray() && slot < armor.size() ? armor.get(static_cast<int32_t>(slot)) : quorant::Dyn();
    if (piece.isArray()) handOver(*armorRenderers[slot], piece, first);
  }
  markUsed(first + count - 2);
  markUsed(first + count - 1);
}

void Entity_Mob_Zombie::renderArmor(int32_t c) {
  using namespace entity_mob_zombie_detail;
  const double zoom = game ? game->zoom : 30;
  const std::array<Place, ArmorOffset::PARTS>& places = PLACES[static_cast<std::size_t>(c >= 0 && c < 4 ? c : 0)];
  for (std::size_t p = 0; p < ArmorOffset::PARTS; ++p) {
    ArmorOffset& o = armorOffsets[p];
    if (p != ArmorOffset::HELMET) o.x = places[p].x;
    o.y = places[p].y;
    if (p != ArmorOffset::HELMET && p != ArmorOffset::CHESTPLATE) o.rotation = places[p].rotation;
  }
  // The pieces take the zombie's tint and fade.
  armorColor_.assign({colorTransform[0], colorTransform[1], colorTransform[2], colorTransform[3] * alpha});
  const std::vector<double>& color = armorColor_;
  const quorant::Dyn armor = get_armor();
  const auto piece = [&armor](std::size_t slot) {
    return armor.isArray() && slot < armor.size() ? armor.get(static_cast<int32_t>(slot)) : quorant::Dyn();
  };
  const int32_t after = quadPositions.front();
  auto* legs = dynamic_cast<Q_WornPair*>(armorRenderers[LEGS].get());
  auto* feet = dynamic_cast<Q_WornPair*>(armorRenderers[FEET].get());
  auto* chest = dynamic_cast<Q_WornPiece*>(armorRenderers[CHEST].get());
  auto* head = dynamic_cast<Q_WornPiece*>(armorRenderers[HEAD].get());
  if (!legs || !feet || !chest || !head) return;
  ArmorOffset* o = armorOffsets.data();
  // A slot with nothing worn whose renderer shows nothing has nothing to place: handing it the
  // empty item again would only make a new empty item every frame.
  const auto bare = [&piece](std::size_t slot, const Q_Base& r) {
    return r.quadPositions.empty() && ItemView::isEmptyItem(piece(slot));
  };

  if (!bare(LEGS, *legs)) {
    o[2].buildPart(2, zoom, entityMatrix);
    o[3].buildPart(3, zoom, entityMatrix);
    legs->parentColor = color;
    legs->setItem(piece(LEGS), after, o[2].matrix, o[3].matrix, o[2].hide, o[3].hide).update();
  }
  if (!bare(FEET, *feet)) {
    o[4].buildPart(4, zoom, entityMatrix);
    o[5].buildPart(5, zoom, entityMatrix);
    feet->parentColor = color;
    feet->setItem(piece(FEET), after, o[4].matrix, o[5].matrix, o[4].hide, o[5].hide).update();
  }
  if (!bare(CHEST, *chest)) {
    o[1].buildPart(1, zoom, entityMatrix);
    chest->parentColor = color;
    chest->setItem(piece(CHEST), after, o[1].matrix, o[1].hide).update();
  }
  if (!bare(HEAD, *head)) {
    o[0].buildPart(0, zoom, entityMatrix);
    head->parentColor = color;
    head->setItem(piece(HEAD), after, o[0].matrix, o[0].hide).update();
  }
}

const std::vector<int32_t>& Entity_Mob_Zombie::render(int32_t) {
  using namespace entity_mob_zombie_detail;
  Entity_Mob::render();
  if (!entity) return quadPositions;
  makeArmorRenderers();
  int32_t count = OWN_QUADS;
  if (!armourPass(count) || quadPositions.size() < 3) layOut(count);

  const int32_t c = column(currentFrame);
  MobDrawing::begin(*this).translate(-13.0 / 60, -21 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, quorant::Rectangle(13.0 * c, 21, 13, 21));
  // The arms lie over the body frame, one texel higher in the stride's columns.
  const std::size_t arms = quadPositions.size() - 2;
  const bool raised = c == 1 || c == 2;
  const quorant::Rectangle armsRegion = raised ? quorant::Rectangle(52, 22, 13, 20) : quorant::Rectangle(52, 21, 13, 21);
  MobDrawing::part(*this, arms, armsRegion);

  MobDrawing::begin(*this).translate(-8 * U, -22 * U);
  MobDrawing::closeChain(*this, SIZE);
  // The pieces' pictures lie in the block atlas: every quad they write meanwhile samples it.
  if (auto* pool = dynamic_cast<QuadPoolEntity_MatrixState*>(entity.get())) {
    static quorant::QuadPoolEntity::AttribValues::node_type atlasBlend;
    if (atlasBlend.empty()) {
      quorant::QuadPoolEntity::AttribValues made{{"texBlend", blendItems}};
      atlasBlend = made.extract("texBlend");
    }
    pool->attributeMultipliers.insert(std::move(atlasBlend));
    renderArmor(c);
    atlasBlend = pool->attributeMultipliers.extract("texBlend");
  }

  // The zombie rolls its flame picture on every even tick, burning or not.
  MobDrawing::rollFireTexture(*this);
  MobDrawing::flame(*this, quadPositions.size() - 1, MobDrawing::FLAME_SCALE, 0, -67.1 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Zombie, "entities.Entity_Mob_Zombie");

}  // namespace varnel
