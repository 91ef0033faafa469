// The enchanting rules of the world screen: the pass that spends a level budget on an item's
// enchantments, and the questions about them (the tables are items/Enchantments).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "inventory/Inventory.hpp"
#include "items/EnchantmentId.hpp"
#include "items/Enchantments.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_enchanting_detail {

// Levels of one family share the id without its last character ("sharpness2" -> "sharpness").
std::string familyOf(std::string_view id) { return std::string(EnchantmentId::parse(id).family); }

// The enchanting frame of the inventory screen and its three offer buttons.
constexpr int32_t ENCHANTING_FRAME = 10;
constexpr int32_t OFFER_BUTTONS = 3;

}  // namespace game_enchanting_detail

const Dyn Game::enchantTypes = enchantments::types();
const Dyn Game::enchantmentNames = enchantments::names();

std::string Game::pickRandomEnchant(const Dyn& record) {
  std::string choice;
  if (!record.isKeyed()) return choice;
  // Each key replaces the choice with chance 1 / k: a uniform pick in one walk.
  int32_t k = 0;
  for (const std::string& key : record.keys()) {
    ++k;
    if (quorant::Random::uniform() < 1.0 / k) choice = key;
  }
  return choice;
}

bool Game::hasEnchantment(const Dyn& extras) { return enchantments::hasEnchantment(extras); }

bool Game::enchantFitsKind(std::string_view type, std::string_view enchantment) {
  return enchantments::fitsKind(type, enchantment);
}

void Game::enchant(std::string_view type, const Dyn& extras, const Dyn& budgetValue, const Dyn& pay) {
  using game_enchanting_detail::familyOf;
  if (!extras.isKeyed()) return;
  double budget = budgetValue.asFloat();
  std::vector<std::pair<std::string, int32_t>> chosen;
  std::map<std::string, int32_t> families;
  auto taken = [&](std::string_view family) { return families.count(std::string(family)) > 0; };
  auto chose = [&](std::string_view id) {
    for (const auto& c : chosen)
      if (c.first == id) return true;
    return false;
  };

  Dyn kind = BlockData::get(type, BlockProp::ENCHANT_TYPE);
  if (kind.isNull()) return;
  // A pass that has a budget clears the enchanting frame's offers, also when nothing qualified.
  auto clearOffers = [this] {
    using namespace game_enchanting_detail;
    if (!inventario || inventario->currentFrame != ENCHANTING_FRAME) return;
    for (int32_t button = 0; button < OFFER_BUTTONS; ++button) inventario->unArrange(button);
  };
  for (int pass = 0; pass < 16; ++pass) {
    if (budget < 1) continue;
    std::string category = kind.asString();
    if (category == "Random") {
      int32_t at = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 10));
      category = tables.enchantBookTypesList.get(at).asString();
    }
    Dyn table = enchantTypes.get(category);
    std::string best;
    int32_t bestLevel = 0;
    for (int pick = 0; pick < 6; ++pick) {
      std::string id = pickRandomEnchant(table);
      Dyn level = table.get(id);
      if (level.isNull()) continue;
      int32_t m = level.asInt();
      // Silk touch and fortune, and frost walker and depth strider, never come together.
      bool excluded = (id == "silkTouch" && taken("fortune")) || (id.starts_with("fortune") && chose("silkTouch")) ||
                      (id.starts_with("frostWalker") && taken("depthStrider")) ||
                      (id.starts_with("depthStrider") && taken("frostWalker"));
      if (m <= budget && m > bestLevel && !taken(familyOf(id)) && !excluded) {
        best = id;
        bestLevel = m;
      }
    }
    if (!best.empty()) {
      chosen.emplace_back(best, bestLevel);
      families[familyOf(best)] = bestLevel;
      budget -= bestLevel;
    }
    clearOffers();
  }

  bool paying = pay.isBool() && pay.asBool();
  for (const auto& [id, level] : chosen) {
    if (paying) {
      double left = std::max(0.0, access.get_experience() - level * 100.0);
      access.set_experience(static_cast<int32_t>(std::floor(left)));
    }
    extras.set(id, Dyn(ItemExtra::ENCHANTED));
  }
}

}  // namespace varnel
