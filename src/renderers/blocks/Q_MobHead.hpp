// The mob head, placed or as an item: one picture 1.4976 blocks wide standing on the cell's lower
// edge ("mob_head[" + variation + "]"), or the ender dragon's head in three quads (head, jaw,
// nose) whose jaw opens while the block is powered from below or from the block its snout points
// to. A worn dragon head moves its jaw through `updateMouth` instead.
//
// The variation is whose head: "zombie", "skeleton", "creeper", "enderdragon", "default" or a
// player's name. A player's head shows "mob_head[default]" until the world screen has cut it from
// the player's skin into the atlas; it is then redrawn in place, as it is when the skin cannot be
// had or the atlas drops the picture (both show the default head). Those answers may come after
// the renderer is gone: they hold only a weak reference to it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_MobHead : public Q_Base {
 public:
  Q_MobHead();
  static const quorant::ClassInfo* classInfo();

  // The picture's width in blocks, and how far it reaches left of the cell.
  static constexpr double HEAD_WIDTH = 1.4976;
  static constexpr double HEAD_LEFT = 0.2488;

  void update() override;
  Q_Base& fromBlock(const BlockState& blockState) override;
  // Extras that are not a record count as none: the default head.
  Q_Base& fromItem(const quorant::Dyn& item) override;
  // One step of the dragon's jaw; nothing for the other heads.
  void frameEvent();
  // The jaw at phase amount x 50, drawn.
  void updateMouth(double amount = 0);
  // Redraws a one-quad head with the picture of the state; nothing while no quad is reserved.
  void loadFromTexture(std::string_view state);

  // Whether the variation is one the atlas holds from the start.
  static bool isBuiltIn(std::string_view variation);

  std::string variation = "default";
  bool flipped = false;
  double dragonMPosition = 0;  // jaw phase, period 50: 0 closed, 25 wide open
  quorant::Matrix4 jawMatrix;
  quorant::Rectangle pos;
  quorant::Rectangle posJaw;
  quorant::Rectangle posNose;
  std::optional<quorant::Point> worldLocation;  // a placed head's cell (y upward)
  bool isItem = false;

 private:
  // Asks the world screen for a player's head picture; the answers redraw this head in place.
  void requestPlayerHead(const std::string& name);
  // The clip, mirrored left to right when the head is flipped.
  void writeClip(int32_t quad, const quorant::Vector3& at, const quorant::Rectangle& clip, quorant::Point size);
  // Expires with the renderer: the skin answers check it before touching the head.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace varnel
