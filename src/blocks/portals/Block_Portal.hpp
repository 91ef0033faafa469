// One cell of a Nether portal: it sparkles, hums now and then (the hum follows the player as
// they move), and carries the player to the other scene once they have stood in it for 100
// frames. A portal made round a player who is already inside (on arrival) waits until they step
// out and in again.
#pragma once

#include <cstdint>
#include <memory>

#include "blocks/Block.hpp"

namespace quorant {
class Sound;
}

namespace varnel {

class Block_Portal : public Block {
 public:
  Block_Portal();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  // Frames inside before the journey; frames of grace after the portal's object is made.
  static constexpr int32_t TRAVEL_FRAMES = 100;
  static constexpr int32_t GRACE_FRAMES = 10;

  // Whether the player's point (entity space) touches the cell (x, y): within half a block of
  // its column, in its row or the row just below.
  static bool touches(int32_t x, int32_t y, double worldX, double worldY);

  int32_t q = 0;                                    // frames the player has stood in the cell
  int32_t giveItASecond = GRACE_FRAMES;             // frames left of the grace
  bool startedOutHitting = false;                   // the player was inside during the grace
  std::shared_ptr<quorant::Sound> mostRecentSound;  // the last hum, steered each frame

 private:
  void hum();
};

}  // namespace varnel
