// The state the parts of the world screen share: its construction and the scene-sized quads.
#include "contract/GameShared.hpp"

#include <utility>

#include "app/GameWorldAccess.hpp"
#include "inventory/Inventory.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/Entity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "render/Lighting.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/Console.hpp"
#include "world/World.hpp"

namespace varnel {

// The access is owned here: `ownAccess_` takes the pointer and `access` refers to the object
// behind it, so `own` must not be null and `ownAccess_` must stay declared before `access`. The
// parts are members of the derived Game and are not yet constructed when this runs, so it may bind
// to them but not call them.
GameShared::GameShared(std::unique_ptr<GameWorldAccess> own, AppShell* app, const Parts& parts)
    : ownAccess_(std::move(own)),
      access(*ownAccess_),
      shell(app),
      tables(parts.tables),
      hud(parts.hud),
      mouse(parts.mouse),
      movement(parts.movement),
      model(parts.model),
      itemUse(parts.itemUse),
      worldView(parts.worldView),
      sky(parts.sky),
      weather(parts.weather),
      skins(parts.skins),
      worldGen(parts.worldGen),
      tooltips(parts.tooltips),
      scavengerView(parts.scavengerView) {}

// Here the access belongs to the caller, so `rulesWorld` must outlive this object. There is no
// shell on this path.
GameShared::GameShared(WorldAccess& rulesWorld, const Parts& parts)
    : access(rulesWorld),
      shell(nullptr),
      tables(parts.tables),
      hud(parts.hud),
      mouse(parts.mouse),
      movement(parts.movement),
      model(parts.model),
      itemUse(parts.itemUse),
      worldView(parts.worldView),
      sky(parts.sky),
      weather(parts.weather),
      skins(parts.skins),
      worldGen(parts.worldGen),
      tooltips(parts.tooltips),
      scavengerView(parts.scavengerView) {}

GameShared::~GameShared() = default;

// The reset keeps repeated calls from adding up. The half-unit shift comes before the scale so
// that it grows with it: in an 800 by 600 scene it becomes 400 by 300.
void GameShared::coverScene(quorant::Entity& entity) const {
  entity.transform.reset();
  entity.transform.translate(0.5, 0.5);
  entity.transform.scale(scene->get_width(), scene->get_height());
}

}  // namespace varnel
