// The mob kinds' tests' fixture: a recording mob pool and a mob of a kind made by the entity
// pass and drawn once.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Random.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "src/app/GameFixture.hpp"

namespace mob_kinds_test {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobDrawing;

// The mob pool, remembering the last write of every quad and how often a block was searched.
class RecordingPool : public varnel::QuadPoolEntity_MatrixState {
 public:
  struct Write {
    quorant::Point clipPosition, clipSize;
    std::vector<double> vertices, uvs;
    AttribValues attributes;
  };
  RecordingPool()
      : QuadPoolEntity_MatrixState(nullptr, std::nullopt, nullptr,
                                   AttribValues{{"texBlend", {1}}, {"color", std::vector<double>(24, 1)},
                                                {"colorOffset", std::vector<double>(24, 0)}}) {}
  std::map<int32_t, Write> writes;
  int searches = 0;

  int32_t nearestConsecutiveEmpty(int32_t count, int32_t start) override {
    ++searches;
    return QuadPoolEntity_MatrixState::nearestConsecutiveEmpty(count, start);
  }
  int32_t updateQuad(int32_t index, std::optional<quorant::Vector3> position, std::optional<quorant::Point> clipPosition,
                     std::optional<quorant::Point> clipSize, std::optional<quorant::Point> quadSize,
                     const std::vector<double>* vertices, const std::vector<double>* uvs,
                     const AttribValues* attributes) override {
    Write& w = writes[index];
    w.clipPosition = clipPosition ? *clipPosition : quorant::Point(-1, -1);
    w.clipSize = clipSize ? *clipSize : quorant::Point(-1, -1);
    w.vertices = vertices ? *vertices : std::vector<double>();
    w.uvs = uvs ? *uvs : std::vector<double>();
    w.attributes = attributes ? *attributes : AttribValues();
    return QuadPoolEntity_MatrixState::updateQuad(index, position, clipPosition, clipSize, quadSize, vertices, uvs,
                                                  attributes);
  }
};

// A quad's drawn extent in blocks.
struct Extent {
  double left, top, right, bottom;
};
inline Extent extentOf(const std::vector<double>& v) {
  Extent e{1e9, 1e9, -1e9, -1e9};
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    e.left = std::min(e.left, v[i]);
    e.right = std::max(e.right, v[i]);
    e.top = std::min(e.top, v[i + 1]);
    e.bottom = std::max(e.bottom, v[i + 1]);
  }
  return e;
}
// The middle of a quad (its six vertices: A, C, B, B, C, D).
inline quorant::Point centreOf(const std::vector<double>& v) { return quorant::Point((v[0] + v[15]) / 2, (v[1] + v[16]) / 2); }

class MobKinds : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pool = quorant::makeRef<RecordingPool>();
    game->worldView.entityPools["mob"] = std::make_shared<varnel::EntityPool>("mob", pool, 1);
  }
  void TearDown() override {
    quorant::Random::setSource(nullptr);
    GameFixture::TearDown();
  }
  // A mob of the kind at (20.5, -10), the camera on it, its view made by the pass and drawn once.
  quorant::Ref<Entity_Mob> mob(const char* type, Dyn extra = Dyn::record()) {
    world->entities = Dyn::map();
    Dyn record = Entity_Mob::prepareMobData(*game, type, "m1", 20.5, -10);
    record.set("direction", Dyn(0));  // facing the sheet's way unless a case says otherwise
    extra.fields().forEach([&](const std::string& k, const Dyn& v) { record.set(k, v); });
    world->mobs = Dyn::map();
    world->mobs.set("m1", record);
    game->camera.set(20.5, -10);
    game->entityLogicMob("m1");
    quorant::Ref<Entity_Mob> view = game->getMob("m1");
    // Drawn once as the tick draws it, without the tick's movement: the cases place the mob.
    if (view) {
      Entity_Mob::setMobTmpData(*world, "m1");
      view->renderMob("m1");
    }
    return view;
  }
  // A hop of the mob "m1" of that size, ended by its landing, at the particle setting 3: the
  // particles the landing made (counted in the world's particles, where its drawing put them).
  size_t landingParticles(Entity_Mob& view, int32_t size) {
    const int32_t setting = varnel::GlobalSave::particles;
    varnel::GlobalSave::particles = 3;
    record().set("size", Dyn(size));
    record().set("falling", Dyn(true));
    view.render();
    record().set("falling", Dyn(false));
    const size_t before = game->particles.size();
    view.render();
    varnel::GlobalSave::particles = setting;
    return game->particles.size() - before;
  }
  Dyn record() { return world->mobs.get("m1"); }
  Dyn tmp() { return world->mobTmpData.get("m1"); }
  const RecordingPool::Write& quad(const Entity_Mob& view, size_t slot) {
    return pool->writes[MobDrawing::quadAt(view, slot)];
  }
  bool hidden(const Entity_Mob& view, size_t slot) {
    const RecordingPool::Write& w = quad(view, slot);
    return w.clipSize.x == 0 && w.clipSize.y == 0 && w.vertices.empty();
  }
  quorant::Ref<RecordingPool> pool;
};

}  // namespace mob_kinds_test
