// The colour of a young mob bred from two coloured parents (sheep).
#include "app/Game.hpp"
#include "quorant/Random.hpp"
#include "ui/Colors.hpp"

namespace varnel {

// The colour of a young one of parents of colours a and b. Only the first parent's colour is
// asked what it makes with the second; without a mix the young takes one parent's colour, each
// with even chance.
std::string Game::pickCombinedColor(std::string_view a, std::string_view b) const {
  std::string mixed = Colors::combined(a, b);
  if (!mixed.empty()) return mixed;
  return std::string(quorant::Random::uniform() < 0.5 ? a : b);
}

}  // namespace varnel
