#include "entities/mobs/Entity_Mob_Zombie.hpp"

#include <array>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "items/ItemView.hpp"
#include "quorant/Point.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/armor/WornArmor.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_zombie_detail {
constexpr double U = MobDrawing::UNIT;
// 21 sheet texels become two blocks.
constexpr double SIZE = 2.858276;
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

}  // namespace entity_mob_zombie_detail

Entity_Mob_Zombie::Entity_Mob_Zombie() : Entity_Mob(classInfo()) {}

int32_t Entity_Mob_Zombie::column(int32_t frame) {
  return MobDrawing::tableAt(entity_mob_zombie_detail::FRAMES, frame);
}

void Entity_Mob_Zombie::makeArmorRenderers() {
  if (!armorRenderers.empty() || !entity) return;
  armorRenderers = worn_armor::makeRenderers(entity, game ? &game->access : nullptr);
}

void Entity_Mob_Zombie::destroy() {
  for (const quorant::Ref<Q_Base>& r : armorRenderers)
    if (r) worn_armor::removePiece(*r);
  Entity_Mob::destroy();
}

bool Entity_Mob_Zombie::armourPass(int32_t& count) {
  using namespace entity_mob_zombie_detail;
  using namespace worn_armor;
  bool layoutOK = true;
  int32_t next = quadPositions.empty() ? 0 : quadPositions.front();
  count = OWN_QUADS;
  if (firstFrame) {
    layoutOK = false;
    firstFrame = false;
  }
  const quorant::Dyn armor = get_armor();
  for (std::size_t i = 0; i < SLOTS; ++i) {
    const quorant::Dyn piece = pieceAt(armor, i);
    Q_Base& r = *armorRenderers[i];
    if (piece.isArray()) {
      const std::string type = ItemView(piece).type();
      if (lastArmors[i] != type) {
        lastArmors[i] = type;
        handOver(r, piece, next);
        if (firstQuad(r) == next + 1)
          next += quadCount(r);
        else
          layoutOK = false;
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
  using namespace worn_armor;
  destroy();
  const int32_t first = entity->nearestConsecutiveEmpty(count);
  const auto markUsed = [this](int32_t index) {
    entity->updateQuad(index, std::nullopt, std::nullopt, quorant::Point(0, 0));
    quadPositions.push_back(index);
  };
  markUsed(first);
  handOverInBlockOrder(armorRenderers, get_armor(), first);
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
  worn_armor::renderPieces(armorRenderers, armorOffsets, worn_armor::piecesOf(get_armor()), quadPositions.front(), zoom,
                           entityMatrix, armorColor_);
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
  const quorant::Rectangle armsRegion =
      raised ? quorant::Rectangle(52, 22, 13, 20) : quorant::Rectangle(52, 21, 13, 21);
  MobDrawing::part(*this, arms, armsRegion);

  MobDrawing::begin(*this).translate(-8 * U, -22 * U);
  MobDrawing::closeChain(*this, SIZE);
  // The pieces' pictures lie in the block atlas: every quad they write meanwhile samples it.
  {
    const worn_armor::AtlasBlend atlas(*entity);
    renderArmor(c);
  }

  // The zombie rolls its flame picture on every even tick, burning or not.
  MobDrawing::rollFireTexture(*this);
  MobDrawing::flame(*this, quadPositions.size() - 1, MobDrawing::FLAME_SCALE, 0, -67.1 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Zombie, "entities.Entity_Mob_Zombie");

}  // namespace varnel
