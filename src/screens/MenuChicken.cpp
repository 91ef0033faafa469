/*
 * Draws a chicken's random countdowns and picks the variant, copy and pitch of its clucks. The
 * number and the sound copy are static, so all chickens share them and one reset puts both back to
 * 0.
 */
#include "screens/MenuChicken.hpp"

#include <cmath>
#include <memory>

#include "contract/AppShell.hpp"
#include "particles/Particle_SS_Mining.hpp"
#include "quorant/Random.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "screens/ChickenNonsense.hpp"

namespace varnel {

namespace menu_chicken_detail {
const char* const CLUCKS[] = {"chicken1", "chicken2", "chicken3"};
constexpr int32_t SOUND_COPIES = 5;
constexpr int32_t HATCH_FRAGMENTS = 6;

// floor((least + spread × r) × fps): a period of seconds drawn at random, in frames.
int32_t randomFrames(const AppShell& app, double least, double spread) {
  // With least 3, spread 10 and a draw of 0.5 at 60 frames a second: floor(8 × 60) = 480 frames.
  return static_cast<int32_t>(std::floor((least + spread * quorant::Random::uniform()) * app.get_fps()));
}
}  // namespace menu_chicken_detail

int32_t MenuChicken::chickenNum = 0;
int32_t MenuChicken::soundCarousel = 0;
VARNEL_RESET_STATICS(MenuChicken::resetStatics);

MenuChicken::MenuChicken(AppShell& app, const quorant::Point& at) : position(at) {
  using namespace menu_chicken_detail;
  movementTimer = randomFrames(app, 3, 10);
  setLayTimer(app);
  for (int32_t i = 0; i < HATCH_FRAGMENTS; ++i) quorant::makeRef<Particle_SS_Mining>(position.x, position.y, app);
  id = chickenNum++;
}

void MenuChicken::makeSound(AppShell& app) const {
  using namespace menu_chicken_detail;
  if (app.MUTED) return;
  soundCarousel = (soundCarousel + 1) % SOUND_COPIES;
  auto pick = static_cast<size_t>(std::floor(3 * quorant::Random::uniform()));
  // A draw of exactly 1 would give 3, one past the last cluck name.
  if (pick > 2) pick = 2;
  // Bigger chickens cluck lower: size 1.3 centres on 1.175 and size 3 on 0.75, each varied by up
  // to 0.05 either way.
  const double pitch = 1.5 - 0.25 * size + 0.1 * (quorant::Random::uniform() - 0.5);
  ChickenNonsense::playSound(app, quorant::cat(CLUCKS[pick], "_", soundCarousel), position.x, pitch);
}

void MenuChicken::setLayTimer(const AppShell& app) { layTimer = menu_chicken_detail::randomFrames(app, 15, 30); }

}  // namespace varnel
