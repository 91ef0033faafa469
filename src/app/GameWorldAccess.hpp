// The view of a running world screen's world that the rules of the block and item properties
// work on: the World's grid, records and player, and the Game's own services (sounds,
// achievements, drops). It is also what the Game registers with its world as the world's
// listener, and the services it hands the world's block objects.
#pragma once

#include "world/WorldAccess.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

// Declares the adapter through which rule code, collision probes and world events reach one
// running Game. It keeps no world state of its own: the only field is a reference to the Game, so
// what a method reads or changes has to be reached through that. Game passes its adapter to the
// bone meal rules, and its collision probes read cells through it. The overrides fall into two
// groups: calls coming in from rules and blocks, and, near the end, notices coming from the world.
// blockAccess joins the two by returning this same object.
class Game;

class GameWorldAccess : public WorldAccess, public WorldListener {
 public:
  // Only binds the reference and reads nothing from the Game, so it can run while the Game is
  // still being constructed. The Game must outlive this object.
  explicit GameWorldAccess(Game& game) : game_(game) {}

  // Cell rows grow upward while positions grow downward: Game::collision turns a position y into
  // row floor(-y), so y = 2.5 falls in row -3.
  const std::string& getFG(int32_t x, int32_t y) const override;
  // The collision probes read this number rather than the text, because idFacts keeps each id's
  // flags under it once the block table is filled. A repeated read then costs an array load
  // instead of string tests.
  BlockIds::Index getFGIndex(int32_t x, int32_t y) const override;
  void setFG(int32_t x, int32_t y, std::string_view id) override;
  // The bare pointer keeps nothing alive. Hold a quorant::Ref while running an operation that may
  // replace the block, as withBlock does.
  Block* getBlock(int32_t x, int32_t y) override;
  void startMiningEvents(Block& block) override;
  // The value may be of another type than expected, so test it before use: the fence gate probe
  // takes only a boolean true as open, and null counts as closed.
  quorant::Dyn getState(int32_t x, int32_t y) const override;
  void setState(int32_t x, int32_t y, quorant::Dyn value) override;
  quorant::Dyn getWater(int32_t x, int32_t y) const override;
  int32_t get_sceneNum() const override;
  bool getGameRule(std::string_view name) const override;
  int32_t get_gamemode() const override;
  int32_t get_food() const override;
  void set_food(int32_t food) override;
  int32_t get_health() const override;
  void set_health(int32_t health) override;
  int32_t get_experience() const override;
  void set_experience(int32_t points) override;
  int32_t get_sleepingAnimation() const override;
  double get_worldX() const override;
  double get_worldY() const override;
  bool menuOpen() const override;
  int32_t get_selectedInventoryItem() const override;
  quorant::Dyn heldItem() const override;
  void setHeldItem(quorant::Dyn item) override;
  quorant::Dyn inventoryItem(int32_t slot) override;
  void reduceInventoryItemCount(int32_t slot, int32_t by) override;
  void setInventoryItemType(int32_t slot, std::string_view type) override;
  quorant::Dyn getArmor(int32_t index) const override;
  void setArmor(int32_t index, quorant::Dyn piece) override;
  void updateArmorRenderers() override;
  void damageTool() override;
  void mineBlock(int32_t x, int32_t y, bool natural) override;
  std::string spawnDroppedItem(const quorant::Dyn& item, double x, double y) override;
  void dropXP(double x, double y, int32_t amount) override;
  // Default arguments follow the static type of the caller's expression, so these apply to calls
  // made through this class, not through a WorldAccess reference.
  void requestSound(std::string_view name, double dx, double dy, double volume = 1, double pitchSpread = 0) override;
  void addParticles(std::string_view kind, int32_t base, int32_t perLevel, double x, double y, bool force,
                    const quorant::Dyn& options) override;
  void addEffect(std::string_view name, int32_t duration, double level, bool showIcon, bool showParticles,
                 double potency) override;
  // Game::unlockAchieve ignores numbers outside 0 to NUM_ACHIEVEMENTS - 1, and shows the panel
  // only on the first unlock.
  void unlockAchieve(int32_t number) override;
  void igniteTNT(int32_t x, int32_t y) override;
  void explode(double x, double y, double power, bool fire, bool breakBlocks, std::string_view source) override;
  void addParticlesOver(std::string_view kind, int32_t base, int32_t perLevel, double x, double width, double y,
                        double height, bool force) override;
  void blockSound(int32_t x, int32_t y, double dx, double dy) override;
  quorant::Dyn getBlockColor(int32_t x, int32_t y) override;
  void addLight(std::string_view id, LightType type, double x, double y) override;
  // Both overloads must be declared here: declaring just one would hide the other from calls made
  // through this class.
  void addParticlesOver(std::string_view kind, int32_t base, int32_t perLevel, double x, double width, double y,
                        double height, bool force, const quorant::Dyn& options) override;
  uint64_t lightEpoch() const override;
  void touchFire(double x, double y, double width, double height) override;
  void removeLight(std::string_view id) override;
  // Game::updateAround tidies liquid, torches and fires before it calls inter on the four
  // neighbours, so they react to the tidied state. The changed cell itself gets no such call.
  void updateAround(int32_t x, int32_t y, bool abortTorches) override;
  void useBed(int32_t x, int32_t y) override;
  bool requestRemove(int32_t x, int32_t y, bool cleanUp, bool keepCell, bool airFirst) override;
  // Game::reloadBlock returns true even where the cell has no block object, so its result does not
  // show that anything was rebuilt.
  bool reloadBlock(int32_t x, int32_t y) override;
  void makeTree(int32_t x, int32_t y, bool seeded, bool golden) override;
  void makeGiantMushroom(int32_t x, int32_t y, int32_t kind) override;
  void resetCamera() override;
  void openAnvilScreen(int32_t x, int32_t y) override;
  void closeAnvilScreen() override;
  int32_t inventoryFrame() const override;
  void openInventoryFrame(const InventoryFrameRequest& request) override;
  void showSign(std::string_view text) override;
  void ouch(int32_t soundKind, double amount, std::string_view cause) override;
  void updateSelectedInventoryItemStuff(bool refresh) override;
  int32_t particleLevel() const override;
  BlockCell miningCell() const override;
  void miningFrame(std::string_view id) override;
  void setMiningAnimation(bool on) override;
  void renderCracks(int32_t x, int32_t y, double progress) override;
  void learnedMining() override;
  void stopMining() override;
  void usePortalNether() override;
  void usePortalEnd() override;
  std::shared_ptr<quorant::Sound> requestFollowedSound(std::string_view name, double dx, double dy) override;
  double getVolumeToPlayer(double dx, double dy) const override;
  double getPanToPlayer(double dx) const override;
  std::map<std::string, std::shared_ptr<EntityPool>>* entityPools() override;
  std::string spawnMob(std::string_view kind, double x, double y) override;
  quorant::Dyn findSpawnArea(std::string_view light, int32_t sizeCategory, bool needsSoil, double x, double y,
                             double minDistance, double maxDistance) override;
  std::string uniqueID(const quorant::Dyn& container, std::string_view prefix) override;
  int32_t storeItem(const quorant::Dyn& item, int32_t x, int32_t y) override;
  void throwEgg(std::string_view kind, const std::string& id, double x, double y, double xSpeed,
                double ySpeed) override;
  void addSmokePuff(double x, double y, double xSpeed, double ySpeed) override;
  void gotoInventoryFrame(int32_t frame) override;
  void continueUseClick() override;
  int32_t get_tick() const override;
  int32_t getSignal(double x, double y) const override;
  int32_t get_tim() const override;
  quorant::Point get_spawnPoint() const override;
  quorant::Dyn potionRecord(std::string_view kind) const override;
  quorant::Ref<quorant::QuadPoolEntity> glowPool() override;
  double zoom() const override;
  void requestMobHead(const std::string& name, std::function<void()> onReady, std::function<void()> onError,
                      std::function<void()> onRemoved) override;

  // The world's listener.
  void cellChanged(int32_t x, int32_t y) override;
  void chunksReset() override;
  void entitiesCleared() override;
  void sceneCleared() override;
  void inventorySlotChanged(int32_t slot, const quorant::Dyn& item, bool held) override;
  void heldItemChanged(const quorant::Dyn& item) override;
  bool saveFailed() override;
  void programEnding() override;
  // Block objects given this reference depend on the adapter's lifetime, and so on the Game's.
  WorldAccess& blockAccess() override { return *this; }

 private:
  // Being a reference, it cannot be pointed at another Game, and it rules out assignment of the
  // class. Constness does not pass through it, so const methods can still call methods that change
  // the Game.
  Game& game_;
};

}  // namespace varnel
