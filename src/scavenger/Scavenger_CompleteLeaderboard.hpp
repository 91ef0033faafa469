// The result of one finished Scavenger Hunt game: its times, its items to find and one row per
// ranked player, by placement. The party keeps the ten newest, newest first
// (ScavengerManager::completeLeaderboards); the main menu's leaderboard list draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quorant/Rectangle.hpp"
#include "scavenger/Scavenger_Item.hpp"

namespace varnel {

class Scavenger_CompleteLeaderboard_Entry {
 public:
  Scavenger_CompleteLeaderboard_Entry(std::string username, std::string userID, int32_t score, int32_t placement,
                                      std::vector<bool> itemsFound = {}, quorant::Rectangle mobHeadRect = {})
      : username(std::move(username)),
        userID(std::move(userID)),
        score(score),
        placement(placement),
        mobHeadRect(mobHeadRect),
        itemsFound(std::move(itemsFound)) {}

  std::string username;
  std::string userID;
  int32_t score;
  // 1 = first.
  int32_t placement;
  // Where the player's head lies in the party's skin texture.
  quorant::Rectangle mobHeadRect;
  // One flag per item index: whether this player found that item.
  std::vector<bool> itemsFound;
};

class Scavenger_CompleteLeaderboard {
 public:
  Scavenger_CompleteLeaderboard(std::optional<double> startTime = std::nullopt,
                                std::optional<double> endTime = std::nullopt,
                                std::vector<std::shared_ptr<Scavenger_Item>> items = {},
                                std::vector<Scavenger_CompleteLeaderboard_Entry> entries = {})
      : startTime(startTime), endTime(endTime), items(std::move(items)), entries(std::move(entries)) {}

  // Wall-clock milliseconds since 1970 as the server last gave them; none when unset.
  std::optional<double> startTime;
  std::optional<double> endTime;
  // The game's items (id and variant only) in index order; a null entry is an item the game
  // kept secret.
  std::vector<std::shared_ptr<Scavenger_Item>> items;
  std::vector<Scavenger_CompleteLeaderboard_Entry> entries;
};

}  // namespace varnel
