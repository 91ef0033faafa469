// The world screen's methods whose work belongs to one of its parts: each hands the call on.
#include <functional>
#include <string>

#include "app/Game.hpp"
#include "blockdata/Colors.hpp"
#include "console/DataTagConverter.hpp"
#include "console/DataTagParser.hpp"
#include "entities/Entity_Lightning.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobQueries.hpp"
#include "inventory/Inventory.hpp"
#include "player/Aim.hpp"
#include "scavenger/DirtBalls.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Pause.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinRequests.hpp"
#include "ui/TextLayout.hpp"
#include "world/GameRules.hpp"
#include "world/MobTable.hpp"
#include "world/PlayerState.hpp"
#include "world/World.hpp"

namespace varnel {

// [SECTION] world generation (worldGen)

void Game::initializeWorldGen(std::optional<std::string> seedText, quorant::Dyn cheats, int32_t gamemode, bool hardcore,
                              bool bonusChest) {
  // The seed text and the cheats are taken by value and moved on, so an argument the caller passes
  // as an lvalue is copied once and the generator receives the method's own copy.
  worldGen.initializeWorldGen(std::move(seedText), std::move(cheats), gamemode, hardcore, bonusChest);
}
// run calls this once a frame while generatingWorld is non-zero or making, generateEnder or
// generateNether is set, then shows the waiting page and returns. The logic step and the drawing
// therefore stay off until all four conditions have cleared.
void Game::ef2() { worldGen.ef2(); }
std::optional<std::string> Game::getBiome(int32_t index) { return worldGen.getBiome(index); }
int32_t Game::randomNumber(double min, double max) { return worldGen.randomNumber(min, max); }
// Called on the class rather than on worldGen, so the seed does not depend on the state of this
// screen's generator.
int32_t Game::stringToSeed(std::string_view text) { return WorldGenerator::stringToSeed(text); }
void Game::rTA(int32_t x, int32_t y, std::string_view id) { worldGen.rTA(x, y, id); }
void Game::makeTree(int32_t x, int32_t y, bool seeded, bool golden) { worldGen.makeTree(x, y, seeded, golden); }
void Game::makeGiantMushroom(int32_t x, int32_t y, int32_t kind, bool seeded) {
  worldGen.makeGiantMushroom(x, y, kind, seeded);
}
void Game::makeMine(int32_t x, int32_t y, double size, double length, std::optional<std::string_view> id, bool fixed) {
  worldGen.makeMine(x, y, size, length, id, fixed);
}
void Game::makeCavern(int32_t x, int32_t y, std::string_view liquid) { worldGen.makeCavern(x, y, liquid); }
void Game::makeEnderMine(int32_t x, int32_t y) { worldGen.makeEnderMine(x, y); }
void Game::makeMobSpawner(int32_t x, int32_t y) { worldGen.makeMobSpawner(x, y); }
void Game::buildRoom(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view kind) {
  worldGen.buildRoom(x, y, width, height, kind);
}
void Game::buildHall(int32_t x, int32_t y) { worldGen.buildHall(x, y); }
void Game::buildLadder(int32_t x, int32_t y) { worldGen.buildLadder(x, y); }
void Game::buildStaircase(std::string_view direction, int32_t x, int32_t y) {
  worldGen.buildStaircase(direction, x, y);
}
// An absent kind is handed on as absent; no default is chosen here.
void Game::prizeChest(int32_t x, int32_t y, std::optional<std::string_view> kind) { worldGen.prizeChest(x, y, kind); }

// [SECTION] HUD (hud)

void Game::generateItemNumberTexture() { hud.generateItemNumberTexture(); }
void Game::initHUD() { hud.initHUD(); }
// run reaches this only while hud.hudToggle is set, and the same condition covers the achievement
// message, the effect icons and the boss bar. A HUD element that must stay visible with the
// interface hidden needs its call outside that block.
void Game::renderHUD() { hud.renderHUD(); }
void Game::renderHotbar() { hud.renderHotbar(); }
void Game::renderXPBar() { hud.renderXPBar(); }
void Game::renderHealthBar() { hud.renderHealthBar(); }
void Game::renderHungerBar() { hud.renderHungerBar(); }
void Game::renderArmorBar() { hud.renderArmorBar(); }
void Game::renderAirBar() { hud.renderAirBar(); }
void Game::renderItemMessage() { hud.renderItemMessage(); }
// run calls this after it has refreshed mouseWorldPosition but before updateSelection, so canReach
// still holds the value from before this frame's reach test.
void Game::renderReticle() { hud.renderReticle(); }
void Game::initBossBar() { hud.initBossBar(); }
void Game::renderBossBar() { hud.renderBossBar(); }
void Game::showSign(std::string_view text) { hud.showSign(text); }
void Game::initSign() { hud.initSign(); }
// Unlike renderHUD, this runs in run whether or not hud.hudToggle is set, so hiding the interface
// does not skip it.
void Game::renderSign() { hud.renderSign(); }
// run tests the pointer against hud.hotbarBounds to set mouseCaptured just before the logic step.
// Bounds that no longer match the drawn hotbar would make that step treat the wrong part of the
// window as captured.
void Game::updateHotbarBounds() { hud.updateHotbarBounds(); }
void Game::itemMessageChangeItem(std::string_view text) { hud.itemMessageChangeItem(text); }
std::vector<std::string> Game::getEffectsTooltips(const quorant::Dyn& effects) {
  return hud.getEffectsTooltips(effects);
}
void Game::initEffectsIcons() { hud.initEffectsIcons(); }
void Game::resetEffectIcons() { hud.resetEffectIcons(); }
void Game::renderEffectIcons() { hud.renderEffectIcons(); }
void Game::initAchievementsMessage() { hud.initAchievementsMessage(); }
void Game::renderAchievementMessage() { hud.renderAchievementMessage(); }

// [SECTION] tutorial and touch controls (tutorialTouch)

void Game::renderTutorial() { tutorialTouch.renderTutorial(); }
void Game::renderTouchControls() { tutorialTouch.renderTouchControls(); }

// [SECTION] tooltips (tooltips)

void Game::showBottomTooltip(std::string_view title, std::optional<std::string> second, RECIPE_TYPE type,
                             const quorant::Dyn& recipe) {
  // The second line is moved because it is owned text, while the title is only a view and has to
  // stay valid for the length of the call.
  tooltips.showBottomTooltip(title, std::move(second), type, recipe);
}
void Game::showRightTooltip(std::string_view title, const quorant::Point& anchor, const quorant::Dyn& markers) {
  // The hunt's item values are added here as a fourth argument, so callers of the tooltip need not
  // know about the Scavenger Hunt.
  tooltips.showRightTooltip(title, anchor, markers, ScavengerManager::huntItemValues());
}
void Game::initBottomTooltip() { tooltips.initBottomTooltip(); }
void Game::initTooltipRecipe() { tooltips.initTooltipRecipe(); }
void Game::initRightTooltip() { tooltips.initRightTooltip(); }
void Game::initRightTooltipItems() { tooltips.initRightTooltipItems(); }

// [SECTION] sky and darkness (sky)

void Game::calculateDarkness() { sky.calculateDarkness(); }
void Game::initSky() { sky.initSky(); }
// In run this comes after renderPlayer and before renderWorld. Steps are queued, and among
// entities of equal layer and program their order decides the stacking, so moving the call can
// change what covers what.
void Game::renderSky() { sky.renderSky(); }
void Game::updateCelestialBodies() { sky.updateCelestialBodies(); }
void Game::updateFarGradient() { sky.updateFarGradient(); }
void Game::updateCloseGradient() { sky.updateCloseGradient(); }
void Game::updateTrees() { sky.updateTrees(); }
void Game::initVignette() { sky.initVignette(); }
// run calls this after the lighting and the clouds have been updated for the frame.
void Game::renderVignette() { sky.renderVignette(); }

// [SECTION] the world's drawing (worldView)

void Game::renderWorld() { worldView.renderWorld(); }
void Game::renderSelector() { worldView.renderSelector(); }
// The two cell coordinates are unnamed and dropped: only the progress reaches the view, so passing
// another cell makes no difference to the result.
void Game::renderCracks(int32_t, int32_t, double progress) { worldView.renderCracks(progress); }
RenderChunk* Game::getRenderChunk(int32_t x, int32_t y, bool create) { return worldView.getRenderChunk(x, y, create); }
void Game::renderBlock(int32_t x, int32_t y) { worldView.renderBlock(x, y); }

// [SECTION] Scavenger Hunt view (scavengerView)

#if VARNEL_TEST_HOOKS
std::function<void(const quorant::Dyn&)> GameProbes::scavengerItemProbe;
#endif

void Game::checkForScavengerItem(const quorant::Dyn& item) {
#if VARNEL_TEST_HOOKS
  // The probe sees the item before the view handles it. The test for an empty function is needed
  // because calling an empty std::function throws std::bad_function_call.
  if (scavengerItemProbe) scavengerItemProbe(item);
#endif
  scavengerView.checkForScavengerItem(item);
}
void Game::throwDirtBall(const std::string& id, double x, double y, double speed, double angle,
                         const std::string& ownerMemberID) {
  dirt_balls::throwDirtBall(*this, id, x, y, speed, angle, ownerMemberID);
}
void Game::removeDirtBall(const std::string& id, bool hit) { dirt_balls::removeDirtBall(*this, id, hit); }
void Game::addScavengerMob(Scavenger_Member& member) { scavengerView.addScavengerMob(member); }
void Game::revealFinalItems() { scavengerView.revealFinalItems(); }
void Game::initScavengerUI() { scavengerView.initScavengerUI(); }
void Game::renderScavengerIntroSequence() { scavengerView.renderScavengerIntroSequence(); }
// run calls this only in a Scavenger Hunt, right after scavengerView.renderPlayers, and does so
// even with hud.hudToggle off.
void Game::renderScavengerUI() { scavengerView.renderScavengerUI(); }
double Game::getScavengerItemScale(int32_t index) { return scavengerView.getScavengerItemScale(index); }
double Game::getScavengerItemPosition(int32_t index, bool horizontal, double t) {
  return scavengerView.getScavengerItemPosition(index, horizontal, t);
}
void Game::renderScavengerWinSequence(double t, double duration) {
  scavengerView.renderScavengerWinSequence(t, duration);
}

// [SECTION] skins (skins)

// The skin cache's request for one id without callbacks, the logic step's flush of the
// callbacks waiting for it (src/skins/WorldSkins.hpp). The id's Skin.
quorant::Dyn Game::getSkinObject(std::string_view id) {
  // The varnel:: prefix is required: inside this member the plain name finds Game::getSkinObject
  // first, which hides the free function with its four parameters, and the call would not compile.
  return quorant::Dyn::instance(varnel::getSkinObject(*this, id, nullptr, nullptr));
}

// [SECTION] the player's movement (movement)

void Game::doPlayerLogic() { movement.doPlayerLogic(); }
void Game::doFrostWalker(int32_t x, int32_t y, int32_t radius) { movement.doFrostWalker(x, y, radius); }

// [SECTION] colours of young mobs (Colors)

std::string Game::pickCombinedColor(std::string_view a, std::string_view b) const { return Colors::pickCombined(a, b); }

// [SECTION] the player's state and aim (player_state, aim)

bool Game::isRiding() const { return player_state::isRiding(*world); }
// The world is dereferenced without a test, here as in isRiding and getGameRule, so these may be
// called only while a world is open.
void Game::setGamemode(int32_t gamemode) { player_state::setGamemode(*world, gamemode); }
// Not a plain getter: it also stores the angle in rotAngle, so a later read of that field gives
// the angle of the last call. run sets mouseWorldPosition after inGame, so a call during the logic
// step aims with the position of an earlier frame. With camera.x 10, the pointer at 500 in a
// window 800 wide and zoom 50, that position's x is 10 + (500 - 400) / 50 = 12.
double Game::getRotAngle() {
  rotAngle = aim::rotAngleTo(*world, mouseWorldPosition);
  return rotAngle;
}

// [SECTION] the player's figure (model)

void Game::updateArmorRenderers() { model.updateArmorRenderers(); }
// The first draw step after inGame, so the figure is drawn from the state which this frame's logic
// has just left.
void Game::renderPlayer() { model.renderPlayer(); }
void Game::renderArmor() { model.renderArmor(); }
void Game::renderBowDrawback() { model.renderBowDrawback(); }

// [SECTION] the held buttons' actions (actions)

void Game::mineAndPlaceCode() { actions.mineAndPlaceCode(); }
void Game::startMiningBlock(int32_t x, int32_t y) { actions.startMiningBlock(x, y); }
// An empty result means there is no target cell, and callers must test for it: mMC returns without
// picking anything then. The point holds doubles, which mMC casts to int32_t before it asks for a
// block.
std::optional<quorant::Point> Game::selectedBlock() const { return actions.selectedBlock(); }
std::optional<BlockTarget> Game::getClosestBlock(bool acceptFullWater) {
  return actions.getClosestBlock(acceptFullWater);
}
quorant::Dyn Game::getFurthestEmptyBlock(bool force, bool placeNextToWater) {
  return actions.getFurthestEmptyBlock(force, placeNextToWater);
}
quorant::Dyn Game::getFurthestEmptyBlock2(bool orLast) { return actions.getFurthestEmptyBlock2(orLast); }
bool Game::useTargetBlock(int32_t x, int32_t y) { return actions.useTargetBlock(x, y); }

// [SECTION] the mobs the pointer is on, the falling blocks in a box (mob_queries)

std::optional<std::string> Game::getClosestMob() { return mob_queries::getClosestMob(*this); }
// The two doubles are ignored: the query gets the game and the held item's type, so the caller
// can't move the search by passing another position.
std::optional<std::string> Game::getBreedableMob(double, double, std::string_view heldType) {
  return mob_queries::getBreedableMob(*this, heldType);
}
// As with getBreedableMob, the position arguments have no effect; an empty result must be handled
// by the caller.
std::optional<std::string> Game::getGrowableMob(double, double, std::string_view heldType) {
  return mob_queries::getGrowableMob(*this, heldType);
}
// Here, unlike in the two queries above, the position counts: the whole box is passed on.
std::optional<std::string> Game::fallingBlockCollision(double x, double y, double width, double height) {
  return mob_queries::fallingBlockCollision(*this, x, y, width, height);
}

// [SECTION] the mouse buttons (mouse)

void Game::rightClickUp() { mouse.rightClickUp(); }

// [SECTION] the timed use of the held item (itemUse)

bool Game::canEatFood(std::string_view type) { return itemUse.canEatFood(type); }
void Game::startUseItem(int32_t timer) { itemUse.startUseItem(timer); }
void Game::useItemAnimation() { itemUse.useItemAnimation(); }
void Game::useItem() { itemUse.useItem(); }
void Game::resetUseItem() { itemUse.resetUseItem(); }
// An absent slot is passed on as it is, so the choice of a slot in that case lies with itemUse.
void Game::useUpItem(std::optional<int32_t> slot) { itemUse.useUpItem(slot); }

// [SECTION] weather (weather)

quorant::Ref<Entity_Lightning> Game::newLightning() { return weather.newLightning(); }

// [SECTION] the world step (worldStep)

void Game::onCertainInterval() { worldStep.onCertainInterval(); }

// [SECTION] interface texts (text_layout)

std::string Game::secondsToString(int32_t seconds) { return text_layout::secondsToString(seconds); }
std::string Game::wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width, int32_t maxLines) {
  return text_layout::wordWrap(text, font, width, maxLines);
}

// [SECTION] game rules (game_rules)

quorant::Dyn Game::getGameRule(std::string_view name) { return game_rules::getGameRule(*world, name); }

// [SECTION] the data tags of commands (DataTagParser, DataTagConverter, with the screen's tables)

namespace game_command_objects_detail {

// Builds a new converter for each call, from the shared enchantment names, this screen's potion
// data and two matchers for typed mob names. Building it late means that it sees the world open at
// that moment, or none.
DataTagConverter converterOf(const Game& game) {
  // Without an open world no kind lists a variant: a typed name spawns its kind.
  static const MobTable noTable;
  // The second matcher keeps this pointer after the function has returned, which is why the empty
  // table is static: a plain local would be gone by then. For an open world it points into that
  // world, so a converter must not outlive it. The three methods below keep to this by using the
  // converter as a temporary within one expression.
  const MobTable* mobData = game.world ? &game.world->mobData : &noTable;
  // The mob matcher captures nothing, while the variant matcher captures the table pointer by
  // value. Capturing the local variable mobData by reference would leave it dangling once the
  // converter is returned.
  return DataTagConverter(
      DataTagTables{Game::enchantmentNames, game.tables.potionData,
                    [](std::string_view typed) { return Entity_Mob::matchMobID(typed); },
                    [mobData](std::string_view typed) { return Entity_Mob::matchMobVariant(typed, *mobData); }});
}

}  // namespace game_command_objects_detail

// Parsing needs neither the world nor the screen's tables, so it works on the text alone; the
// names in the result are matched against the tables only by the convert methods.
quorant::Dyn Game::parseCommandObject(std::string_view text) { return DataTagParser::parse(text); }

BlockState Game::convertObjectToBlockState(std::string_view id, const quorant::Dyn& tags) const {
  return game_command_objects_detail::converterOf(*this).toBlockState(id, tags);
}

// Takes one record instead of a separate id and tags as convertObjectToBlockState does, and lets
// the caller choose through trimId.
quorant::Dyn Game::convertObjectToItem(const quorant::Dyn& record, bool trimId) const {
  return game_command_objects_detail::converterOf(*this).toItem(record, trimId);
}

quorant::Dyn Game::convertObjectToExtras(std::string_view type, const quorant::Dyn& tags) const {
  return game_command_objects_detail::converterOf(*this).toExtras(type, tags);
}

// [SECTION] the parts above the subsystems that call these (the inventory and pause screens,
// movement and model, hud, weather, the party client), and the screen's handle

bool Game::inventoryOpen() const { return inventario && inventario->currentFrame != 1; }
// A screen not yet created counts as closed. Any page other than CLOSED_PAGE counts as open, so
// this is also true on the waiting page while a world loads and on the screenshot page, not just
// on the pause page.
bool Game::pauseScreenOpen() const { return blackScreen && blackScreen->currentFrame != Menu_Pause::CLOSED_PAGE; }
PlayerControls Game::playerControls() const {
  // The values are matched to the fields of PlayerControls by position. Two neighbours of the same
  // type, put in the wrong order, would still compile and silently swap their meaning, so a change
  // to the struct's field order must be repeated here.
  return {movement.leftKey,    movement.rightKey,     movement.upKey, movement.sneaking,
          movement.visibility, model.characterXScale, model.animate};
}
// Writes the frame straight into the HUD, with no range test here.
void Game::setBossBarFrame(int32_t frame) { hud.bossBarFrame = frame; }
// Each call appends one entry and looks for no duplicate: two calls with the offsets (3, 5) add
// two equal entries.
void Game::rainNearThePlayer(double dx, double dy) { weather.closeRains.emplace_back(dx, dy); }
void Game::rainHitsMobs(const quorant::Point& at) { Entity_Mob::rainFallsOnMobs(*this, at); }
void Game::sendDirtBallThrow(double power, double angle) {
  // Only the power and the angle are sent. No ball is created here, in contrast to throwDirtBall,
  // which also needs an id, a position and the owner's member id.
  ScavengerManager::packetToServer_throwDirtBall(power, angle);
}
// The handle does not keep the screen alive, so a holder must lock it and test the result before
// each use. It is empty unless a shared_ptr already owns the screen, which also means that a call
// from the constructor yields an empty handle.
std::weak_ptr<GameShared> Game::weakScreen() { return weak_from_this(); }

// [SECTION] recipes and potions (tables)

void Game::generateRecipes() { tables.generateRecipes(isScavenger); }
void Game::initPotionData() { tables.initPotionData(); }

}  // namespace varnel
