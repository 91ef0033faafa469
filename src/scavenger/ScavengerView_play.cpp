// The party's play in the world: the other members' figures, the items the player picks up told
// to the server, and the icons of the final items once the server reveals them. (The dirt balls
// are the dirt ball's own: scavenger/DirtBalls.cpp.)
#include "contract/GameShared.hpp"
#include "items/ItemView.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "world/World.hpp"

namespace varnel {

void ScavengerView::addScavengerMob(Scavenger_Member& member) {
  if (&member == ScavengerManager::userMember.get()) return;
  // A figure the member had before (the server may say twice that it joined) would never run
  // again and leave its quads on the screen: it gives them back first.
  if (member.entity) member.entity->destroy();
  member.entity = quorant::makeRef<Entity_Mob_Scavenger>(member.id, &game_, game_.world.get(), scavengerPlayers.get());
  figures_.push_back(member.entity);
}

void ScavengerView::checkForScavengerItem(const quorant::Dyn& item) {
  if (!game_.isScavenger || ItemView::isEmptyItem(item)) return;
  ScavengerManager::packetToServer_foundItem(item);
}

void ScavengerView::revealFinalItems() {
  const auto& items = ScavengerManager::items;
  for (size_t i = scavengerItems.size(); i < items.size(); ++i) {
    if (!items[i]) continue;
    scavengerItems.push_back(quorant::makeRef<Item>(scavengerItemsEntity, 0, 0, &game_.access, items[i]->item));
  }
}

}  // namespace varnel
