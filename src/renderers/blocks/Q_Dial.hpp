// The dial icons (compass and clock): a dial turned about the cell's centre under a fixed frame.
// In the overworld the dial shows its reading at once; in the other scenes it wanders, easing a
// tenth of the way, the shorter way round, toward a new random angle picked every eighth frame.
// Not a renderer of its own: the compass and the clock each give their reading, how far the
// picture is turned against the angle and how much it is enlarged.
#pragma once

#include <optional>

#include "renderers/Q_Base.hpp"

namespace varnel {

class WorldAccess;

class Q_Dial : public Q_Base {
 public:
  // Turns the dial (see above) and draws the dial, then the frame over it.
  void update() override;
  // The dial and frame pictures; asks for frame events so that a slot draws the icon every
  // frame. The angle and the target stay, so calling it before every drawing keeps the motion.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // The frame's clip; the inherited textureClip holds the dial's. None for a dial placed in a
  // cell (only the item view sets it): its frame quad shows nothing.
  std::optional<quorant::Rectangle> textureClipFrame;
  bool randomize = true;  // while the open world's scene is not the overworld
  double rotation = 0;    // radians, counter-clockwise
  double targetRotation = 0;

 protected:
  // turn: added to the angle when the picture is drawn; scale: the dial's size about its centre.
  Q_Dial(const quorant::ClassInfo* cls, double turn, double scale);
  // The angle the dial shows in the overworld.
  virtual double reading(const WorldAccess& world) const = 0;

 private:
  void wander();
  double turn_;
  double scale_;
};

}  // namespace varnel
