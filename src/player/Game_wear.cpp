// Wear of the held tool and of worn armour.
#include "app/Game.hpp"
#include "items/WearRules.hpp"

namespace varnel {

void Game::damageTool() { wear_rules::damageTool(access); }

void Game::damageArmor(int32_t index, double amount) { wear_rules::damageArmor(access, index, amount); }

}  // namespace varnel
