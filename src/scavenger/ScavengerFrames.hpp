// The pages of the main menu's Scavenger Hunt screen.
#pragma once

namespace varnel {

enum class ScavengerFrames { NONE, LOBBY, DISPLAY_NAME_CHANGE };

}  // namespace varnel
