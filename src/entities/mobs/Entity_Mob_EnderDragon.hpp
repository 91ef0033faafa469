// The ender dragon's view: the clips of its rig (`mobMovie`), which its behaviour starts and
// reads, and the points on its parts that its bite, projectiles, splash potions and the pointer
// search aim at.
//
// The rig's layout and drawing come with the dragon's own drawing; until then every clip stays
// at the rig's origin, every point on a part is the view's drawing position (`movieX`,
// `movieY`), and the dragon draws as one quad (the stand-in's).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "entities/mobs/Entity_Mob_StandIn.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Point.hpp"

namespace varnel {

// One clip of the rig: a small frame of reference that some of the dragon's parts hang on, with
// the keyframe animation it may play. Per view, never saved; a new view starts from these values.
struct EnderDragonClip {
  bool playing = false;  // its keyframe animation runs
  double x = 0;          // its origin in the rig, blocks
  double y = 0;
  int32_t frame = 0;    // the animation's step
  double rotateTo = 0;  // the heading it turns toward, degrees (the head only)
  double rotation = 0;  // degrees, clockwise on screen
  double scaleX = 1;
  double scaleY = 1;
};

// The 15 clips by name: "h" the head (with jaw and nose), "t1" to "t3" the neck from the head,
// "t4" the body (with limbs and wings), "t5" to "t14" the tail from the body.
class EnderDragonMovie {
 public:
  static constexpr size_t CLIP_COUNT = 15;
  static constexpr std::array<std::string_view, CLIP_COUNT> NAMES{"h",  "t1", "t2",  "t3",  "t4",  "t5",  "t6", "t7",
                                                                  "t8", "t9", "t10", "t11", "t12", "t13", "t14"};
  static constexpr std::string_view HEAD = "h";
  static constexpr std::string_view BODY = "t4";

  // The clip of that name; null for a name that is none of the 15.
  EnderDragonClip* find(std::string_view name);
  const EnderDragonClip* find(std::string_view name) const;
  EnderDragonClip& head() { return clips[0]; }
  EnderDragonClip& body() { return clips[4]; }
  const EnderDragonClip& head() const { return clips[0]; }
  const EnderDragonClip& body() const { return clips[4]; }

  std::array<EnderDragonClip, CLIP_COUNT> clips{};
};

class Entity_Mob_EnderDragon : public Entity_Mob_StandIn {
 public:
  Entity_Mob_EnderDragon();
  // The registry entry "entities.Entity_Mob_EnderDragon".
  static const quorant::ClassInfo* classInfo();

  EnderDragonMovie mobMovie;

  // In world blocks, y downward, computed on every read: getPointOnPart("body", 0.5, 0.5) and
  // getPointOnPart("head", 0.5, 0.5).
  quorant::Point get_bodyCenter() const;
  quorant::Point get_headCenter() const;
  // The point at the fractions fx across and fy down a part ("body", "head", "hand", "foot" ...)
  // as the rig poses it.
  quorant::Point getPointOnPart(std::string_view part, double fx, double fy) const;

#if VARNEL_TEST_HOOKS
  // Tests: answers getPointOnPart for the parts it returns a point for (null function, or none
  // returned: the view's own answer).
  static std::function<std::optional<quorant::Point>(const Entity_Mob_EnderDragon& view, std::string_view part,
                                                     double fx, double fy)>
      pointsForTests;
#endif
};

}  // namespace varnel
