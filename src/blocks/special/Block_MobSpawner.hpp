// The monster spawner: it lights its surroundings and, about once in 400 frames, spawns a
// zombie, a skeleton or a spider in a dark spot within three blocks, keeping at most three of
// its own mobs alive. The ids of those it spawned are its position's state, so a saved spawner
// remembers them; one without a saved list keeps a list of its own while its object lives.
#pragma once

#include "blocks/Block.hpp"
#include "blocks/OwnLight.hpp"

namespace varnel {

class Block_MobSpawner : public Block {
 public:
  Block_MobSpawner();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  static constexpr double ATTEMPT_CHANCE = 0.0025;  // per frame, whatever the frame rate
  static constexpr size_t MOST_MOBS = 3;
  static constexpr double SEARCH_REACH = 3;

  // One spawn attempt (the chance already passed).
  void attempt();

 private:
  OwnLight light_;
};

}  // namespace varnel
