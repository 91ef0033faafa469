// The portals (the Nether portal's count and grace, the End portal's frames, surface and
// journey), the light blocks and torches, the healing crystal and the mob spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "blocks/lights/Block_Torch.hpp"
#include "blocks/portals/Block_Portal.hpp"
#include "blocks/portals/Block_PortalFrame.hpp"
#include "blocks/special/Block_HealingCrystal.hpp"
#include "blocks/special/Block_MobSpawner.hpp"
#include "entities/Entity_Mob.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "render/Lighting.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/blocks/Q_HealingCrystal.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "src/world/FakeWorld.hpp"
#include "world/MobRecord.hpp"

namespace portals_and_lights_test {

using quorant::Dyn;

// Base for the tests below. Chance draws come from script first and then from fallback, while
// sounds and particles asked of the game land in two lists, so a test can run an exact number of
// frames and compare what the blocks did.
class PortalsAndLights : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 40);
    fallback = 0.99;  // no chance passes unless scripted
    // Portal particles need a setting above one, so 0 keeps them out of the list; torch tips and
    // smoke are still recorded at 0, as the lantern test relies on.
    varnel::GlobalSave::particles = 0;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
    varnel::Game::particleProbe = [this](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan,
                                         const Dyn&) { particles.emplace_back(kind); };
    world->gamemode = 0;
  }
  void TearDown() override {
    // The search hook is static and a Spawner test leaves a lambda in it that captures the
    // fixture, so it must be cleared before the fixture goes. Doing it in the base covers every
    // derived fixture.
    varnel::Entity_Mob::spawnAreaForTests = nullptr;
    BlockWorldTest::TearDown();
  }
  void stand(double x, double y) {
    world->worldX = x;
    world->worldY = y;
  }
  void hold(const char* type, int32_t count) {
    world->selectedInventoryItem = 0;
    // The stack goes into slot 0, the slot selected just above, as an array with the id first and
    // the count second; heldCount() reads that second element back.
    world->setInventoryItem(0, Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record()}));
  }
  // Whether a journey was queued; the queued one is dropped (it holds its Game until a frame runs it).
  bool journeyQueued() {
    // Reading also resets: a second call returns false unless another journey was queued in
    // between. The reset drops all end-of-frame tasks, not just the journey.
    const bool queued = game->portalling;
    game->endOfFrameTasks.clear();
    game->portalling = false;
    return queued;
  }
  int32_t heldCount() const { return world->inventoryList.get(0).get(1).asInt(); }
  int count(const std::vector<std::string>& list, const std::string& what) const {
    int n = 0;
    for (const std::string& s : list) n += s == what;
    return n;
  }
  template <class T>
  T& as(int32_t x, int32_t y) {
    auto* b = dynamic_cast<T*>(block(x, y));
    EXPECT_NE(b, nullptr) << at(x, y);
    return *b;
  }
  std::vector<std::string> sounds;
  std::vector<std::string> particles;
};

// [SECTION] the Nether portal

TEST_F(PortalsAndLights, APortalCellTouchesAPlayerWithinHalfABlockInItsRowOrTheOneBelow) {
  struct Case {
    int32_t x, y;
    bool touches;
  };
  // The player at x 10.3, y -20 is in row 20, as rows are negated y. Cell 10 holds him and cell 9
  // ends 0.3 away, so both touch; cell 11 starts 0.7 away and cell 8 ends 1.3 away, both over the
  // half block.
  for (const Case c : {Case{9, 20, true}, Case{10, 20, true}, Case{9, 21, true}, Case{10, 21, true},
                       Case{11, 20, false}, Case{8, 20, false}, Case{10, 19, false}, Case{10, 22, false}})
    EXPECT_EQ(varnel::Block_Portal::touches(c.x, c.y, 10.3, -20), c.touches) << c.x << ", " << c.y;
}

TEST_F(PortalsAndLights, ThePlayerTravelsOnTheHundredthFrameInsideAfterTheGrace) {
  stand(30.5, -20);
  put(10, 20, "portal");
  // The grace runs out while the player stands far away, so the counting that follows starts from
  // a clean entry.
  blockFrames(varnel::Block_Portal::GRACE_FRAMES);
  stand(10.5, -20);
  blockFrames(99);
  EXPECT_FALSE(journeyQueued());
  // One frame out starts the count again.
  stand(30.5, -20);
  // A single frame outside is enough to lose the 99 already counted; without the reset, the first
  // frame back inside would be the hundredth.
  blockFrames();
  stand(10.5, -20);
  blockFrames(99);
  EXPECT_FALSE(journeyQueued());
  blockFrames();
  EXPECT_TRUE(journeyQueued());
}

TEST_F(PortalsAndLights, APlayerInsideDuringTheGraceMustStepOutFirst) {
  stand(10.5, -20);
  put(10, 20, "portal");
  // The player was inside when the portal was placed and never left, so even twice the hundred
  // frames of a normal journey queue nothing.
  blockFrames(200);
  EXPECT_FALSE(journeyQueued());
  EXPECT_EQ(as<varnel::Block_Portal>(10, 20).q, 0);
  stand(30.5, -20);
  // One frame outside lifts the block, and the next hundred frames inside then count in full.
  blockFrames();
  stand(10.5, -20);
  blockFrames(100);
  EXPECT_TRUE(journeyQueued());
}

TEST_F(PortalsAndLights, PortalParticlesComeOnEvenEngineTicksWithTheSettingAboveOne) {
  put(10, 20, "portal");
  struct Case {
    int32_t setting;
    uint32_t tick;
    int particles;
  };
  // Both conditions are needed: settings 2 and 3 give a particle on tick 4, setting 2 gives none
  // on the odd tick 5, and settings 1 and 0 give none even on an even tick.
  for (const Case c : {Case{2, 4, 1}, Case{3, 4, 1}, Case{2, 5, 0}, Case{1, 4, 0}, Case{0, 4, 0}}) {
    varnel::GlobalSave::particles = c.setting;
    // The parity is taken from the engine's own tick, not from world->tick, so it is set by hand
    // before each frame.
    quorant::Quorant::instance->tick = c.tick;
    particles.clear();
    blockFrames();
    EXPECT_EQ(count(particles, "portal"), c.particles) << c.setting << " at tick " << c.tick;
  }
}

TEST_F(PortalsAndLights, APortalHumsNowAndThenWithOneOfFiveSounds) {
  put(10, 20, "portal");
  // The first draw passes the chance and the second gives int(3.5) = 3, hence Portal3. Draws from
  // 0 up to but not including 1 give the numbers 1 to 5.
  script = {0.0, 0.5};  // the hum's chance, then its number: int(0.5 x 5 + 1)
  blockFrames();
  EXPECT_EQ(sounds, std::vector<std::string>{"Portal3"});
  sounds.clear();
  // The chance is 1 / 4000 = 0.00025, and a draw passes only when it is strictly below it.
  script = {1.0 / (50 * 2000 / 25.0)};  // at the chance itself: no hum
  blockFrames();
  EXPECT_TRUE(sounds.empty());
}

TEST_F(PortalsAndLights, ThePlayingHumFollowsThePlayerInVolumeAndPan) {
  put(10, 20, "portal");
  auto& portal = as<varnel::Block_Portal>(10, 20);
  // The test platform plays nothing, so the hum's playing copy is a silent sound of our own.
  auto hum = std::make_shared<quorant::Sound>();
  // With a sound already in this field the frame adjusts that one, which lets the test read back
  // the volume and pan it was given.
  portal.mostRecentSound = hum;
  struct Case {
    double x, y;  // where the player stands
  };
  std::vector<double> volumes, pans;
  for (const Case c : {Case{4, -20}, Case{16, -20}, Case{10, -12}, Case{-10, -20}}) {
    stand(c.x, c.y);
    blockFrames();
    // Offsets run from the player to the portal's cell coordinates, not to the cell's centre: a
    // player at x 4 gives dx 6, one at x 16 gives -6, and one at y -12 gives dx 0 and dy -8.
    const double dx = 10 - c.x;
    const double dy = -20 - c.y;
    EXPECT_DOUBLE_EQ(hum->get_volume(), game->getVolumeToPlayer(dx, dy)) << c.x << ", " << c.y;
    EXPECT_DOUBLE_EQ(hum->get_pan(), varnel::Game::getPanToPlayer(dx)) << c.x << ", " << c.y;
    volumes.push_back(hum->get_volume());
    pans.push_back(hum->get_pan());
  }
  EXPECT_TRUE(sounds.empty()) << "no new hum was asked for";
  // Left of the portal it sounds on one side, right of it on the other, and in the middle
  // straight below; further off it is quieter.
  EXPECT_LT(pans[0] * pans[1], 0);
  EXPECT_DOUBLE_EQ(pans[2], varnel::Game::getPanToPlayer(0));
  // Case 3 is 20 blocks away and case 0 only 6, both in the same row, so only the distance
  // accounts for the lower volume.
  EXPECT_LT(volumes[3], volumes[0]);
  EXPECT_EQ(portal.mostRecentSound, hum);
}

// [SECTION] the End portal

class EndPortal : public PortalsAndLights {
 protected:
  // Three frames on each side of x 17 make the row of seven, x 14 to 20; the surface and the
  // travel area are measured from this middle frame.
  static constexpr int32_t MIDDLE = 17;
  static constexpr int32_t ROW = 12;
  // Seven frames from x 14 to 20, all but the middle one filled.
  void SetUp() override {
    PortalsAndLights::SetUp();
    for (int32_t x = MIDDLE - 3; x <= MIDDLE + 3; ++x) {
      // The state is written before the block is put, so that the frame is built already holding
      // its eye.
      if (x != MIDDLE) world->states.set(x, ROW, Dyn(2));
      put(x, ROW, "pf");
    }
    stand(5.5, -12);
  }
  varnel::Block_PortalFrame& middle() { return as<varnel::Block_PortalFrame>(MIDDLE, ROW); }
  // Leaves two eyes in hand and the row complete. Callers run at least one block frame afterwards
  // before they look at the surface.
  void fillMiddle() {
    hold("eoe", 3);
    middle().useEvent();
  }
};

TEST_F(EndPortal, AnEyeGoesIntoAnEmptyFrameOnlyAndIsKeptInCreative) {
  hold("eoe", 3);
  middle().useEvent();
  EXPECT_TRUE(varnel::Block_PortalFrame::holdsEye(world->states.get(MIDDLE, ROW)));
  EXPECT_EQ(heldCount(), 2);
  // The flag tells the two outcomes apart: it stays false when the frame took the eye and turns
  // true when the click went on to the ordinary use.
  EXPECT_FALSE(game->mouse.isShiftClickAndContinue);
  // A second eye falls through to the ordinary use.
  middle().useEvent();
  EXPECT_EQ(heldCount(), 2);
  EXPECT_TRUE(game->mouse.isShiftClickAndContinue);
  // Creative: the eye goes in, the stack stays.
  game->mouse.isShiftClickAndContinue = false;
  world->gamemode = 1;
  put(MIDDLE, ROW, "air");
  // The saved state goes as well as the block; otherwise the new frame could load the eye put in
  // above and would not be empty.
  world->states.remove(MIDDLE, ROW);
  put(MIDDLE, ROW, "pf");
  middle().useEvent();
  EXPECT_TRUE(varnel::Block_PortalFrame::holdsEye(world->states.get(MIDDLE, ROW)));
  // Still the 2 left from the survival part, since creative takes nothing from the stack.
  EXPECT_EQ(heldCount(), 2);
  EXPECT_FALSE(game->mouse.isShiftClickAndContinue);
}

TEST_F(EndPortal, SevenFilledFramesActivateTheMiddleOneOnce) {
  fillMiddle();
  blockFrames(3);
  for (int32_t x = MIDDLE - 3; x <= MIDDLE + 3; ++x)
    EXPECT_EQ(as<varnel::Block_PortalFrame>(x, ROW).currentFrame, x == MIDDLE ? 3 : 2) << x;
  // The row stayed complete for three frames, yet the count is 1, so the activation is not
  // repeated every frame.
  EXPECT_EQ(world->achieve.get(varnel::Block_PortalFrame::ACHIEVEMENT).asInt(), 1);
  EXPECT_NE(middle().portalQuad, -1);
  // A frame of the row replaced: back to holding an eye, the surface gone.
  put(MIDDLE + 3, ROW, "r");
  // One frame is enough for the middle to notice the gap: it goes from 3 back to 2 and gives up
  // its quads.
  blockFrames();
  EXPECT_EQ(middle().currentFrame, 2);
  EXPECT_EQ(middle().portalQuad, -1);
}

TEST_F(EndPortal, ThePlayerInTheSevenByFourAreaTravelsAfterAHundredFrames) {
  fillMiddle();
  struct Case {
    double x, row;
    bool inside;
  };
  // The sides are open at both ends, 14 < x < 21, while the rows include 12 and stop short of 16.
  // The values 14.01, 20.99 and 15.99 lie just inside, and 14, 21, 11.99 and 16 just outside.
  for (const Case c : {Case{14.0, 12, false}, Case{14.01, 12, true}, Case{20.99, 15.99, true}, Case{21.0, 12, false},
                       Case{17, 11.99, false}, Case{17, 16, false}}) {
    stand(c.x, -c.row);
    blockFrames();
    EXPECT_EQ(middle().cd, c.inside ? 1 : 0) << c.x << ", " << c.row;
    // Stepping out for a frame clears the count, so that each case starts from zero.
    stand(5.5, -12);
    blockFrames();
  }
  stand(17.5, -12);
  blockFrames(99);
  EXPECT_FALSE(journeyQueued());
  blockFrames();
  EXPECT_TRUE(journeyQueued());
}

TEST_F(EndPortal, TheSurfaceIsFourQuadsOfTheTwoPictures) {
  // Pictures of the generated ones' sizes, for this test only.
  struct Pictures {
    Pictures() {
      quorant::AssetManager::images["end_portal"] = quorant::makeRef<quorant::Image>(64, 48, 0xFF202040);
      quorant::AssetManager::images["ender_bg"] = quorant::makeRef<quorant::Image>(276, 207, 0xFF000010);
    }
    // The images live in a static table, so they are taken out again in a destructor, which also
    // runs when an ASSERT leaves the test early.
    ~Pictures() {
      quorant::AssetManager::images.erase("end_portal");
      quorant::AssetManager::images.erase("ender_bg");
    }
  } pictures;
  auto recording = quorant::makeRef<varnel_test::RecordingPool>();
  // The recording pool must be in place before the row is completed, since the surface takes its
  // quads from whatever pool is registered under this id.
  game->worldView.entityPools[varnel::Block_PortalFrame::POOL_ID] =
      std::make_shared<varnel::EntityPool>(varnel::Block_PortalFrame::POOL_ID, recording, 1.0);
  // Tick 250 slides the layers by exactly half a picture, which is the 0.5 that begins each
  // layer's u range below.
  world->tick = 250;
  fillMiddle();
  blockFrames();
  ASSERT_EQ(recording->reservations.size(), 1u);
  EXPECT_EQ(recording->reservations[0].count, 4);
  ASSERT_EQ(recording->writes.size(), 4u);
  const int32_t first = middle().portalQuad;
  // Six corners for two triangles, with v running from 0 to v1. Both triangles share the diagonal
  // from (u1, 0) to (u0, v1).
  auto uvs = [](double u0, double u1, double v1) {
    return std::vector<double>{u0, 0, u0, v1, u1, 0, u1, 0, u0, v1, u1, v1};
  };
  // All four quads cover the same 7 x 3 area, x 14 to 21 over the frame row. The first shows the
  // whole background; the others use the 16-pixel strips at 32, 16 and 0, repeated 4, 2 and 1
  // times down. Their u span is 7/13 of that repeat: 28/13, 14/13 and 7/13.
  const std::vector<varnel_test::QuadWrite> expected{
      {first, 14, -16, 0, 0, 276, 207, 7, 3, uvs(0, 1, 1), {}},
      {first + 1, 14, -16, 0, 32, 64, 16, 7, 3, uvs(0.5, 0.5 + 28.0 / 13, 4), {}},
      {first + 2, 14, -16, 0, 16, 64, 16, 7, 3, uvs(0.5, 0.5 + 14.0 / 13, 2), {}},
      {first + 3, 14, -16, 0, 0, 64, 16, 7, 3, uvs(0.5, 0.5 + 7.0 / 13, 1), {}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recording->writes[i], expected[i]) << i;
    // One value per corner: 1 on the background quad and 0 on the three layers.
    EXPECT_EQ(recording->writeAttribs[i].at("texBlend"), std::vector<double>(6, i == 0 ? 1.0 : 0.0)) << i;
  }
}

TEST_F(EndPortal, TheLayersSlideWithTheTickAndKeepOnlyItsFraction) {
  struct Case {
    int64_t tick;
    double offset;
  };
  // The slide repeats every 500 ticks and runs downwards: tick 125 gives 1 - 0.25 = 0.75, and tick
  // 0 or 500 gives 0, not 1. For 2147483647 the remainder is 147, so 1 - 0.294 = 0.706; a large
  // tick loses no precision.
  for (const Case c : {Case{0, 0}, Case{250, 0.5}, Case{125, 0.75}, Case{500, 0}, Case{2147483647, 0.706}})
    EXPECT_NEAR(varnel::Block_PortalFrame::layerOffset(c.tick), c.offset, 1e-6) << c.tick;
}

// A scene change drops the chunks without destroying their blocks and empties every pool: the
// quads the next scene's portal takes stay its own when the old frames go.
TEST_F(EndPortal, AnOldSurfaceNeverFreesTheQuadsOfTheNextScenesPortal) {
  fillMiddle();
  blockFrames();
  quorant::QuadPoolEntity* pool = game->worldView.entityPools.at(varnel::Block_PortalFrame::POOL_ID)->entity.get();
  world->resetWorldChunks();
  world->clearWorldEntities();
  // Loading the chunks builds the frames anew from their saved states. The middle one still holds
  // its eye, so the next frame makes a surface without another use.
  for (int32_t x = 0; x < 48; x += 8)
    for (int32_t y = 0; y < 80; y += 8) world->getChunk(x, y, true);
  blockFrames();
  const int32_t first = middle().portalQuad;
  ASSERT_NE(first, -1);
  for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(pool->isFree(first + i)) << i;
}

// [SECTION] torches and light blocks

TEST_F(PortalsAndLights, EachLightBlockAddsItsKindOfLightAtTheCellsCentreOnce) {
  struct Case {
    const char* id;
    const char* className;
    const char* light;
  };
  for (const Case c :
       {Case{"th", "blocks.Block_Torch", "TORCH 4.5 2.5"}, Case{"lant", "blocks.Block_Torch", "TORCH 4.5 2.5"},
        Case{"ortorch", "blocks.Block_TorchOdd", "DARK 4.5 2.5"},
        Case{"glow", "blocks.Block_Glowstone", "BLOCK 4.5 2.5"},
        Case{"jl", "blocks.Block_Glowstone", "BLOCK 4.5 2.5"}}) {
    // Two links are checked: the block data names this class for the id, and the registry can
    // create an object from that same name.
    EXPECT_EQ(varnel::BlockData::get(c.id, "constructor").classInfo()->name, c.className) << c.id;
    varnel_test::FakeWorld view;
    view.put(4, 2, c.id);
    quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create(c.className);
    auto* b = dynamic_cast<varnel::Block*>(made.get());
    ASSERT_NE(b, nullptr);
    // The id is set before construct, since one class serves several ids, such as th and lant.
    b->set_fg(c.id);
    b->construct(4, 2, &view, nullptr, nullptr);
    EXPECT_EQ(view.lights.at("blockX4Y2"), c.light) << c.id;
    EXPECT_EQ(view.lightCalls, 1) << c.id;
  }
  // In the world: the light goes with the block; glowstone has no frame step.
  put(4, 12, "glow");
  EXPECT_FALSE(block(4, 12)->inFrameEvents);
  EXPECT_TRUE(game->lighting->lQuads.count("blockX4Y12"));
  game->requestRemove(4, 12, true, false, true);
  EXPECT_FALSE(game->lighting->lQuads.count("blockX4Y12"));
}

TEST_F(PortalsAndLights, ATorchHangsOnTheCellItsSideNames) {
  struct Case {
    Dyn side;
    varnel::BlockCell support;
  };
  // Side 2 hangs on the cell to the left and 3 on the cell to the right; 1, null and even a string
  // mean the cell below.
  for (const Case& c :
       {Case{Dyn(2), {3, 5}}, Case{Dyn(3), {5, 5}}, Case{Dyn(1), {4, 4}}, Case{Dyn(), {4, 4}}, Case{Dyn("x"), {4, 4}}})
    EXPECT_EQ(varnel::Block_Torch::supportCell(4, 5, c.side), c.support) << c.side.toString();
}

TEST_F(PortalsAndLights, ATorchFallsWithItsSupportAndAWallTorchWatchesOnlyItsWall) {
  put(10, 11, "r");
  put(10, 12, "th");  // standing on the stone
  put(12, 12, "r");
  world->states.set(13, 12, Dyn(2));
  put(13, 12, "th");  // on the wall to its left, air below
  put(20, 11, "r");
  put(20, 12, "ortorch");
  // Two frames with everything in place show that the torches hold. The wall torch has air under
  // it, so only its wall can be keeping it.
  blockFrames(2);
  EXPECT_EQ(at(10, 12), "th");
  EXPECT_EQ(at(13, 12), "th");
  EXPECT_EQ(at(20, 12), "ortorch");
  put(10, 11, "wr");  // water: a liquid breaks it too
  put(12, 12, "air");
  put(20, 11, "air");
  blockFrames();
  EXPECT_EQ(at(10, 12), "air");
  EXPECT_EQ(at(13, 12), "air");
  EXPECT_EQ(at(20, 12), "air");
  // One from the floor torch and one from the wall torch, so each lost support drops its own item.
  EXPECT_EQ(drops()["th"], 2);
  EXPECT_EQ(drops()["ortorch"], 1);
}

TEST_F(PortalsAndLights, TheLanternSmokesLikeATorchButShowsNoTip) {
  put(10, 11, "r");
  put(10, 12, "th");
  put(20, 11, "r");
  put(20, 12, "lant");
  blockFrames();  // no smoke at 0.99
  EXPECT_EQ(count(particles, "torchtip"), 1);
  EXPECT_EQ(count(particles, "smoke"), 0);
  particles.clear();
  // Now every chance passes. Both blocks smoke, but the single tip still comes from the torch
  // alone.
  fallback = 0.0;
  blockFrames();
  EXPECT_EQ(count(particles, "torchtip"), 1);
  EXPECT_EQ(count(particles, "smoke"), 2);
}

// [SECTION] the healing crystal

TEST_F(PortalsAndLights, TheCrystalBeamsAtANearbyPlayer) {
  put(10, 20, "hcl");
  giveRenderer(10, 20);
  stand(12.5, -20);
  blockFrames();
  auto* beam = dynamic_cast<varnel::Q_HealingCrystal*>(block(10, 20)->renderer.get());
  ASSERT_NE(beam, nullptr);
  // The beam goes 2 across, from the cell's centre at 10.5 to the player at 12.5, and half a block
  // up: the square root of 4.25 is 2.0616, and the angle whose tangent is 0.5 / 2 is 14.04
  // degrees, negative as y grows downwards.
  EXPECT_DOUBLE_EQ(beam->width, 2.0615528128088303);
  EXPECT_DOUBLE_EQ(beam->rotation, -14.036243467926477);
  EXPECT_EQ(beam->alpha, 1);
  // Beyond 4 blocks the beam goes; it comes back with the player.
  stand(20.5, -20);
  blockFrames();
  EXPECT_EQ(beam->alpha, 0);
  EXPECT_EQ(as<varnel::Block_HealingCrystal>(10, 20).alpha, 0);
  stand(12.5, -20);
  blockFrames();
  EXPECT_EQ(beam->alpha, 1);
  // A spectator is neither beamed at nor healed.
  world->gamemode = 3;
  world->health = 5;
  // At 50 frames a second a heal comes every 100 frames, so a player in another mode would have
  // had six chances to be healed here.
  blockFrames(600);
  EXPECT_EQ(beam->alpha, 0);
  EXPECT_EQ(world->health, 5);
}

TEST_F(PortalsAndLights, TheCrystalHealsOnceAPeriodUpToTheCaps) {
  struct Case {
    double fps;
    std::vector<int32_t> healTickies;  // over the first 600 frames
  };
  // A heal comes every 2 seconds, that is 100 frames at 50 fps and 120 at 60. The counter is read
  // after the heal and wraps after five periods, so the fifth heal shows 0 and the sixth, reached
  // only at 50 fps, shows 100 again.
  for (const Case& c : {Case{50, {100, 200, 300, 400, 0, 100}}, Case{60, {120, 240, 360, 480, 0}}}) {
    varnel::Game::set_fps(c.fps);
    // Replacing the block gives a new crystal whose counter starts at 0, whatever the case before
    // left.
    put(10, 20, "air");
    put(10, 20, "hcl");
    stand(12.5, -20);
    world->health = 1;
    world->food = 0;
    std::vector<int32_t> heals;
    for (int i = 0; i < 600; ++i) {
      const int32_t before = world->health;
      blockFrames();
      if (world->health != before) heals.push_back(as<varnel::Block_HealingCrystal>(10, 20).ticky);
    }
    EXPECT_EQ(heals, c.healTickies) << c.fps;
    EXPECT_EQ(world->food, 2 * static_cast<int32_t>(heals.size())) << c.fps;
  }
  varnel::Game::set_fps(50);
  world->health = 20;
  world->food = 999;
  blockFrames(100);
  EXPECT_EQ(world->health, 20);
  // Each heal adds 2 food, so 999 would become 1001 and is held at 1000.
  EXPECT_EQ(world->food, 1000);
}

// [SECTION] the mob spawner

class Spawner : public PortalsAndLights {
 protected:
  void SetUp() override {
    PortalsAndLights::SetUp();
    // Stands in for the search for a spawn spot: it notes the arguments as one line of text and
    // always answers with cell (11, 21).
    varnel::Entity_Mob::spawnAreaForTests = [this](std::string_view light, int32_t size, bool soil, double x, double y,
                                                   double minD, double maxD) {
      searches.push_back(quorant::cat(light, " ", size, soil ? " soil " : " ", x, " ", y, " ", minD, " ", maxD));
      return Dyn::array({Dyn(11), Dyn(21)});
    };
  }
  void live(const char* id) { world->mobs.set(id, Dyn::record({{"type", Dyn("zombie")}})); }
  std::vector<std::string> searches;
};

TEST_F(Spawner, ThreeLiveMobsBlockItAndDeadOnesLeaveItsList) {
  for (const char* id : {"a", "b", "c"}) live(id);
  // The handle is kept because the saved state shares the same list: pushes made here reach the
  // spawner, and its removals and additions show up here.
  Dyn list = Dyn::array({Dyn("a"), Dyn("b"), Dyn("c")});
  world->states.set(10, 20, list);
  put(10, 20, "mobSpawner");
  // The draws would let both the attempt and a zombie through, so the three live mobs alone hold
  // it back, and before any search for a spot.
  script = {0.0, 0.0};
  blockFrames();
  EXPECT_TRUE(mobKinds().empty());
  EXPECT_TRUE(searches.empty());
  // Two dead neighbours both go in one attempt; the new mob joins the saved list itself.
  world->mobs.remove("b");
  world->mobs.remove("c");
  // The list is now a, b, c, d with b and c dead. Being neighbours, they would catch a removal
  // loop that skips the entry after the one it removed.
  list.push(Dyn("d"));
  live("d");
  // The 0.5 turns down the zombie and the 0.2 accepts the skeleton.
  script = {0.0, 0.5, 0.2};  // the attempt, then a skeleton
  blockFrames();
  ASSERT_EQ(mobKinds(), std::vector<std::string>{"skeleton"});
  EXPECT_EQ(searches, std::vector<std::string>{"dark 2 10 -20 0 3"});
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.get(0).asString(), "a");
  EXPECT_EQ(list.get(1).asString(), "d");
  EXPECT_TRUE(world->mobs.has(list.get(2).asString()));
  EXPECT_EQ(world->states.get(10, 20).toString(), list.toString());
  const varnel::MobRecord mob(world->mobs.get(list.get(2).asString()));
  // Cell (11, 21) becomes the middle of the cell across, 11 + 0.5, and the negated row as y.
  EXPECT_EQ(mob.x(), 11.5);
  EXPECT_EQ(mob.y(), -21);
}

TEST_F(Spawner, TheKindIsDrawnInTurnAndMayBeNone) {
  struct Case {
    std::vector<double> draws;  // after the attempt's
    std::vector<std::string> kinds;
  };
  // The kinds are tried in the order zombie, skeleton, spider, each with its own draw: 0.2 accepts
  // and 0.5 passes on to the next. Three refusals leave the attempt without a mob.
  for (const Case& c : {Case{{0.2}, {"zombie"}}, Case{{0.5, 0.2}, {"skeleton"}}, Case{{0.5, 0.5, 0.2}, {"spider"}},
                        Case{{0.5, 0.5, 0.5}, {}}}) {
    put(10, 20, "air");
    // The mobs of the case before are cleared, so that neither the count of kinds nor the limit on
    // live mobs carries over.
    world->mobs = Dyn::map();
    put(10, 20, "mobSpawner");
    script = {0.0};
    script.insert(script.end(), c.draws.begin(), c.draws.end());
    blockFrames();
    EXPECT_EQ(mobKinds(), c.kinds);
  }
  // A failed attempt chance, or no spot, spawns nothing; the light is there either way.
  world->mobs = Dyn::map();
  // This draw already fails the attempt, so no kind is drawn and no spot is looked for.
  script = {0.0025};
  blockFrames();
  // A null answer means that no spot was found; the zeros below pass the attempt and the zombie's
  // draw, so the missing spot is what stops the spawn.
  varnel::Entity_Mob::spawnAreaForTests = [](auto...) { return Dyn(); };
  script = {0.0, 0.0};
  blockFrames();
  EXPECT_TRUE(mobKinds().empty());
  EXPECT_TRUE(game->lighting->lQuads.count("blockX10Y20"));
}

}  // namespace portals_and_lights_test
