// The Scavenger Hunt display's measures, layers and the regions of the image "ui" it draws, shared
// by its files (ScavengerView*.cpp). Positions and sizes are pixels of the world screen's scene.
#pragma once

#include <cstdint>

#include "quorant/Point.hpp"

namespace varnel::scavenger_layout {

// Layers: the other players under everything; the strip, the rows and the start sequence's board;
// text shadows and the leaderboard's texts; slots, icons and texts; the overlays over the slots;
// the celebration on top.
constexpr int32_t PLAYERS_LAYER = 0;
constexpr int32_t BACKDROP_LAYER = 11;
constexpr int32_t BOARD_LAYER = 11;
constexpr int32_t SHADOW_LAYER = 12;
constexpr int32_t SLOT_LAYER = 13;
constexpr int32_t ICON_LAYER = 13;
constexpr int32_t TEXT_LAYER = 13;
constexpr int32_t TOP_LAYER = 14;
constexpr int32_t WIN_PANEL_LAYER = 30;
constexpr int32_t WIN_TOP_LAYER = 31;

// The item row: 28-pixel slots centred 12 pixels below the top; 50 pixels apart while they sway
// in the middle of the screen; an icon not yet revealed waits off screen.
constexpr double SLOT = 28;
constexpr double STRIP_CENTRE_Y = 12;
constexpr double FOUND_RISE = 5;
constexpr double INTRO_STEP = 50;
constexpr double NOT_YET_REVEALED = -100;
// How much larger an icon grows while it is shown in the middle (1.625 times).
constexpr double GROWN_EXTRA = 0.625;
// A semitone: each reveal sound plays this much faster than the one before.
constexpr double REVEAL_STEP = 1.05946;
// Scene pixels per item unit of the icons.
constexpr double ICON_UNITS = 16 * 1.09416984375;

// The strip across the top: 48 pixels high, with a line under it.
constexpr double STRIP_HEIGHT = 48;

// Regions of the image "ui".
constexpr quorant::Point FILL_CLIP{0, 0};
constexpr quorant::Point FILL_SIZE{1, 1};
constexpr quorant::Point SLOT_CLIP{128, 222};
constexpr quorant::Point SLOT_SIZE{28, 28};
constexpr quorant::Point QUESTION_CLIP{66, 223};
constexpr quorant::Point QUESTION_SIZE{12, 16};
constexpr quorant::Point CHECK_CLIP{156, 222};
constexpr quorant::Point CHECK_SIZE{19, 16};

// Colours.
constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t GREEN = 0xFF00FF75u;
constexpr uint32_t YELLOW = 0xFFFFFF00u;
constexpr uint32_t ORANGE = 0xFFFF5C00u;

}  // namespace varnel::scavenger_layout
