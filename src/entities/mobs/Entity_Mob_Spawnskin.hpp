// The spawn skin: a figure drawn with a player skin and wearing the armour of its record.
//
// Its skin is the 272 x 22 strip of its record's skin id in the world screen's skin texture
// (`SkinTextureManager`), which the pool of its own, "spawnskin", samples as its second texture,
// so every spawn skin draws in one batch whatever its skin. The skin's slot is asked for on every
// drawing, which keeps it; a skin that fails to load writes a console line and removes the mob;
// while the mob has no slot (all are busy) it is drawn fully transparent.
//
// It picks its pose itself (stand, walk, mine, hurt, fall) and times the walk and the mine cycles
// in drawn frames. Its quads are one block: the body, the leggings, the boots, the chestplate,
// the helmet (as many quads as each piece takes), the flame; `quadPositions` holds the first and
// the last. The block is laid out anew whenever a piece is not where it should follow, which with
// the pieces laid out from the leggings and checked from the helmet is every frame; where the
// new layout would put every quad back where it is, the block and its pieces' renderers are
// kept instead of remade, which draws the same.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "renderers/armor/ArmorOffset.hpp"
#include "renderers/armor/WornArmor.hpp"

namespace varnel {

class Q_Base;
struct SkinSlot;

class Entity_Mob_Spawnskin : public Entity_Mob {
 public:
  enum Pose : int32_t { STAND = 1, WALK = 2, MINE = 3, HURT = 4, FALL = 5 };
  // The pool all spawn skins share.
  static constexpr const char* POOL = "spawnskin";

  Entity_Mob_Spawnskin();
  // The registry entry "entities.Entity_Mob_Spawnskin".
  static const quorant::ClassInfo* classInfo();

  // Takes the pool "spawnskin" with the skin texture as its second texture, and makes the four
  // armour renderers on it.
  void init() override;
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The pieces' quads and the mob's own back to the pool; the renderers stay.
  void destroy() override;
  // As every mob, and fully transparent while its skin has no area in the texture.
  void updateAlpha() override;
  // Places the worn pieces on the body for this frame's pose and redraws them.
  void renderArmor();

  // The pose for the records' state: mine, else fall, else walk (faster than 1 block a frame at
  // the 30-frame tuning) or stand; hurt or dying over any of them.
  static Pose poseFor(const quorant::Dyn& mob, const quorant::Dyn& tmp);

  quorant::Matrix4 characterMatrix;  // the body's placement; the pieces are placed on it
  int32_t frameNumber = 0;           // the skin column of the walk and mine poses
  int32_t frameTimer = 0;            // drawn frames into the walk or mine cycle
  int32_t walkAnimation = 0;         // non-zero: the walk restarts at its next frame
  // Unused: the block is checked anew each frame against the pieces the renderers hold.
  std::vector<quorant::Dyn> lastArmors;
  // Helmet, chestplate, leggings, boots.
  std::vector<quorant::Ref<Q_Base>> armorRenderers;
  // Helmet, chestplate, the two legs, the two boots. The renderers keep their matrices.
  std::array<ArmorOffset, ArmorOffset::PARTS> armorOffsets{};
  // The slot asked for by the last drawing; null before the first.
  const SkinSlot* skinTexture = nullptr;
  bool firstFrame = true;
  // Lays the block out anew even where it would come back as it is (tests compare the two).
  bool layOutAnewForTests = false;

 private:
  // The drawing's steps take the record's armour list, and its entries, as the drawing read
  // them once.
  // Hands every worn piece over again; false when the block has to be laid out anew, with
  // `count` its size.
  bool layoutPass(const worn_armor::Pieces& pieces, int32_t& count);
  void layOut(const quorant::Dyn& armor, const worn_armor::Pieces& pieces, int32_t count);
  // Whether laying the block of `count` quads out anew would put the body, every piece and the
  // flame on the very quads they hold (then the rebuild keeps them instead of remaking them).
  bool blockStays(const worn_armor::Pieces& pieces, int32_t count);
  // `renderArmor` within the drawing, right after the layout pass handed the same pieces over.
  void renderArmor(const worn_armor::Pieces& pieces, bool justHandedOver);
  // The pose's placements of the pieces, the walk's by `frameNumber`.
  void placePieces(Pose pose);
  // The body quad from the skin's column.
  void drawBody(int32_t column);

  std::vector<double> armorColor_;
  // This drawing's unlit flame already rested at the origin when the block was kept.
  bool flameAtRest_ = false;
  // The figure's turn and size on `characterMatrix`, kept from drawing to drawing.
  MobDrawing::KeptTurn figureTurn_;
};

}  // namespace varnel
