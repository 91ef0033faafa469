// What tests may listen to inside the world screen: each step of its construction, frame and
// logic step, every item offered to the Scavenger Hunt, every particle and sound requested, every
// command line. The world screen inherits these, so a test sets `Game::soundProbe` and so on. In
// a build without test hooks the class is empty and nothing listens.
#pragma once

#include <functional>
#include <string_view>

#include "contract/ParticleSpan.hpp"

namespace quorant {
class Dyn;
}

namespace varnel {

struct GameProbes {
#if VARNEL_TEST_HOOKS
  // Told the name of each step as it begins, to check their order.
  static std::function<void(std::string_view)> stepProbe;
  // Hears every item handed to checkForScavengerItem, and every request of addParticles (once
  // the particles it asked for are made).
  static std::function<void(const quorant::Dyn&)> scavengerItemProbe;
  static std::function<void(std::string_view, ParticleSpan, ParticleSpan, const quorant::Dyn&)> particleProbe;
  // Hears every sound requested by name, with its offset from the player.
  static std::function<void(std::string_view, double, double)> soundProbe;
  // Hears every line handed to interpretCommand.
  static std::function<void(std::string_view)> commandProbe;
#endif

 protected:
  // A step of the construction, the frame or the logic step begins (seen by tests only).
  static void mark([[maybe_unused]] std::string_view step) {
#if VARNEL_TEST_HOOKS
    if (stepProbe) stepProbe(step);
#endif
  }
};

}  // namespace varnel
