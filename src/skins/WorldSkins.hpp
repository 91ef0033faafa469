// The skins' part of the world screen: its skin cache (one `Skin` per id anything in the world
// asked for, each fetched at most once), the callbacks waiting for skins still on their way,
// and the texture slots of the spawn skins.
//
// Owned by the world screen (`Game::skins`). Drawers ask through the free getSkinObject
// (skins/SkinRequests.hpp). An id goes: not asked → loading → done or failed; or not asked →
// done at once when the open world keeps a loaded skin of it (`World::loadedSkins`). There is no
// retry: a failed id fails at once for the life of the screen. The caller that starts a download
// hears from the download itself; callers that ask while it runs are queued and answered by the
// next request for the id after it ended, which the logic step makes at its end in every
// unpaused frame (`Game::getSkinObject(id)` for every waiting id).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace varnel {

class Skin;
class SkinTextureManager;

// The fields of the skins, reachable by name through the world screen.
#define VARNEL_WORLD_SKINS_FIELDS(X)                                                           \
  /* Per skin id still loading, the waiting callbacks: {success: [...], fail: [...]}. */      \
  X(quorant::Dyn, skinLoadingCallbacks, quorant::Dyn::map())                                   \
  /* Per skin id asked for, its Skin. */                                                       \
  X(quorant::Dyn, loadedSkinFrames, quorant::Dyn::map())                                       \
  X(quorant::Ref<SkinTextureManager>, spawnskinTextureManager)

class WorldSkins {
 public:
  // The keys of a waiting-callbacks record.
  static constexpr const char* SUCCESS = "success";
  static constexpr const char* FAIL = "fail";
  // The id asked for when none is given.
  static constexpr const char* DEFAULT_ID = "1";

  WorldSkins();
  ~WorldSkins();
  WorldSkins(const WorldSkins&) = delete;
  WorldSkins& operator=(const WorldSkins&) = delete;

  VARNEL_WORLD_SKINS_FIELDS(QUORANT_DECLARE_FIELD)

  // The skin cache's one request (see skins/SkinRequests.hpp); `worldSkins` is the open world's
  // `loadedSkins`, a map of id to `Skin`.
  quorant::Ref<Skin> getSkinObject(const quorant::Dyn& worldSkins, std::optional<std::string_view> id,
                                   std::function<void(Skin&)> onSuccess, std::function<void()> onFail);

  // The Skin a value of the maps holds, or null.
  static quorant::Ref<Skin> skinIn(const quorant::Dyn& value);

 private:
  // Expires with the screen: downloads that end later call nothing.
  std::shared_ptr<char> alive_;
};

}  // namespace varnel
