/*
 * Keeps one Skin per id and answers requests for it according to its state: unknown ids are taken
 * from the open world or downloaded, loading ones queue their callbacks, and finished ones answer
 * at once. The download itself only tells the caller that started it. Queued callbacks are stored
 * as dynamic values in skinLoadingCallbacks and run when a later request finds the skin no longer
 * loading, so the queue depends on such a request being made.
 */
#include "skins/WorldSkins.hpp"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "contract/GameShared.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinRequests.hpp"
#include "skins/SkinTextureManager.hpp"
#include "world/World.hpp"

namespace varnel {

namespace world_skins_detail {

// Wraps a typed callback as a dynamic function so that it can sit in a waiting record. When
// called, it recovers the Skin from the first argument and stays silent if there is none.
quorant::Dyn successCallback(std::function<void(Skin&)> onSuccess) {
  return quorant::Dyn::function([onSuccess = std::move(onSuccess)](std::span<const quorant::Dyn> args) {
    if (!args.empty())
      if (quorant::Ref<Skin> skin = WorldSkins::skinIn(args[0])) onSuccess(*skin);
    return quorant::Dyn();
  });
}

quorant::Dyn failCallback(std::function<void()> onFail) {
  return quorant::Dyn::function([onFail = std::move(onFail)](std::span<const quorant::Dyn>) {
    onFail();
    return quorant::Dyn();
  });
}

// Calls every callback of one list of a waiting record, in the order they were queued.
void callEach(const quorant::Dyn& callbacks, const quorant::Dyn& argument) {
  // Walks a copy of the list, so a callback that leads to changes in the list cannot disturb the
  // loop.
  const std::vector<quorant::Dyn> queued = callbacks.isArray() ? callbacks.items() : std::vector<quorant::Dyn>();
  for (const quorant::Dyn& callback : queued)
    if (callback.isFunction()) callback.call({argument});
}

}  // namespace world_skins_detail

WorldSkins::WorldSkins() : alive_(std::make_shared<char>()) {}

WorldSkins::~WorldSkins() = default;

quorant::Ref<Skin> WorldSkins::skinIn(const quorant::Dyn& value) {
  if (!value.isInstance()) return nullptr;
  // The cast gives null for an object of another type, so callers need only one null check.
  return quorant::Ref<Skin>(dynamic_cast<Skin*>(&value.object()));
}

quorant::Ref<Skin> getSkinObject(GameShared& game, std::optional<std::string_view> id,
                                 std::function<void(Skin&)> onLoaded, std::function<void()> onFailed) {
  const quorant::Dyn worldSkins = game.world ? game.world->loadedSkins : quorant::Dyn();
  return game.skins.getSkinObject(worldSkins, id, std::move(onLoaded), std::move(onFailed));
}

quorant::Ref<Skin> WorldSkins::getSkinObject(const quorant::Dyn& worldSkins, std::optional<std::string_view> requested,
                                             std::function<void(Skin&)> onSuccess, std::function<void()> onFail) {
  using namespace world_skins_detail;
  const std::string id(requested.value_or(DEFAULT_ID));
  quorant::Ref<Skin> skin = skinIn(loadedSkinFrames.get(id));
  if (!skin) {
    // First asked for: the world's own copy when it has a loaded one, else a download.
    skin = quorant::makeRef<Skin>();
    skin->resetFrames();
    // Stored before the download starts, so a request for the same id made from then on finds this
    // object and does not start a second download.
    loadedSkinFrames.set(id, quorant::Dyn::instance(skin));
    quorant::Ref<Skin> kept = skinIn(worldSkins.get(id));
    if (kept && kept->loaded) {
      // Replaces the fresh Skin just stored, and does so before the callback, which may itself ask
      // for this id.
      loadedSkinFrames.set(id, quorant::Dyn::instance(kept));
      if (onSuccess) onSuccess(*kept);
    } else {
      std::weak_ptr<char> alive = alive_;
      SkinLoader::OnLoad loaded;
      // Left empty when the caller gave no callback, since calling an empty std::function throws.
      // The wrapper guards on the cache's lifetime because a download can outlast it.
      if (onSuccess)
        loaded = [alive, onSuccess](Skin& s) {
          if (!alive.expired()) onSuccess(s);
        };
      SkinLoader::OnError failed;
      if (onFail)
        failed = [alive, onFail] {
          if (!alive.expired()) onFail();
        };
      SkinLoader::getSkinFrom(SkinLoader::skinAddress(id), skin, std::move(loaded), std::move(failed));
    }
  } else if (skin->loading) {
    // A caller without callbacks still gets the Skin but adds no waiting record.
    if (onSuccess || onFail) {
      quorant::Dyn waiting = skinLoadingCallbacks.get(id);
      if (!waiting.isKeyed()) {
        waiting = quorant::Dyn::record({{SUCCESS, quorant::Dyn::array()}, {FAIL, quorant::Dyn::array()}});
        skinLoadingCallbacks.set(id, waiting);
      }
      if (onSuccess) waiting.get(SUCCESS).push(successCallback(std::move(onSuccess)));
      if (onFail) waiting.get(FAIL).push(failCallback(std::move(onFail)));
    }
  } else {
    // Done or failed: this caller hears at once, then everyone still waiting, each once. The
    // waiting record leaves the map before its callbacks run, so one that asks again starts anew.
    const quorant::Dyn waiting = skinLoadingCallbacks.get(id);
    if (!waiting.isNull()) skinLoadingCallbacks.remove(id);
    if (skin->failed) {
      if (onFail) onFail();
      if (waiting.isKeyed()) callEach(waiting.get(FAIL), quorant::Dyn());
    } else {
      // A downloaded skin is offered to the world here, on the first request after its load, and
      // not by the download. An entry the world already has for the id is kept.
      if (worldSkins.isMap() && !worldSkins.has(id)) worldSkins.set(id, quorant::Dyn::instance(skin));
      if (onSuccess) onSuccess(*skin);
      if (waiting.isKeyed()) callEach(waiting.get(SUCCESS), quorant::Dyn::instance(skin));
    }
  }
  // Read again from the map because the world's copy may have replaced the Skin made above.
  return skinIn(loadedSkinFrames.get(id));
}

}  // namespace varnel
