// A world screen whose inventory screen has a crafting grid of slots "c1" ... and "output" on
// recording pools, filled through the slots as a player fills them (setItem runs the matcher).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "app/Game.hpp"
#include "crafting/CraftingGrid.hpp"
#include "crafting/Recipe.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "src/app/GameFixture.hpp"
#include "src/renderers/RecordingPool.hpp"

namespace varnel_test {

inline quorant::Dyn item(const char* type, int32_t count = 1, quorant::Dyn damage = quorant::Dyn(0),
                         quorant::Dyn extras = quorant::Dyn::record()) {
  return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(count), std::move(damage), std::move(extras)});
}
inline quorant::Dyn coloured(const char* type, const char* colour, int32_t count = 1) {
  return item(type, count, quorant::Dyn(0), quorant::Dyn::record({{"type", quorant::Dyn(colour)}}));
}

// Cell number -> item.
using GridItems = std::map<int32_t, quorant::Dyn>;

class CraftingFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pool = quorant::makeRef<RecordingPool>();
    screen = game->inventario.get();
    ASSERT_NE(screen, nullptr);
  }

  // Lays out a grid of that size (2 or 3) with empty cells and an empty output.
  void layOut(int32_t size) {
    screen->inventorySlots.clear();
    screen->setCraftingGrid(size);
    for (int32_t n = 1; n <= size * size; ++n) addSlot("c" + std::to_string(n));
    addSlot("output");
  }
  // A grid of that size holding the items, stored cell by cell through the slots.
  void fill(int32_t size, const GridItems& cells) {
    layOut(size);
    for (const auto& [n, value] : cells) screen->slot("c" + std::to_string(n))->setItem(value);
  }
  const quorant::Dyn& output() const { return screen->slot("output")->item->item; }
  // "type x count", or "nothing" for an empty output.
  std::string shown() const {
    const varnel::ItemView view(output());
    return view.isEmpty() ? "nothing" : view.type() + " x" + std::to_string(view.count());
  }
  // The record at a row of the table as it is written (the 16 beds stand for row 70).
  const varnel::Recipe& row(size_t number) const {
    return (*game->tables.recipes)[number <= 70 ? number - 1 : number + 14];
  }
  // The grid of the screen's slots as the matcher sees it.
  varnel::CraftingGrid grid() const { return screen->craftingGrid(); }

  quorant::Ref<RecordingPool> pool;
  varnel::Inventory* screen = nullptr;

 private:
  void addSlot(const std::string& name) {
    auto s = quorant::makeRef<varnel::ItemSlot>(pool, pool, pool, 100, 100, 1, game.get(), world.get());
    s->name = name;
    screen->inventorySlots[name] = s;
  }
};

}  // namespace varnel_test
