/*
 * Lets block, entity and renderer code reach the world screen without holding a Game, by passing
 * each request on through `game_`. Reads and writes of saved state go to the World in
 * `game_.world`, while operations with rules or effects go back to Game's own methods or to one of
 * its parts. Some work is done in place: making a dropped item, burning what stands in a fire, and
 * filling in the inventory screen before it changes frame. The last section runs the other way,
 * with notices of changed cells, cleared scenes and changed slots that this code turns into
 * updates of the drawing, the lights and the Scavenger Hunt. The methods that use `game_.world`
 * without testing it need a world to be held.
 */
#include "app/GameWorldAccess.hpp"

#include <string>
#include <utility>

#include "app/Game.hpp"
#include "app/UniqueKey.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "entities/Entity_Drop.hpp"
#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/ThrownFlight.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "particles/Particle_Smoke2.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "render/Lighting.hpp"
#include "render/MobHeadTextures.hpp"
#include "renderers/EntityPool.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Pause.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

// The id comes back as a reference to a string this method does not own, so a caller that needs it
// past later changes to the world should copy it.
const std::string& GameWorldAccess::getFG(int32_t x, int32_t y) const { return game_.world->getFG(x, y); }
BlockIds::Index GameWorldAccess::getFGIndex(int32_t x, int32_t y) const { return game_.world->getFGIndex(x, y); }
void GameWorldAccess::setFG(int32_t x, int32_t y, std::string_view id) { game_.world->setFG(x, y, id); }
Block* GameWorldAccess::getBlock(int32_t x, int32_t y) { return game_.world->getBlock(x, y); }
void GameWorldAccess::startMiningEvents(Block& block) { game_.world->startMiningEvents(block); }
Dyn GameWorldAccess::getState(int32_t x, int32_t y) const { return game_.world->getState(x, y); }
void GameWorldAccess::setState(int32_t x, int32_t y, Dyn value) { game_.world->setState(x, y, std::move(value)); }
Dyn GameWorldAccess::getWater(int32_t x, int32_t y) const { return game_.world->getWater(x, y); }
int32_t GameWorldAccess::get_sceneNum() const { return game_.world->sceneNum; }
// A rule that is not set counts as on: null gives true, a stored false gives false. Callers
// therefore cannot tell an unset rule from one that was switched on.
bool GameWorldAccess::getGameRule(std::string_view name) const {
  Dyn value = game_.getGameRule(name);
  return value.isNull() || value.truthy();
}
int32_t GameWorldAccess::get_gamemode() const { return game_.world->gamemode; }
int32_t GameWorldAccess::get_food() const { return game_.world->food; }
// Written as given, like health and experience below: no limit is applied on this path, so the
// caller keeps the value in range.
void GameWorldAccess::set_food(int32_t food) { game_.world->food = food; }
int32_t GameWorldAccess::get_health() const { return game_.world->health; }
void GameWorldAccess::set_health(int32_t health) { game_.world->health = health; }
int32_t GameWorldAccess::get_experience() const { return game_.world->experience; }
void GameWorldAccess::set_experience(int32_t points) { game_.world->experience = points; }
int32_t GameWorldAccess::get_sleepingAnimation() const { return game_.world->sleepingAnimation; }
double GameWorldAccess::get_worldX() const { return game_.world->worldX; }
double GameWorldAccess::get_worldY() const { return game_.world->worldY; }
// Frame 1 is the closed state of both the inventory and the black screen. A screen that has not
// been made counts as closed too.
bool GameWorldAccess::menuOpen() const {
  return (game_.inventario && game_.inventario->currentFrame != 1) ||
         (game_.blackScreen && game_.blackScreen->currentFrame != 1);
}
int32_t GameWorldAccess::get_selectedInventoryItem() const { return game_.world->selectedInventoryItem; }
Dyn GameWorldAccess::heldItem() const { return game_.world->inventoryItem(game_.world->selectedInventoryItem); }
// The slot is looked up at the moment of the call, so if the selection has moved since heldItem
// was read, the item lands in the newly selected slot.
void GameWorldAccess::setHeldItem(Dyn item) {
  game_.world->setInventoryItem(game_.world->selectedInventoryItem, std::move(item));
}
Dyn GameWorldAccess::inventoryItem(int32_t slot) { return game_.world->inventoryItem(slot); }
void GameWorldAccess::reduceInventoryItemCount(int32_t slot, int32_t by) {
  game_.world->reduceInventoryItemCount(slot, by);
}
void GameWorldAccess::setInventoryItemType(int32_t slot, std::string_view type) {
  game_.world->setInventoryItemType(slot, type);
}
Dyn GameWorldAccess::getArmor(int32_t index) const { return game_.world->armors.get(index); }
// Only stores the piece; bringing the drawn armor up to date is the separate call
// updateArmorRenderers.
void GameWorldAccess::setArmor(int32_t index, Dyn piece) { game_.world->armors.set(index, std::move(piece)); }
void GameWorldAccess::updateArmorRenderers() { game_.updateArmorRenderers(); }
void GameWorldAccess::damageTool() { game_.damageTool(); }
// The `keepCell` argument of Game::mineBlock is not offered here and stays at its default, false.
void GameWorldAccess::mineBlock(int32_t x, int32_t y, bool natural) { game_.mineBlock(x, y, natural); }
// The record and its flying view: the view is made at once so that a caller can set its speeds.
std::string GameWorldAccess::spawnDroppedItem(const Dyn& item, double x, double y) {
  World& w = *game_.world;
  // A taken id is drawn again: overwriting a drop would lose its stack.
  const std::string id =
      uniqueKey("drop", [&w](const std::string& key) { return !w.drops.get(key).isNull() || w.entities.has(key); });
  // ItemView reads the type, damage, count and extras out of the item, and the record is built
  // from those values rather than from the item itself.
  const ItemView stack(item);
  Dyn record = DropRecord::make(x, y, stack.typeValue(), stack.damageValue(), stack.countValue(), stack.extras());
  // The record goes into `drops` before the view is built, because the view is constructed with
  // that container and the id. Record and view share one id, which is why the search above tests
  // both containers.
  w.drops.set(id, record);
  auto drop = quorant::makeRef<Entity_Drop>();
  drop->construct("drop", w.drops, id, record, &game_, &w);
  w.entities.set(id, Dyn::instance(drop));
  // Thrown out at a random speed, as it is (no conversion to the frame rate).
  drop->speedX = quorant::Random::uniform() * 2 - 1;
  // A draw between 0 and 1 becomes a sideways speed from -1 to 1 and a vertical one from -2 to 2.
  // A draw of 0.25, for example, gives -0.5 for the first and -1 for the second.
  drop->speedY = quorant::Random::uniform() * 4 - 2;
  // The id finds both the record in `drops` and the view in `entities`, so a caller can fetch the
  // view and replace the random speeds.
  return id;
}
// The remaining arguments of Game::dropXP keep their defaults: no bonus, and `single` and `dragon`
// false.
void GameWorldAccess::dropXP(double x, double y, int32_t amount) { game_.dropXP(x, y, amount); }
void GameWorldAccess::requestSound(std::string_view name, double dx, double dy, double volume, double pitchSpread) {
  game_.requestSound(name, dx, dy, volume, pitchSpread);
}
// A point is passed as two spans of zero length, so this equals addParticlesOver with a width and
// height of 0.
void GameWorldAccess::addParticles(std::string_view kind, int32_t base, int32_t perLevel, double x, double y,
                                   bool force, const Dyn& options) {
  game_.addParticles(kind, base, perLevel, {x, 0}, {y, 0}, force, options);
}
// The player's effects have one store: the world screen's.
void GameWorldAccess::addEffect(std::string_view name, int32_t duration, double level, bool showIcon,
                                bool showParticles, double potency) {
  game_.addEffect(Entity_Mob_Player::PLAYER_ID, name, duration, level, showIcon, showParticles, potency);
}
void GameWorldAccess::unlockAchieve(int32_t number) { game_.unlockAchieve(number); }
// Lit TNT comes with its subsystem.
void GameWorldAccess::igniteTNT(int32_t x, int32_t y) { game_.igniteTNT(x, y); }
void GameWorldAccess::explode(double x, double y, double power, bool fire, bool breakBlocks, std::string_view source) {
  game_.explode(x, y, power, fire, breakBlocks, source);
}
void GameWorldAccess::addParticlesOver(std::string_view kind, int32_t base, int32_t perLevel, double x, double width,
                                       double y, double height, bool force) {
  game_.addParticles(kind, base, perLevel, {x, width}, {y, height}, force);
}

// [SECTION] the screen, for block objects

void GameWorldAccess::blockSound(int32_t x, int32_t y, double dx, double dy) { game_.blockSound(x, y, dx, dy); }
Dyn GameWorldAccess::getBlockColor(int32_t x, int32_t y) { return game_.getBlockColor(x, y); }
// Without lighting the request is dropped, not kept for later, so a light asked for too early has
// to be added again.
void GameWorldAccess::addLight(std::string_view id, LightType type, double x, double y) {
  if (game_.lighting) game_.lighting->addLight(id, type, x, y);
}
// Reads 0 for as long as there is no lighting.
uint64_t GameWorldAccess::lightEpoch() const { return game_.lighting ? game_.lighting->get_epoch() : 0; }
void GameWorldAccess::addParticlesOver(std::string_view kind, int32_t base, int32_t perLevel, double x, double width,
                                       double y, double height, bool force, const Dyn& options) {
  game_.addParticles(kind, base, perLevel, {x, width}, {y, height}, force, options);
}
// The player inside is hurt; every mob inside catches fire (the mob routine burns it).
void GameWorldAccess::touchFire(double x, double y, double width, double height) {
  World& w = *game_.world;
  const quorant::Rectangle box(x, y, width, height);
  // The player is hurt at once, by 1 for each call that finds the hit box inside, so how often a
  // caller runs this sets how fast the player burns.
  if (w.player && w.player->get_hit().intersects(box)) game_.ouch(1, 1, "fire");
  // Leaves before the loop when `mobs` is not a keyed container, since the loop goes through its
  // keys.
  if (!w.mobs.isKeyed()) return;
  // A record whose mob object cannot be found is passed over before the collision test. Marking is
  // by id, so a mob standing in two fires still has a single entry in `burningEntities`.
  for (const std::string& id : w.mobs.keys())
    if (game_.getMob(id) && Entity_Mob::mobCollisionRectangle(game_, id, box)) w.burningEntities.set(id, Dyn(true));
}
void GameWorldAccess::removeLight(std::string_view id) {
  if (game_.lighting) game_.lighting->removeLight(id);
}
void GameWorldAccess::updateAround(int32_t x, int32_t y, bool abortTorches) { game_.updateAround(x, y, abortTorches); }
void GameWorldAccess::useBed(int32_t x, int32_t y) { game_.useBed(x, y); }
bool GameWorldAccess::requestRemove(int32_t x, int32_t y, bool cleanUp, bool keepCell, bool airFirst) {
  return game_.requestRemove(x, y, cleanUp, keepCell, airFirst);
}
bool GameWorldAccess::reloadBlock(int32_t x, int32_t y) { return game_.reloadBlock(x, y); }
void GameWorldAccess::makeTree(int32_t x, int32_t y, bool seeded, bool golden) { game_.makeTree(x, y, seeded, golden); }
void GameWorldAccess::makeGiantMushroom(int32_t x, int32_t y, int32_t kind) { game_.makeGiantMushroom(x, y, kind); }
void GameWorldAccess::resetCamera() { game_.resetCamera(); }
// The cell is stored in two forms, as a position key in `dispenseName` and as coordinates in
// `craftCoords`. Both are set before the frame changes, so that the anvil frame never starts with
// the cell of an earlier one.
void GameWorldAccess::openAnvilScreen(int32_t x, int32_t y) {
  if (!game_.inventario) return;
  game_.inventario->dispenseName = positionKey(x, y);
  game_.inventario->craftCoords = {static_cast<double>(x), static_cast<double>(y)};
  game_.inventario->gotoAndStop(std::string_view("anvil"));
}
// Frame 13 is the anvil's.
void GameWorldAccess::closeAnvilScreen() {
  // Any other open frame is left alone, so an anvil that goes away does not close, say, a chest
  // the player is looking at.
  if (game_.inventario && game_.inventario->currentFrame == 13) game_.inventario->requestClose();
}
// A missing inventory answers 1, the same closed frame that menuOpen tests for.
int32_t GameWorldAccess::inventoryFrame() const { return game_.inventario ? game_.inventario->currentFrame : 1; }
// Fields the request leaves out keep what an earlier opening put there, so a request must fill in
// everything its frame reads.
void GameWorldAccess::openInventoryFrame(const InventoryFrameRequest& request) {
  if (!game_.inventario) return;
  Inventory& screen = *game_.inventario;
  if (request.craftCoords)
    screen.craftCoords = {static_cast<double>(request.craftCoords->x), static_cast<double>(request.craftCoords->y)};
  if (request.chest) screen.chest = *request.chest;
  if (request.smelter) screen.smelter = *request.smelter;
  if (request.brewer) screen.brewer = *request.brewer;
  if (request.sign) screen.sign = *request.sign;
  if (request.newName) screen.newName = *request.newName;
  if (request.totalBooks) screen.totalBooks = *request.totalBooks;
  if (request.dispenseName) screen.dispenseName = *request.dispenseName;
  if (request.dispenserType) screen.dispenserType = *request.dispenserType;
  // Last on purpose: the frame must find the fields above already in place.
  screen.gotoAndStop(request.frame);
}
void GameWorldAccess::showSign(std::string_view text) { game_.showSign(text); }
void GameWorldAccess::ouch(int32_t soundKind, double amount, std::string_view cause) {
  game_.ouch(soundKind, amount, cause);
}
void GameWorldAccess::updateSelectedInventoryItemStuff(bool refresh) {
  game_.updateSelectedInventoryItemStuff(refresh);
}
// Comes from the global save and not from the world, so the setting is the same whichever world is
// open.
int32_t GameWorldAccess::particleLevel() const { return GlobalSave::particles; }
// After stopMining this is the cell (-10000, -10000), which stands for no cell.
BlockCell GameWorldAccess::miningCell() const {
  return BlockCell{game_.currentlyMiningBlock[0], game_.currentlyMiningBlock[1]};
}
// The id is copied into a string of the screen's own, so the caller's view need not live on. Each
// call also sets the place delay back to 0.
void GameWorldAccess::miningFrame(std::string_view id) {
  game_.currentlyMining = std::string(id);
  game_.placeDelay = 0;
}
void GameWorldAccess::setMiningAnimation(bool on) { game_.model.miningAnimation = on; }
void GameWorldAccess::renderCracks(int32_t x, int32_t y, double progress) { game_.renderCracks(x, y, progress); }
void GameWorldAccess::learnedMining() { game_.tutorialTouch.hasMined = true; }
// The animation, the mined id and the cell are reset together, because miningCell and the drawing
// of the player would otherwise disagree about whether mining goes on.
void GameWorldAccess::stopMining() {
  game_.model.miningAnimation = false;
  game_.currentlyMining.clear();
  game_.currentlyMiningBlock = {-10000, -10000};
}

// [SECTION] the screen, for renderers

int32_t GameWorldAccess::get_tick() const { return game_.world ? game_.world->tick : 0; }
int32_t GameWorldAccess::getSignal(double x, double y) const { return game_.world ? game_.world->getSignal(x, y) : 0; }
int32_t GameWorldAccess::get_tim() const { return game_.world ? game_.world->tim : 0; }
quorant::Point GameWorldAccess::get_spawnPoint() const {
  return game_.world ? game_.world->spawnPoint : quorant::Point();
}
Dyn GameWorldAccess::potionRecord(std::string_view kind) const { return game_.tables.potionData.get(kind); }
// Can be null; entitiesCleared tests the same field before using it.
quorant::Ref<quorant::QuadPoolEntity> GameWorldAccess::glowPool() { return game_.worldView.worldGradientEntity; }
double GameWorldAccess::zoom() const { return game_.zoom; }
void GameWorldAccess::requestMobHead(const std::string& name, std::function<void()> onReady,
                                     std::function<void()> onError, std::function<void()> onRemoved) {
  getMobHead(game_, name, std::move(onReady), std::move(onError), std::move(onRemoved));
}

// [SECTION] the screen, for portals, spawners and the blocks with a screen of their own

void GameWorldAccess::usePortalNether() { game_.usePortalNether(); }
void GameWorldAccess::usePortalEnd() { game_.usePortalEnd(); }
// Unlike requestSound, this hands the sound back, so a caller can go on changing it while it
// plays, with getVolumeToPlayer and getPanToPlayer giving the values for a new offset. Volume,
// pitch spread and speed start at the defaults 1, 0 and 1.
std::shared_ptr<quorant::Sound> GameWorldAccess::requestFollowedSound(std::string_view name, double dx, double dy) {
  return game_.requestSound(name, dx, dy);
}
double GameWorldAccess::getVolumeToPlayer(double dx, double dy) const { return game_.getVolumeToPlayer(dx, dy); }
double GameWorldAccess::getPanToPlayer(double dx) const { return Game::getPanToPlayer(dx); }
// Points to the screen's own map, not a copy: a pool added through it is seen by the screen and
// emptied by entitiesCleared. The pointer must not be kept longer than the Game.
std::map<std::string, std::shared_ptr<EntityPool>>* GameWorldAccess::entityPools() {
  return &game_.worldView.entityPools;
}
std::string GameWorldAccess::spawnMob(std::string_view kind, double x, double y) {
  return Entity_Mob::spawnMob(game_, kind, x, y);
}
std::string GameWorldAccess::uniqueID(const Dyn& container, std::string_view prefix) {
  return Game::uniqueID(container, prefix);
}
int32_t GameWorldAccess::storeItem(const Dyn& item, int32_t x, int32_t y) { return game_.storeItem(item, x, y); }
void GameWorldAccess::throwEgg(std::string_view kind, const std::string& id, double x, double y, double xSpeed,
                               double ySpeed) {
  // Only "fireegg" gets the fire class. Any other kind flies as a plain egg but still carries its
  // own kind name, and the caller supplies the id in both cases.
  if (kind == "fireegg")
    thrown_flight::launch(quorant::makeRef<Entity_Egg_Fire>(), std::string(kind), id, &game_, game_.world.get(), x, y,
                          xSpeed, ySpeed);
  else
    thrown_flight::launch(quorant::makeRef<Entity_Egg>(), std::string(kind), id, &game_, game_.world.get(), x, y,
                          xSpeed, ySpeed);
}
void GameWorldAccess::addSmokePuff(double x, double y, double xSpeed, double ySpeed) {
  // Made here rather than through addParticles: no place or speed is drawn for it.
  if (!game_.world || !game_.particleEntity) return;
  // The reference returned here is dropped at once; the constructor is given the screen and the
  // world, and nothing more is done with the puff in this method.
  quorant::makeRef<Particle_Smoke2>(x, y, &game_, game_.world.get(), xSpeed, ySpeed);
}
Dyn GameWorldAccess::findSpawnArea(std::string_view light, int32_t sizeCategory, bool needsSoil, double x, double y,
                                   double minDistance, double maxDistance) {
  return Entity_Mob::findSpawnArea(game_, light, sizeCategory, needsSoil, x, y, minDistance, maxDistance);
}
void GameWorldAccess::gotoInventoryFrame(int32_t frame) {
  // Jumps straight to the frame, whereas closeAnvilScreen goes through requestClose. Without an
  // inventory nothing happens.
  if (game_.inventario) game_.inventario->gotoAndStop(frame);
}
void GameWorldAccess::continueUseClick() { game_.mouse.isShiftClickAndContinue = true; }

// [SECTION] the world's listener

void GameWorldAccess::cellChanged(int32_t x, int32_t y) {
  // Generation writes millions of cells before any chunk is drawn; with no chunk there is no
  // drawing to mark (a chunk made later draws every block), so the write does not go further.
  if (game_.worldView.renderChunks.empty()) return;
  game_.renderBlock(x, y);
}
// Once the map is empty, cellChanged returns early until a chunk is made again.
void GameWorldAccess::chunksReset() { game_.worldView.renderChunks.clear(); }
void GameWorldAccess::entitiesCleared() {
  // The pools are emptied but stay in the map, so pointers to them remain valid. An entry with no
  // pool, or a pool with no entity yet, is skipped.
  for (auto& [id, pool] : game_.worldView.entityPools)
    if (pool && pool->entity) pool->entity->clearPool(true);
  // The glow quads live outside `entityPools`, so the loop above does not reach them.
  if (game_.worldView.worldGradientEntity) game_.worldView.worldGradientEntity->clearPool(true);
}
// Keeps the lights and the boss bar of the scene being left from showing in the next one.
void GameWorldAccess::sceneCleared() {
  if (game_.lighting) game_.lighting->clearLights();
  game_.hud.bossBarFrame = 1;
}
// A Scavenger Hunt game tells the server what the player holds, and checks every item the
// inventory is handed against the hunted ones.
void GameWorldAccess::inventorySlotChanged(int32_t, const Dyn& item, bool held) {
  if (!game_.isScavenger) return;
  // The packet goes out only for the held slot, while the check below runs for every slot: an item
  // put into an unheld slot is checked but not sent.
  if (held) ScavengerManager::packetToServer_changeHandItem(item);
  game_.checkForScavengerItem(item);
}
void GameWorldAccess::heldItemChanged(const Dyn& item) {
  // Only the server is told. The hunted items are not checked here, as that happens when a slot is
  // handed its item.
  if (game_.isScavenger) ScavengerManager::packetToServer_changeHandItem(item);
}
// The first three failures are told; later ones only counted.
bool GameWorldAccess::saveFailed() { return ++game_.saveWarning <= 3; }

// Called without testing the frame first, so it also runs when no inventory is open.
void GameWorldAccess::programEnding() { game_.forceCloseInventory(); }

}  // namespace varnel
