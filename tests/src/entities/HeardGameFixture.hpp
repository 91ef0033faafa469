// A world screen on the small hand-made world (GameFixture) at 50 frames a second, in survival,
// that hears the sounds it asks for and the particles it spawns, by name, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contract/ParticleSpan.hpp"
#include "quorant/Dyn.hpp"
#include "src/app/GameFixture.hpp"

namespace varnel_test {

class HeardGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
    varnel::Game::particleProbe = [this](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan,
                                         const quorant::Dyn&) { particles.emplace_back(kind); };
  }
  void TearDown() override {
    varnel::Game::soundProbe = nullptr;
    varnel::Game::particleProbe = nullptr;
    GameFixture::TearDown();
  }
  void forgetHeard() {
    sounds.clear();
    particles.clear();
  }

  std::vector<std::string> sounds;
  std::vector<std::string> particles;
};

}  // namespace varnel_test
