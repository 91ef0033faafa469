// The portal surface: its swirl turns slowly inside the cell (neighbouring cells turning opposite
// ways, like a checkerboard), and a glow laid over the cell above fades the portal out upwards.
// The turn follows the world tick, so it does not depend on how often the cell is redrawn.
#pragma once

#include <vector>

#include "quorant/Point.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Portal : public Q_Base {
 public:
  Q_Portal();
  static const quorant::ClassInfo* classInfo();

  // Two quads, the swirl and the glow above; once drawn, a cell only turns its swirl
  // (frameEvent). An item is drawn whole every time and shows no glow.
  void update() override;
  // Remembers the cell's world position (its turning direction) and asks for frame events.
  Q_Base& fromBlock(const BlockState& blockState) override;
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // Rewrites only the swirl's texture coordinates for the current tick.
  void frameEvent();

  // The texture coordinates of the square inscribed in the picture, turned by `angle` radians.
  static std::vector<double> turningUVs(double angle);

  double rotSpeed = 0;  // radians per tick: +-pi/120
  quorant::Point worldLocation;
  bool isItem = false;

 private:
  double angle() const;
};

}  // namespace varnel
