// The engine's and the game's way to the one list of static-state resets (kept in the platform
// layer, whose own classes register there too). See `VARNEL_RESET_STATICS`.
#pragma once

#include "platform/StaticReset.hpp"

namespace quorant {

using platform::StaticReset;

}  // namespace quorant
