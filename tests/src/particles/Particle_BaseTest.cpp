// The particle base classes and the two passes: registration, quads, snapping, pausing, ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "particles/Particle_Base.hpp"
#include "particles/Particle_Base_SS.hpp"
#include "particles/Particle_Mining.hpp"
#include "particles/Particle_SS_Mining.hpp"
#include "src/particles/ParticleFixture.hpp"

namespace {

using varnel::Particle_Base;

// A bare world kind: one square quad of a pixel at its position, counting its set-ups and steps.
class Dot : public Particle_Base {
 public:
  Dot(varnel::Game& g, double px, double py, std::string fixedId = "")
      : Particle_Base(px, py, &g, g.world.get()), fixedId_(std::move(fixedId)) {
    construct();
  }
  std::string generateID() override {
    if (fixedId_.empty()) return Particle_Base::generateID();
    return id = fixedId_;
  }
  void init() override { ++inits; }
  void update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
    if (!registered()) return;
    resetMatrix();
    writeQuad(quorant::Rectangle(0, 0, 1, 1), 1.0 / 30, 1.0 / 30);
  }
  int inits = 0;
  int updates = 0;
  std::function<void(Dot&)> onUpdate;

 private:
  std::string fixedId_;
};

class ParticleBase : public varnel_test::ParticleFixture {};

TEST_F(ParticleBase, AParticleJoinsItsScreenUnderARandomIdWithAQuadAndItsSetUp) {
  // The id is one draw, drawn again while taken.
  varnel_test::scriptRandom({0.5, 0.5, 0.25});
  auto a = quorant::makeRef<Dot>(*game, 1, 2);
  auto b = quorant::makeRef<Dot>(*game, 1, 2);
  EXPECT_EQ(a->id, "particle1073741823");
  EXPECT_EQ(b->id, "particle536870911");
  EXPECT_EQ(game->particles.at(a->id).get(), a.get());
  EXPECT_EQ(a->quadPosition, 0);
  EXPECT_EQ(b->quadPosition, 1);
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(a->entity, game->particleEntity);
  EXPECT_FALSE(pool().isFree(0));
}

TEST_F(ParticleBase, ARandomSourceThatRepeatsStillGivesEachParticleItsOwnKey) {
  // A fixed draw takes the same key every time: after a few tries the number counts up from it,
  // so mining under a scripted random source ends instead of drawing for ever.
  varnel_test::fixRandom(0.5);
  auto a = quorant::makeRef<Dot>(*game, 1, 2);
  auto b = quorant::makeRef<Dot>(*game, 1, 2);
  auto c = quorant::makeRef<Dot>(*game, 1, 2);
  EXPECT_EQ(a->id, "particle1073741823");
  EXPECT_EQ(b->id, "particle1073741824");
  EXPECT_EQ(c->id, "particle1073741825");
  EXPECT_EQ(game->particles.size(), 3u);
  // The world's records share the rule, wrapping below the largest int.
  varnel_test::fixRandom(0.9999999999);
  quorant::Dyn drops = quorant::Dyn::record({{"drop2147483646", 1}});
  EXPECT_EQ(varnel::Game::uniqueID(drops, "drop"), "drop0");
}

TEST_F(ParticleBase, KeysDrawnBetweenAndAroundLiveOnesEachFindTheirOwnParticle) {
  // Keys that fall before, after and between the live ones, and one drawn twice (the second try
  // lands between two live keys): each is stored under its own key in key order.
  varnel_test::scriptRandom({0.5, 0.25, 0.75, 0.375, 0.5, 0.625, 0.125, 0.875});
  std::vector<quorant::Ref<Dot>> dots;
  for (int i = 0; i < 7; ++i) dots.push_back(quorant::makeRef<Dot>(*game, i, 2));
  ASSERT_EQ(game->particles.size(), 7u);
  for (const auto& d : dots) {
    ASSERT_TRUE(d->registered());
    EXPECT_EQ(game->particles.at(d->id).get(), d.get());
    EXPECT_EQ(d->inits, 1);
  }
  EXPECT_EQ(dots[4]->id, "particle1342177279");
  EXPECT_TRUE(std::is_sorted(game->particles.begin(), game->particles.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));
  // A fixed key after them is still refused while its holder lives, and taken once it is gone.
  auto held = quorant::makeRef<Dot>(*game, 0, 0, dots[2]->id);
  EXPECT_FALSE(held->registered());
  const std::string freed = dots[2]->id;
  dots[2]->remove();
  auto taker = quorant::makeRef<Dot>(*game, 0, 0, freed);
  EXPECT_TRUE(taker->registered());
  EXPECT_EQ(game->particles.at(freed).get(), taker.get());
  EXPECT_EQ(game->particles.size(), 7u);
}

TEST_F(ParticleBase, ATakenKeyLeavesTheNewcomerUnregisteredWithoutQuadOrSetUp) {
  auto first = quorant::makeRef<Dot>(*game, 4, -7, "torch");
  auto second = quorant::makeRef<Dot>(*game, 4, -7, "torch");
  EXPECT_EQ(game->particles.size(), 1u);
  EXPECT_EQ(game->particles.at("torch").get(), first.get());
  EXPECT_EQ(second->quadPosition, -1);
  EXPECT_EQ(second->inits, 0);
  EXPECT_EQ(pool().numQuads, 1);
  // Its end (by its maker's mistake) leaves the first one alone.
  second->remove();
  EXPECT_EQ(game->particles.size(), 1u);
  game->runParticles();
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(second->updates, 0);
}

TEST_F(ParticleBase, WorldQuadsSnapDownToWholePixelsOfTheZoom) {
  struct Case {
    double x, y, zoom, drawnX, drawnY;
  } cases[] = {
      {10.26, -3.01, 30, std::floor(307.8) / 30, std::floor(-90.3) / 30},
      {10.26, 0.5, 45, std::floor(461.7) / 45, std::floor(22.5) / 45},
      // Far or huge positions stay numbers: snapped in doubles, never cast to an integer.
      {1e300, -1e300, 30, std::floor(3e301) / 30, std::floor(-3e301) / 30},
  };
  for (const Case& c : cases) {
    game->zoom = c.zoom;
    auto dot = quorant::makeRef<Dot>(*game, c.x, c.y);
    game->runParticles();
    EXPECT_DOUBLE_EQ(corner(*dot).x, c.drawnX) << c.x;
    EXPECT_DOUBLE_EQ(corner(*dot).y, c.drawnY) << c.y;
    dot->remove();
  }
}

TEST_F(ParticleBase, APositionThatIsNoNumberEndsTheParticleAtItsFirstStep) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    auto dot = quorant::makeRef<Dot>(*game, bad, 0);
    auto fine = quorant::makeRef<Dot>(*game, 0, 0);
    fine->y = bad;
    game->runParticles();
    EXPECT_EQ(dot->updates, 0);
    EXPECT_EQ(fine->updates, 0);
    EXPECT_TRUE(game->particles.empty());
    EXPECT_TRUE(pool().isFree(0));
  }
}

TEST_F(ParticleBase, RemovingInsideThePassDropsTheLastReferenceSafely) {
  // Only the screen's map holds these: the pass keeps each alive until its step returns.
  Dot* victim = nullptr;
  {
    auto killer = quorant::makeRef<Dot>(*game, 1, 1, "a-killer");
    auto other = quorant::makeRef<Dot>(*game, 2, 2, "b-victim");
    victim = other.get();
    killer->onUpdate = [victim](Dot& self) {
      victim->remove();
      self.remove();
    };
  }
  game->runParticles();
  // The victim was removed before its turn: it is not stepped, and both quads are free again.
  EXPECT_TRUE(game->particles.empty());
  EXPECT_TRUE(pool().isFree(0));
  EXPECT_TRUE(pool().isFree(1));
  // Freed quads are reused by the next particles.
  auto next = quorant::makeRef<Dot>(*game, 3, 3);
  EXPECT_EQ(next->quadPosition, 0);
}

TEST_F(ParticleBase, PausedWorldParticlesStayFrozenAndVisibleWhileScreenOnesMove) {
  open();
  frame();
  varnel_test::fixRandom(0.3);
  auto fragment = quorant::makeRef<varnel::Particle_Mining>(10, -5, game.get(), world.get());
  varnel_test::scriptRandom({0.5, 0.5, 0.1, 0.5, 0.5});
  auto chip = quorant::makeRef<varnel::Particle_SS_Mining>(100, 100, *app);
  varnel_test::fixRandom(0.9);
  game->set_pawsed(true);
  const double x = fragment->x, y = fragment->y, alpha = fragment->alpha;
  const double chipY = chip->y;
  frame(5);
  EXPECT_EQ(fragment->x, x);
  EXPECT_EQ(fragment->y, y);
  EXPECT_EQ(fragment->alpha, alpha);
  EXPECT_TRUE(alive(*fragment));
  EXPECT_NE(corner(*fragment).x, 0);  // still drawn
  EXPECT_NE(chip->y, chipY);
  EXPECT_LT(chip->alpha, 1);
  game->set_pawsed(false);
  frame();
  EXPECT_NE(fragment->y, y);
}

TEST_F(ParticleBase, TheFirstScreenParticleMakesTheScreenPool) {
  varnel::Main& m = *app;
  ASSERT_FALSE(m.screenspaceParticleEntity);
  varnel_test::scriptRandom({0.5, 0.5, 0.7, 0.5, 0.5});
  auto chip = quorant::makeRef<varnel::Particle_SS_Mining>(50.9, 20.2, *app);
  ASSERT_TRUE(m.screenspaceParticleEntity);
  EXPECT_EQ(chip->entity, m.screenspaceParticleEntity);
  EXPECT_EQ(m.screenspaceParticleEntity->layer, 24);
  EXPECT_TRUE(m.screenspaceParticleEntity->isTransparent);
  EXPECT_EQ(m.particles.at(chip->id).get(), chip.get());
  EXPECT_TRUE(game->particles.empty());
  varnel_test::fixRandom(0.9);
  // Drawn in whole scene pixels: a 1-pixel square centred there, three times as large.
  platform->frame();
  EXPECT_EQ(corner(*chip).x, std::floor(chip->x) - 1.5);
}

TEST_F(ParticleBase, ThePassPutsThePoolUnderTheSnappedCamera) {
  auto dot = quorant::makeRef<Dot>(*game, 1, 1);
  game->camera = quorant::Point(10.26, -5);
  game->runParticles();
  quorant::Matrix4 expected;
  game->worldCamera().apply(expected, std::nullopt, app->scene->get_width(), app->scene->get_height(), true);
  EXPECT_EQ(pool().transform.values, expected.values);
  EXPECT_EQ(expected.values[12], (std::floor(-10.26 * 30) / 30) * 30 + 276);
}

// A world kind whose clip and tint the test sets frame by frame (no tint: the pool's white).
class Swatch : public Particle_Base {
 public:
  Swatch(varnel::Game& g, double px, double py) : Particle_Base(px, py, &g, g.world.get()) { construct(); }
  void update() override {
    x += 0.25;
    resetMatrix();
    writeQuad(clip, 0.5, 0.5, tinted ? &rgba : nullptr);
  }
  quorant::Rectangle clip{16, 32, 16, 16};
  std::array<double, 4> rgba{1, 0.5, 0.25, 0.75};
  bool tinted = true;
};

// A moving particle rewrites only its corners while its clip and tint stay; whatever changed its
// slot's look since (the particle itself, another writer of the slot, a reset), each frame ends
// with the slot holding the particle's corners, clip and tint on all six vertices, as a whole
// rewrite leaves them.
TEST_F(ParticleBase, EachFrameLeavesTheSlotWithTheParticlesOwnCornersClipAndTint) {
  auto swatch = quorant::makeRef<Swatch>(*game, 2, 3);
  const size_t at = static_cast<size_t>(swatch->quadPosition);
  const auto expectOwnLook = [&](const char* what) {
    const std::vector<double>& clip = pool().clip();
    const std::vector<double>& color = pool().extraValues("color");
    const std::array<double, 4> white{1, 1, 1, 1};
    const std::array<double, 4>& tint = swatch->tinted ? swatch->rgba : white;
    for (size_t v = 0; v < 6; ++v)
      for (size_t k = 0; k < 4; ++k) {
        const quorant::Rectangle& c = swatch->clip;
        const double clipValue[4] = {c.x, c.y, c.get_width(), c.get_height()};
        ASSERT_EQ(clip[at * 24 + v * 4 + k], clipValue[k]) << what << ", vertex " << v;
        ASSERT_EQ(color[at * 24 + v * 4 + k], tint[k]) << what << ", vertex " << v;
      }
    EXPECT_DOUBLE_EQ(corner(*swatch).x, std::floor(swatch->x * 30) / 30) << what;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> frames = {
      {"the first frame", [] {}},
      {"a move alone", [] {}},
      {"a new tint", [&] { swatch->rgba = {0.2, 0.4, 0.6, 0.8}; }},
      {"a new clip", [&] { swatch->clip = quorant::Rectangle(48, 0, 8, 8); }},
      {"no tint", [&] { swatch->tinted = false; }},
      {"the tint back", [&] { swatch->tinted = true; }},
      {"the slot rewritten by another writer",
       [&] {
         const quorant::QuadPoolEntity::AttribValues red{{"color", std::vector<double>(24, 0.1)}};
         pool().updateQuad(swatch->quadPosition, quorant::Vector3(0, 0, 0), quorant::Point(1, 2), quorant::Point(3, 4),
                           std::nullopt, nullptr, nullptr, &red);
       }},
      {"the slot given back, reset and taken again",
       [&] {
         pool().removeQuad(swatch->quadPosition, false);
         pool().resetUnusedQuads();
       }},
      {"a move after all that", [] {}},
  };
  for (const auto& [what, change] : frames) {
    change();
    game->runParticles();
    expectOwnLook(what);
  }
}

// A quad of a block across a 16-texel clip, turned by `turn` radians about its corner.
class Tile : public Particle_Base {
 public:
  Tile(varnel::Game& g, double px, double py, double turn) : Particle_Base(px, py, &g, g.world.get()), turn_(turn) {
    construct();
  }
  void update() override {
    resetMatrix().rotate2D(turn_);
    writeQuad(quorant::Rectangle(0, 0, 16, 16), 1, 1);
  }

 private:
  double turn_;
};

TEST_F(ParticleBase, WithFittingOnQuadsStayInsideTheViewAndShowWhatTheyShowedThere) {
  game->worldParticles.fitQuadsToView = true;
  game->camera = quorant::Point(10, -5);
  game->runParticles();
  // The view in blocks, from the pool's transform (scene pixels = 30 x blocks + shift).
  const double left = -pool().transform.values[12] / 30, right = (552 - pool().transform.values[12]) / 30;
  const double top = -pool().transform.values[13] / 30, bottom = (414 - pool().transform.values[13]) / 30;
  const auto inView = [&](const Particle_Base& p) {
    const std::vector<double>& v = p.entity->vertices();
    for (size_t k = 0; k < 18; k += 3) {
      const double px = v[static_cast<size_t>(p.quadPosition) * 18 + k];
      const double py = v[static_cast<size_t>(p.quadPosition) * 18 + k + 1];
      if (px < left || px > right || py < top || py > bottom) return false;
    }
    return true;
  };
  const auto clipOf = [&](const Particle_Base& p) {
    const std::vector<double>& c = p.entity->clip();
    const auto at = static_cast<std::ptrdiff_t>(p.quadPosition) * 24;
    return std::vector<double>(c.begin() + at, c.begin() + at + 4);
  };
  const double across = left - 0.25;                          // about a quarter of the quad left of the view
  const double hidden = left - std::floor(30 * across) / 30;  // the part left of it, snapped
  auto inside = quorant::makeRef<Tile>(*game, 10, -5, 0);
  auto outside = quorant::makeRef<Tile>(*game, left - 3, -5, 0);
  auto cut = quorant::makeRef<Tile>(*game, across, -5, 0);
  auto turned = quorant::makeRef<Tile>(*game, across, -5, 0.5);
  auto gone = quorant::makeRef<Tile>(*game, 12, -5, 0);
  game->runParticles();
  gone->remove();
  game->runParticles();

  EXPECT_EQ(corner(*inside).x, 10);
  EXPECT_EQ(drawnWidth(*inside), 1);
  EXPECT_EQ(clipOf(*inside), (std::vector<double>{0, 0, 16, 16}));
  // Wholly outside: collapsed to a point inside, showing nothing.
  EXPECT_TRUE(inView(*outside));
  EXPECT_EQ(drawnWidth(*outside), 0);
  // Across the left edge and upright: cut back to the edge, its clip by the same share.
  EXPECT_TRUE(inView(*cut));
  EXPECT_NEAR(corner(*cut).x, left, 1e-3);
  EXPECT_NEAR(drawnWidth(*cut), 1 - hidden, 1e-3);
  const std::vector<double> cutClip = clipOf(*cut);
  EXPECT_NEAR(cutClip[0], 16 * hidden, 1e-2);
  EXPECT_NEAR(cutClip[2], 16 * (1 - hidden), 1e-2);
  EXPECT_EQ(cutClip[1], 0);
  EXPECT_EQ(cutClip[3], 16);
  // Turned across an edge: kept whole.
  EXPECT_FALSE(inView(*turned));
  EXPECT_EQ(clipOf(*turned), (std::vector<double>{0, 0, 16, 16}));
  EXPECT_NEAR(drawnWidth(*turned), 1, 1e-9);
  // A freed slot collapses inside the view, not at the world's origin far left of it.
  const std::vector<double>& v = pool().vertices();
  const size_t freed = static_cast<size_t>(*pool().unusedQuads().begin()) * 18;
  EXPECT_GE(v[freed], left);
  EXPECT_LE(v[freed], right);
  EXPECT_EQ(v[freed], v[freed + 15]);
}

}  // namespace
