// The zombie: the body frame, the armour it wears (helmet, chestplate, leggings, boots, drawn by
// the worn-piece renderers placed on the body frame by frame), the arms held out over them and
// the flame.
//
// Since a piece's quad count depends on the piece, the zombie keeps a block of quads of its own
// instead of a fixed count: body; leggings; boots; chestplate; helmet; arms; flame. The block is
// laid out again only when a piece changes and its quads do not follow on from the ones before,
// or a piece goes; otherwise every quad is rewritten in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "renderers/armor/ArmorOffset.hpp"

namespace varnel {

class Q_Base;

class Entity_Mob_Zombie : public Entity_Mob {
 public:
  static constexpr std::size_t SLOTS = 4;

  Entity_Mob_Zombie();
  // The registry entry "entities.Entity_Mob_Zombie".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // Frees the pieces' quads and the zombie's own; the renderers stay for the next drawing.
  void destroy() override;

  // The body frame's sheet column for an animation frame (0 outside the table).
  static int32_t column(int32_t frame);

  // The type of the piece each slot's renderer was last handed; none for no piece.
  std::array<std::optional<std::string>, SLOTS> lastArmors;
  // Helmet, chestplate, leggings, boots; made by the first drawing.
  std::vector<quorant::Ref<Q_Base>> armorRenderers;
  // Helmet, chestplate, the two legs, the two boots. The renderers keep their matrices.
  std::array<ArmorOffset, ArmorOffset::PARTS> armorOffsets{};
  bool firstFrame = true;

 private:
  void makeArmorRenderers();
  // Hands every worn piece over again; false when the block has to be laid out anew. `count`
  // becomes the block's size.
  bool armourPass(int32_t& count);
  void layOut(int32_t count);
  // Places the parts for the body column and lets the renderers redraw.
  void renderArmor(int32_t column);

  std::vector<double> armorColor_;
};

}  // namespace varnel
