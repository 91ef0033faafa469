// The mob table of the World: the 22 kinds' definitions and the player's box entry, and the
// per-kind mob counters.
//
// [SECTION] rows: one table per aspect, a row per kind in the table's order
// [SECTION] building the definitions
// [SECTION] the counters
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "entities/DropRule.hpp"
#include "entities/mobs/EnderDragonBehaviour.hpp"
#include "entities/mobs/FlyingGravity.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_mob_data_detail {

// [SECTION] rows

struct IdentityRow {
  // Used by the compile-time order check only; buildKind reads the row by its index and does not
  // look at the key again.
  std::string_view key;
  std::string_view name;
  // Copied into the definition, and also listed in table order by mobKindConstructors.
  std::string_view constructor;
};

// Row i describes the kind whose MobKind value is i. The identity, life, damage, movement and
// sound tables are joined by that index alone, so a new kind needs a row at the same place in all
// five; the assertions further down stop the build otherwise.
constexpr IdentityRow IDENTITY_ROWS[] = {
    {"zombie", "Zombie", "entities.Entity_Mob_Zombie"},
    {"skeleton", "Skeleton", "entities.Entity_Mob_Skeleton"},
    {"pig", "Pig", "entities.Entity_Mob_Pig"},
    {"snowgolem", "Snow Golem", "entities.Entity_Mob_SnowGolem"},
    {"sheep", "Sheep", "entities.Entity_Mob_Sheep"},
    {"spider", "Spider", "entities.Entity_Mob_Spider"},
    {"nethereye", "Nethereye", "entities.Entity_Mob_Nethereye"},
    {"bat", "Bat", "entities.Entity_Mob_Bat"},
    {"cow", "Cow", "entities.Entity_Mob_Cow"},
    {"chicken", "Chicken", "entities.Entity_Mob_Chicken"},
    {"creeper", "Creeper", "entities.Entity_Mob_Creeper"},
    {"rabbit", "Rabbit", "entities.Entity_Mob_Rabbit"},
    {"wolf", "Wolf", "entities.Entity_Mob_Wolf"},
    {"slime", "Slime", "entities.Entity_Mob_Slime"},
    {"magmacube", "Magma Cube", "entities.Entity_Mob_MagmaCube"},
    {"ghast", "Ghast", "entities.Entity_Mob_Ghast"},
    {"squid", "Squid", "entities.Entity_Mob_Squid"},
    {"blaze", "Blaze", "entities.Entity_Mob_Blaze"},
    {"zombiepigman", "Zombie Pigman", "entities.Entity_Mob_ZombiePigman"},
    {"enderman", "Enderman", "entities.Entity_Mob_Enderman"},
    {"spawnskin", "Spawn Skin", "entities.Entity_Mob_Spawnskin"},
    {"enderdragon", "Ender Dragon", "entities.Entity_Mob_EnderDragon"},
};

// buildKind turns this into up to three flags: HOSTILE sets hostile, NEUTRAL sets neutral, and
// NEUTRAL_TAMEABLE sets neutral and tameable together. PASSIVE sets none of them.
enum Alignment : uint8_t { PASSIVE, HOSTILE, NEUTRAL, NEUTRAL_TAMEABLE };

// The rows are initialised by position, so the order of these members is part of the table:
// swapping two numeric members would compile and silently exchange their values for the kinds.
struct LifeRow {
  std::string_view key;
  Alignment alignment;
  int32_t health;
  int32_t xp;
  // A fraction, not a percentage: 0.0001 is one in 10,000 and 0.000025 one in 40,000. The snow
  // golem and the ender dragon have 0.
  double despawnChance;
  int32_t idleSoundFrequency;
  int32_t sizeCategory;
  // The box relative to the mob's position, in blocks with y downward. The zombie's y of -1.9 with
  // a height of 1.9 ends exactly at the position, so its feet are there; the bat's -0.5 with a
  // height of 1.0 is centred on the position instead. Changing a height without changing y moves
  // the lower edge away from the position.
  double boundsX, boundsY, boundsWidth, boundsHeight;
};

// The slime and the magma cube have 4 health here, and both also list a health hook in HOOK_ROWS.
// The squid's box of 2/3 block is 20 pixels wide at 30 pixels per block, centred on its position.
constexpr LifeRow LIFE_ROWS[] = {
    {"zombie", HOSTILE, 20, 10, 0.0001, 400, 2, -0.4, -1.9, 0.8, 1.9},
    {"skeleton", HOSTILE, 20, 10, 0.0001, 400, 2, -0.4, -1.9, 0.8, 1.9},
    {"pig", PASSIVE, 10, 4, 0.000025, 1000, 3, -0.8, -0.8, 1.6, 0.8},
    {"snowgolem", PASSIVE, 4, 0, 0, 600, 2, -0.4, -1.8, 0.8, 1.8},
    {"sheep", PASSIVE, 8, 4, 0.000025, 1000, 3, -0.8, -1.3, 1.6, 1.3},
    {"spider", NEUTRAL, 20, 4, 0.000025, 600, 3, -0.8, -1.0, 1.6, 1.0},
    {"nethereye", HOSTILE, 20, 10, 0.0001, 2000, 2, -0.5, -0.5, 1.0, 1.0},
    {"bat", PASSIVE, 6, 0, 0.0001, 1200, 2, -0.5, -0.5, 1.0, 1.0},
    {"cow", PASSIVE, 10, 4, 0.000025, 1000, 3, -0.8, -1.3, 1.6, 1.3},
    {"chicken", PASSIVE, 4, 2, 0.000025, 600, 2, -0.4, -0.8, 0.8, 0.8},
    {"creeper", HOSTILE, 20, 10, 0.000025, 600, 2, -0.4, -1.85, 0.8, 1.85},
    {"rabbit", PASSIVE, 3, 2, 0.000025, 600, 2, -0.4, -0.8, 0.8, 0.8},
    {"wolf", NEUTRAL_TAMEABLE, 20, 8, 0.0001, 3000, 3, -0.8, -1.3, 1.6, 1.3},
    {"slime", HOSTILE, 4, 0, 0.000025, 600, 2, -0.45, -0.45, 0.9, 0.9},
    {"magmacube", HOSTILE, 4, 0, 0.000025, 600, 2, -0.45, -0.45, 0.9, 0.9},
    {"ghast", HOSTILE, 20, 10, 0.0001, 2000, 5, -2.0, -4.0, 4.0, 4.0},
    {"squid", PASSIVE, 10, 4, 0.000025, 600, 3, -1.0 / 3, -1.0 / 3, 2.0 / 3, 2.0 / 3},
    {"blaze", HOSTILE, 20, 15, 0.0001, 3000, 2, -0.4, -1.9, 0.8, 1.9},
    {"zombiepigman", NEUTRAL, 20, 10, 0.0001, 800, 2, -0.4, -1.9, 0.8, 1.9},
    {"enderman", NEUTRAL, 40, 15, 0.0001, 800, 4, -0.4, -2.8, 0.8, 2.8},
    {"spawnskin", PASSIVE, 20, 0, 0.000025, 400, 2, -0.4, -1.9, 0.8, 1.9},
    {"enderdragon", HOSTILE, 333, 0, 0, 600, 2, -2.0, -2.0, 4.0, 4.0},
};

// What hurts the kind: the four "burnsIn" flags are set when listed; the last three are absent
// unless the kind sets them.
struct DamageRow {
  // Rows are positional: key, then sun, desert, lava and acid, then the three optional values in
  // the order declared below.
  std::string_view key;
  bool sun, desert, lava, acid;
  // Three states, not two: an absent value leaves the definition's optional empty, which a reader
  // can tell from an explicit false. A row therefore ends after its last explicit value, and
  // adding a false to make rows look alike would change what the definition says.
  std::optional<bool> burnsOnFire = std::nullopt;
  std::optional<bool> takesFallDamage = std::nullopt;
  std::optional<bool> cactusDamage = std::nullopt;
};

// The chicken's single trailing value is burnsOnFire, so its takesFallDamage stays absent, while
// the bat sets burnsOnFire to true and takesFallDamage to false. The dragon has to spell out two
// absent values to reach cactusDamage, the only row that sets it.
constexpr DamageRow DAMAGE_ROWS[] = {
    {"zombie", true, false, true, true},
    {"skeleton", true, false, true, true},
    {"pig", false, false, true, true},
    {"snowgolem", false, true, true, true},
    {"sheep", false, false, true, true},
    {"spider", false, false, true, true},
    {"nethereye", false, false, false, true, false, false},
    {"bat", false, false, true, true, true, false},
    {"cow", false, false, true, true},
    {"chicken", false, false, true, true, false},
    {"creeper", false, false, true, true},
    {"rabbit", false, false, true, true},
    {"wolf", false, false, true, true},
    {"slime", false, false, true, true},
    {"magmacube", false, false, false, true},
    {"ghast", false, false, false, true, false, false},
    {"squid", false, false, true, true},
    {"blaze", false, false, false, true, false, false},
    {"zombiepigman", false, false, false, true, false},
    {"enderman", false, false, true, true},
    {"spawnskin", false, false, true, true},
    {"enderdragon", false, false, false, false, std::nullopt, std::nullopt, false},
};

// Rows name only what their kind has; an omitted optional reaches the definition empty and an
// omitted flag false. The designated initialisers must follow the order of declaration, so moving
// a member here means reordering it in the rows that name it.
struct MovementRow {
  std::string_view key;
  // This and the next three fill fields named percentageChance, yet the rows hold fractions from 0
  // to 1: 0.05 is one in 20 and 0.0125 one in 80. An explicit 0, such as the slime's jump, is
  // present and differs from the squid's, which is absent.
  std::optional<double> doMovement = std::nullopt;
  std::optional<double> stopMoving = std::nullopt;
  std::optional<double> changeDirection = std::nullopt;
  std::optional<double> jump = std::nullopt;
  std::optional<double> walkSpeed = std::nullopt;
  std::optional<double> sprintMultiplier = std::nullopt;
  // Only the pig sets this: 3 when ridden against its walkSpeed of 1.
  std::optional<double> walkSpeedWhenRidden = std::nullopt;
  bool doFrightenedRunning = false;
  bool ignoreCliffs = false;
  bool floats = false;
  // Separate from the floats flag: the blaze floats but gives no maximum, so the definition's
  // value stays empty for it, while the nethereye, bat and ghast set 5, 3 and 2.
  std::optional<double> floatMaxSpeed = std::nullopt;
  // The ghast's 0 is a present value, unlike the nethereye and the blaze, which leave this absent;
  // the bat sets 1.4.
  std::optional<double> floatJump = std::nullopt;
  bool followVertically = false;
  bool climbsWalls = false;
  bool ignoreWeb = false;
  bool jumpAttack = false;
  bool hops = false;
  // The chicken alone sets this and jumpSpeedMultiplier, both to 0.5.
  std::optional<double> fallSpeed = std::nullopt;
  std::optional<double> jumpSpeedMultiplier = std::nullopt;
  // buildKind translates this into the aiType "custom" and leaves aiType untouched otherwise. The
  // squid has this flag and nothing else, so its chances and speeds are absent; the dragon sets it
  // beside a full set of ordinary movement values.
  bool customAi = false;
  bool alwaysActive = false;
  // Present for the ender dragon only, at 30.
  std::optional<int32_t> minimumRenderDistance = std::nullopt;
};

// clang-format off
constexpr MovementRow MOVEMENT_ROWS[] = {
    {.key = "zombie", .doMovement = 0.05, .stopMoving = 1.0 / 14, .changeDirection = 1.0 / 14, .jump = 0.0125, .walkSpeed = 1.1},
    {.key = "skeleton", .doMovement = 0.05, .stopMoving = 1.0 / 14, .changeDirection = 1.0 / 14, .jump = 0.0125, .walkSpeed = 1},
    {.key = "pig", .doMovement = 0.02, .stopMoving = 1.0 / 14, .changeDirection = 0.05, .jump = 1.0 / 140, .walkSpeed = 1,
     .sprintMultiplier = 2, .walkSpeedWhenRidden = 3, .doFrightenedRunning = true},
    {.key = "snowgolem", .doMovement = 0.05, .stopMoving = 1.0 / 14, .changeDirection = 1.0 / 14, .jump = 0.0125, .walkSpeed = 1},
    {.key = "sheep", .doMovement = 0.02, .stopMoving = 1.0 / 14, .changeDirection = 0.05, .jump = 1.0 / 140, .walkSpeed = 1,
     .sprintMultiplier = 2, .doFrightenedRunning = true},
    {.key = "spider", .doMovement = 1.0 / 70, .stopMoving = 1.0 / 14, .changeDirection = 0.05, .jump = 1.0 / 60, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .ignoreCliffs = true, .climbsWalls = true, .ignoreWeb = true, .jumpAttack = true},
    {.key = "nethereye", .doMovement = 0.02, .stopMoving = 1.0 / 14, .changeDirection = 0.05, .jump = 1.0 / 140, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .ignoreCliffs = true, .floats = true, .floatMaxSpeed = 5, .followVertically = true},
    {.key = "bat", .doMovement = 0.02, .stopMoving = 1.0 / 14, .changeDirection = 0.05, .jump = 1.0 / 140, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .ignoreCliffs = true, .floats = true, .floatMaxSpeed = 3, .floatJump = 1.4, .followVertically = true},
    {.key = "cow", .doMovement = 0.02, .stopMoving = 1.0 / 14, .changeDirection = 0.05, .jump = 1.0 / 140, .walkSpeed = 1,
     .sprintMultiplier = 2, .doFrightenedRunning = true},
    {.key = "chicken", .doMovement = 1.0 / 30, .stopMoving = 0.1, .changeDirection = 0.05, .jump = 0.0025, .walkSpeed = 1,
     .sprintMultiplier = 2, .doFrightenedRunning = true, .ignoreCliffs = true, .fallSpeed = 0.5, .jumpSpeedMultiplier = 0.5},
    {.key = "creeper", .doMovement = 0.05, .stopMoving = 1.0 / 14, .changeDirection = 1.0 / 14, .jump = 1.0 / 60, .walkSpeed = 1},
    {.key = "rabbit", .doMovement = 1, .stopMoving = 1.0 / 6, .changeDirection = 0.0125, .jump = 1.0 / 1800, .walkSpeed = 1.5,
     .sprintMultiplier = 1.5, .doFrightenedRunning = true, .hops = true},
    {.key = "wolf", .doMovement = 1.0 / 30, .stopMoving = 1.0 / 6, .changeDirection = 1.0 / 60, .jump = 0.01, .walkSpeed = 2,
     .sprintMultiplier = 1.5},
    {.key = "slime", .doMovement = 0.0125, .stopMoving = 1, .changeDirection = 1.0 / 14, .jump = 0, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .hops = true},
    {.key = "magmacube", .doMovement = 0.0125, .stopMoving = 1, .changeDirection = 1.0 / 14, .jump = 0, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .hops = true},
    {.key = "ghast", .doMovement = 0.02, .stopMoving = 1.0 / 28, .changeDirection = 0.05, .jump = 1.0 / 140, .walkSpeed = 0.2,
     .sprintMultiplier = 1.5, .ignoreCliffs = true, .floats = true, .floatMaxSpeed = 2, .floatJump = 0, .followVertically = true},
    {.key = "squid", .customAi = true},
    {.key = "blaze", .doMovement = 0.02, .stopMoving = 1.0 / 30, .changeDirection = 0.05, .jump = 0.05, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .ignoreCliffs = true, .floats = true, .followVertically = true},
    {.key = "zombiepigman", .doMovement = 0.05, .stopMoving = 1.0 / 14, .changeDirection = 1.0 / 14, .jump = 0.0125, .walkSpeed = 1},
    {.key = "enderman", .doMovement = 0.05, .stopMoving = 1.0 / 14, .changeDirection = 1.0 / 14, .jump = 0.0125, .walkSpeed = 1},
    {.key = "spawnskin", .doMovement = 0.025, .stopMoving = 0.1, .changeDirection = 1.0 / 30, .jump = 0.01, .walkSpeed = 1.3},
    {.key = "enderdragon", .doMovement = 0.0125, .stopMoving = 1, .changeDirection = 1.0 / 14, .jump = 0, .walkSpeed = 1,
     .sprintMultiplier = 1.5, .customAi = true, .alwaysActive = true, .minimumRenderDistance = 30},
};
// clang-format on

enum class Attack : uint8_t { CONTACT, BOW, SNOWBALL, CHARGE, TRIPLE_CHARGE, EXPLODE };

// Kinds without any attack key have no row.
struct AttackRow {
  // Unlike the tables joined by index, this one is looked up by key, so the order of its rows is
  // free. The pig, sheep, bat, cow, rabbit and squid have no row and keep the attack fields of a
  // fresh definition.
  std::string_view key;
  // One form of attack per row. setAttack raises the matching flag in the definition, so a second
  // row for the same kind would add its flag and replace the values of the first.
  Attack attack;
  // Absent for the creeper, which has a fuseLength of 140 instead.
  std::optional<int32_t> frequency = std::nullopt;
  // Absent where the row gives no damage of its own: the skeleton's bow, the snow golem's
  // snowballs and the creeper's explosion.
  std::optional<double> damage = std::nullopt;
  std::optional<int32_t> fuseLength = std::nullopt;
  bool hostileOnFire = false;
  bool groupAttack = false;
  // Set together with the next two by the snow golem and the wolf only. The wolf's 1.0 / 300 to
  // turn hostile against 0.001 to forget it makes turning hostile a little over three times as
  // likely per draw.
  std::optional<double> randomlyHostileChance = std::nullopt;
  std::optional<double> randomlyForgetHostility = std::nullopt;
  // Split by words in setAttack; the empty default gives an empty list. The compile-time check
  // covers a row's own key but not the names inside this text, so a misspelt kind here would still
  // build.
  std::string_view randomlyHostileTowards = "";  // kind keys, by spaces
};

// clang-format off
constexpr AttackRow ATTACK_ROWS[] = {
    {.key = "zombie", .attack = Attack::CONTACT, .frequency = 26, .damage = 2},
    {.key = "skeleton", .attack = Attack::BOW, .frequency = 70},
    {.key = "snowgolem", .attack = Attack::SNOWBALL, .frequency = 100, .randomlyHostileChance = 0.01,
     .randomlyForgetHostility = 0.001,
     .randomlyHostileTowards = "zombiepigman slime zombie skeleton spider enderman blaze nethereye ghast"},
    {.key = "spider", .attack = Attack::CONTACT, .frequency = 26, .damage = 2},
    {.key = "nethereye", .attack = Attack::CONTACT, .frequency = 26, .damage = 2},
    {.key = "chicken", .attack = Attack::CONTACT, .frequency = 70, .damage = 3, .hostileOnFire = true},
    {.key = "creeper", .attack = Attack::EXPLODE, .fuseLength = 140},
    {.key = "wolf", .attack = Attack::CONTACT, .frequency = 30, .damage = 3, .groupAttack = true,
     .randomlyHostileChance = 1.0 / 300, .randomlyForgetHostility = 0.001, .randomlyHostileTowards = "sheep chicken"},
    {.key = "slime", .attack = Attack::CONTACT, .frequency = 26, .damage = 2},
    {.key = "magmacube", .attack = Attack::CONTACT, .frequency = 26, .damage = 2},
    {.key = "ghast", .attack = Attack::CHARGE, .frequency = 180, .damage = 3},
    {.key = "blaze", .attack = Attack::TRIPLE_CHARGE, .frequency = 400, .damage = 3},
    {.key = "zombiepigman", .attack = Attack::CONTACT, .frequency = 70, .damage = 5, .groupAttack = true},
    {.key = "enderman", .attack = Attack::CONTACT, .frequency = 50, .damage = 4},
    {.key = "spawnskin", .attack = Attack::CONTACT, .frequency = 26, .damage = 2},
    {.key = "enderdragon", .attack = Attack::CONTACT, .frequency = 40, .damage = 5},
};
// clang-format on

// Kinds that breed; item ids by spaces. An empty list is present and empty.
struct BreedingRow {
  // Having a row is what makes a kind breed: setMobData sets canBreed and canBeBaby for it, so
  // there is no flag to switch off and removing the row removes both.
  std::string_view key;
  std::string_view followItems;
  std::string_view breedItems;
};

// The two lists are independent. The pig follows "coas" but does not breed with it, and the wolf
// follows no item while fifteen items breed it.
constexpr BreedingRow BREEDING_ROWS[] = {
    {"pig", "carrot potato beet coas", "carrot potato beet"},
    {"sheep", "wheat", "wheat"},
    {"cow", "wheat", "wheat"},
    {"chicken", "seed pseed wseed bseed", "seed pseed wseed bseed"},
    {"rabbit", "fw1 carrot gcarrot", "fw1 carrot gcarrot"},
    {"wolf", "", "pork cpork beef cbeef chicken cchicken rabbit crabbit mutton cmutton rf fi cfi salmon csalmon"},
};

// Sound names by spaces; an empty text is a silent event.
struct SoundRow {
  // A silent kind still needs a row with four empty texts, as the table is joined by index; the
  // ghast, squid, zombie pigman, spawnskin and ender dragon are such rows.
  std::string_view key;
  // The order is the one in which buildKind fills MobSounds. All four are texts, so two of them
  // swapped in a row would compile and play at the wrong event.
  std::string_view hurt, idle, death, aggroIdle;
};

// Only the wolf has aggroIdle sounds. Kinds that use the same sounds for two events repeat the
// names, since an empty text means silence and does not fall back on another event.
constexpr SoundRow SOUND_ROWS[] = {
    {"zombie", "zombiehurt1 zombiehurt2", "zombie1 zombie2 zombie3", "zombiedie", ""},
    {"skeleton", "skeletonhurt1 skeletonhurt2 skeletonhurt3 skeletonhurt4", "skeleton1 skeleton2 skeleton3 skeleton4",
     "skeletondeath", ""},
    {"pig", "pig1 pig2 pig3 pig4 pig5", "pig1 pig2 pig3 pig4 pig5", "", ""},
    {"snowgolem", "snowgolemhurt1 snowgolemhurt2 snowgolemhurt3 snowgolemhurt4 snowgolemhurt5 snowgolemhurt6", "",
     "snowgolemhurt1 snowgolemhurt2 snowgolemhurt3 snowgolemhurt4 snowgolemhurt5 snowgolemhurt6", ""},
    {"sheep", "sheep1 sheep2 sheep3", "sheep1 sheep2 sheep3", "", ""},
    {"spider", "spider1 spider2 spider3 spider4", "spider1 spider2 spider3 spider4", "spiderdeath", ""},
    {"nethereye", "nethereye1 nethereye2 nethereye3 nethereye4", "nethereye1 nethereye2 nethereye3 nethereye4", "", ""},
    {"bat", "bathurt1 bathurt2 bathurt3 bathurt4", "batidle1 batidle2 batidle3 batidle4 batidle5", "", ""},
    {"cow", "cowhurt1", "cow1 cow2 cow3 cow4", "", ""},
    {"chicken", "chicken1 chicken2 chicken3", "chicken1 chicken2 chicken3", "", ""},
    {"creeper", "creeper1 creeper2 creeper3 creeper4", "", "creeperdeath", ""},
    {"rabbit", "rabbitHurt1 rabbitHurt2 rabbitHurt3 rabbitHurt4", "", "", ""},
    {"wolf", "Whine", "Bark1 Bark2 Bark3 Bark4 Bark5 Bark6 Bark7 Bark8 Bark9 Bark10", "",
     "Growl1 Growl2 Growl3 Growl4"},
    {"slime", "slimejump1 slimejump2 slimeland3", "", "", ""},
    {"magmacube", "slimejump1 slimejump2 slimeland3", "", "", ""},
    {"ghast", "", "", "", ""},
    {"squid", "", "", "", ""},
    {"blaze", "blazehurt1 blazehurt2 blazehurt3", "blaze1 blaze2 blaze3 blaze4 blaze5", "blazedeath", ""},
    {"zombiepigman", "", "", "", ""},
    {"enderman", "", "endermanidle1 endermanidle2 endermanidle3 endermanidle4 endermanidle5", "", ""},
    {"spawnskin", "", "", "", ""},
    {"enderdragon", "", "", "", ""},
};

// One animation of a kind, in the order of the kind's record; frames by spaces, variant offsets
// as "variant offset" pairs by spaces. A kind without rows animates itself.
struct AnimationRow {
  // A kind may have several rows. They are appended to its list in the order they stand here, so
  // moving a row within its kind changes the list.
  std::string_view key;
  std::string_view name;
  // Split by words and read as whole numbers. A repeated number takes a larger share of the cycle:
  // the pig's walk "2 3 4 4 4" has five steps, three of which show frame 4.
  std::string_view frames;
  int32_t frameDelay;
  // Read in pairs: "mooshroom 9 cowctus 3" gives the offset 9 to the mooshroom and 3 to the
  // cowctus. Only the cow's walk and idle have offsets; its two charge animations have none.
  std::string_view variantOffsets = "";
};

// Ten kinds have no row, among them the bat, the slime and the ender dragon; their definition
// keeps an empty optional instead of an empty list.
constexpr AnimationRow ANIMATION_ROWS[] = {
    {"zombie", "walk", "2 3 4 5 6", 6},
    {"zombie", "idle", "1", 1},
    {"skeleton", "walk", "2 3 4 5 6", 4},
    {"skeleton", "idle", "1", 1},
    {"pig", "walk", "2 3 4 4 4", 8},
    {"pig", "idle", "1", 1},
    {"snowgolem", "walk", "1", 1},
    {"snowgolem", "idle", "1", 1},
    {"sheep", "walk", "2 2 1 3", 8},
    {"sheep", "idle", "1", 1},
    {"sheep", "eating", "4 5", 8},
    {"spider", "walk", "2 3 4 5 6 7 8", 2},
    {"spider", "idle", "1", 1},
    {"cow", "walk", "2 1 3", 8, "mooshroom 9 cowctus 3"},
    {"cow", "idle", "1", 1, "mooshroom 9 cowctus 3"},
    {"cow", "chargewalk", "7 8 9", 8},
    {"cow", "chargeidle", "7", 1},
    {"chicken", "falling", "6 6 7 7 8 8 9 9 9 10 10 11", 2},
    {"chicken", "walk", "2 2 3 3 3 4 4 5 5", 2},
    {"chicken", "idle", "1", 1},
    {"creeper", "walk", "2 3 4 5", 8},
    {"creeper", "idle", "1", 1},
    {"wolf", "idle", "1", 1},
    {"wolf", "walk", "2 3 4 5 5", 4},
    {"wolf", "sitting", "6", 1},
    {"zombiepigman", "walk", "2 3 4 5 6", 4},
    {"zombiepigman", "idle", "1", 1},
    {"enderman", "walk", "2 3 4 5 6", 6},
    {"enderman", "idle", "1", 1},
};

// One loot rule of a kind, in the order of the kind's list. The three counts are present on every
// rule; `rare` is present when lowerBound is.
struct DropRow {
  // One row becomes one keyed record, built by dropRule and pushed onto its kind's list. The bat,
  // wolf, spawnskin and ender dragon have no row and keep an empty list.
  std::string_view key;
  std::string_view type;
  int32_t quantity;
  int32_t randomBonus;
  int32_t lootBonus;
  // Also the switch for the whole rare part: when it is absent, dropRule ignores rareUpper,
  // lootingBonusChances and randomNum. A lower bound of 0 counts as present. The zombie's three
  // rare rules adjoin without overlapping: 0 to 1/60, 1/60 to 1/30 and 1/30 to about 1/20.
  std::optional<double> rareLower = std::nullopt;
  double rareUpper = 0;
  double lootingBonusChances = 0;
  // Copied into the rare part only when set. The two rare rules of the nethereye share 0 and have
  // adjoining ranges, while those of the zombie pigman have 0 and 1 and ranges that overlap.
  std::optional<int32_t> randomNum = std::nullopt;
  // Three states: absent puts no condition on the rule, while false and true split a drop into two
  // forms. The pig has "pork" with false and "cpork" with true, so both rows must be kept in step
  // when a quantity changes.
  std::optional<bool> onFire = std::nullopt;
  // An empty text leaves the condition out. The names must be spelt as in the cow's variants set
  // in setMobData, which no check compares.
  std::string_view isVariant = "";
  std::optional<int32_t> isDimension = std::nullopt;
  bool setColor = false;
  // One condition on a field of the mob record: field, operator and value (a flag or a number).
  std::string_view property = "";
  // "==" or "!=" in the rows. It is stored in front of the value, as text.
  std::string_view propertyOperator = "";
  // Takes precedence over propertyNumber. With neither set the value would be 0, so a row with a
  // property should give one of the two.
  std::optional<bool> propertyFlag = std::nullopt;
  std::optional<int32_t> propertyNumber = std::nullopt;
};

// clang-format off
constexpr DropRow DROP_ROWS[] = {
    {.key = "zombie", .type = "rf", .quantity = 1, .randomBonus = 1, .lootBonus = 3},
    {.key = "zombie", .type = "ii", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 0, .rareUpper = 1.0 / 60, .lootingBonusChances = 0.45},
    {.key = "zombie", .type = "carrot", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 1.0 / 60, .rareUpper = 1.0 / 30, .lootingBonusChances = 0.45},
    {.key = "zombie", .type = "potato", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 1.0 / 30, .rareUpper = 0.05000000000000001, .lootingBonusChances = 0.45},
    {.key = "skeleton", .type = "bone", .quantity = 0, .randomBonus = 2, .lootBonus = 2},
    {.key = "skeleton", .type = "arrow", .quantity = 0, .randomBonus = 2, .lootBonus = 2},
    {.key = "pig", .type = "pork", .quantity = 0, .randomBonus = 2, .lootBonus = 2, .onFire = false},
    {.key = "pig", .type = "cpork", .quantity = 0, .randomBonus = 2, .lootBonus = 2, .onFire = true},
    {.key = "pig", .type = "bacon", .quantity = 0, .randomBonus = 2, .lootBonus = 1, .rareLower = 0, .rareUpper = 1.0 / 3, .lootingBonusChances = 1.0 / 3, .onFire = false},
    {.key = "pig", .type = "cbacon", .quantity = 0, .randomBonus = 2, .lootBonus = 1, .rareLower = 0, .rareUpper = 1.0 / 3, .lootingBonusChances = 1.0 / 3, .onFire = true},
    {.key = "snowgolem", .type = "snowb", .quantity = 0, .randomBonus = 15, .lootBonus = 3},
    {.key = "sheep", .type = "cloth", .quantity = 1, .randomBonus = 1, .lootBonus = 2, .setColor = true, .property = MobRecord::SHEARED.key, .propertyOperator = "==", .propertyFlag = false},
    {.key = "sheep", .type = "mutton", .quantity = 1, .randomBonus = 1, .lootBonus = 2, .onFire = false},
    {.key = "sheep", .type = "cmutton", .quantity = 1, .randomBonus = 1, .lootBonus = 2, .onFire = true},
    {.key = "spider", .type = "fiber", .quantity = 1, .randomBonus = 1, .lootBonus = 2},
    {.key = "spider", .type = "se", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 0, .rareUpper = 1.0 / 3, .lootingBonusChances = 1.0 / 3},
    {.key = "nethereye", .type = "nbr", .quantity = 1, .randomBonus = 1, .lootBonus = 3},
    {.key = "nethereye", .type = "ob", .quantity = 1, .randomBonus = 0, .lootBonus = 2, .rareLower = 0, .rareUpper = 0.0666, .lootingBonusChances = 0.4, .randomNum = 0},
    {.key = "nethereye", .type = "br", .quantity = 1, .randomBonus = 0, .lootBonus = 2, .rareLower = 0.0666, .rareUpper = 0.2, .lootingBonusChances = 0.1, .randomNum = 0},
    {.key = "cow", .type = "leather", .quantity = 1, .randomBonus = 1, .lootBonus = 2},
    {.key = "cow", .type = "ms1", .quantity = 1, .randomBonus = 2, .lootBonus = 3, .isVariant = "mooshroom"},
    {.key = "cow", .type = "ms2", .quantity = 1, .randomBonus = 2, .lootBonus = 3, .isVariant = "mooshroom"},
    {.key = "cow", .type = "beef", .quantity = 0, .randomBonus = 2, .lootBonus = 2, .onFire = false},
    {.key = "cow", .type = "cbeef", .quantity = 0, .randomBonus = 2, .lootBonus = 2, .onFire = true},
    {.key = "cow", .type = "ct", .quantity = 1, .randomBonus = 2, .lootBonus = 2, .isVariant = "cowctus"},
    {.key = "chicken", .type = "feather", .quantity = 0, .randomBonus = 2, .lootBonus = 2},
    {.key = "chicken", .type = "chicken", .quantity = 1, .randomBonus = 0, .lootBonus = 2, .onFire = false},
    {.key = "chicken", .type = "cchicken", .quantity = 1, .randomBonus = 0, .lootBonus = 2, .onFire = true},
    {.key = "creeper", .type = "gp", .quantity = 1, .randomBonus = 1, .lootBonus = 2},
    {.key = "rabbit", .type = "rleather", .quantity = 0, .randomBonus = 2, .lootBonus = 2},
    {.key = "rabbit", .type = "crabbit", .quantity = 0, .randomBonus = 1, .lootBonus = 2, .onFire = true},
    {.key = "rabbit", .type = "rabbit", .quantity = 0, .randomBonus = 1, .lootBonus = 2, .onFire = false},
    {.key = "rabbit", .type = "rfoot", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 0, .rareUpper = 0.1, .lootingBonusChances = 0.03},
    {.key = "rabbit", .type = "carrot", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 0.1, .rareUpper = 0.35, .lootingBonusChances = 0.03},
    {.key = "slime", .type = "slimeball", .quantity = 0, .randomBonus = 2, .lootBonus = 2, .property = MobRecord::SIZE.key, .propertyOperator = "==", .propertyNumber = 1},
    {.key = "magmacube", .type = "magmac", .quantity = 0, .randomBonus = 1, .lootBonus = 2, .property = MobRecord::SIZE.key, .propertyOperator = "!=", .propertyNumber = 1},
    {.key = "ghast", .type = "gp", .quantity = 1, .randomBonus = 1, .lootBonus = 3},
    {.key = "ghast", .type = "gt", .quantity = 0, .randomBonus = 1, .lootBonus = 2},
    {.key = "squid", .type = "ink", .quantity = 1, .randomBonus = 2, .lootBonus = 3},
    {.key = "blaze", .type = "blazer", .quantity = 0, .randomBonus = 1, .lootBonus = 2},
    {.key = "blaze", .type = "cl2", .quantity = 0, .randomBonus = 2, .lootBonus = 3},
    {.key = "blaze", .type = "yellowdust", .quantity = 3, .randomBonus = 0, .lootBonus = 0, .rareLower = 0, .rareUpper = 0.1, .lootingBonusChances = 0.4},
    {.key = "zombiepigman", .type = "rf", .quantity = 0, .randomBonus = 2, .lootBonus = 2},
    {.key = "zombiepigman", .type = "goldn", .quantity = 0, .randomBonus = 2, .lootBonus = 2},
    {.key = "zombiepigman", .type = "gi", .quantity = 0, .randomBonus = 2, .lootBonus = 2, .rareLower = 0, .rareUpper = 0.025, .lootingBonusChances = 0.03, .randomNum = 0},
    {.key = "zombiepigman", .type = "nw", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 0, .rareUpper = 0.2, .lootingBonusChances = 0.6, .randomNum = 1, .isDimension = 2},
    {.key = "enderman", .type = "ep", .quantity = 0, .randomBonus = 1, .lootBonus = 2},
    {.key = "enderman", .type = "dm", .quantity = 1, .randomBonus = 0, .lootBonus = 0, .rareLower = 0, .rareUpper = 0.005, .lootingBonusChances = 0.002},
};
// clang-format on

struct HookRow {
  // The zombie, skeleton, creeper and zombie pigman have no hooks and hence no row here or in
  // BEHAVIOUR_ROWS.
  std::string_view key;
  // A set of HOOK_ bits joined with |, stored whole as the definition's hookSlots. The wolf, for
  // example, lists its init and its special function.
  uint16_t hooks;
};

// Must agree by hand with what the kind's installer fills in: the compile-time checks look at the
// keys of both tables and not at which hooks are listed or installed.
constexpr HookRow HOOK_ROWS[] = {
    {"pig", HOOK_SPECIAL_RENDERING},
    {"snowgolem", HOOK_SPECIAL_FUNCTION},
    {"sheep", HOOK_SPECIAL_FUNCTION},
    {"spider", HOOK_SPECIAL_FUNCTION},
    {"nethereye", HOOK_SPECIAL_GRAVITY_FUNCTION},
    {"bat", HOOK_SPECIAL_GRAVITY_FUNCTION},
    {"cow", HOOK_SPECIAL_ON_HIT | HOOK_SPECIAL_FUNCTION},
    {"chicken", HOOK_SPECIAL_FUNCTION},
    {"rabbit", HOOK_SPECIAL_FUNCTION},
    {"wolf", HOOK_SPECIAL_INIT | HOOK_SPECIAL_FUNCTION},
    {"slime", HOOK_HEALTH_FUNCTION | HOOK_SPECIAL_DEATH},
    {"magmacube", HOOK_HEALTH_FUNCTION | HOOK_SPECIAL_DEATH},
    {"ghast", HOOK_SPECIAL_GRAVITY_FUNCTION},
    {"squid", HOOK_SPECIAL_FUNCTION},
    {"blaze", HOOK_SPECIAL_FUNCTION},
    {"enderman", HOOK_SPECIAL_FUNCTION},
    {"spawnskin", HOOK_SPECIAL_INIT},
    {"enderdragon", HOOK_SPECIAL_DEATH_ANIMATION | HOOK_SPECIAL_DEATH | HOOK_SPECIAL_FUNCTION},
};

// The kinds' behaviours, each filling the slots its kind's row above lists.
struct BehaviourRow {
  // Looked up by key, so the order here need not match HOOK_ROWS; the set of kinds is the same in
  // both.
  std::string_view key;
  // A plain function pointer, so the lambdas in the table can capture nothing. They are there to
  // swap the arguments, as those four installers take the World first.
  void (*install)(MobDefinition& def, World& world);
};

// clang-format off
constexpr BehaviourRow BEHAVIOUR_ROWS[] = {
    {"pig", mob_behaviours::pig},
    {"snowgolem", mob_behaviours::snowGolem},
    {"sheep", mob_behaviours::sheep},
    {"spider", mob_behaviours::spider},
    {"cow", mob_behaviours::cow},
    {"chicken", mob_behaviours::chicken},
    {"rabbit", mob_behaviours::rabbit},
    {"wolf", mob_behaviours::wolf},
    {"slime", mob_behaviours::slime},
    {"magmacube", mob_behaviours::magmaCube},
    {"squid", mob_behaviours::squid},
    {"blaze", mob_behaviours::blaze},
    {"enderman", mob_behaviours::enderman},
    {"spawnskin", mob_behaviours::spawnskin},
    {"ghast", [](MobDefinition& d, World& w) { FlyingGravity::installGhast(w, d); }},
    {"nethereye", [](MobDefinition& d, World& w) { FlyingGravity::installNethereye(w, d); }},
    {"bat", [](MobDefinition& d, World& w) { FlyingGravity::installBat(w, d); }},
    {"enderdragon", [](MobDefinition& d, World& w) { EnderDragonBehaviour::install(w, d); }},
};
// clang-format on

// Every per-kind table names each kind once, in the table's order.
template <class Row, size_t N>
constexpr bool everyKindInOrder(const Row (&rows)[N]) {
  // Tested before the loop, so that no index runs past the kinds' keys and a table that is a row
  // short fails here.
  if (N != MOB_KIND_COUNT) return false;
  // Comparing place by place also rules out a duplicate: a kind named twice would stand where
  // another kind's key is expected.
  for (size_t i = 0; i < N; ++i)
    if (rows[i].key != MOB_KIND_KEYS[i]) return false;
  return true;
}
// buildKind depends on this: it takes row i of each of these five tables for kind i without
// comparing keys.
static_assert(everyKindInOrder(IDENTITY_ROWS) && everyKindInOrder(LIFE_ROWS) && everyKindInOrder(DAMAGE_ROWS) &&
                  everyKindInOrder(MOVEMENT_ROWS) && everyKindInOrder(SOUND_ROWS),
              "a row per kind, in the table's order");

// The tables of some kinds name only kind keys.
template <class Row, size_t N>
constexpr bool onlyKinds(const Row (&rows)[N]) {
  // Checks neither order nor number, since a kind may have several drops or animations, or no row
  // at all. The player is refused although it is a kind, because its entry is filled by hand in
  // setMobData.
  for (const Row& row : rows)
    if (!mobKindOf(row.key) || *mobKindOf(row.key) == MobKind::PLAYER) return false;
  return true;
}
// entryOf dereferences its lookup without a test and relies on this check for the tables it is
// used with.
static_assert(onlyKinds(ATTACK_ROWS) && onlyKinds(BREEDING_ROWS) && onlyKinds(ANIMATION_ROWS) && onlyKinds(DROP_ROWS) &&
                  onlyKinds(HOOK_ROWS) && onlyKinds(BEHAVIOUR_ROWS),
              "rows name kinds of the table");
// Both numbers have to be changed along with a row added or removed; a row that is lost by
// accident stops the build.
static_assert(std::size(DROP_ROWS) == 48 && std::size(ANIMATION_ROWS) == 29, "no rule or animation lost");

// [SECTION] building the definitions

std::vector<std::string_view> words(std::string_view text) {
  // The words are views into the given text and copy nothing, so the text must outlive them. The
  // tables pass string literals, which last as long as the program, and the definitions can
  // therefore keep the views.
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    // An empty piece is dropped, so doubled, leading or trailing spaces add no word, and an empty
    // text gives an empty list.
    if (end > at) out.push_back(text.substr(at, end - at));
    // Steps over the space. After the last word this is one past the end of the text, which ends
    // the loop: for "1 2" the position goes 0, 2, 4 against a size of 3.
    at = end + 1;
  }
  return out;
}

// Expects decimal digits only: no sign, no space, and a value that fits an int32_t. "10" is read
// as 0 * 10 + 1 = 1, then 1 * 10 + 0 = 10; an empty word gives 0.
int32_t wholeNumber(std::string_view word) {
  int32_t n = 0;
  for (char c : word) n = n * 10 + (c - '0');
  return n;
}

// A bound as the table writes it: a whole number without a fraction.
Dyn tableNumber(double v) { return v == static_cast<int32_t>(v) ? Dyn(static_cast<int32_t>(v)) : Dyn(v); }

// The MobKind value is the index into the table. The key must name a kind, as the lookup is
// dereferenced untested. The result refers to the entry itself, so what callers write lands in the
// table.
MobDefinition& entryOf(std::array<MobDefinition, MOB_TABLE_SIZE>& entries, std::string_view key) {
  return entries[static_cast<size_t>(*mobKindOf(key))];
}

// Builds the record of one loot rule. The type and the three counts are always written; a
// condition is written only if its row has it, so that an absent key means no condition and is not
// confused with false or 0.
Dyn dropRule(const DropRow& row) {
  Dyn rule = Dyn::record({{DropRule::TYPE, Dyn(row.type)},
                          {DropRule::QUANTITY, Dyn(row.quantity)},
                          {DropRule::RANDOM_BONUS, Dyn(row.randomBonus)},
                          {DropRule::LOOT_BONUS, Dyn(row.lootBonus)}});
  if (row.rareLower) {
    Dyn rare = Dyn::record();
    if (row.randomNum) rare.set(DropRule::RANDOM_NUM, Dyn(*row.randomNum));
    // For the zombie's "ii" the lower bound 0 becomes a whole number, while 1.0 / 60 and 0.45 stay
    // fractions.
    rare.set(DropRule::LOWER_BOUND, tableNumber(*row.rareLower));
    rare.set(DropRule::UPPER_BOUND, tableNumber(row.rareUpper));
    rare.set(DropRule::LOOTING_BONUS_CHANCES, tableNumber(row.lootingBonusChances));
    rule.set(DropRule::RARE, rare);
  }
  if (row.onFire) rule.set(DropRule::ON_FIRE, Dyn(*row.onFire));
  if (!row.property.empty()) {
    // The flag is tested for presence and not for truth: the sheep's false must be stored as false
    // and not fall through to the number.
    Dyn value = row.propertyFlag ? Dyn(*row.propertyFlag) : Dyn(row.propertyNumber.value_or(0));
    // Nested as field to [operator, value]: the slime's rule holds its size field with ["==", 1],
    // the magma cube's the same field with ["!=", 1], and the sheep's wool its sheared field with
    // ["==", false].
    rule.set(DropRule::PROPERTIES, Dyn::record({{row.property, Dyn::array({Dyn(row.propertyOperator), value})}}));
  }
  if (!row.isVariant.empty()) rule.set(DropRule::IS_VARIANT, Dyn(row.isVariant));
  if (row.isDimension) rule.set(DropRule::IS_DIMENSION, Dyn(*row.isDimension));
  // Written only as true; a rule without it lacks the key.
  if (row.setColor) rule.set(DropRule::SET_COLOR, Dyn(true));
  return rule;
}

// Expects an entry that was just reset, because it raises one attack flag and lowers none of the
// others.
void setAttack(MobDefinition& d, const AttackRow& row) {
  switch (row.attack) {
    case Attack::CONTACT:
      d.attackContact = true;
      break;
    case Attack::BOW:
      d.attackBow = true;
      break;
    case Attack::SNOWBALL:
      d.attackSnowball = true;
      break;
    case Attack::CHARGE:
      d.attackCharge = true;
      break;
    case Attack::TRIPLE_CHARGE:
      d.attackTripleCharge = true;
      break;
    case Attack::EXPLODE:
      d.attackExplode = true;
      break;
  }
  // Copied even when absent, so the skeleton's attackDamage ends up empty and the creeper's
  // attackFrequency too.
  d.attackFrequency = row.frequency;
  d.attackDamage = row.damage;
  d.fuseLength = row.fuseLength;
  d.hostileOnFire = row.hostileOnFire;
  d.groupAttack = row.groupAttack;
  d.randomlyHostileChance = row.randomlyHostileChance;
  d.randomlyForgetHostility = row.randomlyForgetHostility;
  d.randomlyHostileTowards = words(row.randomlyHostileTowards);
}

// Fills entry i from row i of the five tables that have a row per kind. The entry must be freshly
// reset, since neutral, tameable and aiType are written only where they apply and would otherwise
// keep an earlier value. The index must be below MOB_KIND_COUNT, which leaves the player out.
void buildKind(MobDefinition& d, size_t i) {
  const IdentityRow& id = IDENTITY_ROWS[i];
  d.name = id.name;
  d.constructor = id.constructor;
  // A new record for each kind, so that what one kind keeps in it does not show up in another.
  d.mobTmpData = Dyn::record();

  const LifeRow& life = LIFE_ROWS[i];
  // A neutral kind is not hostile here: the spider, for instance, gets hostile false and neutral
  // true.
  d.hostile = life.alignment == HOSTILE;
  if (life.alignment == NEUTRAL || life.alignment == NEUTRAL_TAMEABLE) d.neutral = true;
  if (life.alignment == NEUTRAL_TAMEABLE) d.tameable = true;
  d.health = life.health;
  d.xp = life.xp;
  d.despawnChance = life.despawnChance;
  d.idleSoundFrequency = life.idleSoundFrequency;
  d.sizeCategory = life.sizeCategory;
  d.collisionBounds = quorant::Rectangle(life.boundsX, life.boundsY, life.boundsWidth, life.boundsHeight);

  const DamageRow& damage = DAMAGE_ROWS[i];
  d.burnsInSun = damage.sun;
  d.burnsInDesert = damage.desert;
  d.burnsInLava = damage.lava;
  d.burnsInAcid = damage.acid;
  // The optionals are copied as they are, so a value the row left out stays absent in the
  // definition.
  d.burnsOnFire = damage.burnsOnFire;
  d.takesFallDamage = damage.takesFallDamage;
  d.cactusDamage = damage.cactusDamage;

  const MovementRow& m = MOVEMENT_ROWS[i];
  d.percentageChanceToDoMovement = m.doMovement;
  d.percentageChanceToStopMoving = m.stopMoving;
  d.percentageChanceToChangeDirection = m.changeDirection;
  d.percentageChanceToJump = m.jump;
  d.walkSpeed = m.walkSpeed;
  d.sprintMultiplier = m.sprintMultiplier;
  d.walkSpeedWhenRidden = m.walkSpeedWhenRidden;
  d.doFrightenedRunning = m.doFrightenedRunning;
  d.ignoreCliffs = m.ignoreCliffs;
  d.floats = m.floats;
  d.floatMaxSpeed = m.floatMaxSpeed;
  d.floatJump = m.floatJump;
  d.followVertically = m.followVertically;
  d.climbsWalls = m.climbsWalls;
  d.ignoreWeb = m.ignoreWeb;
  d.jumpAttack = m.jumpAttack;
  d.hops = m.hops;
  d.fallSpeed = m.fallSpeed;
  d.jumpSpeedMultiplier = m.jumpSpeedMultiplier;
  if (m.customAi) d.aiType = "custom";
  d.alwaysActive = m.alwaysActive;
  d.minimumRenderDistance = m.minimumRenderDistance;

  const SoundRow& s = SOUND_ROWS[i];
  // The lists hold views into the table's literals, so no sound name is copied.
  d.sounds = MobSounds{words(s.hurt), words(s.idle), words(s.death), words(s.aggroIdle)};

  // Every kind gets a list, even one that drops nothing; setMobData pushes onto it later, so this
  // must have run before the rows of DROP_ROWS are read.
  d.drops = Dyn::array();
}

}  // namespace world_mob_data_detail

// Each World builds a table of its own, so no value is shared between two worlds. Each kind's
// hooks are installed with its behaviour; a hook reaches this World through `this`.
void World::setMobData() {
  using namespace world_mob_data_detail;
  // A reference to the World's own table: the entries are built in place, and nothing is returned.
  std::array<MobDefinition, MOB_TABLE_SIZE>& entries = mobData.entries_;
  for (size_t i = 0; i < MOB_TABLE_SIZE; ++i) {
    // Starts each entry afresh, the player's included. Without it a second call would append the
    // animations to those of the first.
    entries[i] = MobDefinition();
    entries[i].kind = static_cast<MobKind>(i);
    entries[i].key = MOB_KIND_KEYS[i];
  }
  // Comes before the loops below because it creates the drops list they push onto.
  for (size_t i = 0; i < MOB_KIND_COUNT; ++i) buildKind(entries[i], i);

  // These rows are matched by key, so a kind without one keeps the defaults of the reset entry.
  for (const AttackRow& row : ATTACK_ROWS) setAttack(entryOf(entries, row.key), row);
  for (const BreedingRow& row : BREEDING_ROWS) {
    MobDefinition& d = entryOf(entries, row.key);
    d.canBreed = true;
    d.canBeBaby = true;
    d.followItems = words(row.followItems);
    d.breedItems = words(row.breedItems);
  }
  for (const AnimationRow& row : ANIMATION_ROWS) {
    MobDefinition& d = entryOf(entries, row.key);
    // The list comes into being with the kind's first row and later rows append to it, so a kind
    // without rows keeps an empty optional.
    if (!d.animations) d.animations.emplace();
    MobAnimation animation{row.name, {}, row.frameDelay, {}};
    for (std::string_view frame : words(row.frames)) animation.frames.push_back(wholeNumber(frame));
    std::vector<std::string_view> offsets = words(row.variantOffsets);
    // Takes two words at a time: the cow's four words give k = 0 and k = 2, hence two variants.
    // Writing the bound as k + 1 also covers an empty list, where size() - 1 would wrap around,
    // and leaves out a name without a number.
    for (size_t k = 0; k + 1 < offsets.size(); k += 2)
      animation.variants.push_back({offsets[k], wholeNumber(offsets[k + 1])});
    d.animations->push_back(std::move(animation));
  }
  // Keeps the order of the rows within a kind.
  for (const DropRow& row : DROP_ROWS) entryOf(entries, row.key).drops.push(dropRule(row));
  for (const HookRow& row : HOOK_ROWS) entryOf(entries, row.key).hookSlots = row.hooks;
  // Runs after the table loops, so an installer finds its definition with the values of the tables
  // in place. The enderman's teleport values and the cow's variants are set only below and are not
  // there yet.
  for (const BehaviourRow& row : BEHAVIOUR_ROWS) row.install(entryOf(entries, row.key), *this);

  // Values that a single kind has are set here directly instead of in a table. The chances are
  // fractions again: 0.0005 is one in 2,000.
  MobDefinition& enderman = entries[static_cast<size_t>(MobKind::ENDERMAN)];
  enderman.teleports = true;
  enderman.teleportOnDamageChance = 1.0 / 3;
  enderman.teleportRandomChance = 0.0005;
  // The first text of each pair is the key that the animation offsets and the isVariant conditions
  // of the drops use, so renaming a variant means changing all three places.
  entries[static_cast<size_t>(MobKind::COW)].variants = {{"mooshroom", "Mooshroom"}, {"cowctus", "Cowctus"}};

  // The player has an entry but no row in any table, so apart from its kind and key it holds only
  // what is set here. Its box equals the zombie's; its drops are never given a list.
  MobDefinition& player = entries[static_cast<size_t>(MobKind::PLAYER)];
  player.mobTmpData = Dyn::record();
  player.sizeCategory = 2;
  player.collisionBounds = quorant::Rectangle(-0.4, -1.9, 0.8, 1.9);
  // Set last, when all entries are complete.
  mobData.built_ = true;
}

// Reads the static rows and needs no World, so it can be called before any table is built. The
// names come in the table's order.
std::vector<std::string_view> mobKindConstructors() {
  std::vector<std::string_view> names;
  for (const auto& row : world_mob_data_detail::IDENTITY_ROWS) names.push_back(row.constructor);
  return names;
}

// [SECTION] the counters

namespace world_mob_data_detail {

// Indexed by the MobKind value, so the order must be that of the identity table. No assertion
// compares the two: a swapped pair would count one kind as another, and a missing last entry would
// leave a null member pointer.
constexpr std::array<int32_t World::*, MOB_KIND_COUNT> COUNTERS{
    &World::zombieNum,    &World::skeletonNum,   &World::pigNum,   &World::snowgolemNum,    &World::sheepNum,
    &World::spiderNum,    &World::nethereyeNum,  &World::batNum,   &World::cowNum,          &World::chickenNum,
    &World::creeperNum,   &World::rabbitNum,     &World::wolfNum,  &World::slimeNum,        &World::magmacubeNum,
    &World::ghastNum,     &World::squidNum,      &World::blazeNum, &World::zombiepigmanNum, &World::endermanNum,
    &World::spawnskinNum, &World::enderdragonNum};

}  // namespace world_mob_data_detail

// Finds the counter for a key: "mob" is the overall count and is tested first, before the key is
// looked up as a kind. The player and unknown keys have no counter and give null. The pointer
// leads into this World, so it is valid only as long as the World is.
int32_t* World::mobCounter(std::string_view key) {
  if (key == "mob") return &mobNum;
  std::optional<MobKind> kind = mobKindOf(key);
  if (!kind || *kind == MobKind::PLAYER) return nullptr;
  return &(this->*world_mob_data_detail::COUNTERS[static_cast<size_t>(*kind)]);
}

// Sets a counter to the amount, or adds the amount, which may be negative, and returns the new
// count. An unknown key changes nothing and gives 0, which a caller cannot tell from a real count
// of 0. A kind's counter and the "mob" count are separate: changing one leaves the other as it is,
// so a caller that wants both must make two calls.
int32_t World::setMobNum(std::string_view key, int32_t amount, bool replace) {
  int32_t* counter = mobCounter(key);
  if (!counter) return 0;
  // Replacing stores the amount unclamped, as it already fits; only adding can leave the range.
  if (replace) {
    *counter = amount;
  } else {
    // A counter read from a save may sit at the edge of the int range: it stops there.
    int64_t sum = static_cast<int64_t>(*counter) + amount;
    *counter = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  return *counter;
}

}  // namespace varnel
