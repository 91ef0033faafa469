// Breaking and removing blocks: the order of the steps, the records that go and stay, the signals
// a removed source withdraws, the other cell of two-cell blocks and the contents of containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "src/world/BreakFixture.hpp"

namespace varnel_test {

namespace block_removal_test {
using Log = std::vector<std::string>;
Dyn signal(int32_t strength, int32_t direction = 0) { return Dyn::array({Dyn(strength), Dyn(direction)}); }
Dyn rail(int32_t shape, int32_t power, int32_t direction) {
  return Dyn::array({Dyn(shape), Dyn::array({Dyn(power), Dyn(direction)})});
}
}  // namespace block_removal_test

TEST_F(BreakTest, MiningRunsItsStepsInOrder) {
  put(5, 5, "gs");
  put(5, 6, "r");
  put(6, 5, "r");
  LoggingBlock& self = plant(5, 5, "self");
  plant(5, 6, "above");
  plant(6, 5, "right");
  game->currentlyMining = "gs";
  game->currentlyMiningBlock = {5, 5};
  game->model.miningAnimation = true;
  scriptRandom({0.0, 0.7, 0.5});  // glass1, two pieces, no fortune
  (void)self;

  game->mineBlock(5, 5, false, false);

  EXPECT_EQ(*log, (block_removal_test::Log{"above.inter",       // the block on top hears first
                                           "sound stone",       // the material sound
                                           "particles mining",  // the hand stage: particles,
                                           "sound glass1",      // the glass rule's sound
                                           "drop gss x2",       // and its drop
                                           "above.inter",       // the removal tells the block on top,
                                           "above.abort",       // then the neighbour update: torches first,
                                           "right.abort",
                                           "above.inter",                     // then every neighbour
                                           "right.inter", "self.destroy"}));  // the cell empties last
  EXPECT_EQ(world->getFG(5, 5), "air");
  EXPECT_EQ(game->currentlyMining, "");
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000}));
  EXPECT_FALSE(game->model.miningAnimation);
  ASSERT_EQ(view.particles.size(), 1u);
  EXPECT_EQ(view.particles[0].x, 5.5);
  EXPECT_EQ(view.particles[0].y, -5.5);
  ASSERT_EQ(view.drops.size(), 1u);
  EXPECT_EQ(view.drops[0].x, 5.5);
  EXPECT_EQ(view.drops[0].y, -5.5);
  // Sounds are placed from the player at (0.5, -0.5).
  EXPECT_EQ(view.sounds[0].dx, 5.0);
  EXPECT_EQ(view.sounds[0].dy, -5.0);
}

TEST_F(BreakTest, MiningAnotherCellLeavesThePlayersMiningAlone) {
  put(5, 5, "cs");
  game->currentlyMining = "r";
  game->currentlyMiningBlock = {5, 6};
  game->model.miningAnimation = true;
  game->mineBlock(5, 5, true, false);
  EXPECT_EQ(game->currentlyMining, "r");
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{5, 6}));
  // The break itself still stops the animation.
  EXPECT_FALSE(game->model.miningAnimation);
}

TEST_F(BreakTest, EmptyCellsAndBedrock) {
  game->currentlyMiningBlock = {5, 5};
  game->mineBlock(5, 5, false, false);  // air: nothing at all
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000}));

  put(5, 5, "br");
  game->currentlyMiningBlock = {5, 5};
  game->mineBlock(5, 5, false, false);
  EXPECT_EQ(world->getFG(5, 5), "br");
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000}));

  world->gamemode = 1;
  game->mineBlock(5, 5, false, false);
  EXPECT_EQ(world->getFG(5, 5), "air");
  EXPECT_TRUE(view.drops.empty());
}

TEST_F(BreakTest, IceAndSeaweedLeaveWaterAlsoWhenTheCellIsKept) {
  for (const char* id : {"ice", "fice"}) {
    SCOPED_TRACE(id);
    view.sounds.clear();
    put(5, 5, id);
    scriptRandom({0.99});
    game->mineBlock(5, 5, false, false);
    EXPECT_EQ(world->getFG(5, 5), "wr");
    EXPECT_TRUE(view.drops.empty());
    ASSERT_FALSE(view.sounds.empty());
    EXPECT_EQ(view.sounds.back().name, "glass3");
  }
  put(5, 5, "sw");
  game->mineBlock(5, 5, false, false);
  EXPECT_EQ(world->getFG(5, 5), "wr");
  EXPECT_EQ(drops(), (std::vector<std::string>{"sw x1"}));

  put(5, 5, "ice");
  scriptRandom({0.0});
  game->mineBlock(5, 5, false, true);
  EXPECT_EQ(world->getFG(5, 5), "wr");
}

TEST_F(BreakTest, KeepCellDropsButKeepsTheBlock) {
  put(5, 5, "cs");
  world->states.set(5, 5, Dyn(3));
  hold("WoodenPickaxe");
  plant(5, 5, "self");
  game->mineBlock(5, 5, false, true);
  EXPECT_EQ(world->getFG(5, 5), "cs");
  EXPECT_EQ(drops(), (std::vector<std::string>{"cs x1"}));
  // The records went and the block object was made again from the id.
  EXPECT_FALSE(world->states.has(5, 5));
  EXPECT_EQ(log->back(), "self.destroy");
  EXPECT_NE(world->getBlock(5, 5), nullptr);
}

TEST_F(BreakTest, RemovalRunsItsStepsInOrder) {
  put(5, 5, "chest");
  put(4, 5, "fire");  // nothing else around it burns: it goes out
  put(5, 6, "r");
  put(6, 5, "r");
  LoggingBlock& self = plant(5, 5, "self");
  plant(5, 6, "above");
  plant(6, 5, "right");
  (void)self;
  world->chests.set(5, 5, Dyn::array({item("cs", 3), Dyn()}));
  for (varnel::CellMap* map :
       {&world->water, &world->playingTNT, &world->wheat, &world->signs, &world->toGrow, &world->states,
        &world->states2, &world->states3, &world->hasSignal, &world->firstTimes, &world->onFire})
    map->set(5, 5, Dyn(1));
  game->currentlyMiningBlock = {5, 5};

  EXPECT_TRUE(game->requestRemove(5, 5, true, false, false));

  EXPECT_EQ(*log,
            (block_removal_test::Log{"self.abort",  // the fire going out tells its neighbours, the chest among them
                                     "self.inter",
                                     "above.inter",  // the block on top hears that its support changed
                                     "drop cs x3",   // the chest spills
                                     "above.abort",  // the neighbour update with the torches' withdrawal
                                     "right.abort", "above.inter", "right.inter"}));
  EXPECT_EQ(world->getFG(4, 5), "air");
  EXPECT_EQ(world->getFG(5, 5), "chest");  // the caller empties the cell on a true result
  for (varnel::CellMap* map : {&world->water, &world->playingTNT, &world->wheat, &world->signs, &world->toGrow,
                               &world->states, &world->states2, &world->states3, &world->hasSignal, &world->chests})
    EXPECT_FALSE(map->has(5, 5));
  EXPECT_TRUE(world->firstTimes.has(5, 5));
  EXPECT_TRUE(world->onFire.has(5, 5));
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000}));
}

TEST_F(BreakTest, RemovalWithoutCleanUpKeepsTheRecords) {
  put(5, 5, "dt");
  put(5, 6, "r");
  plant(5, 6, "above");
  world->states.set(5, 5, Dyn(1));
  world->water.set(5, 5, Dyn::array({Dyn(3), Dyn(3)}));
  game->currentlyMiningBlock = {5, 5};
  EXPECT_TRUE(game->requestRemove(5, 5, false, false, false));
  EXPECT_TRUE(world->states.has(5, 5));
  EXPECT_EQ(*log, (block_removal_test::Log{"above.inter"}));  // only the neighbour update
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000}));

  // keepCell: false, and the block object is made again.
  plant(5, 5, "self");
  log->clear();
  EXPECT_FALSE(game->requestRemove(5, 5, true, true, false));
  EXPECT_EQ(world->getFG(5, 5), "dt");
  EXPECT_EQ(log->back(), "self.destroy");
}

TEST_F(BreakTest, AChestEmptiedFirstStillSpillsByItsOldId) {
  put(5, 5, "chest");
  world->chests.set(5, 5, Dyn::array({item("cs", 3)}));
  EXPECT_TRUE(game->requestRemove(5, 5, true, false, true));
  EXPECT_EQ(world->getFG(5, 5), "air");
  EXPECT_EQ(drops(), (std::vector<std::string>{"cs x3"}));
}

TEST_F(BreakTest, MiningAChestDropsItAndItsContents) {
  put(5, 5, "chest");
  world->chests.set(5, 5, Dyn::array({item("cs", 3), Dyn(), item("dm", 2, 0, Dyn::record({{"x", 1}}))}));
  game->mineBlock(5, 5, false, false);
  EXPECT_EQ(drops(), (std::vector<std::string>{"chest x1 {nameChange=null}", "cs x3", "dm x2 {x=1}"}));
  EXPECT_EQ(world->getFG(5, 5), "air");
}

TEST_F(BreakTest, ContainerContentsSpillOutsideCreative) {
  Dyn potion = item("potion", 1, 0, Dyn::record({{"kind", "speed"}}));
  struct Case {
    const char* name;
    const char* id;
    int32_t gamemode;
    std::vector<std::string> drops;
  };
  for (const Case& c : {Case{"chest", "chest", 0, {"cs x3", "dm x2"}}, Case{"chest in creative", "chest", 1, {}},
                        Case{"dispenser", "dispense", 0, {"cs x3"}}, Case{"dropper", "dropper", 0, {"cs x3"}},
                        Case{"furnace", "oven", 0, {"r x1", "gs x4"}}, Case{"furnace in creative", "oven", 1, {}},
                        Case{"brewing stand", "brew", 0, {"nw x1", "bp x1", "potion x1 {type=empty,kind=speed}"}},
                        Case{"brewing stand in creative", "brew", 1, {}}}) {
    SCOPED_TRACE(c.name);
    view.drops.clear();
    world->gamemode = c.gamemode;
    put(5, 5, c.id);
    world->chests.set(5, 5, Dyn::array({item("cs", 3), Dyn(), item("air", 4), item("dt", 0), item("dm", 2)}));
    // A slot whose type is null is empty.
    world->states2.set(5, 5, Dyn::array({item("cs", 3), Dyn::array({Dyn(), Dyn(0), Dyn(0), Dyn::record()})}));
    world->toSmelt.set(5, 5, Dyn::record({{"input", item("r")}, {"fuel", Dyn()}, {"output", item("gs", 4)}}));
    world->toBrew.set(
        5, 5,
        Dyn::record({{"input", item("nw")}, {"fuel", item("bp")}, {"output", Dyn::array({Dyn(), potion, Dyn()})}}));
    EXPECT_TRUE(game->requestRemove(5, 5, true, false, true));
    EXPECT_EQ(drops(), c.drops);
    // Each container's record goes, also in creative; the others belong to other kinds.
    std::string id = c.id;
    EXPECT_EQ(world->chests.has(5, 5), id != "chest");
    EXPECT_EQ(world->toSmelt.has(5, 5), id != "oven");
    EXPECT_EQ(world->toBrew.has(5, 5), id != "brew");
    EXPECT_FALSE(world->states2.has(5, 5));
    world->chests.clear();
    world->toSmelt.clear();
    world->toBrew.clear();
  }
}

TEST_F(BreakTest, RemovingTheMiddleRailResetsOnlyTheRailItFed) {
  using block_removal_test::rail;
  for (int32_t x : {6, 7, 8}) put(x, 1, "rail");
  world->states.set(6, 1, rail(1, 8, 1));
  world->states.set(7, 1, rail(1, 7, 1));
  world->states.set(8, 1, rail(1, 6, 1));
  game->requestRemove(7, 1, true, false, true);
  EXPECT_EQ(world->states.get(8, 1).get(1).get(0).asInt(), 0);
  EXPECT_EQ(world->states.get(8, 1).get(1).get(1).asInt(), 0);
  EXPECT_EQ(world->states.get(6, 1).get(1).get(0).asInt(), 8);

  // Power travelling left resets the left rail; a sloped rail's neighbours sit a row apart.
  world->states.set(6, 1, rail(1, 4, -1));
  world->states.set(7, 1, rail(1, 5, -1));
  put(7, 1, "railp");
  game->requestRemove(7, 1, true, false, true);
  EXPECT_EQ(world->states.get(6, 1).get(1).get(0).asInt(), 0);

  put(7, 1, "rail");
  world->states.set(7, 1, rail(2, 5, 0));
  world->states.set(8, 0, rail(2, 4, 1));
  world->states.set(6, 2, rail(2, 4, -1));
  world->states.set(8, 1, rail(1, 4, 1));
  game->requestRemove(7, 1, true, false, true);
  EXPECT_EQ(world->states.get(8, 0).get(1).get(0).asInt(), 0);
  EXPECT_EQ(world->states.get(6, 2).get(1).get(0).asInt(), 0);
  EXPECT_EQ(world->states.get(8, 1).get(1).get(0).asInt(), 4);

  // A rail without a list record changes nothing.
  put(7, 1, "rail");
  world->states.set(7, 1, Dyn(5));
  world->states.set(8, 1, rail(1, 4, 1));
  game->requestRemove(7, 1, true, false, true);
  EXPECT_EQ(world->states.get(8, 1).get(1).get(0).asInt(), 4);
}

TEST_F(BreakTest, DustWithdrawsWhatItFed) {
  using block_removal_test::signal;
  struct Case {
    const char* name;
    Dyn entry;
    std::vector<std::pair<int32_t, int32_t>> gone;
  };
  // Dust at (5, 5) on stone; to the right a floor cell, to the left a solid block to climb.
  // Right: dust on a floor feeds itself and the cell below; left: a solid block, itself and above.
  for (const Case& c :
       {Case{"both sides", signal(10, 0), {{6, 5}, {6, 4}, {4, 5}, {4, 6}}},
        Case{"signal travelling right", signal(10, 1), {{6, 5}, {6, 4}}},
        Case{"signal travelling left", signal(10, -1), {{4, 5}, {4, 6}}}, Case{"strength 1", signal(1, 0), {}},
        Case{"no direction", Dyn::array({Dyn(10)}), {{6, 5}, {6, 4}, {4, 5}, {4, 6}}}}) {
    SCOPED_TRACE(c.name);
    world->hasSignal.clear();
    for (int32_t x = 2; x <= 8; ++x) put(x, 4, "r");
    put(5, 5, "rsd");
    put(6, 5, "rsd");
    put(4, 5, "r");
    world->hasSignal.set(5, 5, c.entry);
    world->hasSignal.set(6, 5, signal(9, 1));
    world->hasSignal.set(6, 4, signal(9, 1));
    world->hasSignal.set(4, 5, signal(9, -1));
    world->hasSignal.set(4, 6, signal(9, -1));
    game->requestRemove(5, 5, true, false, true);
    for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{6, 5}, {6, 4}, {4, 5}, {4, 6}}) {
      bool gone = std::find(c.gone.begin(), c.gone.end(), std::pair{x, y}) != c.gone.end();
      EXPECT_EQ(world->hasSignal.has(x, y), !gone) << x << "," << y;
    }
    EXPECT_FALSE(world->hasSignal.has(5, 5));  // its own entry goes with the cell
  }

  // A neighbour fed more strongly by another source keeps its entry.
  world->hasSignal.clear();
  put(5, 5, "rsd");
  world->hasSignal.set(5, 5, signal(10, 1));
  world->hasSignal.set(6, 5, signal(12, 1));
  game->requestRemove(5, 5, true, false, true);
  EXPECT_TRUE(world->hasSignal.has(6, 5));

  // Down a step: (6, 5) and (6, 4) walk-through, (6, 4) not air; dust there passes on to (6, 3).
  world->hasSignal.clear();
  put(6, 5, "air");
  put(6, 4, "rsd");
  put(5, 5, "rsd");
  world->hasSignal.set(5, 5, signal(10, 1));
  world->hasSignal.set(6, 4, signal(9, 1));
  world->hasSignal.set(6, 3, signal(9, 1));
  game->requestRemove(5, 5, true, false, true);
  EXPECT_FALSE(world->hasSignal.has(6, 4));
  EXPECT_FALSE(world->hasSignal.has(6, 3));

  // Both walk-through with air below: nothing on that side.
  world->hasSignal.clear();
  put(6, 4, "air");
  put(5, 5, "rsd");
  world->hasSignal.set(5, 5, signal(10, 1));
  world->hasSignal.set(6, 5, signal(9, 1));
  world->hasSignal.set(6, 4, signal(9, 1));
  game->requestRemove(5, 5, true, false, true);
  EXPECT_TRUE(world->hasSignal.has(6, 5));
  EXPECT_TRUE(world->hasSignal.has(6, 4));
}

TEST_F(BreakTest, ATorchWithdrawsOnlyFullStrengthEntries) {
  using block_removal_test::signal;
  put(5, 5, "rstorch");
  put(5, 6, "r");  // solid above: the cells around it were powered too
  world->hasSignal.set(6, 5, signal(16));
  world->hasSignal.set(4, 5, signal(15, -1));  // fed by dust
  world->hasSignal.set(5, 7, signal(16));
  world->hasSignal.set(4, 6, signal(3));
  world->hasSignal.set(6, 6, signal(16));
  game->requestRemove(5, 5, true, false, true);
  EXPECT_FALSE(world->hasSignal.has(6, 5));
  EXPECT_TRUE(world->hasSignal.has(4, 5));
  EXPECT_FALSE(world->hasSignal.has(5, 7));
  EXPECT_TRUE(world->hasSignal.has(4, 6));
  EXPECT_FALSE(world->hasSignal.has(6, 6));

  // A wall torch (on the block to its left) under a walk-through block: only its right side,
  // and below a dust neighbour.
  world->hasSignal.clear();
  put(5, 5, "rstorch");
  put(5, 6, "air");
  put(6, 5, "rsd");
  world->states.set(5, 5, Dyn(2));
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{6, 5}, {6, 4}, {4, 5}, {5, 6}, {5, 7}})
    world->hasSignal.set(x, y, signal(16));
  game->requestRemove(5, 5, true, false, true);
  EXPECT_FALSE(world->hasSignal.has(6, 5));
  EXPECT_FALSE(world->hasSignal.has(6, 4));
  EXPECT_TRUE(world->hasSignal.has(4, 5));
  EXPECT_TRUE(world->hasSignal.has(5, 6));
  EXPECT_TRUE(world->hasSignal.has(5, 7));
}

TEST_F(BreakTest, LeversAndPlatesWithdrawTheirPatternWhateverItHolds) {
  using block_removal_test::signal;
  // A lever off (nothing written) still clears what is listed: here old entries of any value.
  put(5, 5, "lever");
  world->states.set(5, 5, Dyn(3));  // on the side of the block to its right
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{6, 5}, {4, 5}, {7, 5}, {6, 4}, {5, 4}, {3, 4}})
    world->hasSignal.set(x, y, signal(2));
  game->requestRemove(5, 5, true, false, true);
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{6, 5}, {4, 5}, {7, 5}, {6, 4}, {5, 4}})
    EXPECT_FALSE(world->hasSignal.has(x, y)) << x << "," << y;
  EXPECT_TRUE(world->hasSignal.has(3, 4));  // only with dust at (4, 5)

  world->hasSignal.clear();
  put(5, 5, "pp");
  put(4, 5, "rsd");
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{5, 4}, {4, 5}, {3, 4}, {6, 5}, {7, 4}, {4, 4}})
    world->hasSignal.set(x, y, signal(16));
  game->requestRemove(5, 5, true, false, true);
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{5, 4}, {4, 5}, {3, 4}, {6, 5}, {4, 4}})
    EXPECT_FALSE(world->hasSignal.has(x, y)) << x << "," << y;
  EXPECT_TRUE(world->hasSignal.has(7, 4));  // (6, 5) holds no dust
}

TEST_F(BreakTest, PistonPartsTakeTheirPartnerByFacing) {
  struct Case {
    const char* name;
    const char* removed;
    Dyn facing;
    int32_t px, py;
    const char* partner;
    bool emptied;
  };
  for (const Case& c : {Case{"base facing right", "piston1", Dyn(2), 6, 5, "piston2", true},
                        Case{"base facing down", "piston1", Dyn(3), 5, 4, "piston2", true},
                        Case{"sticky base facing left, any arm", "spiston1", Dyn(4), 4, 5, "piston2", true},
                        Case{"base facing up", "piston1", Dyn(1), 5, 6, "spiston2", true},
                        Case{"base without a facing", "piston1", Dyn(), 5, 6, "piston2", true},
                        Case{"base whose arm cell holds another block", "piston1", Dyn(2), 6, 5, "r", false},
                        Case{"arm facing right", "piston2", Dyn(2), 4, 5, "piston1", true},
                        Case{"arm facing down", "spiston2", Dyn(3), 5, 6, "spiston1", true},
                        Case{"arm facing left", "piston2", Dyn(4), 6, 5, "piston1", true},
                        Case{"arm facing up", "piston2", Dyn(0), 5, 4, "piston1", true}}) {
    SCOPED_TRACE(c.name);
    put(5, 5, c.removed);
    put(c.px, c.py, c.partner);
    if (!c.facing.isNull()) world->states.set(5, 5, c.facing);
    world->states.set(c.px, c.py, Dyn(2));
    world->wheat.set(c.px, c.py, Dyn(1));
    game->requestRemove(5, 5, true, false, true);
    EXPECT_EQ(world->getFG(c.px, c.py), c.emptied ? "air" : c.partner);
    // The emptied partner's records go with it, its facing included.
    EXPECT_EQ(world->states.has(c.px, c.py), !c.emptied);
    EXPECT_EQ(world->wheat.has(c.px, c.py), !c.emptied);
    put(c.px, c.py, "air");
    world->states.clear();
    world->wheat.clear();
  }
}

TEST_F(BreakTest, BedAndDoorPartners) {
  // The other bed cell goes without looking at it; its records stay.
  put(5, 10, "bed2");
  put(4, 10, "r");
  world->states.set(4, 10, Dyn("red"));
  game->requestRemove(5, 10, true, false, true);
  EXPECT_EQ(world->getFG(4, 10), "air");
  EXPECT_TRUE(world->states.has(4, 10));

  put(5, 10, "bed1");
  put(6, 10, "bed2");
  game->requestRemove(5, 10, true, false, true);
  EXPECT_EQ(world->getFG(6, 10), "air");

  // The upper half takes the lower half's state; the lower half leaves the upper's.
  put(3, 7, "idr4");
  put(3, 6, "idr3");
  world->states.set(3, 6, Dyn(1));
  world->states.set(3, 7, Dyn(1));
  game->requestRemove(3, 7, true, false, true);
  EXPECT_EQ(world->getFG(3, 6), "air");
  EXPECT_FALSE(world->states.has(3, 6));

  put(3, 7, "idr4");
  put(3, 6, "idr3");
  world->states.set(3, 6, Dyn(1));
  world->states.set(3, 7, Dyn(1));
  game->requestRemove(3, 6, true, false, true);
  EXPECT_EQ(world->getFG(3, 7), "air");
  EXPECT_TRUE(world->states.has(3, 7));
  EXPECT_FALSE(world->states.has(3, 6));

  put(3, 7, "bdr1");
  put(3, 8, "r");
  game->requestRemove(3, 7, true, false, true);
  EXPECT_EQ(world->getFG(3, 8), "air");
}

TEST_F(BreakTest, AFireGoesOutOnlyWithoutFuel) {
  put(5, 5, "wd");
  put(6, 5, "fire");
  put(7, 5, "wd");  // the right fire still has fuel
  put(4, 5, "fire");
  game->requestRemove(5, 5, true, false, true);
  EXPECT_EQ(world->getFG(6, 5), "fire");
  EXPECT_EQ(world->getFG(4, 5), "air");
}

}  // namespace varnel_test
