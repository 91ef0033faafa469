// Asking the world screen for a skin by id: the screen's skin cache (see skins/WorldSkins.hpp).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class GameShared;
class Skin;

// The one `Skin` of the id for this world screen (none: the id "1"), fetched from the skin
// database at most once. `onLoaded` runs once when the skin is or becomes ready, `onFailed` once
// when it cannot be had, never both: before this returns, when the download ends, or at the end
// of the first unpaused logic step after it ended. An answer for a screen that is gone does
// nothing.
quorant::Ref<Skin> getSkinObject(GameShared& game, std::optional<std::string_view> id,
                                 std::function<void(Skin&)> onLoaded, std::function<void()> onFailed);

}  // namespace varnel
