// The behaviours of single mob kinds: each fills the hook slots of its kind's definition in a
// World's mob table (World::setMobData runs every installer once, as it builds the table).
//
// A hook holds a plain pointer to the World whose table holds it (the World owns the table, so
// the hook never outlives it) and acts through the world screen that shows that world, found
// through the world's player view; while no screen shows the world, a hook that needs one does
// nothing. Every hook runs on the main thread, inside the mob tick, the damage or the drawing.
//
// One file per kind (WolfBehaviour.cpp ...); the shared helpers are in MobBehaviours.cpp.
#pragma once

#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

class GameShared;
class World;

namespace mob_behaviours {

// The world screen that shows `world`, or null.
GameShared* screenOf(const World& world);
// A hook that runs `step` with the screen and the mob's id while a screen shows `world`.
MobDefinition::MobHookFn onScreen(World& world, void (*step)(GameShared& game, const std::string& mobId));
// A fresh draw below 1 / (fps x n / 25): once in n twenty-fifths of a second on average.
bool oncePer(double twentyFifths);
// A fresh draw below p.
bool chance(double p);
// Whether a game rule holds: its value (a known rule's default while unset) is true.
bool ruleHolds(GameShared& game, std::string_view rule);
// The mob's movement keys {left, right, up}, stored first when the record has none.
quorant::Dyn keysOf(const MobRecord& mob);
// Presses or releases the three movement keys at once.
void setKeys(const MobRecord& mob, bool left, bool right, bool up);

// The installers, by kind key.
void pig(MobDefinition& def, World& world);        // PigBehaviour.cpp
void snowGolem(MobDefinition& def, World& world);  // SnowGolemBehaviour.cpp
void sheep(MobDefinition& def, World& world);      // SheepBehaviour.cpp
void spider(MobDefinition& def, World& world);     // SpiderBehaviour.cpp
void cow(MobDefinition& def, World& world);        // CowBehaviour.cpp: the cowctus charge
void chicken(MobDefinition& def, World& world);    // ChickenBehaviour.cpp
void rabbit(MobDefinition& def, World& world);     // RabbitBehaviour.cpp
void wolf(MobDefinition& def, World& world);       // WolfBehaviour.cpp
void slime(MobDefinition& def, World& world);      // SlimeBehaviour.cpp, with the magma cube
void magmaCube(MobDefinition& def, World& world);
void squid(MobDefinition& def, World& world);      // SquidBehaviour.cpp
void blaze(MobDefinition& def, World& world);      // BlazeBehaviour.cpp
void enderman(MobDefinition& def, World& world);   // EndermanBehaviour.cpp
void spawnskin(MobDefinition& def, World& world);  // SpawnskinBehaviour.cpp

}  // namespace mob_behaviours
}  // namespace varnel
