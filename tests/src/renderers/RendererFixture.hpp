// A block renderer drawn for one position on a recording pool, in a running application with the
// world screen open (renderers that look at their neighbours, the world tick or the world
// screen's pools ask it): a stored state and the position's other records in, the quads of the
// first update out. The renderer tests compare those with tables of cases.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "renderers/Q_Base.hpp"
#include "src/app/GameFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "world/BlockState.hpp"

namespace varnel_test {

// Where the renderers of the tables draw: the cell (2, 3) of their pool.
inline constexpr double RENDER_DX = 2;
inline constexpr double RENDER_DY = 3;
// The world cell the drawn position stands for (in open air above the fixture's ground).
inline constexpr int32_t RENDER_CELL_X = 5;
inline constexpr int32_t RENDER_CELL_Y = 15;

// The texture a kind names for its block ("textureID", else "identifier").
inline std::string textureOf(std::string_view id) {
  quorant::Dyn t = varnel::BlockData::get(id, "textureID");
  return t.isNull() ? varnel::BlockData::get(id, "identifier").asString() : t.asString();
}

// An item value of one of a kind: [type, 1, 0, extras].
inline quorant::Dyn itemOf(const char* type, quorant::Dyn extras = quorant::Dyn()) {
  return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(1), quorant::Dyn(0), std::move(extras)});
}
// A renderer as its own class.
template <class T>
T& as(const quorant::Ref<varnel::Q_Base>& r) {
  return dynamic_cast<T&>(*r);
}
// The recording pool a renderer of these tests draws on.
inline RecordingPool& poolOf(const quorant::Ref<varnel::Q_Base>& r) { return static_cast<RecordingPool&>(*r->entity); }

struct StateCase {
  const char* renderer;
  const char* type;
  quorant::Dyn states1;
  quorant::Dyn states2;
  std::function<void(varnel::BlockState&)> more;  // other records of the position
  std::function<std::vector<QuadWrite>()> expected;
};

class RendererTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    open();
  }
  // The snapshot of the drawn position with the case's records.
  static varnel::BlockState snapshotOf(const StateCase& c) {
    varnel::BlockState s;
    s.type = c.type;
    s.states1 = c.states1;
    s.states2 = c.states2;
    s.x = RENDER_CELL_X;
    s.y = RENDER_CELL_Y;
    if (c.more) c.more(s);
    return s;
  }
  // The writes of the first update of a renderer of the class, given the position's snapshot.
  std::vector<QuadWrite> draw(const StateCase& c, quorant::Ref<varnel::Q_Base>* keep = nullptr) {
    auto pool = quorant::makeRef<RecordingPool>();
    auto r = makeRenderer(c.renderer, pool, RENDER_DX, RENDER_DY, &game->access);
    if (!r) return {};
    r->fromBlock(snapshotOf(c));
    r->update();
    if (keep) *keep = r;
    return pool->writes;
  }
  // The writes of fromItem and one update of a new renderer of the class.
  std::vector<QuadWrite> drawItem(const char* renderer, const quorant::Dyn& item,
                                  quorant::Ref<varnel::Q_Base>* keep = nullptr) {
    auto pool = quorant::makeRef<RecordingPool>();
    auto r = makeRenderer(renderer, pool, RENDER_DX, RENDER_DY, &game->access);
    if (!r) return {};
    r->fromItem(item);
    r->update();
    if (keep) *keep = r;
    return pool->writes;
  }
  // The random source draws from a list, in order (0 past its end), counting the draws.
  void script(std::vector<double> draws) {
    script_ = std::move(draws);
    next_ = 0;
    quorant::Random::setSource([this] { return next_ < script_.size() ? script_[next_++] : 0.0; });
  }
  size_t drawnRandom() const { return next_; }
  void check(const std::vector<StateCase>& cases) {
    for (const StateCase& c : cases) {
      EXPECT_EQ(draw(c), c.expected()) << c.renderer << " " << c.type << " " << c.states1.toString() << " "
                                       << c.states2.toString();
    }
  }

 private:
  std::vector<double> script_;
  size_t next_ = 0;
};

}  // namespace varnel_test
