// A small world for the rule tests: a sparse block grid, per-position records, one player, and
// records of every action the rules take. Also the fixture that builds the block table, and a
// scripted random source.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "app/GameWorldAccess.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/Block.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/CellMap.hpp"
#include "world/WearRules.hpp"
#include "world/WorldAccess.hpp"

namespace varnel_test {

using quorant::Dyn;

// An item is a four-element array: type at index 0, count at 1, damage at 2 and extras at 3. The
// fixtures and tests read these positions by number, so the order must not change. The default
// extras are evaluated on each call, which gives every item made without extras a record of its
// own.
inline Dyn item(std::string_view type, int32_t count = 1, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), extras});
}

// The format is exact: key(2, -1) gives "blockX2Y-1", with the minus sign kept and no separator
// before the Y.
inline std::string key(int32_t x, int32_t y) { return quorant::cat("blockX", x, "Y", y); }

// A block object that counts the operations the rules call on it.
class CountingBlock : public varnel::Block {
 public:
  int uses = 0;
  int updates = 0;
  int stateUpdates = 0;
  bool declineUse = false;  // the use sets isShiftClickAndContinue
  // While this is null, declineUse has no effect and a use is only counted.
  varnel::Game* game = nullptr;
  void useEvent() override {
    ++uses;
    if (declineUse && game) game->mouse.isShiftClickAndContinue = true;
  }
  void updateEvent() override { ++updates; }
  void updateState() override { ++stateUpdates; }
};

class FakeWorld : public varnel::WorldAccess {
 public:
  struct Drop {
    Dyn item;
    double x, y;
  };
  struct Sound {
    std::string name;
    double dx, dy, volume, pitchSpread;
  };
  struct Effect {
    std::string name;
    int32_t duration;
    double level;
    bool showIcon, showParticles;
  };
  struct Orbs {
    double x, y;
    int32_t amount;
  };
  struct Particles {
    std::string kind;
    int32_t base;
    double x, y;
    Dyn options;
  };

  std::map<std::pair<int32_t, int32_t>, std::string> grid;
  // The world owns these objects, and a cell has one only after blockAt was called for it. Putting
  // an id in the grid alone leaves getBlock returning null there.
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<CountingBlock>> blocks;
  varnel::CellMap states;
  varnel::CellMap water;
  // Holds only the rules a test has set; one that is missing counts as on.
  std::map<std::string, bool> rules;
  int32_t sceneNum = 1;
  int32_t gamemode = 0;
  int32_t food = 1000;
  int32_t health = 20;
  int32_t experience = 0;
  int32_t sleepingAnimation = 0;
  // The player stands on row 0 with the feet a little inside it: column 0, body in rows 1 and 2.
  double worldX = 0.5;
  double worldY = -5.0 / 6;
  bool menu = false;
  int32_t selected = 0;
  Dyn held = item("air", 0);
  std::map<int32_t, Dyn> slots;
  std::vector<Dyn> armor = std::vector<Dyn>(4);

  std::vector<Drop> drops;
  std::vector<Orbs> orbs;
  std::vector<Sound> sounds;
  std::vector<Effect> effects;
  std::vector<Particles> particles;
  // Filled only when no screen is set, since a screen takes over the whole break.
  std::vector<std::pair<int32_t, int32_t>> mined;
  std::vector<std::pair<int32_t, int32_t>> ignited;
  std::vector<double> explosions;
  std::vector<int32_t> achievements;
  // Pointers to blocks owned elsewhere, in the order their mining started.
  std::vector<varnel::Block*> miningEvents;
  int armorRedraws = 0;

  // A worn piece has three elements, with its extras at index 2, unlike an item, which keeps them
  // at 3. The loop gives each slot a separate array and record, so changing one piece leaves the
  // others alone.
  FakeWorld() {
    for (auto& a : armor) a = Dyn::array({Dyn("air"), Dyn(0), Dyn::record()});
  }

  void put(int32_t x, int32_t y, std::string_view id) { grid[{x, y}] = std::string(id); }
  // Creates the block on first use and returns the same object afterwards, with its counters kept.
  // Position and id are copied from the grid on each call, so a later put reaches the object only
  // when blockAt is called again; put the id first, then ask for the block.
  CountingBlock& blockAt(int32_t x, int32_t y) {
    auto& b = blocks[{x, y}];
    if (!b) b = std::make_unique<CountingBlock>();
    b->x = x;
    b->y = y;
    b->set_fg(getFG(x, y));
    return *b;
  }

  const std::string& getFG(int32_t x, int32_t y) const override {
    // The result is a reference, so the id for an empty cell needs storage that outlives the call.
    // A reference to a filled cell ends when mineBlock erases that entry; copy the id if it is
    // needed after the break.
    static const std::string AIR = "air";
    auto it = grid.find({x, y});
    return it == grid.end() ? AIR : it->second;
  }
  void setFG(int32_t x, int32_t y, std::string_view id) override { put(x, y, id); }
  varnel::Block* getBlock(int32_t x, int32_t y) override {
    auto it = blocks.find({x, y});
    return it == blocks.end() ? nullptr : it->second.get();
  }
  // The cell must be a block, because the result of asBlock is dereferenced unchecked. No frames
  // run here: the block is only marked and recorded, so a test can read the countdown exactly as
  // the rules left it.
  void startMiningEvents(varnel::CellObject& cell) override {
    varnel::Block& block = *cell.asBlock();
    block.mining = true;
    miningEvents.push_back(&block);
  }
  Dyn getState(int32_t x, int32_t y) const override { return states.get(x, y); }
  void setState(int32_t x, int32_t y, Dyn value) override { states.set(x, y, std::move(value)); }
  Dyn getWater(int32_t x, int32_t y) const override {
    // A recorded entry wins over the block's own kind. Without one, a block whose LIQUID property
    // is true reads as [10, 10] and anything else as [0, 0], so the block table must be generated
    // before this is called.
    Dyn entry = water.get(x, y);
    if (!entry.isNull()) return entry;
    Dyn liquid = varnel::BlockData::get(getFG(x, y), varnel::BlockProp::LIQUID);
    bool isLiquid = liquid.isBool() && liquid.asBool();
    return isLiquid ? Dyn::array({Dyn(10), Dyn(10)}) : Dyn::array({Dyn(0), Dyn(0)});
  }
  int32_t get_sceneNum() const override { return sceneNum; }
  bool getGameRule(std::string_view name) const override {
    auto it = rules.find(std::string(name));
    return it == rules.end() || it->second;
  }
  int32_t get_gamemode() const override { return gamemode; }
  int32_t get_food() const override { return food; }
  void set_food(int32_t v) override { food = v; }
  int32_t get_health() const override { return health; }
  void set_health(int32_t v) override { health = v; }
  int32_t get_experience() const override { return experience; }
  void set_experience(int32_t v) override { experience = v; }
  int32_t get_sleepingAnimation() const override { return sleepingAnimation; }
  double get_worldX() const override { return worldX; }
  double get_worldY() const override { return worldY; }
  bool menuOpen() const override { return menu; }
  int32_t get_selectedInventoryItem() const override { return selected; }
  Dyn heldItem() const override { return held; }
  void setHeldItem(Dyn v) override { held = std::move(v); }
  // The selected slot is `held`; the other slots are kept in `slots` (an empty item when unset).
  Dyn inventoryItem(int32_t slot) override {
    // The selected slot bypasses `slots` entirely. Changing `selected` therefore does not swap
    // stacks: `held` simply answers for the new slot number.
    if (slot == selected) return held;
    Dyn& stack = slots[slot];
    if (stack.isNull()) stack = item("air", 0);
    return stack;
  }
  void reduceInventoryItemCount(int32_t slot, int32_t by) override {
    Dyn stack = inventoryItem(slot);
    // Taking 1 from a stack of 3 leaves 2 and writes the count into the existing array, which
    // relies on the local Dyn referring to the same array as the slot. Taking 1 from a stack of 1
    // leaves 0, and the slot then gets a new air item, so no stack keeps its type with a count of
    // zero.
    int32_t left = stack.get(1).asInt() - by;
    if (left >= 1) {
      stack.set(1, Dyn(left));
    } else if (slot == selected) {
      held = item("air", 0);
    } else {
      slots[slot] = item("air", 0);
    }
  }
  void setInventoryItemType(int32_t slot, std::string_view type) override { inventoryItem(slot).set(0, Dyn(type)); }
  // The index must be 0 to 3, as the vector access does not check it.
  Dyn getArmor(int32_t index) const override { return armor[static_cast<size_t>(index)]; }
  void setArmor(int32_t index, Dyn piece) override { armor[static_cast<size_t>(index)] = std::move(piece); }
  void updateArmorRenderers() override { ++armorRedraws; }
  // Runs the real wear rule against this world, so tests see its outcome in the damage of `held`.
  void damageTool() override { varnel::wear_rules::damageTool(*this); }
  void mineBlock(int32_t x, int32_t y, bool natural) override {
    // With a screen, the break is entirely the screen's work and nothing is recorded here. Without
    // one, the cell is only noted and emptied: no drops, wear or sounds follow, and the cell's
    // block object stays in `blocks`.
    if (screen) return screen->mineBlock(x, y, natural);
    mined.emplace_back(x, y);
    grid.erase({x, y});
  }
  std::string spawnDroppedItem(const Dyn& it, double x, double y) override {
    drops.push_back({it, x, y});
    // The size is taken after the push, so the first id is "drop1". Clearing `drops` starts the
    // numbering again.
    return quorant::cat("drop", drops.size());
  }
  void dropXP(double x, double y, int32_t amount) override { orbs.push_back({x, y, amount}); }
  void requestSound(std::string_view name, double dx, double dy, double volume, double pitchSpread) override {
    sounds.push_back({std::string(name), dx, dy, volume, pitchSpread});
  }
  // The per-level count and the force flag are not recorded, so tests on this log cannot tell
  // calls apart by them.
  void addParticles(std::string_view kind, int32_t base, int32_t, double x, double y, bool,
                    const Dyn& options) override {
    particles.push_back({std::string(kind), base, x, y, options});
  }
  void addEffect(std::string_view name, int32_t duration, double level, bool showIcon, bool showParticles,
                 double) override {
    effects.push_back({std::string(name), duration, level, showIcon, showParticles});
  }
  void unlockAchieve(int32_t n) override { achievements.push_back(n); }
  void igniteTNT(int32_t x, int32_t y) override { ignited.emplace_back(x, y); }
  // Only the power is kept; the position, flags and last text argument are dropped, and the grid
  // is left unchanged.
  void explode(double, double, double power, bool, bool, std::string_view) override { explosions.push_back(power); }

  // The screen's side for block objects: nothing happens, unless a world screen stands behind
  // this view (useScreen), which then does what a running screen does. Breaking a cell then
  // goes to the screen too.
  void useScreen(varnel::Game& game) { screen = std::make_unique<varnel::GameWorldAccess>(game); }
  void blockSound(int32_t x, int32_t y, double dx, double dy) override {
    if (screen) screen->blockSound(x, y, dx, dy);
  }
  Dyn getBlockColor(int32_t x, int32_t y) override {
    return screen ? screen->getBlockColor(x, y) : Dyn::array({Dyn(0), Dyn(0), Dyn(0)});
  }
  // Lights by id as "TYPE x y", in the order added; removals drop them.
  std::map<std::string, std::string> lights;
  // Counts additions and removals alike, including those that leave `lights` unchanged.
  int lightCalls = 0;
  void addLight(std::string_view id, varnel::LightType type, double x, double y) override {
    ++lightCalls;
    // Indexed by the numeric value of the light type, so the names must stay in the enum's order
    // and cover each type passed in.
    static constexpr const char* NAMES[] = {"TORCH", "BLOCK", "REDSTONE", "DARK"};
    // emplace keeps an existing entry: adding an id twice without a removal leaves the first type
    // and position in place.
    lights.emplace(std::string(id), quorant::cat(NAMES[static_cast<int>(type)], " ", x, " ", y));
  }
  void removeLight(std::string_view id) override {
    ++lightCalls;
    lights.erase(std::string(id));
  }
  void updateAround(int32_t x, int32_t y, bool abortTorches) override {
    if (screen) screen->updateAround(x, y, abortTorches);
  }
  void useBed(int32_t x, int32_t y) override {
    if (screen) screen->useBed(x, y);
  }
  varnel::BlockCell miningCell() const override {
    // Without a screen the answer is one fixed, far-off cell, which matches none of the cells near
    // the origin that the tests use.
    return screen ? screen->miningCell() : varnel::BlockCell{-10000, -10000};
  }
  void miningFrame(std::string_view id) override {
    if (screen) screen->miningFrame(id);
  }
  void setMiningAnimation(bool on) override {
    if (screen) screen->setMiningAnimation(on);
  }
  void renderCracks(int32_t x, int32_t y, double progress) override {
    if (screen) screen->renderCracks(x, y, progress);
  }
  void learnedMining() override {
    if (screen) screen->learnedMining();
  }
  void stopMining() override {
    if (screen) screen->stopMining();
  }
  // The renderers' side: a world at tick 0, no signals, no potions, no glows.
  int32_t get_tick() const override { return 0; }
  int32_t getSignal(double, double) const override { return 0; }
  int32_t get_tim() const override { return 0; }
  quorant::Point get_spawnPoint() const override { return quorant::Point(); }
  Dyn potionRecord(std::string_view) const override { return Dyn(); }
  quorant::Ref<quorant::QuadPoolEntity> glowPool() override { return nullptr; }
  double zoom() const override { return 30; }
  // None of the three callbacks is ever called, so a requested head stays pending.
  void requestMobHead(const std::string&, std::function<void()>, std::function<void()>,
                      std::function<void()>) override {}

  // Null until useScreen is called; the forwarding methods above test it on each call, so a test
  // may start without a screen and add one later.
  std::unique_ptr<varnel::GameWorldAccess> screen;
};

// Replaces the random source with fixed values, in order; a test that draws more than it
// scripted fails.
inline void scriptRandom(std::vector<double> values) {
  // The source outlives this function, so the lambda shares ownership of the queue. Copies of the
  // lambda draw from the same sequence instead of each starting over.
  auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
  quorant::Random::setSource([queue] {
    if (queue->empty()) {
      // Marks the test as failed but lets it run on, with 0.0 as the drawn value. Values left over
      // at the end are not reported, so drawing fewer than scripted passes.
      ADD_FAILURE() << "more random draws than scripted";
      return 0.0;
    }
    double v = queue->front();
    queue->pop_front();
    return v;
  });
}

// Every random draw gives the same value.
inline void fixRandom(double value) {
  quorant::Random::setSource([value] { return value; });
}

class RulesTest : public testing::Test {
 protected:
  FakeWorld world;
  // Built from `world`, so it must stay declared after it: members are initialised in declaration
  // order.
  varnel::Game game{world};

  void SetUp() override {
    // The table is static and shared by all tests in the process, so it is cleared before being
    // built for this one.
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
  }
  void TearDown() override {
    // The random source, the game's statics and the block table outlive the fixture object.
    // Without these resets, a scripted source or a frame rate set by one test would carry over
    // into the next.
    quorant::Random::reset();
    varnel::Game::resetStatics();
    varnel::BlockData::reset();
  }
  void hold(Dyn it) { world.held = std::move(it); }
};

}  // namespace varnel_test
