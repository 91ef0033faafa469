// Widgets frame by frame in a running application: the widget sounds ("hit_N", "rollOver_N")
// registered, their copy drawn from a scripted random source, and what played read back.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/GameFixture.hpp"
#include "support/MenuPictures.hpp"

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

  // The pointer at a point of the game scene (the window shows it at scale 1).
  void pointer(double x, double y) { platform->mouseMove(x, y); }

  // A click at a point: the pointer moved there, pressed and released, a frame after each.
  void click(const quorant::Point& p) {
    pointer(p.x, p.y);
    frame();
    platform->mouseDown(p.x, p.y);
    frame();
    platform->mouseUp(p.x, p.y);
    frame();
  }

  // The pointer on a point, pressed there (held from the next frame on).
  void holdAt(const quorant::Point& p) {
    pointer(p.x, p.y);
    frame();
    platform->mouseDown(p.x, p.y);
    frame();
  }
  void release(const quorant::Point& p) {
    platform->mouseUp(p.x, p.y);
    frame();
  }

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
