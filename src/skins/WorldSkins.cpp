// The skins drawn in a world: the requests for a player's skin and the world screen's skins step
// that answers them.
//
// For now a player's skin comes only from the table of skins the game generates: a request for a
// name the table holds is answered at the next logic step with that skin, any other name fails
// then. No path or address is ever made from a name (names come from saves and commands); the
// skins subsystem adds the uploaded and downloaded skins. Requests for one name made before it is
// answered share the one answer, and each request's callbacks run once.
#include "skins/WorldSkins.hpp"

#include <string>

#include "app/Game.hpp"
#include "quorant/AssetManager.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinRequests.hpp"
#include "skins/SkinTextureManager.hpp"

namespace varnel {

namespace game_skins_detail {

struct GeneratedSkin {
  const char* name;   // the player name it answers
  const char* image;  // the loaded image of the asset generator
};
constexpr GeneratedSkin GENERATED_SKINS[] = {{"quibbet", SkinLoader::DEFAULT_SKIN_IMAGE}};

quorant::Ref<Skin> generatedSkin(std::string_view name) {
  for (const GeneratedSkin& g : GENERATED_SKINS) {
    if (name != g.name) continue;
    quorant::Ref<quorant::Image> image = quorant::AssetManager::getImage(g.image);
    if (!image) return nullptr;
    auto skin = quorant::makeRef<Skin>();
    skin->image = std::move(image);
    skin->loaded = true;
    return skin;
  }
  return nullptr;
}

}  // namespace game_skins_detail

WorldSkins::WorldSkins() = default;

WorldSkins::~WorldSkins() = default;

void getSkinObject(Game& game, std::string_view id, std::function<void(Skin&)> onLoaded,
                   std::function<void()> onFailed) {
  game.skins.request(id, std::move(onLoaded), std::move(onFailed));
}

void WorldSkins::request(std::string_view id, std::function<void(Skin&)> onLoaded, std::function<void()> onFailed) {
  quorant::Dyn waiting = skinLoadingCallbacks.get(id);
  if (!waiting.isArray()) {
    waiting = quorant::Dyn::array();
    skinLoadingCallbacks.set(id, waiting);
  }
  auto loaded = quorant::Dyn::function([onLoaded](std::span<const quorant::Dyn> args) {
    if (onLoaded && !args.empty() && args[0].isInstance())
      if (auto* skin = dynamic_cast<Skin*>(&args[0].object())) onLoaded(*skin);
    return quorant::Dyn();
  });
  auto failed = quorant::Dyn::function([onFailed](std::span<const quorant::Dyn>) {
    if (onFailed) onFailed();
    return quorant::Dyn();
  });
  waiting.push(quorant::Dyn::array({loaded, failed}));
}

quorant::Dyn WorldSkins::answer(std::string_view id) {
  const quorant::Dyn waiting = skinLoadingCallbacks.get(id);
  if (waiting.isNull()) return quorant::Dyn();
  skinLoadingCallbacks.remove(id);
  const quorant::Ref<Skin> skin = game_skins_detail::generatedSkin(id);
  const quorant::Dyn answer = skin ? quorant::Dyn::instance(skin) : quorant::Dyn();
  for (size_t i = 0; i < waiting.size(); ++i) {
    const quorant::Dyn request = waiting.get(static_cast<int32_t>(i));
    const quorant::Dyn callback = request.get(skin ? 0 : 1);
    if (callback.isFunction()) callback.call({answer});
  }
  return answer;
}

}  // namespace varnel
