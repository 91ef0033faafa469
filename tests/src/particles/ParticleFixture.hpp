// A world screen on the small hand-made world, with its particle pool, for the particle tests:
// the pass is run by hand, the random source scripted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Main.hpp"
#include "particles/Particle_Base.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "src/app/GameFixture.hpp"

namespace varnel_test {

class ParticleFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::GlobalSave::particles = 3;
  }
  void TearDown() override {
    varnel::GlobalSave::particles = 3;
    GameFixture::TearDown();
  }

  quorant::QuadPoolEntity& pool() { return *game->particleEntity; }
  // The first corner of a particle's quad, as written into its pool.
  static quorant::Point corner(const varnel::Particle_Base& p) {
    const std::vector<double>& v = p.entity->vertices();
    const size_t at = static_cast<size_t>(p.quadPosition) * 18;
    return quorant::Point(v[at], v[at + 1]);
  }
  // The colour of a particle's quad (its first vertex's).
  static std::vector<double> tint(const varnel::Particle_Base& p) {
    const std::vector<double>& c = p.entity->extraValues("color");
    const auto at = static_cast<std::ptrdiff_t>(p.quadPosition) * 24;
    return std::vector<double>(c.begin() + at, c.begin() + at + 4);
  }
  bool alive(const varnel::Particle_Base& p) const {
    auto it = game->particles.find(p.id);
    return it != game->particles.end() && it->second.get() == &p;
  }
};

}  // namespace varnel_test
