// The ender dragon's view: a rig of 24 parts cut from the mob sheet, each hung on one of 15 clips
// (`mobMovie`). Every drawn frame the head clip turns toward the flight, each neck, body and tail
// link turns after the link ahead of it and hangs a fixed length behind it, the jaw and the wings
// step through their keyframes while the behaviour has started them, and the 24 quads are
// written into the shared mob pool, later parts over earlier ones.
//
// The points on its parts (`getPointOnPart`, the body's and the head's centres) are what its bite,
// projectiles, splash potions and the pointer search aim at; they follow a part's fixed transform
// and its clip, not the jaw's or the wings' keyframes.
//
// The part table (`pieces`), the keyframes (`anims`) and their step tables (`animFrames`) are
// built once for the program; parts and clips are enumerations over fixed arrays, looked up by
// name where callers name them. The clips are per view and never saved: a new view starts with
// every clip at the rig's origin, and its first drawing lays the chain out at once.
//
// Units: sheet pixels, 30 to a block; positions in world blocks, y downward.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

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
  enum Clip : size_t { H, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14 };
  static constexpr size_t CLIP_COUNT = 15;
  static constexpr std::array<std::string_view, CLIP_COUNT> NAMES{"h",  "t1", "t2",  "t3",  "t4",  "t5",  "t6", "t7",
                                                                  "t8", "t9", "t10", "t11", "t12", "t13", "t14"};
  static_assert(T14 + 1 == CLIP_COUNT);
  static constexpr std::string_view HEAD = "h";
  static constexpr std::string_view BODY = "t4";

  // The clip of that name; null for a name that is none of the 15.
  EnderDragonClip* find(std::string_view name);
  const EnderDragonClip* find(std::string_view name) const;
  EnderDragonClip& operator[](Clip c) { return clips[c]; }
  const EnderDragonClip& operator[](Clip c) const { return clips[c]; }
  EnderDragonClip& head() { return clips[H]; }
  EnderDragonClip& body() { return clips[T4]; }
  const EnderDragonClip& head() const { return clips[H]; }
  const EnderDragonClip& body() const { return clips[T4]; }

  std::array<EnderDragonClip, CLIP_COUNT> clips{};
};

// One part of the rig: the clip that carries it, its cut of the mob sheet (which also gives its
// size, width / 30 by height / 30 blocks before its transform) and its fixed transform.
struct EnderDragonPart {
  std::string_view name;
  bool animated = false;  // it also takes a keyframe from its clip's frame
  EnderDragonMovie::Clip movie = EnderDragonMovie::H;
  quorant::Rectangle clip;
  quorant::Matrix4 thisTransform;
};

class Entity_Mob_EnderDragon : public Entity_Mob {
 public:
  // The parts in drawing order (first drawn first, so later ones cover earlier ones).
  enum Part : size_t {
    JAW,
    HEAD,
    TAIL1,
    TAIL2,
    BODY,
    NECK1,
    TAIL3,
    NOSE,
    NECK2,
    TAIL4,
    NECK3,
    TAIL5,
    WING1,
    TAIL6,
    WING2,
    TAIL7,
    TAIL8,
    CALF,
    TAIL9,
    ARM,
    LEG,
    FOOT,
    TAIL10,
    HAND
  };
  static constexpr size_t PART_COUNT = 24;
  static_assert(HAND + 1 == PART_COUNT);
  // The parts with keyframes, in the order of `anims` and `animFrames`.
  enum Animated : size_t { JAW_ANIMATION, WING1_ANIMATION, WING2_ANIMATION };
  static constexpr size_t ANIMATED_COUNT = 3;

  // One quad per part; no flame.
  static constexpr int32_t QUADS = static_cast<int32_t>(PART_COUNT);
  // The head's frame runs to 23, the body's to 79, then their animation stops at frame 0.
  static constexpr int32_t JAW_LAST_FRAME = 23;
  static constexpr int32_t WING_LAST_FRAME = 79;

  Entity_Mob_EnderDragon();
  // The registry entry "entities.Entity_Mob_EnderDragon".
  static const quorant::ClassInfo* classInfo();

  static const std::array<EnderDragonPart, PART_COUNT> pieces;
  // Per animated part, its keyframes (6 for the jaw, 27 for each wing) and the keyframe shown at
  // each step of its run (12 for the jaw, 40 for each wing).
  static const std::array<std::vector<quorant::Matrix4>, ANIMATED_COUNT> anims;
  static const std::array<std::span<const int32_t>, ANIMATED_COUNT> animFrames;

  // The part of that name; none for a name that is none of the 24.
  static std::optional<Part> partNamed(std::string_view name);
  // The animation of a part, none for a part without keyframes.
  static std::optional<Animated> animationOf(Part part);
  // The keyframe an animated part shows at a frame of its clip: the step is floor(frame / 2), and
  // a step outside the part's step table (a negative one too) shows keyframe 0.
  static const quorant::Matrix4& keyframe(Animated animation, int32_t frame);

  EnderDragonMovie mobMovie;

  // Steps the jaw and the wings and writes the 24 quads; steers the rig after the flight first
  // unless the flight's own step did in this tick (followFlight).
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // The flight's step, once a tick whether the dragon is in view or not: the rig takes the
  // record's place and facing and steers after the flight. What aims at its parts (its bite, a
  // projectile, the pointer) then reads the dragon as it flies now, not as it was last drawn.
  void followFlight();

  // In world blocks, y downward, computed on every read: getPointOnPart("body", 0.5, 0.5) and
  // getPointOnPart("head", 0.5, 0.5).
  quorant::Point get_bodyCenter() const;
  quorant::Point get_headCenter() const;
  // The point at the fractions fx across and fy down a part's sheet rectangle, carried through
  // the part's fixed transform, its clip and the view's tilt, mirror and snapped position. A
  // name that is no part answers the rig's origin there.
  quorant::Point getPointOnPart(std::string_view part, double fx, double fy) const;
  quorant::Point getPointOnPart(Part part, double fx, double fy) const;

#if VARNEL_TEST_HOOKS
  // Tests: answers getPointOnPart for the parts it returns a point for (null function, or none
  // returned: the rig's own answer).
  static std::function<std::optional<quorant::Point>(const Entity_Mob_EnderDragon& view, std::string_view part,
                                                     double fx, double fy)>
      pointsForTests;
#endif

 private:
  // The head turns toward the flight; each link after the one ahead.
  void steer();
  // The part's chain up to its clip's position: centred, its fixed transform, its keyframe when
  // given, its clip's scale, rotation and position.
  void chainOnClip(quorant::Matrix4& m, const EnderDragonPart& part, const quorant::Matrix4* key) const;

  // The rig was steered by this tick's flight step: its drawing in the tick does not steer again.
  bool steeredByFlight_ = false;
};

}  // namespace varnel
