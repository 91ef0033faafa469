#include "entities/mobs/Entity_Mob_EnderDragon.hpp"

#include "quorant/StaticReset.hpp"

namespace varnel {

EnderDragonClip* EnderDragonMovie::find(std::string_view name) {
  for (size_t i = 0; i < CLIP_COUNT; ++i)
    if (NAMES[i] == name) return &clips[i];
  return nullptr;
}

const EnderDragonClip* EnderDragonMovie::find(std::string_view name) const {
  return const_cast<EnderDragonMovie*>(this)->find(name);
}

QUORANT_REGISTER_CLASS(Entity_Mob_EnderDragon, "entities.Entity_Mob_EnderDragon");

#if VARNEL_TEST_HOOKS
std::function<std::optional<quorant::Point>(const Entity_Mob_EnderDragon&, std::string_view, double, double)>
    Entity_Mob_EnderDragon::pointsForTests;
VARNEL_RESET_STATICS([] { Entity_Mob_EnderDragon::pointsForTests = nullptr; });
#endif

Entity_Mob_EnderDragon::Entity_Mob_EnderDragon() : Entity_Mob_StandIn(classInfo()) {}

quorant::Point Entity_Mob_EnderDragon::get_bodyCenter() const { return getPointOnPart("body", 0.5, 0.5); }
quorant::Point Entity_Mob_EnderDragon::get_headCenter() const { return getPointOnPart("head", 0.5, 0.5); }

quorant::Point Entity_Mob_EnderDragon::getPointOnPart(std::string_view part, double fx, double fy) const {
#if VARNEL_TEST_HOOKS
  if (pointsForTests)
    if (std::optional<quorant::Point> p = pointsForTests(*this, part, fx, fy)) return *p;
#endif
  // Until the rig is laid out, every part sits where the dragon is drawn.
  return quorant::Point(movieX, movieY);
}

}  // namespace varnel
