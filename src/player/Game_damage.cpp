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
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_damage_detail {

bool armourApplies(std::string_view cause) {
  static constexpr std::array<std::string_view, 10> CAUSES{"anvil", "fall",   "lava",      "acid",  "explosion",
                                                           "fire",  "attack", "lightning", "arrow", "cactus"};
  return std::find(CAUSES.begin(), CAUSES.end(), cause) != CAUSES.end();
}

bool isFireCause(std::string_view cause) { return cause == "fire" || cause == "lava" || cause == "lightning"; }

enum class Material { NONE, LEATHER, GOLD, IRON, DIAMOND, DRAGON };

// The material of a worn piece by the start of its id ("IronPants"); a hat has none.
Material materialOf(std::string_view type) {
  if (type.starts_with("Leather")) return Material::LEATHER;
  if (type.starts_with("Gold")) return Material::GOLD;
  if (type.starts_with("Iron")) return Material::IRON;
  if (type.starts_with("Diamond")) return Material::DIAMOND;
  if (type.starts_with("Dragon")) return Material::DRAGON;
  return Material::NONE;
}

// What of a falling anvil's blow comes through a cap of that material.
double anvilFactor(Material m) {
  switch (m) {
    case Material::LEATHER: return 0.8;
    case Material::GOLD: return 0.6;
    case Material::IRON: return 0.4;
    case Material::DIAMOND: return 0.3;
    case Material::DRAGON: return 0.2;
    case Material::NONE: break;
  }
  return 1;
}

// The first of the keys present decides.
template <size_t N>
double firstFound(const Dyn& extras, const std::array<std::string_view, N>& keys, const std::array<double, N>& values) {
  for (size_t i = 0; i < N; ++i)
    if (extras.has(keys[i])) return values[i];
  return 0;
}

// The protection bonus M of a piece against a cause.
double protectionBonus(const Dyn& extras, std::string_view cause) {
  double m = firstFound<4>(extras, {"protection1", "protection2", "protection3", "protection4"},
                           {0.02, 0.035, 0.05, 0.065});
  if (extras.has("protection5")) m += 0.08;
  constexpr std::array<double, 3> SPECIAL{0.04, 0.055, 0.07};
  if (isFireCause(cause))
    m += firstFound<3>(extras, {"protectionFire1", "protectionFire2", "protectionFire3"}, SPECIAL);
  else if (cause == "explosion")
    m += firstFound<3>(extras, {"protectionBlast1", "protectionBlast2", "protectionBlast3"}, SPECIAL);
  else if (cause == "arrow")
    m += firstFound<3>(extras, {"protectionProjectile1", "protectionProjectile2", "protectionProjectile3"}, SPECIAL);
  else if (cause == "fall")
    m += firstFound<3>(extras, {"protectionFalling1", "protectionFalling2", "protectionFalling3"}, {0.09, 0.12, 0.16});
  return m;
}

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
