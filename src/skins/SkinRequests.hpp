// Asking the world screen for a player's skin.
//
// The request of `Game::getSkinObject` with its two answers: onLoaded with the skin once its
// picture is there, onFailed when it cannot be had. Requests for one id made before it is
// answered are kept together and all answered by one fetch, each once; the world screen's skins
// step (`Game::getSkinObject(id)`) answers them.
#pragma once

#include <functional>
#include <string_view>

namespace varnel {

class Game;
class Skin;

void getSkinObject(Game& game, std::string_view id, std::function<void(Skin&)> onLoaded,
                   std::function<void()> onFailed);

}  // namespace varnel
