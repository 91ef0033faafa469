// The inventory screen of a running world screen (GameFixture) with the application's images
// loaded, and one block of a frame's own two cells right of the player, with its block object,
// opened as that frame.
#pragma once

#include <gtest/gtest.h>

#include "app/Main.hpp"
#include "inventory/Inventory.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel_test {

class InventoryFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (const varnel::Main::ImageAsset& image : varnel::Main::LOADED_IMAGES)
      if (!quorant::AssetManager::getImage(image.id)) quorant::AssetManager::loadImage(image.path, image.id);
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    inv = game->inventario.get();
    world->experience = 100000;
  }
  // The block at (22, 10), the screen at its frame.
  void openAt(const char* block, const char* frame) {
    world->getChunk(22, 10, true);
    world->setFG(22, 10, block);
    inv->craftCoords = {22, 10};
    inv->gotoAndStop(frame);
  }
  varnel::ItemSlot& slot(const char* name) {
    varnel::ItemSlot* s = inv->slot(name);
    EXPECT_NE(s, nullptr) << name;
    return *s;
  }
  varnel::Inventory* inv = nullptr;
};

}  // namespace varnel_test
