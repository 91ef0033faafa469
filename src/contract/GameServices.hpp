// What the world screen does for its subsystems: the operations that code outside src/app/ calls
// on the screen (sounds, particles, drops, collisions, the mob and block services, the inventory,
// tooltips and console actions), under the names and with the defaults the screen's own methods
// have.
//
// Game implements every one with its own method of the same declaration; a signature that drifts
// from its method here leaves Game abstract, and the build fails. The subsystems hold the screen
// as a GameShared (its shared state and these), so they need not include app/Game.hpp. An
// operation a subsystem needs that is not here is added here (declared as Game's is), when three
// or more subsystems call it, when the subsystem needs nothing else of the whole screen, or when a
// subsystem must reach a part of the screen whose folder it may not include (the player, the HUD,
// the weather, the party client: their folders stand above it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/ParticleSpan.hpp"
#include "contract/PlayerControls.hpp"
#include "crafting/RecipeType.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class Sound;
}  // namespace quorant

namespace varnel {

class BlockState;
class Entity_Lightning;
class Entity_Mob;
class GameShared;

class GameServices {
 public:
  GameServices() = default;
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // [SECTION] sounds and particles
  virtual std::shared_ptr<quorant::Sound> requestSound(std::string_view name, double dx = 0, double dy = 0,
                                                       double volume = 1, double pitchSpread = 0, double speed = 1) = 0;
  virtual void blockSound(int32_t x, int32_t y, double dx, double dy) = 0;
  virtual void addParticles(std::string_view kind, int32_t base = 0, int32_t perLevel = 5, ParticleSpan x = {},
                            ParticleSpan y = {}, bool force = false, const quorant::Dyn& options = quorant::Dyn()) = 0;

  // [SECTION] the world's cells and blocks
  virtual bool collision(double x, double y, double width, double height, double step, bool fenceTops = true,
                         bool hitMode = true, bool liquids = false) = 0;
  virtual bool collisionWithLiquid(double x, double y, double width, double height, double step,
                                   bool waterOnly = false) = 0;
  virtual bool reloadBlock(int32_t x, int32_t y) = 0;
  virtual bool makeBlock(int32_t x, int32_t y) = 0;
  virtual bool requestRemove(int32_t x, int32_t y, bool cleanUp = false, bool keepCell = false,
                             bool airFirst = false) = 0;
  virtual void mineBlock(int32_t x, int32_t y, bool natural = false, bool keepCell = false) = 0;
  virtual BlockState createBlockStateObject(int32_t x, int32_t y) = 0;
  virtual BlockState applyBlockState(int32_t x, int32_t y, const BlockState* state) = 0;
  virtual void explode(double x, double y, double power, bool fire = false, bool breakBlocks = true,
                       std::string_view source = "") = 0;
  virtual void doFrostWalker(int32_t x, int32_t y, int32_t radius) = 0;
  virtual bool canFireExistAt(int32_t x, int32_t y) = 0;
  virtual quorant::Dyn raycastSolidBlock(double x0, double y0, double angle, double maxDistance) = 0;
  virtual quorant::Dyn getGameRule(std::string_view name) = 0;
  virtual void runBlockEventsFrame() = 0;
  virtual int32_t getDifficultyNumber() = 0;
  virtual bool getSnowRegion(int32_t x) = 0;
  virtual std::optional<std::string> getBiome(int32_t index) = 0;
  virtual void makeTree(int32_t x, int32_t y, bool seeded = false, bool golden = false) = 0;
  virtual void renderWorld() = 0;
  virtual void resetCamera() = 0;

  // [SECTION] entities, drops and effects
  virtual quorant::Ref<Entity_Mob> getMob(std::string_view id) = 0;
  virtual void removeEntity(std::string_view id, const quorant::Dyn& records) = 0;
  virtual std::optional<std::string> addDrop(std::string_view type, double x, double y, int32_t count = 1,
                                             quorant::Dyn damage = quorant::Dyn(),
                                             quorant::Dyn extras = quorant::Dyn()) = 0;
  virtual void dropXP(double x, double y, int32_t amount, int32_t bonus = 0, bool single = false,
                      bool dragon = false) = 0;
  virtual quorant::Ref<Entity_Lightning> newLightning() = 0;
  virtual void splashAPotion(double x, double y, const quorant::Dyn& effects, bool showParticles = true) = 0;
  virtual void manageEffects(std::string_view entityId) = 0;
  virtual void addEffect(std::string_view target, std::string_view type = "poison", int32_t duration = 10,
                         double level = 1, bool showIcon = false, bool showParticles = false, double potency = 1) = 0;
  virtual void damageEntity(const quorant::Dyn& records, std::string_view id, int32_t amount = 1) = 0;
  virtual std::string pickCombinedColor(std::string_view a, std::string_view b) const = 0;

  // [SECTION] the player
  virtual void ouch(double soundVariant, double damage, std::string_view cause) = 0;
  virtual void damageTool() = 0;
  virtual void unlockAchieve(int32_t id) = 0;
  virtual void setGamemode(int32_t gamemode) = 0;
  virtual bool sneakingOrUsingItem() const = 0;
  virtual double getRotAngle() = 0;
  virtual int32_t get_blockX() const = 0;
  virtual int32_t get_blockY() const = 0;
  virtual void updateArmorRenderers() = 0;

  // [SECTION] the inventory and its items
  virtual int32_t addToInventory(std::string_view type, int32_t count = 1, int32_t damage = 0,
                                 quorant::Dyn extras = quorant::Dyn()) = 0;
  virtual void addToInventoryOrDrop(std::string_view type, int32_t count = 1, int32_t damage = 0,
                                    quorant::Dyn extras = quorant::Dyn(), std::optional<double> x = std::nullopt,
                                    std::optional<double> y = std::nullopt) = 0;
  virtual int32_t storeItemToData(const quorant::Dyn& item, const quorant::Dyn& slots, int32_t slotCount) = 0;
  virtual quorant::Dyn getFurthestEmptyBlock2(bool orLast = false) = 0;
  virtual void openInventario() = 0;
  virtual void updateSelectedInventoryItemStuff(bool refresh = true) = 0;
  virtual std::string getItemName(const quorant::Dyn& item) = 0;
  virtual void enchant(std::string_view type, const quorant::Dyn& extras, const quorant::Dyn& budget = quorant::Dyn(),
                       const quorant::Dyn& pay = quorant::Dyn()) = 0;
  virtual void checkForScavengerItem(const quorant::Dyn& item) = 0;

  // [SECTION] the HUD, the console and leaving
  virtual void showBottomTooltip(std::string_view title, std::optional<std::string> second = std::nullopt,
                                 RECIPE_TYPE type = RECIPE_TYPE::NONE, const quorant::Dyn& recipe = quorant::Dyn()) = 0;
  virtual std::vector<std::string> getEffectsTooltips(const quorant::Dyn& effects) = 0;
  virtual void renderTouchControls() = 0;
  virtual void interpretCommand(std::string_view line, bool bypassCheats = false) = 0;
  virtual double parseCoordinate(const quorant::Dyn& text, std::string_view axis = "x") const = 0;
  virtual BlockState convertObjectToBlockState(std::string_view id, const quorant::Dyn& tags) const = 0;
  virtual quorant::Dyn convertObjectToExtras(std::string_view type, const quorant::Dyn& tags) const = 0;
  virtual void exit() = 0;

  // [SECTION] the parts above the subsystems that call these (the inventory and pause screens,
  // the player, the HUD, the weather, the party client) and the screen's own handle
  // Whether the inventory screen shows a page (the inventory, a container's, a table's).
  virtual bool inventoryOpen() const = 0;
  // Whether the pause screen shows a page (the menu, the settings, the achievements ...).
  virtual bool pauseScreenOpen() const = 0;
  // What the world's entities read of the player, as it is now.
  virtual PlayerControls playerControls() const = 0;
  // The boss bar's frame: 1 hides it, 2 and more show frame - 1 of its pixels filled.
  virtual void setBossBarFrame(int32_t frame) = 0;
  // A raindrop landed (dx, dy) pixels from the player: the rain's sound follows the close drops.
  virtual void rainNearThePlayer(double dx, double dy) = 0;
  // Rain falls at a point (blocks, y downward): an enderman there is hurt, a burning mob put out.
  virtual void rainHitsMobs(const quorant::Point& at) = 0;
  // Tells the Scavenger Hunt's server that the player threw a dirt ball.
  virtual void sendDirtBallThrow(double power, double angle) = 0;
  // Rebuilds the HUD's row of effect icons from the player's effects.
  virtual void resetEffectIcons() = 0;
  // The screen as a weak handle, for a callback that may outlive it.
  virtual std::weak_ptr<GameShared> weakScreen() = 0;

 protected:
  ~GameServices() = default;
};

}  // namespace varnel
