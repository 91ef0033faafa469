/*
 * Sets the egg's position before the laying sound needs its x, and numbers eggs from a counter of
 * their own, apart from `MenuChicken::chickenNum`.
 */
#include "screens/MenuEgg.hpp"

#include "quorant/StaticReset.hpp"
#include "screens/ChickenNonsense.hpp"

namespace varnel {

int32_t MenuEgg::chickenNum = 0;
VARNEL_RESET_STATICS(MenuEgg::resetStatics);

MenuEgg::MenuEgg(AppShell& app, const quorant::Point& at, double speedX, double speedY)
    : position(at), speed(speedX, speedY) {
  ChickenNonsense::playSound(app, "layEgg_0", position.x);
  id = chickenNum++;
}

}  // namespace varnel
