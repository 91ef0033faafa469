// What the menu tests share: the ids of the cached texts a menu drew in one frame, a cached
// text's colour, and a world stored as the game stores one.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "quorant/Color.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace varnel_test {

// Runs one frame of the menu alone (the scene's queue emptied first) and gives the ids of the
// cached texts it queued.
inline std::set<std::string> drawnMenuTexts(quorant::Scene& scene, varnel::Menu_Main& menu) {
  scene.get_renderQueue();
  menu.prepare();
  menu.run();
  std::map<const void*, std::string> ids;
  for (const auto& [id, entry] : varnel::TextCache::entityCache) ids[entry.entity.get()] = id;
  std::set<std::string> out;
  for (const auto& e : scene.get_renderQueue())
    if (auto it = ids.find(e.get()); it != ids.end()) out.insert(it->second);
  return out;
}

// The colour of the cached text `id`, as 0xAARRGGBB.
inline uint32_t cachedTextColor(const std::string& id) {
  const quorant::Color& c = varnel::TextCache::entityCache.at(id).color;
  return static_cast<uint32_t>(c.get_a()) << 24 | static_cast<uint32_t>(c.get_r()) << 16 |
         static_cast<uint32_t>(c.get_g()) << 8 | static_cast<uint32_t>(c.get_b());
}

// A world saved under the id in the worlds folder, as the game saves one: stone up to row 9 of 40
// columns.
inline void storeStoneWorld(const std::string& id) {
  varnel::World w;
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 0; y < 10; ++y) w.setFG(x, y, "r");
  w.saveStorage = quorant::LocalStorage::open(id, "Worlds");
  w.savee();
  w.close();
}

}  // namespace varnel_test
