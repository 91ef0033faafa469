// The Pellow: the little figure a teleporter pearl calls up once its own animation is over. It
// pops up on a free floor cell near the player, plays 31 frames of a figure with a word balloon
// beside it, and goes. At most one runs per player, under "pellow_" and the player's id in
// `World::entities`; a second call while it runs neither moves nor restarts it. It has no record
// and is never saved, and it draws from its own picture ("teleporter") in a pool of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_Pellow : public Entity_Base {
 public:
  Entity_Pellow();
  // The registry entry "entities.Entity_Pellow".
  static const quorant::ClassInfo* classInfo();

  // The id it runs under for the player of that id.
  static std::string keyFor(std::string_view playerId);
  // Starts the effect: on the first free floor cell of up to 100 random tries in the 18 x 10
  // cells round the player (with the sound "htele"), else where it stands, silently. A running
  // effect only goes on.
  void play();
  // One frame of the animation; removed after its last.
  void run() override;
  // Two quads of its own pool: the figure and the word balloon.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // A column and the negated row of a cell.
  double get_x() const override { return x_; }
  double get_y() const override { return y_; }
  double set_x(double x) { return x_ = x; }
  double set_y(double y) { return y_ = y; }

  int32_t frame = 1;
  bool playing = false;
  quorant::Matrix4 entityMatrix;

  // The picture it draws from.
  static constexpr std::string_view IMAGE = "teleporter";
  // The frame after which it is removed.
  static constexpr int32_t LAST_FRAME = 32;

 private:
  double x_ = 0;
  double y_ = 0;
};

}  // namespace varnel
