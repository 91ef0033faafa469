// The flying kinds' and the dragon's tests' fixture: the small stone world of GameFixture (stone
// up to row 9, 40 columns), every random draw scripted, mobs made by the spawner with their views,
// their hooks called as the tick calls them, and their ticks run as the entity pass runs them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace flyers_test {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;
using varnel::MobTmpRecord;

constexpr double NEVER = 0.99;  // a draw that no chance of these rules takes

class Flyers : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    quorant::Random::setSource([this] {
      ++drawn;
      if (draws.empty()) return generator ? generator() : fallback;
      const double r = draws.front();
      draws.pop_front();
      return r;
    });
  }
  void TearDown() override {
    quorant::Random::setSource(nullptr);
    GameFixture::TearDown();
  }
  // The next draws, then `then` for every draw after them.
  void script(const std::vector<double>& values, double then = NEVER) {
    draws.assign(values.begin(), values.end());
    fallback = then;
  }

  // A mob of the kind at (x, y), with its view; the camera on it.
  std::string mob(const char* kind, double x, double y) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    game->camera = quorant::Point(x, y);
    game->entityLogicMob(id);
    return id;
  }
  Entity_Mob& view(const std::string& id) { return dynamic_cast<Entity_Mob&>(world->entities.get(id).object()); }
  const varnel::MobDefinition& def(const char* kind) { return *world->mobData.find(kind); }
  MobRecord rec(const std::string& id) { return MobRecord(world->mobs.get(id)); }
  MobTmpRecord tmp(const std::string& id) { return MobTmpRecord(world->mobTmpData.get(id)); }
  double num(const std::string& id, varnel::MobField<double> f) { return rec(id).numberOr0(f); }
  Dyn keys(const std::string& id) { return view(id).get_keys(); }
  bool pressed(const std::string& id, std::string_view key) {
    Dyn k = keys(id).get(key);
    return k.isBool() && k.asBool();
  }
  void press(const std::string& id, std::string_view key, bool down) { keys(id).set(key, Dyn(down)); }
  // Runs the mob's tick n times, the view held for the call as the entity pass holds it.
  void tick(const std::string& id, int n = 1) {
    for (int i = 0; i < n && world->mobs.has(id); ++i) {
      quorant::Ref<varnel::Entity_Base> held(&view(id));
      held->run();
    }
  }
  // An empty column band: air from row `from` up to `to` over columns [x0, x1].
  void clear(int32_t x0, int32_t x1, int32_t from, int32_t to) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = from; y <= to; ++y) world->setFG(x, y, "air");
  }
  void fill(int32_t x0, int32_t x1, int32_t from, int32_t to, const char* id) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = from; y <= to; ++y) world->setFG(x, y, id);
  }

  std::deque<double> draws;
  double fallback = NEVER;
  std::function<double()> generator;  // when set, in place of `fallback`
  int drawn = 0;
};

}  // namespace flyers_test
