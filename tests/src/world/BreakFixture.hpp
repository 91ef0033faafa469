// Breaking and removing blocks on a real World: a world screen whose rules' view reads the grid,
// the records, the game mode and the player's position from that World, keeps the held item
// itself, and writes every service call (sounds, particles, drops, achievements) into one log
// that the block objects planted in the world share.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "quorant/Text.hpp"
#include "src/world/FakeWorld.hpp"
#include "src/world/WorldFixture.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel_test {

class WorldBackedRules : public FakeWorld {
 public:
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<std::vector<std::string>> log;

  const std::string& getFG(int32_t x, int32_t y) const override { return world->getFG(x, y); }
  void setFG(int32_t x, int32_t y, std::string_view id) override { world->setFG(x, y, id); }
  varnel::Block* getBlock(int32_t x, int32_t y) override { return world->getBlock(x, y); }
  Dyn getState(int32_t x, int32_t y) const override { return world->states.get(x, y); }
  void setState(int32_t x, int32_t y, Dyn value) override { world->states.set(x, y, std::move(value)); }
  Dyn getWater(int32_t x, int32_t y) const override { return world->getWater(x, y); }
  int32_t get_gamemode() const override { return world->gamemode; }
  double get_worldX() const override { return world->worldX; }
  double get_worldY() const override { return world->worldY; }

  std::string spawnDroppedItem(const Dyn& it, double x, double y) override {
    std::string id = FakeWorld::spawnDroppedItem(it, x, y);
    log->push_back(quorant::cat("drop ", it.get(0).asString(), " x", it.get(1).asInt()));
    return id;
  }
  void requestSound(std::string_view name, double dx, double dy, double volume, double pitchSpread) override {
    FakeWorld::requestSound(name, dx, dy, volume, pitchSpread);
    log->push_back(quorant::cat("sound ", name));
  }
  void addParticles(std::string_view kind, int32_t base, int32_t perLevel, double x, double y, bool force,
                    const Dyn& options) override {
    FakeWorld::addParticles(kind, base, perLevel, x, y, force, options);
    log->push_back(quorant::cat("particles ", kind));
  }
  void unlockAchieve(int32_t n) override {
    FakeWorld::unlockAchieve(n);
    log->push_back(quorant::cat("achievement ", n));
  }
};

// WorldTest's World and log, with a world screen whose rules' view is the World-backed one.
class BreakTest : public WorldTest {
 protected:
  WorldBackedRules view;  // the rules' view of this world screen

  void SetUp() override {
    WorldTest::SetUp();
    world->gamemode = 0;
    world->worldX = 0.5;
    world->worldY = -0.5;
    view.world = world;
    view.log = log;
    game = std::make_unique<varnel::Game>(view);
    game->world = world;
  }

  void put(int32_t x, int32_t y, std::string_view id) { world->setFG(x, y, id); }
  void hold(std::string_view type, Dyn extras = Dyn::record()) { view.held = item(type, 1, 0, std::move(extras)); }

  // The drops made so far as "type xN" (with " {extras}" when the item has any), in order.
  std::vector<std::string> drops() const {
    std::vector<std::string> out;
    for (const auto& d : view.drops) {
      std::string text = quorant::cat(d.item.get(0).asString(), " x", d.item.get(1).asInt());
      Dyn extras = d.item.get(3);
      if (extras.isKeyed() && extras.size() > 0) {
        std::string fields;
        for (const std::string& k : extras.keys())
          fields += quorant::cat(fields.empty() ? "" : ",", k, "=", extras.get(k).toString());
        text += " {" + fields + "}";
      }
      out.push_back(text);
    }
    return out;
  }
  // The experience orbs dropped so far, in order.
  std::vector<int32_t> experience() const {
    std::vector<int32_t> out;
    for (const auto& o : view.orbs) out.push_back(o.amount);
    return out;
  }
};

}  // namespace varnel_test
