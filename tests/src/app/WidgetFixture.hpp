// Widgets frame by frame in a running application: the widget sounds ("hit_N", "rollOver_N")
// registered, their copy drawn from a scripted random source, and what played read back.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "persistence/GlobalSave.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/GameFixture.hpp"

namespace varnel_test {

class WidgetFixture : public GameFixture {
 protected:
  using Strings = std::vector<std::string>;

  void SetUp() override {
    GameFixture::SetUp();
    // Long enough to be still playing when a test looks.
    loadSound("hit", 30);
    loadSound("rollOver", 30);
    quorant::Random::setSource([this] {
      double v = draws.empty() ? 0.0 : draws.front();
      if (!draws.empty()) draws.pop_front();
      return v;
    });
    varnel::GlobalSave::soundVol = 50;
  }

  // A screen's widget pool: the "color" and "colorOffset" attributes, no texture.
  static quorant::Ref<quorant::QuadPoolEntity> widgetPool(int32_t layer) {
    auto pool = quorant::makeRef<quorant::QuadPoolEntity>(
        nullptr, std::nullopt, varnel::shader::BlockShader::getShader(),
        quorant::QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                              {"colorOffset", std::vector<double>(24, 0.0)}});
    pool->layer = layer;
    return pool;
  }

  // The main menu's pictures, at the sizes the program reads them (plain grey).
  static void loadMenuPictures() {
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

  // The pointer at a point of the game scene (the window shows it at scale 1).
  void pointer(double x, double y) { platform->mouseMove(x, y); }

  // The widget sounds started since the last look, as "name volume", each then stopped.
  Strings heard() {
    Strings out;
    for (const char* name : {"hit", "rollOver"})
      for (int i = 0; i < 5; ++i) {
        auto s = quorant::AssetManager::getSound(quorant::cat(name, "_", i));
        if (!s || !s->source || s->source->state() != platform::AudioSource::State::PLAYING) continue;
        out.push_back(quorant::cat(name, "_", i, " ", s->get_volume()));
        s->stop();
      }
    return out;
  }

  // The values the scripted random source hands out next (0 once they are used up).
  std::deque<double> draws;
};

}  // namespace varnel_test
