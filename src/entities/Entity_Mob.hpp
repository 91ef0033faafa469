// The view of a mob: its drawing and behaviour over the mob's record in `World::mobs`.
//
// A view keeps no state of the mob: every accessor looks the record up by id in `World::mobs`
// (and the kind's definition in the world's mob table) each time, so a view always shows what
// the record holds and can be dropped at any time. When the record is gone the accessors read
// empty values and store nothing. What the view holds is drawing state for the current frame.
//
// The operations that are about a mob take its id (and the world screen), so any view, or none,
// answers for any mob; the player's id is accepted where a box or a position is asked.
//
// Sections: construction and accessors; drawing (Entity_Mob_drawing.cpp); records, spawning and
// counting (Entity_Mob_spawning.cpp); bounds, names and relations.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "entities/MobFieldPlaces.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "world/MobDefinition.hpp"

namespace varnel {

class GameShared;
class MobRecord;
class MobTmpRecord;
class MobTable;
class World;
namespace mob_tick {
struct MobTick;
}

class Entity_Mob : public Entity_Base {
 public:
  Entity_Mob();
  explicit Entity_Mob(const quorant::ClassInfo* cls);
  // The registry entry "entities.Entity_Mob".
  static const quorant::ClassInfo* classInfo();

  // The view of the mob `id`: kind "mob" (so every mob draws into the pool "mob"), its record
  // from `containerObject` (null: `World::mobs`); the drawing state back at its first values.
  Entity_Mob& construct(std::string id, GameShared* game, World* world, quorant::Dyn containerObject = quorant::Dyn());

  // [SECTION] the view's drawing state, in the order the kinds read it
  bool hasInit = false;    // the first run has happened (the kind's specialInit with it)
  int32_t currentFrame = 0;  // the frame of the mob sheet the kind draws
  double scaleX = 1;       // negative when the mob faces right, 0.7 in size for a baby
  double scaleY = 1;
  double movieX = 0;  // the drawing position, blocks
  double movieY = 0;
  // Multipliers red, green, blue, alpha, then offsets red, green, blue, alpha (0 to 255).
  std::array<double, 8> colorTransform{1, 1, 1, 1, 0, 0, 0, 0};
  double rotation = 0;  // degrees
  std::string nametagText;
  bool showNametag = false;
  bool fire = false;  // burning: the kinds draw flames over it
  double alpha = 1;
  quorant::Matrix4 entityMatrix;  // scratch for the kinds' quads
  bool hasRendered = false;
  std::string randomFireTexture = "1";  // the flame frame, "1" to "4"
  // Where the last tick found the mob's records and the fields it works on (a cache: the tick
  // checks them against the records before each use and finds them anew when they moved).
  mob_tick::TickPlaces tickPlaces;

  // [SECTION] virtual operations
  // The mob's tick (Entity_Mob_tick.cpp): removal by world rules, freezing and despawning out
  // of the active area, death and the death animation, effects, idle sounds, the hazards, the
  // decisions, movement, breathing, the attack (the creeper's fuse), riding, the kind's hook,
  // the display update and the hurt tint. The mob, and this view with it, may be gone after it.
  void run() override;
  static constexpr int32_t DEATH_TICKS = 60;  // a dying mob is removed once `dead` passes it
  static constexpr int32_t TIP_TICKS = 40;    // the ticks a dying mob takes to tip over
  static constexpr int32_t ACTIVE_MARGIN = 30;  // blocks beyond the view where mobs still act
  static constexpr std::array<double, 8> HURT_TINT{1, 0.6, 0.6, 1, 20, 0, 0, 0};
  static constexpr std::array<double, 8> DYING_TINT{1, 0.3, 0.3, 1, 20, 0, 0, 0};
  static constexpr std::array<double, 8> NO_TINT{1, 1, 1, 1, 0, 0, 0, 0};
  // Binds the view to the mob pool, reserves `quadCount` quads once, queues the name tag while
  // it shows. Kinds call it with their count and then write their quads.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The record's position (0 when missing).
  double get_x() const override;
  double get_y() const override;
  // Alpha 0 while the mob's effects hold "invisibility", else 1.
  virtual void updateAlpha();
  // Queues the two text entities of the name tag (shadow, then text) in the game scene.
  virtual void renderNametag();
  // The record's name tag; "" when unnamed or gone.
  virtual std::string get_name() const;
  // The record's movement intents, its status effects and its worn pieces (head, chest, legs,
  // feet; full item values), each stored first when null (four empty items for the armour) so
  // that callers can write into them. Null when the record is gone.
  virtual quorant::Dyn get_keys() const;
  virtual quorant::Dyn get_effects() const;
  virtual quorant::Dyn get_armor() const;
  // The extras of the worn piece at `index`: a new empty record (not stored) when there is no
  // piece there; null when the piece has no extras.
  virtual quorant::Dyn getArmorExtras(int32_t index) const;

  // [SECTION] accessors
  double get_speedX() const;
  double set_speedX(double value) const;
  double get_speedY() const;
  double set_speedY(double value) const;
  // The kind's sounds and animations; empty for a record of no known kind.
  const MobSounds& get_sounds() const;
  const std::vector<MobAnimation>& get_animations() const;
  // The kind's definition, null when the record is gone or names no kind.
  const MobDefinition* definition() const;

  // [SECTION] drawing (Entity_Mob_drawing.cpp)
  // Whether the mob lies in the view, with its kind's margin (5 blocks unless it sets one).
  bool mobOnScreen() const;
  // The display update of one tick: in view, the animation steps and the drawing state follows
  // the record, then the kind draws; out of view, a drawn mob is drawn once more invisible.
  void renderMob(std::string_view mobId);
  // The same with the mob's record already found (the tick's).
  void renderMob(std::string_view mobId, const MobRecord& mob);
  // The drawing's place, facing and size from the record: its position (lifted a sixth of a
  // block), mirrored while it faces right, a baby's smaller.
  void placeAsRecorded(const MobRecord& mob);
  // The sheet frame of the animation where the record's counter stands (the variant's offset
  // added), plus the transient record's animation offset; 1 (plus the offset) without an
  // animation.
  static int32_t frameOf(const MobAnimation* anim, const MobRecord& mob, const MobTmpRecord& tmp);
  // A dying mob keeps the frame it was last drawn alive with; one never drawn (it died out of
  // view, or a saved world brought it back dying) takes the frame its record's animation stands
  // at, idle when it has none yet, instead of the frame 0 no kind has art for. The counter does
  // not step.
  void holdDyingFrame(const MobDefinition& def, const MobRecord& mob);
  // Whether the name tag shows: a named mob within 2 blocks of the pointer, the pointer within
  // 4 of the player.
  void nameTagBehavior();
  void gotoAndStop(int32_t frame) { currentFrame = frame; }
  // Empties every quad of the view, so nothing of it shows until the kind writes them again.
  void hideRendering();
  // Binds the view to the shared pool "mob" (made by the first mob that draws): the block
  // atlas and the mob sheet blended per vertex by "texBlend".
  void initMobEntity();

  // [SECTION] records, spawning and counting (Entity_Mob_spawning.cpp)
  // Adds the record of a new mob of the typed kind at (x, y) with the name (a text, or null for
  // none): counts it under its kind, takes the next id, stores a complete record with the row's
  // health and applies the row's extra steps (wool colour, rabbit coat, a zombie's armour ...);
  // returns the id. "mooshroom" and "cowctus" are cows of that variant, "netherwalker" a
  // nethereye. A kind outside the table writes "Mob <kind> not identified" and adds nothing
  // (result "undefined").
  static std::string spawnMob(GameShared& game, std::string_view kind, double x, double y,
                              const quorant::Dyn& name = quorant::Dyn());
  // Removes the mob's record, its view and its transient record, and lowers its kind's counter
  // (also for a mob the last recount left out: the next recount puts it right).
  static void removeMob(GameShared& game, std::string_view mobId);
  void removeMob(std::string_view mobId);
  // A fresh transient record for the mob, replacing any earlier one.
  static void setMobTmpData(World& world, std::string_view mobId);

  // Sets every kind counter to 0 (the id counter stays).
  static void resetMobCount(GameShared& game);
  // Recounts the kind counters from the records that may despawn (named, tamed, never
  // despawning and fenced-in mobs are left out), under their types in lower case.
  static void recalculateMobCount(GameShared& game);
  // Whether the mob may despawn: a known kind, unnamed, not a tamed mob of a tameable kind, a
  // kind with a despawn chance other than 0, and not fenced in.
  static bool canDespawn(const GameShared& game, std::string_view mobId);
  // The same for a record and its kind already found (the tick's).
  static bool canDespawn(const GameShared& game, const MobRecord& mob, const MobDefinition* def);
  // Whether the mob stands in a fence, fence gate or iron bars cell (or, falling, above one).
  static bool mobIsFencedIn(const GameShared& game, std::string_view mobId);
  static bool mobIsFencedIn(const GameShared& game, const MobRecord& mob);
  // A free spot for a new mob in the ring between minDistance and maxDistance around (x, y):
  // [column, row], or null after 21 failed tries (and around a point that is not finite).
  // light is "dark", "light" or anything else for no test; sizeCategory 1 to 5 the room the mob
  // needs, 6 a spot in open water; needsSoil asks for dirt below; openAbove, when given, whether
  // the sky must be open (5 passable cells among the 19 above) or not.
  static quorant::Dyn findSpawnArea(GameShared& game, std::string_view light, int32_t sizeCategory, bool needsSoil,
                                    double x, double y, double minDistance, double maxDistance,
                                    std::optional<bool> openAbove = std::nullopt);
  // The same on a world alone (the player's teleport works without a world screen).
  static quorant::Dyn findSpawnArea(const World& world, std::string_view light, int32_t sizeCategory, bool needsSoil,
                                    double x, double y, double minDistance, double maxDistance,
                                    std::optional<bool> openAbove = std::nullopt);
#if VARNEL_TEST_HOOKS
  // Tests: answers findSpawnArea in place of the search (null function: the search again).
  static std::function<quorant::Dyn(std::string_view light, int32_t sizeCategory, bool needsSoil, double x, double y,
                                    double minDistance, double maxDistance)>
      spawnAreaForTests;
#endif

  // The per-vertex "texBlend" of a quad drawn from the block atlas (six zeros) and of one drawn
  // from the mob's or player's own picture (six ones), for the pools that mix the two.
  static inline const std::vector<double> blendItems{0, 0, 0, 0, 0, 0};
  static inline const std::vector<double> blendMob{1, 1, 1, 1, 1, 1};

  // [SECTION] names
  // The mob kind that a typed name stands for ("Zombie Pigman", "bunny" -> "rabbit"), or none.
  // The name is lower-cased and its first run of spaces removed; aliases are asked first.
  static std::optional<std::string> matchMobID(std::string_view typed);
  // What a spawn egg named so is to spawn: the typed name (lower-cased, spaces removed as
  // matchMobID removes them) when the kind's definition in a World's mob table lists it among its
  // variants, else the kind; none when it names no kind.
  static std::optional<std::string> matchMobVariant(std::string_view typed, const MobTable& mobData);
  // The display name of the kind or variant a typed name stands for, from a World's mob table;
  // none when it names no kind of the table.
  static std::optional<std::string> getMobName(std::string_view typed, const MobTable& mobData);

  // The next free mob id: "mob" and the world's mob counter, counted up until no record has it.
  // Every call uses up at least one number.
  static std::string nextMobID(GameShared& game);
  // A new record of a mob of `type` at (x, y) in the current scene, not yet stored: every
  // common field, then the kind's own (a skeleton's bow and a pigman's sword with drawn wear, a
  // slime's drawn size and the health that follows it ...). Changes no counter.
  static quorant::Dyn prepareMobData(GameShared& game, std::string_view type, std::string_view id, double x, double y,
                                     int32_t health = 20, std::string_view name = "");
  // The fields every mob record has, at a new mob's first values, with the kind, id, scene, name,
  // position and health given as they are (MobRecord::fresh, which the save upgrade calls).
  static quorant::Dyn newMobRecord(const quorant::Dyn& type, const quorant::Dyn& id, const quorant::Dyn& scene,
                                   const quorant::Dyn& name, const quorant::Dyn& x, const quorant::Dyn& y,
                                   const quorant::Dyn& health);

  // [SECTION] damage and death (Entity_Mob_damage.cpp)
  // The one way anything hurts a mob: `amount` from a source ("attack", "projectile",
  // "explosion", "fire" ...) caused by the attacker's id (null or "" for none). Worn armour and
  // its protection soften the armoured sources; the hurt sound, the blame for the kill, the
  // anger of the mob (and of its pack) at the attacker, the teleport of a kind that teleports,
  // the flash and the hop follow. Negative amounts heal. The mob is never removed here: at a
  // health of 0 or below its next tick hands it to killMob. A dying mob (dead above 0), an
  // unknown id and an amount that is not a number change nothing.
  static void hurtMob(GameShared& game, std::string_view mobId, double amount, std::string_view source,
                      const quorant::Dyn& attacker = quorant::Dyn());
  // A mob's death: its loot when the rule "domobloot" holds (the kind's drop rules and the
  // record's own, what it holds, wears and rides with), its death sound, experience and the
  // kill achievement when the player or a wolf killed it, the kind's death hook, and `dead` set
  // to 1 to start the death animation. The record stays; an unknown id changes nothing.
  static void killMob(GameShared& game, std::string_view mobId);
  // The full health of a mob record: its kind's `healthFunction` (truncated to an integer) when
  // the kind has one, else its `health`; for a type outside the table, the record's own health
  // (so nothing heals it past what it has).
  static double mobMaxHealth(const GameShared& game, const quorant::Dyn& mob);
  // Rain falling at a point (blocks, y downward) of the screen's world: an enderman whose box
  // holds it is hurt by 1, a burning mob whose box holds it stops burning (Entity_Mob_hazards.cpp).
  static void rainFallsOnMobs(GameShared& game, const quorant::Point& at);

  // [SECTION] decisions (Entity_Mob_targeting.cpp, _wandering, _breeding, _attacks)
  // Whether the mob is hostile toward its current target: a hostile alignment, provocation,
  // burning for a kind that is then hostile, or a target of a kind it randomly hunts.
  static bool mobIsAggro(const GameShared& game, std::string_view mobId);
  // The mob's target (whom it attacks or flees), its focus (whom it walks to) and the transient
  // follow fields of this tick: frightened or not, the follow point and band, the owner teleport.
  static void mobCalculateTarget(GameShared& game, std::string_view mobId);
  // Wandering, the jump attack, pursuit of the follow point, losing interest and the owner
  // teleport; then, after breeding, the stop before a ledge. They press and release the keys.
  static void mobDecide(GameShared& game, std::string_view mobId);
  static void mobCheckLedge(GameShared& game, std::string_view mobId);
  // The mood's count-down with its hearts, the birth of a baby when two partners are close as
  // it runs out, the cooldown after it, and babies growing up.
  static void mobBreedAndGrow(GameShared& game, std::string_view mobId);
  // The mob's attack on its target when its cooldown is over: contact blows (and the thorns
  // that answer them), arrows, snowballs and the two kinds of fireballs.
  static void mobAttack(GameShared& game, std::string_view mobId);

  // [SECTION] relations
  // The record's `aggro` when set (data tags), else "hostile", "neutral" or "passive" by kind.
  static std::string mobGetAlignment(const GameShared& game, std::string_view mobId);
  // Whether the mob may breed now, fed by `owner`: its kind breeds, it is ready (breedTimer 0) and
  // grown, and a tameable kind must be tamed by the owner and at full health.
  static bool mobCanBreed(const GameShared& game, std::string_view mobId, std::string_view owner = "");
  // The mob's position (the player's for the player's id); (0, 0) for an unknown id.
  static quorant::Point mobPosition(const GameShared& game, std::string_view mobId);
  // One riding step: carries the riding player on the mob, lets a carrot on a stick steer a pig
  // and the jump key dismount; a mob the player no longer rides lets go of its rider.
  static void mobRiding(GameShared& game, std::string_view mobId);
  // Teleports the view's own mob (or the player, for the player's view) to a free spot in the
  // ring of `distance` +- `spread` around the target (the mover's own position without one).
  // Without a distance the player jumps 10 blocks and a mob its `teleportDistance` (10 at
  // first), which then grows by 5. No spot: with `fallback` and a target the mover is put on
  // the target; false either way. Plays "tp1" and "tp2" with `sound`.
  bool teleportMob(std::optional<quorant::Point> target = std::nullopt, double distance = -1, int32_t spread = 5,
                   bool sound = true, bool fallback = false);
  // Eases the angle `current` one step toward `target` (degrees) the short way round: a quarter
  // of the gap at the default speed 0.1, else a fixed step of `speed` degrees.
  static double getRotD(double target, double current, double speed = 0.1);

  // [SECTION] bounds and hit tests
  // The body box in world coordinates, full size also for a baby (the player's box at the
  // player's position for the player's id); the empty box for an unknown id or kind.
  static quorant::Rectangle mobBounds(const GameShared& game, std::string_view mobId);
  // The mob's body box relative to its position, in blocks (y downward): its kind's
  // `collisionBounds`, all four values x 0.7 for a baby; the player's entry for the player's id;
  // the empty box for a type outside the table.
  static quorant::Rectangle mobCollisionBounds(const GameShared& game, std::string_view mobId);
  // Whether the two boxes overlap (touching edges do not).
  static bool mobCollision(const GameShared& game, std::string_view mobA, std::string_view mobB);
  // Whether a point (blocks, y downward) lies in the mob's box (left and top edges in).
  static bool mobCollisionPoint(const GameShared& game, std::string_view mobId, const quorant::Point& point);
  static bool mobCollisionRectangle(const GameShared& game, std::string_view mobId,
                                    const quorant::Rectangle& rectangle);
  // The player's shears on a mob; true when the shears were used (the caller wears them): a sheep
  // gives its mustache and its wool, a mooshroom its mushrooms and a cowctus its cactus (both
  // then plain cows), a plain cow nothing. Dead mobs, babies and other kinds: false.
  static bool shearMob(GameShared& game, std::string_view mobId);
#if VARNEL_TEST_HOOKS
  // Tests: answers shearMob in place of the rule (null function: the rule again).
  static std::function<bool(std::string_view mobId)> shearForTests;
#endif

 protected:
  // The record of the view's own mob, looked up anew (null when gone).
  quorant::Dyn record() const;
  // The name tag's two texts, centred at the mob's x and `tagY` (blocks), in the game scene.
  void renderNametagAt(double tagY);

 private:
  // The steps of the tick; those that call out return false when the mob is gone afterwards.
  // Burning in daylight, desert heat and the hazards every 41 ticks (Entity_Mob_hazards.cpp).
  static bool tickHazards(mob_tick::MobTick& t);
  // Air under liquids, drowning, the splashes, and water putting the fire out.
  static bool tickBreathing(mob_tick::MobTick& t);
  // Currents, pushes, the collision sub-steps, landing, fall damage, footsteps
  // (Entity_Mob_movement.cpp).
  static bool tickMovement(mob_tick::MobTick& t);
  static void tickSwimReflex(mob_tick::MobTick& t);
  // Gravity, friction, ladders, the flight limit and the walking force.
  static bool tickGravityAndWalking(mob_tick::MobTick& t);
  static void tickClimbAndJump(mob_tick::MobTick& t);
  static void wallReaction(mob_tick::MobTick& t, std::string_view sideKey);
  // The creeper's fuse, in place of an attack (Entity_Mob_tick.cpp).
  static bool tickFuse(mob_tick::MobTick& t);
};

}  // namespace varnel
