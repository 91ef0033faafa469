// A heart of the menus and the multiplayer HUD, in scene pixels: it rises straight up from within
// 10 pixels left or right and 5 up or down of its point and fades over four seconds; it never
// pauses.
#pragma once

#include "particles/HeartLook.hpp"
#include "particles/Particle_Base_SS.hpp"

namespace varnel {

class Particle_SS_Heart : public Particle_Base_SS, public HeartLook {
 public:
  Particle_SS_Heart(double x, double y, AppShell& app);

  void init() override { initHeart(); }
  void update() override;

 protected:
  struct Unregistered {};
  // The starting values and place; the kind's own constructor calls `construct`.
  Particle_SS_Heart(double x, double y, AppShell& app, Unregistered);
};

}  // namespace varnel
