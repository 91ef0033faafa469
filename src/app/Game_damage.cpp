// Every hit on the player: whether it can be hurt at all, how much the worn armour and its
// protection enchantments take off (wearing the armour down), the health lost, the hurt sound and
// the hurt animation. Death is the world frame's: it sees the health below 1.
//
// There are no invulnerability frames and no knockback here. A negative damage heals.
#include <array>
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "items/ArmorRules.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_damage_detail {

using armor_rules::anvilFactor;
using armor_rules::armourApplies;
using armor_rules::isFireCause;
using armor_rules::Material;
using armor_rules::materialOf;
using armor_rules::protectionBonus;

// The share of the damage that comes through a piece, with r a uniform draw.
double transmission(Material material, double m, double r) {
  switch (material) {
    case Material::LEATHER: return 0.72 - r * (4 * m + 0.08);
    case Material::GOLD: return 0.6 - r * (4 * m + 0.16);
    case Material::IRON: return 0.48 - r * (4 * m + 0.2);
    case Material::DIAMOND: return 0.4 - r * (4 * m + 0.28);
    case Material::DRAGON: return 0.36 - r * (4 * m + 0.32);
    case Material::NONE: break;
  }
  return 1;
}

}  // namespace game_damage_detail

// Every hit on the player: the cause decides whether armour applies;
// soundVariant 2 plays "ouch2", anything else "ouch1".
void Game::ouch(double soundVariant, double damage, std::string_view cause) {
  using namespace game_damage_detail;
  World& w = *world;
  if (w.dead >= 1 || w.gamemode == 1 || w.gamemode == 3 || (ENDING && w.mobs.has(*ENDING))) return;
  // A damage that is no number (an edited save, a command) hurts nothing.
  if (std::isnan(damage)) return;
  if (armourApplies(cause)) {
    if (isFireCause(cause) && hasEffect("fireresistance")) return;
    double multiplier = 1;
    for (int32_t i = 0; i < 4; ++i) {
      if (!w.armors.get(i).isArray()) continue;
      ArmorView piece(w.armors.get(i));
      std::string type = piece.type();
      Material material = materialOf(type);
      double t = 1;
      if (cause == "anvil" && i == 0) {
        damageArmor(0, std::ceil(damage * 0.5));
        damage *= anvilFactor(material);
      } else {
        Dyn extras = piece.extras();
        if (!extras.isKeyed()) {
          extras = Dyn::record();
          piece.value().set(ArmorView::EXTRAS, extras);
        }
        double m = protectionBonus(extras, cause);
        Dyn life = BlockData::get(type, BlockProp::LIFE);
        if (cause != "anvil" && life.isNumber() && piece.damageValue().asFloat() <= life.asFloat()) {
          t = transmission(material, m, quorant::Random::uniform());
          if (material == Material::DRAGON && isFireCause(cause)) t *= std::pow(quorant::Random::uniform(), 3);
        }
      }
      double absorbed = 1 - t;
      damageArmor(i, damage * absorbed * 0.75);
      multiplier = multiplier - absorbed * 0.25;
      // The wear may have broken the piece and emptied its slot: read the slot again.
      if (!w.armors.get(i).isArray()) continue;
      ArmorView now(w.armors.get(i));
      type = now.type();
      Dyn life = BlockData::get(type, BlockProp::LIFE);
      if (life.isNumber() && now.damageValue().asFloat() >= life.asFloat() &&
          BlockData::get(type, BlockProp::TOOL).truthy()) {
        w.armors.set(i, ArmorView::emptyPiece());
        updateArmorRenderers();
      }
    }
    if (multiplier < 0) multiplier = 0;
    damage = damage * multiplier;
  }
  if (damage == 0) return;
  w.health = quorant::Mathz::truncateToInt(w.health - std::ceil(damage));
  if (damage > 0) {
    requestSound(soundVariant == 2 ? "ouch2" : "ouch1", 0, 0, 1, 0.3);
    screenTilter += 1;
    model.hurtAnimation = true;
  }
}

}  // namespace varnel
