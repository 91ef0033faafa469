// The figure of another member of a Scavenger Hunt party in the world.
//
// It has no behaviour of its own: each frame it takes the member's last report (position,
// speeds, pose, sneaking, sprinting, scene, death count), moves on from it with the reported
// speeds for up to nine ticks, tints and tips a dead member over, hides itself off screen or in
// another scene, and removes itself once the member has left the party. It is in no world map,
// is never saved and the entity pass does not run it: the hunt display runs it every frame.
//
// Drawing (Entity_Mob_Scavenger_drawing.cpp): the body is one quad cut from the member's skin in
// the party's skin texture, the second texture of the shared pool of all figures, in the pose
// the member reports; the worn pieces are laid out through the one armour chain (a member never
// reports any, so they show nothing); the hand item shows while the member mines; the name tag
// shows while the pointer is near. The figure's quads are one block: body, pieces, an empty last
// quad; `quadPositions` holds the first and the last.
//
// Lifetime: the member holds its figure (`Scavenger_Member::entity`), the figure its member.
// `remove` clears the member's `entity`; the caller of `run` holds a reference of its own while
// it runs, and `run` touches nothing of the figure after a removal.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "renderers/armor/ArmorOffset.hpp"

namespace varnel {

class EntityPool;
class GameShared;
class Item;
class Q_Base;
class Scavenger_Member;
class World;
struct SkinSlot;

class Entity_Mob_Scavenger : public Entity_Mob {
 public:
  // The member's poses, as the member's own figure reports them.
  enum Pose : int32_t {
    STAND = 1,
    WALK = 2,
    MINE = 3,
    HURT = 4,
    JUMP = 5,
    SIT = 6,
    CART_LEVEL = 7,
    CART_SLOPE_A = 8,
    CART_SLOPE_B = 9,
  };
  // The pool id the figures' pool answers to.
  static constexpr const char* POOL = "scavenger";

  Entity_Mob_Scavenger();
  // The figure of the member `id` (looked up in the party), in a container of its own, drawn
  // into `players`, the hunt display's pool of all figures.
  Entity_Mob_Scavenger(const std::string& id, GameShared* game, World* world, EntityPool* players);
  ~Entity_Mob_Scavenger() override;
  // The registry entry "entities.Entity_Mob_Scavenger".
  static const quorant::ClassInfo* classInfo();

  // One frame: the report followed, the death pose, then drawn or hidden; removed once the
  // member has left.
  void run() override;
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The pieces', the hand item's and the figure's own quads back to the pool.
  void destroy() override;
  // The puff and the sound of a leaver, the member's `entity` cleared, the quads freed.
  void remove() override;
  double get_x() const override { return xPos; }
  double get_y() const override { return yPos; }
  // Never invisible by effects; fully transparent while its skin slot has no picture area.
  void updateAlpha() override;
  // The name over the head, 3 blocks above the feet.
  void renderNametag() override;
  // The member's display name.
  std::string get_name() const override;
  // Nothing held: new empty values on every call (four empty items for the armour).
  quorant::Dyn get_keys() const override;
  quorant::Dyn get_effects() const override;
  quorant::Dyn get_armor() const override;
  quorant::Dyn getArmorExtras(int32_t index) const override;
  // Places the worn pieces on the body for this frame and redraws them.
  void renderArmor();
  double set_x(double v) { return xPos = v; }
  double set_y(double v) { return yPos = v; }

  // --- fields, in declaration order ---
  // The member this figure shows; null when the party had no such member.
  std::shared_ptr<Scavenger_Member> scavengerMemberObject;
  quorant::Matrix4 characterMatrix;  // the body's placement; the pieces and hand item follow it
  int32_t frameNumber = 0;           // the skin frame of the walk and mine poses
  int32_t frameTimer = 0;            // drawn frames into the walk or mine cycle
  int32_t walkAnimation = 0;         // the running walk: 0 walk, 1 sneak walk, 2 sprint
  double xPos = 0;                   // blocks; y grows from head to feet
  double yPos = 0;
  bool sneaking = false;
  bool wasSprinting = false;
  // Per armour slot, the item type last handed to its renderer (null at first).
  std::array<quorant::Dyn, 4> lastArmors{};
  // Helmet, chestplate, leggings, boots.
  std::vector<quorant::Ref<Q_Base>> armorRenderers;
  // Helmet, chestplate, the two legs, the two boots. The renderers keep their matrices.
  std::array<ArmorOffset, ArmorOffset::PARTS> armorOffsets{};
  quorant::Ref<Item> characterHandItemRenderer;
  bool handItemIsDisplaying = false;  // the hand item was drawn on the last drawn frame
  // The skin slot of the last drawing; null before the first.
  const SkinSlot* skinTexture = nullptr;
  bool firstFrame = true;
  bool wasOnScreen = false;  // drawn on the last frame it was run
  quorant::Dyn mobTmpDat = quorant::Dyn::record();

 private:
  // The pose's body quad and placements; true when it drew the hand item.
  bool drawPose();
  // The body quad from skin frame k.
  void drawBody(int32_t k);
  // The walk's frame for this frame, its counter moved on.
  void walkCycle();
  // The hand item of the mine pose, from the member's hand.
  void drawHandItem();
  // The hand item collapsed to a point.
  void collapseHandItem();
  // The member's slot, or slot "1" for a failed one (said once per failed slot).
  const SkinSlot* chooseSkinSlot();

  std::vector<double> armorColor_;
  // The failed slot already reported, so the line is written once per slot.
  const SkinSlot* reportedFailure_ = nullptr;
};

}  // namespace varnel
