// The world screen as an object: its fields and their first values, the construction order,
// the pause flag, and its members by name (fields, closures, the statics).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "contract/PlayerControls.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/WallClock.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

// Pins down what a freshly built world screen holds and how it answers to names. Most tests start
// from the `game` and `world` the fixture provides, and build a second screen with `makeGame`
// where construction itself, or the separation of two screens, is in question. Values go in
// through C++ members and come out through `getField`, `getMember` or `getStatic`, or the other
// way round, so that the two routes are checked against each other. Several tests release `game`
// or a closure and watch a weak pointer to learn who owns the screen.
class GameObject : public varnel_test::GameFixture {};

TEST_F(GameObject, ReportsItsFieldsInDeclarationOrderWithPawsedSecond) {
  const std::vector<std::string>& names = Game::fieldNames();
  // An assertion rather than an expectation, because the fixed indices below would read past the
  // end of a shorter list.
  ASSERT_EQ(names.size(), 277u);
  EXPECT_EQ(names[0], "seed");
  EXPECT_EQ(names[1], "pawsed");
  EXPECT_EQ(names[2], "pawsedWasManuallySet");
  EXPECT_EQ(names[11], "world");
  EXPECT_EQ(names.back(), "mouseWheelThing");
  // A set drops repeats, so equal sizes mean that no field name is listed twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // Every field takes back the value it gives (the world, shared with its opener, is no value).
  for (const std::string& name : names) {
    // `setField` refuses the world and `getField` gives null for it, so a round trip could not
    // succeed.
    if (name == "world") continue;
    EXPECT_TRUE(game->setField(name, game->getField(name))) << name;
  }
}

TEST_F(GameObject, StartsWithTheInitialValues) {
  Game& g = *game;
  EXPECT_EQ(g.worldGen.seed, 0);
  EXPECT_TRUE(g.loadWorld);
  EXPECT_FALSE(g.worldGen.firstTime);
  EXPECT_EQ(g.worldGen.generatingWorld, 0);
  EXPECT_EQ(g.camera.x, 500);  // the player's camera comes with the first logic step
  EXPECT_EQ(g.camera.y, -120);
  EXPECT_EQ(g.zoom, 30);
  EXPECT_EQ(g.gCMTimer, 15);
  EXPECT_EQ(g.reach, 4);
  EXPECT_EQ(g.worldGen.atHeight, 58);
  EXPECT_EQ(g.worldGen.coalIronFrequency, 15);
  EXPECT_EQ(g.hud.achievementsEntityFrame, 1);
  EXPECT_EQ(g.scavengerView.scavengerIntroCountdownSeconds, 4);
  EXPECT_EQ(g.scavengerView.scavengerLastItemRevealed, -1);
  // The frame is text, not a number, so it is compared with "1".
  EXPECT_EQ(g.itemUse.bowDrawbackFrame, "1");
  EXPECT_TRUE(g.hud.hudToggle);
  EXPECT_TRUE(g.worldGen.noWater);
  EXPECT_TRUE(g.model.characterSkinVisible);
  // No cell of a world and no inventory slot has these values.
  EXPECT_EQ(g.currentlyMiningBlock, (std::array<int32_t, 2>{-1000, -1000}));
  EXPECT_EQ(g.itemUse.itemUseAnimationTimer, -1);
  EXPECT_EQ(g.itemUse.itemUseAnimationSelectedItem, -1);
  // The list starts with one point at the origin, not empty, so code that counts near rains has to
  // allow for that first entry.
  EXPECT_TRUE(g.getField("closeRains").deepEquals(Dyn::array({Dyn::record({{"x", 0.0}, {"y", 0.0}})})));
  EXPECT_EQ(g.worldGen.liquids, (std::vector<std::string>{"wr", "la", "ad"}));
  EXPECT_EQ(g.hud.effectIconLabels.size(), 12u);
  EXPECT_EQ(g.hud.effectIconLabels.back(), "waterbreathing");
  EXPECT_EQ(g.tables.enchantBookTypesList.size(), 10u);
  EXPECT_EQ(g.model.characterColorTransform, (std::array<double, 8>{1, 1, 1, 1, 0, 0, 0, 0}));
  // Stops the test before the element at index 5 is read from a list that is too short.
  ASSERT_EQ(g.model.armorOffsets.size(), 6u);
  // The last of the six offsets is compared as a record, which also fixes the names its parts have
  // when read dynamically. Its matrix must equal the character's own starting matrix.
  EXPECT_TRUE(g.getField("armorOffsets")
                  .get(5)
                  .deepEquals(Dyn::record({{"matrix", g.getField("characterMatrix")},
                                           {"x", 0.0},
                                           {"y", 0.0},
                                           {"rotation", 0.0},
                                           {"hide", false}})));
  // Darkness by time of day: light through the day, darkest at night.
  struct Darkness {
    int time;
    double value;
  };
  // The samples sit at the corners of the curve. It is 0 from 3 to 46, climbs by 0.1 a step from
  // 47 (0.1) to 51 (0.5), stays at 0.7 between 58 and 91, then falls through 0.4 at 99 to 0.3 at
  // 0, where the day wraps round.
  for (Darkness d : {Darkness{0, 0.3}, {2, 0.1}, {3, 0}, {46, 0}, {47, 0.1}, {51, 0.5}, {52, 0.6}, {58, 0.7},
                     {91, 0.7}, {92, 0.6}, {98, 0.5}, {99, 0.4}}) {
    EXPECT_EQ(g.sky.timeDarkness[static_cast<size_t>(d.time)], d.value) << d.time;
  }
  // Between four and six minutes of frames at 50 frames per second.
  EXPECT_GE(g.worldStep.musicCountdown, 12000);
  // The countdown is in frames: 4 x 60 x 50 = 12000 is allowed, while 6 x 60 x 50 = 18000 is just
  // out of range.
  EXPECT_LT(g.worldStep.musicCountdown, 18000);
  // The objects of the screen, and the player's way back to it.
  EXPECT_TRUE(g.inventario && g.blackScreen && g.lighting && g.sky.clouds && g.console && g.skins.spawnskinTextureManager);
  EXPECT_EQ(g.blockSelector->layer, -2);
  EXPECT_EQ(g.worldView.vectorEntity->layer, -1);
  EXPECT_EQ(g.worldView.worldGradientEntity->layer, 3);
  EXPECT_TRUE(g.reticleLine->customBlendFunc.has_value());
  // The link runs both ways: building the screen also sets the player's pointer back to it.
  EXPECT_EQ(world->player->game, &g);
}

TEST_F(GameObject, MakesItsObjectsInOrder) {
  // Recording has to be on before `makeGame`, since the steps compared are those of the
  // construction.
  recordSteps();
  auto other = makeGame(makeWorld());
  // The whole list is compared, so a step that is added, lost or moved fails the test. A
  // deliberate change to the construction order has to be repeated here.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "blockSelector", "miningCracks", "reticle", "vectorRenderer", "worldGradientEntity",
                       "lighting", "clouds", "console", "particleEntity", "spawnskinTextureManager", "initSky",
                       "initEffects", "initPotionData", "resetEffectIcons", "generateRecipes",
                       "generateItemNumberTexture", "inventario", "blackScreen", "musicCountdown", "resize",
                       "discordUseWorld"}));
}

TEST_F(GameObject, TakesItsStartTimesFromTheEngineWallClock) {
  // The source is replaced before the second screen is made, because construction reads the clock
  // for the presence's start time.
  quorant::WallClock::setSource([] { return 1.7e12 + 345; });
  EXPECT_EQ(Game::wallClockMillis(), 1.7e12 + 345);
  auto other = makeGame(makeWorld());
  // 1.7e12 + 345 milliseconds is 1700000000.345 seconds; the fraction is dropped.
  EXPECT_EQ(app->discordCurrentTimestamp, 1700000000);  // the presence's start, in seconds
  other->initScavengerUI();
  // The scavenger start keeps the full milliseconds, unlike the presence. `value_or(0)` turns a
  // start time that was not set into a plain mismatch.
  EXPECT_EQ(other->scavengerView.scavengerStartAnimationStartTime.value_or(0), 1.7e12 + 345);
}

TEST_F(GameObject, AGeneratingScreenStartsGenerationWithTheDefaults) {
  recordSteps();
  Game::Options options;
  options.generate = true;
  auto w = makeWorld();
  auto generating = makeGame(w, options);
  // Sizes are unsigned, so with fewer than two steps the subtraction below would wrap round to a
  // huge index.
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[steps.size() - 2], "initializeWorldGen");
  // Loading and generating exclude each other: the option turns off `loadWorld`, which is true on
  // an ordinary screen, and sets `firstTime` and `generatingWorld`.
  EXPECT_FALSE(generating->loadWorld);
  EXPECT_TRUE(generating->worldGen.firstTime);
  EXPECT_EQ(generating->worldGen.generatingWorld, 1);
  // No seed text: a random whole number below a million; cheats on, creative, no hardcore.
  EXPECT_FALSE(w->seedNum.empty());
  // The seed is kept as text, hence the conversion. `std::stod` throws on text that holds no
  // number.
  EXPECT_LT(std::stod(w->seedNum), 1000000);
  EXPECT_EQ(w->cheats, true);
  EXPECT_EQ(w->gamemode, 1);
  EXPECT_FALSE(w->hardcore);
  EXPECT_FALSE(generating->worldGen.bonusChest);
}

TEST_F(GameObject, TwoScreensShareNoValue) {
  auto other = makeGame(makeWorld());
  other->camera.x = 3;
  other->model.armorOffsets[0].x = 7;
  // The matrix is changed in place, which would show in the first screen if the two offsets held
  // the same storage.
  other->model.armorOffsets[0].matrix.translate(1, 1);
  other->weather.closeRains.clear();
  EXPECT_EQ(game->camera.x, 500);
  EXPECT_EQ(game->model.armorOffsets[0].x, 0);
  // Compared with a newly made matrix, so the first screen's must still have its starting values.
  EXPECT_EQ(game->model.armorOffsets[0].matrix.values, quorant::Matrix4().values);
  EXPECT_EQ(game->weather.closeRains.size(), 1u);
  EXPECT_NE(game->inventario.get(), other->inventario.get());
}

TEST_F(GameObject, TheWorldsPlayerDoesNotKeepItsScreenAlive) {
  // The weak pointer does not own the screen. Once the fixture's pointer is reset, it expires only
  // if nothing else, the player included, holds an owning one.
  std::weak_ptr<Game> watch = game;
  game.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(world->player->game, nullptr);
}

TEST_F(GameObject, PawsedIsStoredExceptWhileAScavengerStartRuns) {
  EXPECT_FALSE(game->get_pawsed());
  // The setter returns the value it was given, not the state that results; the two differ on the
  // scavenger screen below.
  EXPECT_TRUE(game->set_pawsed(true));
  EXPECT_TRUE(game->get_pawsed());
  EXPECT_TRUE(game->pawsedWasManuallySet);

  Game::Options options;
  options.scavenger = true;
  auto hunt = makeGame(makeWorld(), options);
  EXPECT_TRUE(hunt->get_pawsed());
  EXPECT_FALSE(hunt->set_pawsed(false));  // the value given comes back...
  EXPECT_TRUE(hunt->get_pawsed());        // ...but is not stored
  // Writing by name goes by the same rule: it reports success although the flag still reads true
  // afterwards.
  EXPECT_TRUE(hunt->setField("pawsed", Dyn(false)));
  EXPECT_TRUE(hunt->getField("pawsed").asBool());
  // Ending the start animation lifts the override. The flag then reads false, since neither
  // attempt to set it was stored, and from here on it is stored as usual.
  hunt->scavengerView.scavengerStartAnimationEnded = true;
  EXPECT_FALSE(hunt->get_pawsed());
  hunt->set_pawsed(true);
  EXPECT_TRUE(hunt->get_pawsed());
}

TEST_F(GameObject, FieldsAreReadAndWrittenByName) {
  Game& g = *game;
  EXPECT_TRUE(g.setField("zoom", Dyn(12)));
  EXPECT_EQ(g.zoom, 12);
  // The value went in as the integer 12 but reads back as a float: a write converts to the field's
  // declared kind.
  EXPECT_TRUE(g.getField("zoom").isFloat());
  EXPECT_TRUE(g.setField("camera", Dyn::record({{"x", 1.5}, {"y", -2.0}})));
  EXPECT_EQ(g.camera.x, 1.5);
  EXPECT_TRUE(g.getField("camera").deepEquals(Dyn::record({{"x", 1.5}, {"y", -2.0}})));
  EXPECT_TRUE(g.setField("hotbarBounds", Dyn::record({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}})));
  // The right edge is derived as x + width = 1 + 3 = 4, which shows that the integers reached the
  // rectangle's own fields.
  EXPECT_EQ(g.hud.hotbarBounds.get_right(), 4);
  EXPECT_TRUE(g.setField("ENDING", Dyn("dragon1")));
  EXPECT_EQ(g.ENDING, "dragon1");
  // Null is a valid value for an optional field and empties it, whereas the world refuses null
  // further down.
  EXPECT_TRUE(g.setField("ENDING", Dyn()));
  EXPECT_FALSE(g.ENDING.has_value());
  EXPECT_TRUE(g.setField("transformMobs", Dyn::map({{"pig1", true}})));
  EXPECT_EQ(g.transformMobs.count("pig1"), 1u);
  EXPECT_TRUE(g.getField("inventario").isInstance());
  // Reading an object field by name gives the very object the screen owns, not a copy.
  EXPECT_EQ(&g.getField("inventario").object(), g.inventario.get());

  // Refusals: no such field, a value of the wrong kind, an object of another class, the world.
  EXPECT_TRUE(g.getField("noSuchField").isNull());
  EXPECT_FALSE(g.setField("noSuchField", Dyn(1)));
  EXPECT_FALSE(g.setField("zoom", Dyn("near")));
  // A refused write leaves the field as it was, here at the 12 set earlier.
  EXPECT_EQ(g.zoom, 12);
  EXPECT_FALSE(g.setField("inventario", g.getField("blackScreen")));
  EXPECT_FALSE(g.setField("world", Dyn()));
  EXPECT_TRUE(g.getField("world").isNull());
}

TEST_F(GameObject, AClosureTakesItsArgumentsWithTheMethodsDefaults) {
  Dyn addDrop = game->getMember("addDrop");
  ASSERT_TRUE(addDrop.isFunction());
  // A closure with this many parameters reports -1 and takes one array holding all of them. A
  // single parameter gives 1, and an unknown name gives -2.
  EXPECT_EQ(Game::closureArity("addDrop"), -1);  // six parameters: one list
  // The double brackets matter: the outer list is the call's arguments, the inner array is the one
  // argument that carries them.
  addDrop.call({Dyn::array({Dyn("dt"), Dyn(3.5), Dyn(-10.5)})});
  ASSERT_EQ(world->drops.size(), 1u);
  const varnel::DropRecord drop(world->drops.get(world->drops.keys()[0]));
  // A bare item id is completed to a whole item: a count of 1, a 0, and an empty record of extras.
  EXPECT_TRUE(drop.item().deepEquals(Dyn::array({Dyn("dt"), Dyn(1), Dyn(0), Dyn::record()})));
  EXPECT_EQ(drop.x(), 3.5);

  // Numbers convert to the declared kind, and null or missing optional arguments take defaults.
  Dyn usePortal = game->getMember("usePortal");
  EXPECT_EQ(Game::closureArity("usePortal"), 1);
  Dyn volume = game->getMember("getVolumeToPlayer");
  EXPECT_EQ(volume.call({Dyn(0), Dyn()}).asFloat(), 1.0);
  Dyn setPawsed = game->getMember("set_pawsed");
  // The integer 1 becomes true for the boolean parameter, and the setter's return value comes back
  // through the closure.
  EXPECT_TRUE(setPawsed.call({Dyn(1)}).asBool());
  EXPECT_TRUE(game->pawsedWasManuallySet);
  EXPECT_TRUE(game->getMember("run").call({}).isNull());
  EXPECT_TRUE(game->getMember("noSuchMember").isNull());
  EXPECT_EQ(Game::closureArity("noSuchMember"), -2);
}

TEST_F(GameObject, AClosureKeepsActingOnItsScreenAfterAnotherWorldOpens) {
  open();
  Dyn getRandom = game->getMember("getRandom");
  // Watches the first screen without owning it, so that the closure is the only thing that can
  // keep it alive once `game` is replaced.
  std::weak_ptr<Game> first = game;
  // Another world opens: the application lets go of the first screen.
  game = makeGame(makeWorld());
  open();
  ASSERT_FALSE(first.expired());
  // The first number of a sequence starting from seed 0, so the closure ran on the first screen's
  // state. The new screen's seed is still 0 afterwards.
  EXPECT_DOUBLE_EQ(getRandom.call({}).asFloat(), 0.21132115912208504);
  EXPECT_EQ(first.lock()->worldGen.seed, 49297);
  EXPECT_EQ(game->worldGen.seed, 0);
  // Letting go of the closure releases the last owner. A closure stored for long would hold its
  // whole screen in memory just as long.
  getRandom = Dyn();
  EXPECT_TRUE(first.expired());
}

TEST_F(GameObject, GetRandomIsTheGeneratorsSequence) {
  EXPECT_DOUBLE_EQ(game->getRandom(), 0.21132115912208504);
  // Each call sets seed = (seed x 9301 + 49297) mod 233280 and returns seed / 233280. From 0 the
  // state becomes 49297, giving 0.2113; the next state is 165494, giving 0.7094.
  EXPECT_EQ(game->worldGen.seed, 49297);
  EXPECT_DOUBLE_EQ(game->getRandom(), 0.7094221536351166);
  EXPECT_DOUBLE_EQ(game->getRandom(), 0.5467721193415638);
  // The product leaves the 32-bit range; the state stays exact in a double.
  game->worldGen.seed = 233279;
  // 233279 x 9301 + 49297 = 2169777276, above the signed 32-bit maximum of 2147483647. Its
  // remainder is 39996, so the result is about 0.1715; an overflowing product would give another
  // state.
  double next = game->getRandom();
  EXPECT_EQ(game->worldGen.seed, std::fmod(233279.0 * 9301 + 49297, 233280));
  EXPECT_DOUBLE_EQ(next, game->worldGen.seed / 233280);
}

TEST_F(GameObject, TheMembersThatExistAsValues) {
  Game& g = *game;
  // The pointer tests: the left and top edges are inside, the right and bottom outside.
  g.hud.hotbarBounds = quorant::Rectangle(100, 300, 180, 22);
  // The button begins at x = 280, exactly where the hotbar ends (100 + 180), so the shared edge
  // must belong to one of them only.
  g.hud.inventoryButtonBounds = quorant::Rectangle(280, 300, 9, 22);
  struct Mouse {
    double x, y;
    bool hotbar, button;
  };
  // At (279.9, 321.9) the pointer is still on the hotbar; at (280, 300) it is on the button alone,
  // and `isMouseOverUI` is false there because it follows the hotbar. The last two points lie just
  // left of x = 100 and on the bottom edge, 300 + 22 = 322.
  for (Mouse m : {Mouse{100, 300, true, false}, {279.9, 321.9, true, false}, {280, 300, false, true},
                  {99, 310, false, false}, {150, 322, false, false}}) {
    app->mouse = quorant::Point(m.x, m.y);
    EXPECT_EQ(g.isMouseOverHotbar(), m.hotbar) << m.x << "," << m.y;
    EXPECT_EQ(g.isMouseOverUI(), m.hotbar) << m.x << "," << m.y;
    EXPECT_EQ(g.isMouseOverInventoryButton(), m.button) << m.x << "," << m.y;
  }

  // All three start away from their resting values, so each check below proves that the call reset
  // it.
  g.mouse.rMouseD = 7;
  g.mouse.waitTillRightMouseIsUp = true;
  g.mouse.treatingClickAsRightClick = true;
  g.getMember("rightClickUp").call({});
  EXPECT_EQ(g.mouse.rMouseD, 0);
  EXPECT_FALSE(g.mouse.waitTillRightMouseIsUp);
  EXPECT_FALSE(g.mouse.treatingClickAsRightClick);

  g.forceCloseInventory();  // nothing open: nothing happens
  EXPECT_EQ(g.inventario->currentFrame, 1);
  g.inventario->gotoAndStop("chest");
  g.forceCloseInventory();
  EXPECT_EQ(g.inventario->currentFrame, 1);

  Dyn record = Dyn::record({{"a", 1}});
  Dyn list = Dyn::list();
  list.push(Dyn(1));
  // `same` asks for identity, not equal contents: a record passes through without being copied.
  EXPECT_TRUE(Game::makeDynamicMap(record).same(record));
  // An array is not taken for a map even when empty; it gives null, as a number or null does.
  EXPECT_TRUE(Game::makeDynamicMap(Dyn::array()).isNull());
  EXPECT_TRUE(Game::makeDynamicMap(Dyn(3)).isNull());
  EXPECT_TRUE(Game::makeDynamicMap(Dyn()).isNull());
  EXPECT_TRUE(Game::makeDynamicArray(record).isNull());
  EXPECT_TRUE(Game::makeDynamicArray(list).same(list));
  // A list is turned into a new array with the same elements, while a value that is already an
  // array comes back as itself. Changes to the result therefore reach the source only in the
  // second case.
  Dyn copied = Game::makeArrayOfDynamicMaps(list);
  EXPECT_TRUE(copied.isArray());
  EXPECT_TRUE(copied.deepEquals(Dyn::array({Dyn(1)})));
  Dyn array = Dyn::array({record});
  EXPECT_TRUE(Game::makeArrayOfDynamicMaps(array).same(array));
  EXPECT_TRUE(Game::makeArrayOfDynamicMaps(record).isNull());
}

// What the subsystems below the player, the HUD, the weather and the screens read and set there
// through the screen.
TEST_F(GameObject, TheLowerSubsystemsReachThePartsAboveThroughTheScreen) {
  Game& g = *game;
  // Every control lands in its own field (the snapshot is built by position).
  g.movement.leftKey = true;
  g.movement.upKey = true;
  g.movement.visibility = 0.3;
  g.model.characterXScale = -1;
  g.model.animate = 4;
  varnel::PlayerControls c = g.playerControls();
  EXPECT_TRUE(c.leftKey);
  EXPECT_FALSE(c.rightKey);
  EXPECT_TRUE(c.upKey);
  EXPECT_FALSE(c.sneaking);
  EXPECT_EQ(c.visibility, 0.3);
  EXPECT_EQ(c.facing, -1);
  EXPECT_EQ(c.armPose, 4);
  // The second round sets the keys that were off and clears those that were on. Two controls
  // swapped in the snapshot would show in one of the rounds.
  g.movement.leftKey = g.movement.upKey = false;
  g.movement.rightKey = g.movement.sneaking = true;
  c = g.playerControls();
  EXPECT_FALSE(c.leftKey);
  EXPECT_TRUE(c.rightKey);
  EXPECT_FALSE(c.upKey);
  EXPECT_TRUE(c.sneaking);

  // The screens count as open on any page but their first; by name too.
  EXPECT_FALSE(g.inventoryOpen());
  EXPECT_FALSE(g.pauseScreenOpen());
  g.inventario->gotoAndStop("chest");
  g.blackScreen->currentFrame = varnel::Menu_Pause::PAUSED_PAGE;
  EXPECT_TRUE(g.getMember("inventoryOpen").call({}).asBool());
  EXPECT_TRUE(g.getMember("pauseScreenOpen").call({}).asBool());
  g.inventario->gotoAndStop(1);
  g.blackScreen->currentFrame = varnel::Menu_Pause::CLOSED_PAGE;
  EXPECT_FALSE(g.inventoryOpen());
  EXPECT_FALSE(g.pauseScreenOpen());

  g.getMember("setBossBarFrame").call({Dyn(37)});
  EXPECT_EQ(g.hud.bossBarFrame, 37);
  // Removes the point the list starts with, so the one counted below comes from the call.
  g.weather.closeRains.clear();
  g.getMember("rainNearThePlayer").call({Dyn(-12), Dyn(30)});
  ASSERT_EQ(g.weather.closeRains.size(), 1u);
  EXPECT_EQ(g.weather.closeRains[0].x, -12);
  EXPECT_EQ(g.weather.closeRains[0].y, 30);

  // The handle lets go with the screen.
  std::weak_ptr<varnel::GameShared> handle = g.weakScreen();
  EXPECT_EQ(handle.lock().get(), static_cast<varnel::GameShared*>(&g));
  // Destroys the screen, so `g` refers to nothing from here on; only the handle may still be
  // asked.
  game.reset();
  EXPECT_TRUE(handle.expired());
}

TEST_F(GameObject, StaticsAndStaticOperationsByName) {
  EXPECT_EQ(Game::staticOperationNames().size(), 14u);
  Dyn names = Game::getStatic("newgroundsAchievementNames");
  Dyn texts = Game::getStatic("achievements");
  // The sizes are asserted because the entries at 36 and 42 are read below.
  ASSERT_EQ(names.size(), 46u);
  ASSERT_EQ(texts.size(), 46u);
  EXPECT_EQ(names.get(36).asString(), "Slay the Ender Dragon");
  EXPECT_EQ(texts.get(42).asString(), "Slay a ghast by its fireball");
  EXPECT_EQ(Game::getStatic("biomes").get(6).asString(), "mushroom");
  // The static is handed out by identity, so a change made through the dynamic value reaches
  // `Game::enchantTypes` itself.
  EXPECT_TRUE(Game::getStatic("enchantTypes").same(Game::enchantTypes));

  Dyn item = Game::getStatic("item");
  // Missing arguments take the defaults: a count of 1 and a second number of 0. The extras are an
  // empty record in both calls.
  EXPECT_TRUE(item.call({Dyn("dt")}).deepEquals(Dyn::array({Dyn("dt"), Dyn(1), Dyn(0), Dyn::record()})));
  EXPECT_TRUE(item.call({Dyn("dt"), Dyn(5), Dyn(2)})
                  .deepEquals(Dyn::array({Dyn("dt"), Dyn(5), Dyn(2), Dyn::record()})));
  Dyn angle = Game::getStatic("angleBetweenVectors");
  EXPECT_DOUBLE_EQ(angle.call({Dyn::record({{"x", 1}, {"y", 0}}), Dyn::record({{"x", 0}, {"y", 1}})}).asFloat(),
                   std::numbers::pi / 2);
  // The 0.9 is the square root of 0.81, so the result is 2 x 0.5 / 1.9, about 0.526.
  EXPECT_DOUBLE_EQ(Game::getStatic("migrateAcc").call({Dyn(2), Dyn(0.81)}).asFloat(), 2 * 0.5 / (0.9 + 1));
  EXPECT_TRUE(game->getMember("migrateSpeed").call({Dyn(3)}).asFloat() == 1.5);
  // An object argument of another class reads as null: without a font there is nothing to wrap.
  EXPECT_TRUE(Game::getStatic("wordWrap").call({Dyn("abc"), Dyn(3), Dyn(7)}).isNull());
  EXPECT_EQ(Game::getStatic("secondsToString").isNull(), true);  // a method's closure, not static
  // 65 seconds is 1 minute and 5 seconds, with the seconds padded to two digits.
  EXPECT_EQ(game->getMember("secondsToString").call({Dyn(65)}).asString(), "1:05");
  // A static operation's closure binds no screen.
  EXPECT_TRUE(Game::getStatic("run").isNull());
}

TEST_F(GameObject, UniqueIdsAvoidTheKeysOfTheirContainer) {
  Dyn taken = Dyn::map({{"drop1073741823", true}});
  // 0.5 of 2147483647 rounds down to 1073741823, which the map already holds under this prefix, so
  // a second number is drawn: 0.25 gives 536870911.
  varnel_test::scriptRandom({0.5, 0.25});
  EXPECT_EQ(Game::uniqueID(taken, "drop"), "drop536870911");
}

TEST_F(GameObject, AngleBetweenVectorsNormalisesBoth) {
  quorant::Point a(1, 0), b(0, 1);
  EXPECT_DOUBLE_EQ(Game::angleBetweenVectors(a, b), std::numbers::pi / 2);
  // Parallel vectors of different lengths: the angle is 0 only if length plays no part.
  quorant::Point c(2, 0), d(3, 0);
  EXPECT_EQ(Game::angleBetweenVectors(c, d), 0);
  // The arguments are normalised in place, from lengths 2 and 3 to 1. A caller that still needs
  // the lengths must pass copies.
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(d.x, 1);
}

}  // namespace
