// One find of one party member in a Scavenger Hunt game: which item of the game's list, its points
// and times. Kept in the member's finds in the order they came and by item index.
#pragma once

#include <cstdint>
#include <optional>

#include "quorant/WallClock.hpp"

namespace varnel {

class Scavenger_Item_Found {
 public:
  // The client's time of the find is the wall clock's now.
  Scavenger_Item_Found(int32_t index, bool collected = false, std::optional<double> score = std::nullopt,
                       std::optional<double> collectionTime = std::nullopt)
      : index(index),
        collected(collected),
        score(score),
        collectionTime(collectionTime),
        collectionTimeClient(quorant::WallClock::millisSince1970()) {}

  // The item's index in ScavengerManager::items.
  int32_t index;
  bool collected;
  bool collectedFirst = false;
  // The points as the server sent them; none when it sent none.
  std::optional<double> score;
  // The server's time of the find.
  std::optional<double> collectionTime;
  // Wall-clock milliseconds when the record was made (0 for finds restored with a member): the
  // hunt display highlights a fresh find by its age.
  double collectionTimeClient;
  // The hunt display played the one-time burst of one of the player's own finds.
  bool didParticleEffect = false;
};

}  // namespace varnel
