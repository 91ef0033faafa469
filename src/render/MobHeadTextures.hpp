// The head pictures of players' mob heads, cut from their skins into the block atlas.
#pragma once

#include <functional>
#include <string>

namespace varnel {

class GameShared;

// Makes "mob_head[" + name + "]" available, then calls onReady: at once when the atlas holds it,
// else once the player's skin has arrived and its head has been added (the atlas calls onRemoved
// when it later drops the picture to make room). onError when the skin cannot be had. Any of the
// callbacks may be empty.
void getMobHead(GameShared& game, const std::string& name, std::function<void()> onReady, std::function<void()> onError,
                std::function<void()> onRemoved);

}  // namespace varnel
