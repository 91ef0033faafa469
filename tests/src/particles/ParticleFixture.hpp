// A world screen on the small hand-made world, with its particle pool, for the particle tests:
// the pass is run by hand, the random source scripted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GameFixture.hpp"

namespace varnel_test {

class ParticleFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::GlobalSave::particles = 3;
    // The quads as the kinds write them, wherever the fixture's view lies.
    game->worldParticles.fitQuadsToView = false;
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
  // The drawn width of a particle's quad, its top edge however turned (0 for an empty one).
  static double drawnWidth(const varnel::Particle_Base& p) {
    const std::vector<double>& v = p.entity->vertices();
    const size_t at = static_cast<size_t>(p.quadPosition) * 18;
    return std::hypot(v[at + 6] - v[at], v[at + 7] - v[at + 1]);
  }
  // Whether a particle's quad shows the atlas clip of name, or name[state].
  static bool draws(const varnel::Particle_Base& p, std::string_view name,
                    std::optional<std::string_view> state = std::nullopt) {
    const quorant::Rectangle want = varnel::Textures::getTexture(name, state);
    const std::vector<double>& c = p.entity->clip();
    const size_t at = static_cast<size_t>(p.quadPosition) * 24;
    return want.get_width() > 0 && c[at] == want.x && c[at + 1] == want.y && c[at + 2] == want.get_width() &&
           c[at + 3] == want.get_height();
  }
  // Whether a particle's quad shows a part of the atlas clip of name[state] (a kind that draws
  // only the part of its picture that shows).
  static bool drawsPartOf(const varnel::Particle_Base& p, std::string_view name, std::string_view state) {
    const quorant::Rectangle want = varnel::Textures::getTexture(name, state);
    const std::vector<double>& c = p.entity->clip();
    const size_t at = static_cast<size_t>(p.quadPosition) * 24;
    return c[at + 2] > 0 && c[at + 3] > 0 && c[at] >= want.x && c[at + 1] >= want.y &&
           c[at] + c[at + 2] <= want.x + want.get_width() && c[at + 1] + c[at + 3] <= want.y + want.get_height();
  }
  // The draws of `count` puffs of "smoke" spawned at a point: each puff's point (two draws of
  // empty spans), its id (a fresh one each), its turn, shift and size.
  static std::vector<double> smokeDraws(int count) {
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) draws.insert(draws.end(), {0.5, 0.5, 0.1 + 0.1 * i, 0.5, 0.5, 0.5});
    return draws;
  }
  // `a`, then `b`, then `c`.
  static std::vector<double> then(std::vector<double> a, const std::vector<double>& b,
                                  const std::vector<double>& c = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
  }
  bool alive(const varnel::Particle_Base& p) const {
    auto it = game->particles.find(p.id);
    return it != game->particles.end() && it->second.get() == &p;
  }
};

}  // namespace varnel_test
