// The skins' part of the world screen: the skin requests waiting for the next skins step, the
// skin frames already loaded, and the texture slots of the spawn skins.
//
// Owned by the world screen (`Game::skins`). Drawers ask through the free getSkinObject
// (skins/SkinRequests.hpp); the screen's logic step answers every waiting request once
// (`Game::getSkinObject(id)`, forwarded to `answer`).
#pragma once

#include <functional>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace varnel {

class Game;
class Skin;
class SkinTextureManager;

// The fields of the skins, reachable by name through the world screen.
#define VARNEL_WORLD_SKINS_FIELDS(X)                                        \
  /* Per skin id, the waiting requests as [onLoaded, onFailed] closures. */ \
  X(quorant::Dyn, skinLoadingCallbacks, quorant::Dyn::map())                \
  X(quorant::Dyn, loadedSkinFrames, quorant::Dyn::map())                    \
  X(quorant::Ref<SkinTextureManager>, spawnskinTextureManager)

class WorldSkins {
 public:
  WorldSkins();
  ~WorldSkins();
  WorldSkins(const WorldSkins&) = delete;
  WorldSkins& operator=(const WorldSkins&) = delete;

  VARNEL_WORLD_SKINS_FIELDS(QUORANT_DECLARE_FIELD)

  // Adds a request for a skin to those waiting for its id.
  void request(std::string_view id, std::function<void(Skin&)> onLoaded, std::function<void()> onFailed);
  // Answers every request waiting for an id, each once, and forgets them: the skin, or null
  // when it cannot be had (then the failure callbacks run). Null when none waits.
  quorant::Dyn answer(std::string_view id);
};

}  // namespace varnel
