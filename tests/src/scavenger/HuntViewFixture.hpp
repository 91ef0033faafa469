// The Scavenger Hunt display of a world screen on the fake platform: a party with the player's own
// member "me", a game of scripted items started at the scripted wall clock, every party sound
// heard with its volume and speed, and the display's pools read back quad by quad.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "particles/Particle_SS_Spark.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/PartyFixture.hpp"
#include "ui/TextCache.hpp"

namespace varnel_test {

class HuntViewFixture : public PartyFixture {
 protected:
  struct Heard {
    std::string name;
    double volume;
    double speed;
  };

  void SetUp() override {
    PartyFixture::SetUp();
    me = join("me", "Me");
    varnel::ScavengerManager::partySoundSpeedProbe = [this](const std::string& name, double volume, double speed) {
      heard.push_back({name, volume, speed});
    };
  }

  // A game of these items ("" a secret one) starting at the wall clock: the sequence lasts
  // `intro` seconds, the play `play` seconds after it. The display is built.
  void start(const std::vector<std::string>& ids, int32_t intro = 10, int32_t play = 300) {
    // A world screen of its own each time, as every game of a party opens one.
    varnel::Game::Options options;
    options.scavenger = true;
    game = makeGame(world, options);
    hunt(ids);
    varnel::ScavengerManager::secondsForIntro = intro;
    varnel::ScavengerManager::secondsForGameplay = play;
    varnel::ScavengerManager::startTime = wall;
    varnel::ScavengerManager::endTime = wall + (intro + play) * 1000.0;
    game->initScavengerUI();
    heard.clear();
    partySounds.clear();
  }
  varnel::ScavengerView& view() { return game->scavengerView; }
  // The sequence is over, as it stands on every frame of the play.
  void played() {
    view().scavengerStartAnimationEnded = true;
    view().secondsUntilAnimationEnd = -1;
  }
  // The wall clock so many seconds before the end of the play.
  void secondsLeft(double s) { wall = *varnel::ScavengerManager::endTime - s * 1000; }
  // A find of the member, recorded now as the server's event records it.
  void find(varnel::Scavenger_Member& member, int32_t index, double points = 10) {
    member.addItemFromPacket(varnel::ScavengerWire::FoundRecord{index, points, 0});
  }
  void pointer(double x, double y) { app->mouse = quorant::Point(x, y); }

  // The text and entity cached under a key; null when it was never drawn.
  static varnel::TextCache::Entry* cached(const std::string& key) {
    auto it = varnel::TextCache::entityCache.find(key);
    return it == varnel::TextCache::entityCache.end() ? nullptr : &it->second;
  }
  static std::string textOf(const std::string& key) {
    auto* entry = cached(key);
    return entry ? entry->entity->text : std::string("<none>");
  }
  // The quads of a pool in use, in slot order.
  static std::vector<quorant::QuadPoolEntity::Quad> used(const quorant::QuadPoolEntity& pool) {
    std::vector<quorant::QuadPoolEntity::Quad> out;
    for (int32_t i = 0; i < pool.size(); ++i)
      if (auto q = pool.quadAt(i); q && !pool.isFree(i)) out.push_back(*q);
    return out;
  }
  // The alpha of slot i's "colorOffset".
  static double offsetAlpha(const quorant::QuadPoolEntity& pool, int32_t slot) {
    return pool.extraValues("colorOffset")[static_cast<size_t>(slot) * 24 + 3];
  }
  std::vector<varnel::Particle_SS_Spark*> sparks() {
    std::vector<varnel::Particle_SS_Spark*> out;
    for (auto& [id, particle] : app->particles)
      if (auto* spark = dynamic_cast<varnel::Particle_SS_Spark*>(particle.get())) out.push_back(spark);
    return out;
  }
  std::vector<std::string> heartbeats() const {
    std::vector<std::string> out;
    for (const std::string& text : tap->texts)
      if (text.rfind("hb", 0) == 0) out.push_back(text);
    return out;
  }

  std::shared_ptr<varnel::Scavenger_Member> me;
  std::vector<Heard> heard;
};

}  // namespace varnel_test
