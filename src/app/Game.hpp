// The world screen: the state of one opened world that is not saved with it, and its frame.
//
// One Game exists per opened world. Main keeps the current one in `Main::game` and runs it every
// frame while its mode is "game"; leaving the world stops running it, and the next opened world
// replaces it. The saved state of the world and of the player lives in the `World` it holds.
// A Game is always owned by shared pointers (`Main::game`, the closures taken from it, the tasks
// it defers), so it is made with std::make_shared; the world's player points back to it.
//
// The shape: a front over parts. What three or more subsystems share (pause, scene and camera,
// pointer and reach, screens, mining, the world, `access`, `shell`, the parts others reach) is
// GameShared (contract/GameShared.hpp), which Game is made of; the operations they call are
// GameServices, which Game implements (`override`). The state one subsystem owns is in its part,
// a class of its folder held here by value, with its methods. Game keeps each method the system
// names, under its name: a one-line forward (Game_forwards.cpp) where the work is a part's. New
// state goes into its part, never a field of Game; subsystem code holds a GameShared. To add one:
//   - a header in the subsystem's folder saying the part's job first, including nothing of
//     src/app/ but contract/GameShared.hpp and taking what it needs in its constructor (the GameShared,
//     the world field, another part; the whole Game only to call the screen's own methods);
//   - its fields as one list, `#define VARNEL_<PART>_FIELDS(X)` of rows X(type, name, initial
//     value), declared with `VARNEL_<PART>_FIELDS(QUORANT_DECLARE_FIELD)` (quorant/FieldList.hpp);
//   - the member below (and in GameShared::Parts when other subsystems reach it); in
//     src/app/Game_members.cpp the list in GAME_ALL_FIELD_LISTS with a row macro of its own, a
//     FIELD_ORDER row for each field the system names, and a method table row for each forward;
//   - the subsystem's files named after the part (WorldGenerator_terrain.cpp), including its
//     header, and app/Game.hpp only where they call what GameServices does not offer.
// Fields by name keep the system's order: FIELD_ORDER names every field once, and the build fails
// when a list row is missing from it or it names a field no list holds. GameMemberNames.txt
// (tests/src/app/) lists the method names the system gives; its test names each one missing from
// the table. A method is described at its body, a forward in its part's or rule's header; each
// section below says where its bodies are.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameProbes.hpp"
#include "app/Weather.hpp"
#include "app/WorldStep.hpp"
#include "blocks/FireRemovals.hpp"
#include "contract/GameOptions.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "contract/ParticleSpan.hpp"
#include "crafting/CraftingTables.hpp"
#include "crafting/RecipeType.hpp"
#include "hud/Hud.hpp"
#include "hud/Tooltips.hpp"
#include "hud/TutorialAndTouch.hpp"
#include "particles/WorldParticles.hpp"
#include "player/ItemUse.hpp"
#include "player/PlayerActions.hpp"
#include "player/PlayerModel.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "render/Sky.hpp"
#include "render/WorldView.hpp"
#include "scavenger/ScavengerView.hpp"
#include "skins/WorldSkins.hpp"
#include "world/Achievements.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace quorant {
class BitmapFont;
}  // namespace quorant

namespace varnel {

// Entity_Lightning, Entity_Mob and World are declared with GameShared (quorant's Scene and Sound
// with it too).
class Main;
class RenderChunk;
class Scavenger_Member;

class Game final : public std::enable_shared_from_this<Game>, public GameShared, public GameProbes {
 public:
  // [SECTION] construction           src/app/Game.cpp
  // The optional arguments, as the callers give them (all but `world` and `scene`).
  using Options = GameOptions;
  Game(std::shared_ptr<World> world, quorant::Ref<quorant::Scene> scene, Options options, Main* shell = nullptr);
  Game(std::shared_ptr<World> world, quorant::Ref<quorant::Scene> scene, Main* shell = nullptr);
  explicit Game(WorldAccess& rulesWorld);
  ~Game();

  // [SECTION] the parts; each one's header says its job (GameShared::Parts are those others reach)
  WorldGenerator worldGen{*this, world};
  Hud hud{*this, world};
  Tooltips tooltips{*this};
  TutorialAndTouch tutorialTouch{*this, [this] { return scavengerView.scavengerStartAnimationEnded; }};
  Sky sky{*this, world};
  WorldView worldView{*this};
  ScavengerView scavengerView{*this};
  WorldSkins skins;
  PlayerMovement movement{*this};
  PlayerModel model{*this};
  MouseButtons mouse;
  ItemUse itemUse{*this};
  PlayerActions actions{*this};
  Weather weather{*this};
  WorldParticles worldParticles{*this};
  CraftingTables tables;
  WorldStep worldStep{*this};
  FireRemovals fireRemovals;

  // [SECTION] statics and members by name  src/app/Game.cpp, src/app/Game_members.cpp
  // The achievement tables (world/Achievements.hpp) under the screen's names.
  static constexpr int32_t NUM_ACHIEVEMENTS = ACHIEVEMENT_COUNT;
  static constexpr const std::array<const char*, NUM_ACHIEVEMENTS>& newgroundsAchievementNames = NEWGROUNDS_MEDAL_NAMES;
  static constexpr const std::array<const char*, NUM_ACHIEVEMENTS>& achievements = ACHIEVEMENT_NAMES;
  static const std::array<const char*, 7> biomes;
  static const quorant::Dyn enchantTypes;
  static const quorant::Dyn enchantmentNames;
  static const std::vector<std::string>& fieldNames();
  quorant::Dyn getField(std::string_view name) const;
  bool setField(std::string_view name, const quorant::Dyn& value);
  quorant::Dyn getMember(std::string_view name);
  static quorant::Dyn getStatic(std::string_view name);
  static std::vector<std::string> methodNames();
  static std::vector<std::string> staticOperationNames();
  static int32_t closureArity(std::string_view name);

  // [SECTION] frame                  src/app/Game_frame.cpp
  void run();

  // [SECTION] logic step             src/app/Game_logic.cpp
  void inGame();
  void inGame1();

  // [SECTION] achievements           src/app/Game_achievements.cpp (the panel: hud)
  void unlockAchieve(int32_t id) override;
  void renderAchievementMessage();
  void initAchievementsMessage();

  // [SECTION] travel and leaving     src/app/Game_travel.cpp
  void usePortalNether();
  void usePortalEnd();
  void usePortal(int32_t kind = 1);
  void exit() override;

  // [SECTION] camera, resize and pause  src/app/Game.cpp
  void resetCamera() override;
  void resize();
  bool get_pawsed() const override;
  bool set_pawsed(bool value) override;
  static double angleBetweenVectors(quorant::Point& a, quorant::Point& b);

  // [SECTION] positional sounds      src/app/Game_sounds.cpp
  std::shared_ptr<quorant::Sound> requestSound(std::string_view name, double dx = 0, double dy = 0, double volume = 1,
                                               double pitchSpread = 0, double speed = 1) override;
  double getVolumeToPlayer(double dx, double dy) const;
  static double getPanToPlayer(double dx);
  void blockSound(int32_t x, int32_t y, double dx, double dy) override;

  // [SECTION] members that exist as values  src/app/Game_members.cpp
  void forceCloseInventory();
  double getRandom();
  bool isMouseOverHotbar() const;
  bool isMouseOverInventoryButton() const;
  bool isMouseOverUI() const;
  void renderVignette();
  void rightClickUp();
  static quorant::Dyn makeDynamicMap(const quorant::Dyn& value);
  static quorant::Dyn makeDynamicArray(const quorant::Dyn& value);
  static quorant::Dyn makeArrayOfDynamicMaps(const quorant::Dyn& value);

  // [SECTION] static operations      src/app/Game_items.cpp, src/app/Game.cpp
  static quorant::Dyn item(std::string_view type, std::optional<int32_t> count = std::nullopt,
                           quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());
  static quorant::Dyn emptyItem();
  static bool isEmptyItem(const quorant::Dyn& item);
  static bool hasExtras(const quorant::Dyn& extras, const quorant::Dyn& required);
  static bool deepCompare(const quorant::Dyn& a, const quorant::Dyn& b);
  static bool sameExtras(const quorant::Dyn& a, const quorant::Dyn& b);
  static bool emptyPotion(const quorant::Dyn& kind);
  static std::string uniqueID(const quorant::Dyn& container, std::string_view prefix = "");
  static double migrateSpeed(double speed);
  static double migrateDampening(double dampening);
  static double migrateAcc(double acceleration, double dampening);
  static quorant::Dyn parseCommandObject(std::string_view text);

  // [SECTION] frame rate, the statics' reset (the test probes: GameProbes)  src/app/Game.cpp
  static double get_fps();
  static double set_fps(double fps);
  static void resetStatics();
  static double wallClockMillis();

  // [SECTION] world and block updates  the step: worldStep; queries: src/app/Game_worldRules.cpp;
  // events: Game_blockEvents.cpp; breaking and removal: Game_mineBlock.cpp, Game_removal.cpp
  void onCertainInterval();
  quorant::Ref<Entity_Lightning> newLightning() override;
  quorant::Dyn getWater(int32_t x, int32_t y);
  bool isFullWater(int32_t x, int32_t y);
  bool ifDark(int32_t x, int32_t y);
  static bool isEmptyBlock(std::string_view id);
  bool getSnowRegion(int32_t x) override;
  void setSnowRegion(int32_t x, bool value);
  int32_t getDifficultyNumber() override;
  quorant::Dyn raycastSolidBlock(double x0, double y0, double angle, double maxDistance) override;
  void runBlockEventsFrame() override;
  MiningInput miningInput() const;
  void updateAround(int32_t x, int32_t y, bool abortTorches);
  bool reloadBlock(int32_t x, int32_t y) override;
  bool makeBlock(int32_t x, int32_t y) override;
  BlockState createBlockStateObject(int32_t x, int32_t y) override;
  BlockState applyBlockState(int32_t x, int32_t y, const BlockState* state) override;
  void abortRedstoneTorchesAround(int32_t x, int32_t y);
  void removeFiresAround(int32_t x, int32_t y);
  void mineBlock(int32_t x, int32_t y, bool natural = false, bool keepCell = false) override;
  bool requestRemove(int32_t x, int32_t y, bool cleanUp = false, bool keepCell = false, bool airFirst = false) override;
  void stopMiningAt(int32_t x, int32_t y);

  // [SECTION] sky and the world's drawing  sky, worldView
  void calculateDarkness();
  void initSky();
  void renderSky();
  void updateCelestialBodies();
  void updateFarGradient();
  void updateCloseGradient();
  void updateTrees();
  void renderWorld() override;
  void renderSelector();
  void renderCracks(int32_t x, int32_t y, double progress);
  void initVignette();
  RenderChunk* getRenderChunk(int32_t x, int32_t y, bool create = false);
  void renderBlock(int32_t x, int32_t y);

  // [SECTION] player                 movement, model, actions, player_state, aim;
  // src/app/Game_{damage,effects,input,sleepAndEating,splash}.cpp
  void doPlayerLogic();
  void doFrostWalker(int32_t x, int32_t y, int32_t radius) override;
  void mineAndPlaceCode();
  quorant::Dyn getFurthestEmptyBlock2(bool orLast = false) override;
  void manageEffects(std::string_view entityId) override;
  void initEffects();
  void addEffect(std::string_view target, std::string_view type = "poison", int32_t duration = 10, double level = 1,
                 bool showIcon = false, bool showParticles = false, double potency = 1) override;
  bool hasEffect(std::string_view type) const;
  void initEffectsIcons();
  void resetEffectIcons() override;
  void renderEffectIcons();
  void splashAPotion(double x, double y, const quorant::Dyn& effects, bool showParticles = true) override;
  bool isRiding() const;
  void setGamemode(int32_t gamemode) override;
  std::string pickCombinedColor(std::string_view a, std::string_view b) const override;
  void updateArmorRenderers() override;
  void renderPlayer();
  void renderArmor();
  void renderBowDrawback();
  void useBed(int32_t x, int32_t y);
  void ouch(double soundVariant, double damage, std::string_view cause) override;
  void onKeyDown(int32_t keyCode);
  void mD2();
  void mMC();
  void mU2();
  void rMD();
  void rMU();
  void mouseWheelHandler();
  void rightClickDown();
  std::optional<quorant::Point> selectedBlock() const;
  double getRotAngle() override;
  int32_t get_blockX() const override;
  int32_t get_blockY() const override;
  bool sneakingOrUsingItem() const override;

  // [SECTION] items and slots        src/app/Game_{enchanting,inventory,item*}.cpp; world_queries, itemUse;
  // tooltips
  bool isEmpty(std::optional<int32_t> slot = std::nullopt);
  int32_t addToInventory(std::string_view type, int32_t count = 1, int32_t damage = 0,
                         quorant::Dyn extras = quorant::Dyn()) override;
  void addToInventoryOrDrop(std::string_view type, int32_t count = 1, int32_t damage = 0,
                            quorant::Dyn extras = quorant::Dyn(), std::optional<double> x = std::nullopt,
                            std::optional<double> y = std::nullopt) override;
  int32_t findInInventory(std::string_view type);
  int32_t storeItem(const quorant::Dyn& item, int32_t x, int32_t y);
  int32_t storeItemToData(const quorant::Dyn& item, const quorant::Dyn& slots, int32_t slotCount) override;
  void openInventario() override;
  std::string getItemName(const quorant::Dyn& item) override;
  quorant::Dyn itemFromBlock(int32_t x, int32_t y);
  bool blockMatchesItem(int32_t x, int32_t y, const quorant::Dyn& item);
  void showBottomTooltip(std::string_view title, std::optional<std::string> second = std::nullopt,
                         RECIPE_TYPE type = RECIPE_TYPE::NONE, const quorant::Dyn& recipe = quorant::Dyn()) override;
  void showRightTooltip(std::string_view title, const quorant::Point& anchor, const quorant::Dyn& markers);
  void initBottomTooltip();
  void initTooltipRecipe();
  void initRightTooltip();
  void initRightTooltipItems();
  void updateSelectedInventoryItemStuff(bool refresh = true) override;

  // [SECTION] entities and particles  src/app/Game_{collision,entities,particles}.cpp; mob_queries
  void runWorldLogic();
  void entityLogic(std::string_view kind, const quorant::Dyn& records, std::string_view id);
  void entityLogicBalloon(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                          const quorant::Dyn& record);
  void entityLogicCart(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                       const quorant::Dyn& record);
  void entityLogicFlameball(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                            const quorant::Dyn& record);
  void entityLogicProjectile(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                             const quorant::Dyn& record);
  void entityLogicSplashPotion(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                               const quorant::Dyn& record);
  void entityLogicEnderCrystal(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                               const quorant::Dyn& record);
  void entityLogicXpOrb(const quorant::Dyn& records, std::string_view id);
  void entityLogicDrop(const quorant::Dyn& records, std::string_view id);
  void entityLogicFallingBlock(const quorant::Dyn& records, std::string_view id);
  void entityLogicRaft(const quorant::Dyn& records, std::string_view id);
  void entityLogicMob(std::string_view id);
  void damageEntity(const quorant::Dyn& records, std::string_view id, int32_t amount = 1) override;
  quorant::Ref<Entity_Mob> getMob(std::string_view id) override;
  std::optional<std::string> getClosestMob();
  std::optional<std::string> getBreedableMob(double x, double y, std::string_view heldType);
  std::optional<std::string> getGrowableMob(double x, double y, std::string_view heldType);
  std::optional<std::string> fallingBlockCollision(double x, double y, double width, double height);
  void dropXP(double x, double y, int32_t amount, int32_t bonus = 0, bool single = false, bool dragon = false) override;
  void runParticles();
  void removeEntity(std::string_view id, const quorant::Dyn& records) override;
  void addParticles(std::string_view kind, int32_t base = 0, int32_t perLevel = 5, ParticleSpan x = {},
                    ParticleSpan y = {}, bool force = false, const quorant::Dyn& options = quorant::Dyn()) override;

  // [SECTION] recipes and potions    tables
  void generateRecipes();
  void initPotionData();

  // [SECTION] HUD                    hud, tutorialTouch
  void generateItemNumberTexture();
  void initHUD();
  void renderHUD();
  void renderHotbar();
  void renderXPBar();
  void renderHealthBar();
  void renderHungerBar();
  void renderArmorBar();
  void renderAirBar();
  void renderItemMessage();
  void renderReticle();
  void renderTutorial();
  void initBossBar();
  void renderBossBar();
  void showSign(std::string_view text);
  void initSign();
  void renderSign();
  void updateHotbarBounds();
  void renderTouchControls() override;
  void itemMessageChangeItem(std::string_view text);
  std::vector<std::string> getEffectsTooltips(const quorant::Dyn& effects) override;

  // [SECTION] menus, console, multiplayer, skins  src/app/Game_pause.cpp, src/app/Game_commands.cpp;
  // game rules: game_rules; scavengerView, skins
  void openPauseMenu();
  void interpretCommand(std::string_view line, bool bypassCheats = false) override;
  double parseCoordinate(const quorant::Dyn& text, std::string_view axis = "x") const override;
  static std::string parseSlashes(std::string_view text);
  BlockState convertObjectToBlockState(std::string_view id, const quorant::Dyn& tags) const override;
  quorant::Dyn convertObjectToItem(const quorant::Dyn& record, bool trimId = true) const;
  quorant::Dyn convertObjectToExtras(std::string_view type, const quorant::Dyn& tags) const override;
  quorant::Dyn getGameRule(std::string_view name) override;
  void checkForScavengerItem(const quorant::Dyn& item) override;
  void throwDirtBall(const std::string& id, double x, double y, double speed, double angle,
                     const std::string& ownerMemberID);
  void removeDirtBall(const std::string& id, bool hit);
  void addScavengerMob(Scavenger_Member& member);
  void revealFinalItems();
  void initScavengerUI();
  void renderScavengerIntroSequence();
  void renderScavengerUI();
  double getScavengerItemScale(int32_t index);
  double getScavengerItemPosition(int32_t index, bool horizontal, double t = 0);
  void renderScavengerWinSequence(double t, double duration);
  quorant::Dyn getSkinObject(std::string_view id);

  // [SECTION] the parts above the subsystems that call these, and the screen's handle
  // src/app/Game_forwards.cpp
  bool inventoryOpen() const override;
  bool pauseScreenOpen() const override;
  PlayerControls playerControls() const override;
  void setBossBarFrame(int32_t frame) override;
  void rainNearThePlayer(double dx, double dy) override;
  void rainHitsMobs(const quorant::Point& at) override;
  void sendDirtBallThrow(double power, double angle) override;
  std::weak_ptr<GameShared> weakScreen() override;

  // [SECTION] interface texts        text_layout (src/ui/TextLayout.hpp)
  static std::string secondsToString(int32_t seconds);
  static std::string wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width,
                              int32_t maxLines = 0);

  // [SECTION] property rules         forwards in src/app/Game_worldRules.cpp to the rules of
  // world/, items/, blocks/, render/; others in src/app/Game_*.cpp; mining and targets: actions; timed use: itemUse
  quorant::Dyn getBlockColor(int32_t x, int32_t y);
  bool canMineBlock(int32_t x, int32_t y);
  void startMiningBlock(int32_t x, int32_t y);
  std::optional<std::string> addDrop(std::string_view type, double x, double y, int32_t count = 1,
                                     quorant::Dyn damage = quorant::Dyn(),
                                     quorant::Dyn extras = quorant::Dyn()) override;
  void damageTool() override;
  void damageArmor(int32_t index, double amount);
  bool matchBlockDataPlaceOn(int32_t x, int32_t y, const quorant::Dyn& placeOn);
  bool matchCanPlaceOn(int32_t x, int32_t y, const quorant::Dyn& list);
  bool matchCanPlaceOnDirect(int32_t x, int32_t y, const quorant::Dyn& list);
  std::optional<BlockTarget> getClosestBlock(bool acceptFullWater = false);
  quorant::Dyn getFurthestEmptyBlock(bool force = false, bool placeNextToWater = false);
  bool useTargetBlock(int32_t x, int32_t y);
  bool collision(double x, double y, double width, double height, double step, bool fenceTops = true,
                 bool hitMode = true, bool liquids = false) override;
  bool collisionWithLiquid(double x, double y, double width, double height, double step,
                           bool waterOnly = false) override;
  bool canBeOnFire(int32_t x, int32_t y);
  bool canCatchOnFire(int32_t x, int32_t y);
  bool canFireExistAt(int32_t x, int32_t y) override;
  void extinguishBlock(int32_t x, int32_t y);
  void putOutFires(const std::vector<BlockCell>& fires);
  bool useBonemeal(int32_t x, int32_t y);
  bool pushBlock(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t pistonX, int32_t pistonY, int32_t maxBlocks = 12,
                 bool extending = false);
  void explode(double x, double y, double power, bool fire = false, bool breakBlocks = true,
               std::string_view source = "") override;
  void igniteTNT(int32_t x, int32_t y);
  bool canEatFood(std::string_view type);
  void startUseItem(int32_t timer = 0);
  void useItemAnimation();
  void useItem();
  void resetUseItem();
  void useUpItem(std::optional<int32_t> slot = std::nullopt);
  void enchant(std::string_view type, const quorant::Dyn& extras, const quorant::Dyn& budget = quorant::Dyn(),
               const quorant::Dyn& pay = quorant::Dyn()) override;
  static std::string pickRandomEnchant(const quorant::Dyn& record);
  static bool hasEnchantment(const quorant::Dyn& extras);
  static bool enchantFitsKind(std::string_view type, std::string_view enchantment);

  // [SECTION] world generation       worldGen
  void initializeWorldGen(std::optional<std::string> seedText = std::nullopt, quorant::Dyn cheats = quorant::Dyn(true),
                          int32_t gamemode = 1, bool hardcore = false, bool bonusChest = false);
  void ef2();
  std::optional<std::string> getBiome(int32_t index) override;
  int32_t randomNumber(double min, double max);
  static int32_t stringToSeed(std::string_view text);
  void rTA(int32_t x, int32_t y, std::string_view id);
  void makeTree(int32_t x, int32_t y, bool seeded = false, bool golden = false) override;
  void makeGiantMushroom(int32_t x, int32_t y, int32_t kind, bool seeded = false);
  void makeMine(int32_t x, int32_t y, double size, double length, std::optional<std::string_view> id = std::nullopt,
                bool fixed = false);
  void makeCavern(int32_t x, int32_t y, std::string_view liquid);
  void makeEnderMine(int32_t x, int32_t y);
  void makeMobSpawner(int32_t x, int32_t y);
  void buildRoom(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view kind);
  void buildHall(int32_t x, int32_t y);
  void buildLadder(int32_t x, int32_t y);
  void buildStaircase(std::string_view direction, int32_t x, int32_t y);
  void prizeChest(int32_t x, int32_t y, std::optional<std::string_view> kind = std::nullopt);
};

}  // namespace varnel
