// The final leaderboard of one finished Scavenger Hunt game.
//
// For now an empty record: its items and player rows come with the multiplayer issue, which
// fills the list of finished games.
#pragma once

namespace varnel {

class Scavenger_CompleteLeaderboard {};

}  // namespace varnel
