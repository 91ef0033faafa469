// The main menu's pictures at the sizes the program reads them, plain grey: what the menu tests
// and the menu benchmark draw with. Header only, so that the benchmarks (built without the test
// support library) can use it too.
#pragma once

#include <cstdint>

#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"

namespace varnel_test {

inline void loadMenuPictures() {
  auto picture = [](const char* id, uint32_t w, uint32_t h) {
    quorant::AssetManager::images[id] = quorant::makeRef<quorant::Image>(w, h, 0xFF808080);
  };
  picture("ui", 256, 256);
  picture("things_to_other_places", 321, 70);
  picture("orvath_title", 182, 40);
  picture("spinning_diamond", 81, 27);
  picture("main_menu_bg", 512, 212);
  picture("pick_crack", 92, 32);
  picture("title_logo", 218, 52);
}

}  // namespace varnel_test
