// The view of a mob: its drawing and behaviour over the mob's record in `World::mobs`.
//
// For now a mob view only reads its record: it neither moves nor draws, and the mob kinds'
// classes are stand-ins of this class. Making a mob adds its record; removing one takes the
// record and the view away. Typed mob names are matched here already.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Game;
class MobTable;
class World;

class Entity_Mob : public Entity_Base {
 public:
  Entity_Mob();
  explicit Entity_Mob(const quorant::ClassInfo* cls);
  // The registry entry "entities.Entity_Mob".
  static const quorant::ClassInfo* classInfo();

  // The view of the mob `id`: kind "mob" (so every mob draws into the pool "mob"), its record
  // from `containerObject` (null: `World::mobs`).
  Entity_Mob& construct(std::string id, Game* game, World* world, quorant::Dyn containerObject = quorant::Dyn());

  // The record's position (0 when missing).
  double get_x() const override;
  double get_y() const override;

  // Adds the record of a new mob of the typed kind at (x, y) with the name (a text, or null for
  // none): counts it under its kind, takes the next id and stores a new record with the kind's
  // health; returns the id. "mooshroom" and "cowctus" are cows of that variant, "netherwalker" a
  // nethereye. A kind outside the table writes "Mob <kind> not identified" and adds nothing
  // (result "undefined"). For now the kinds' own starting values (colours, armour) are not set.
  static std::string spawnMob(Game& game, std::string_view kind, double x, double y,
                              const quorant::Dyn& name = quorant::Dyn());
  // Removes the mob's record, and its view when it has one.
  void removeMob(std::string_view mobId);

  // Recounts every kind counter from the live mob records (under their types in lower case).
  // For now every record counts: which mobs may despawn (named, tamed, fenced in) is decided with
  // the mob tick.
  static void recalculateMobCount(Game& game);
  // A free spot for a new mob in the ring between minDistance and maxDistance around (x, y):
  // [column, row], or null. light is "dark", "light", "both" or "none"; sizeCategory 1 to 6 (6
  // asks for water); needsSoil asks for a spot on dirt. For now no spot is ever found: the
  // search comes with the entity core.
  static quorant::Dyn findSpawnArea(Game& game, std::string_view light, int32_t sizeCategory, bool needsSoil,
                                    double x, double y, double minDistance, double maxDistance);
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
  static std::string nextMobID(Game& game);
  // A new record of a mob of `type` at (x, y) in the current scene (direction 1, at rest, no
  // target), not yet stored: the fields every mob record has, and the dragon's own. Other kinds'
  // own fields come with the mob table.
  static quorant::Dyn prepareMobData(Game& game, std::string_view type, std::string_view id, double x, double y,
                                     int32_t health = 20, std::string_view name = "");
  // The fields every mob record has, at a new mob's first values, with the kind, id, scene, name,
  // position and health given as they are. The save upgrade builds the records of old mobs on it.
  static quorant::Dyn newMobRecord(const quorant::Dyn& type, const quorant::Dyn& id, const quorant::Dyn& scene,
                                   const quorant::Dyn& name, const quorant::Dyn& x, const quorant::Dyn& y,
                                   const quorant::Dyn& health);

  // Hurts the mob of that id by `amount` from a source ("potion", "poison", a melee hit). For
  // now only its record's health falls (whole numbers, never below what an int holds): no
  // knockback, sound, death or drops yet; an unknown id is ignored.
  static void hurtMob(Game& game, std::string_view mobId, double amount, std::string_view source,
                      const quorant::Dyn& attacker = quorant::Dyn());
  // The full health of a mob record: its kind's `healthFunction` (truncated to an integer) when
  // the kind has one, else its `health`; for a type outside the table, the record's own health
  // (so nothing heals it past what it has).
  static double mobMaxHealth(const Game& game, const quorant::Dyn& mob);
  // Whether the mob may breed now, fed by `owner`: its kind breeds, it is ready (breedTimer 0) and
  // grown, and a tameable kind must be tamed by the owner and at full health.
  static bool mobCanBreed(const Game& game, std::string_view mobId, std::string_view owner = "");
  // The mob's body box relative to its position, in blocks (y downward): its kind's
  // `collisionBounds`, all four values x 0.7 for a baby; the player's entry for the player's id;
  // the empty box for a type outside the table.
  static quorant::Rectangle mobCollisionBounds(const Game& game, std::string_view mobId);
  // Whether a point (blocks, y downward) lies in the mob's body box at its record's position.
  // For now the box is the kind's bounds; the mob kinds' own shapes come with them.
  static bool mobCollisionPoint(const Game& game, std::string_view mobId, const quorant::Point& point);
  // The player's shears on a mob; true when something was sheared (the caller wears the shears).
  // For now only a sheep not yet sheared gives its wool; the cow family's shearing comes with the
  // mob kinds.
  static bool shearMob(Game& game, std::string_view mobId);
#if VARNEL_TEST_HOOKS
  // Tests: answers shearMob in place of the rule (null function: the rule again).
  static std::function<bool(std::string_view mobId)> shearForTests;
#endif
};

}  // namespace varnel
