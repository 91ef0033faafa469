// A quad pool's quads rebuilt with fewer vertices, without a window: what each form puts in its
// arrays, which quads it leaves out, and where a point sprite's pixels fall in its quad. (What
// they draw is compared with the pool's own pixels by the particle picture tests.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "quorant/Geom.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadBatchEntity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/RecordingGL.hpp"

namespace {

using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::QuadBatchEntity;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Ref;
using quorant::Vector3;

struct QuadPoolBatch : testing::Test {
  varnel_test::GLTestContext ctx;
  varnel_test::FreshShaderCaches fresh;
  Ref<QuadPoolEntity> pool = makeRef<QuadPoolEntity>(makeRef<Image>(32, 16));

  // Two quads with area in slots 0 and 2, a collapsed one between them and an empty one after.
  void addQuadsWithAndWithoutArea() {
    pool->addQuad(Vector3(1, 2, 0), Point(0, 0), Point(4, 3));
    pool->addQuad(Vector3(9, 9, 0), Point(4, 0), Point(2, 2));
    pool->addQuad(Vector3(5, 6, 0), Point(8, 8), Point(2, 1));
    pool->removeQuad(1);                                               // collapsed: no area
    pool->addQuad(Vector3(0, 0, 0), Point(1, 1), Point(0, 0), false);  // empty
  }
  Ref<QuadBatchEntity> batch(QuadBatchEntity::Form form) { return makeRef<QuadBatchEntity>(form, pool->shaderProgram); }
  // The values of the batch's attribute `name`.
  static const std::vector<double>& values(const QuadBatchEntity& b, const char* name) {
    static const std::vector<double> none;
    const quorant::pieces::Attrib* a = b.getAttrib(name);
    return a ? a->value : none;
  }
};

TEST_F(QuadPoolBatch, IndexedCornersKeepTheSlotOrderAndLeaveOutQuadsWithoutArea) {
  addQuadsWithAndWithoutArea();
  auto b = batch(QuadBatchEntity::Form::INDEXED);
  b->build(*pool);
  EXPECT_EQ(b->quads(), 2);
  EXPECT_EQ(b->mesh->getVertices(),
            (std::vector<double>{1, 2, 0, 1, 5, 0, 5, 2, 0, 5, 5, 0, 5, 6, 0, 5, 7, 0, 7, 6, 0, 7, 7, 0}));
  EXPECT_EQ(b->mesh->indices->value, (std::vector<double>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
  EXPECT_EQ(*b->mesh->getUVs(), (std::vector<double>{0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1}));
  const std::vector<double> clip = {0, 0, 4, 3, 0, 0, 4, 3, 0, 0, 4, 3, 0, 0, 4, 3,
                                    8, 8, 2, 1, 8, 8, 2, 1, 8, 8, 2, 1, 8, 8, 2, 1};
  EXPECT_EQ(values(*b, "texClip"), clip);
  // The pool's settings come along.
  pool->layer = 4;
  pool->isTransparent = true;
  pool->depthTested = false;
  b->build(*pool);
  EXPECT_EQ(b->layer, 4);
  EXPECT_TRUE(b->isTransparent);
  EXPECT_FALSE(b->depthTested);
  EXPECT_EQ(b->textureBuffers.get(), pool->textureBuffers.get());
}

// Indexed into the pool's own arrays, the triangles are the copied corners' value for value, and
// the batch sends the pool's records rather than copies; a pool past 16-bit indices gives none.
TEST_F(QuadPoolBatch, IndicesIntoThePoolGiveTheCopiedCornersTriangles) {
  addQuadsWithAndWithoutArea();
  auto copied = batch(QuadBatchEntity::Form::INDEXED);
  auto over = batch(QuadBatchEntity::Form::OVER_POOL);
  copied->build(*pool);
  over->build(*pool);
  EXPECT_EQ(over->quads(), 2);
  EXPECT_EQ(over->vertexCount(), 8);
  EXPECT_EQ(over->mesh->indices->value, (std::vector<double>{0, 1, 2, 2, 1, 5, 12, 13, 14, 14, 13, 17}));
  EXPECT_EQ(over->mesh->vertices.get(), pool->mesh->vertices.get());
  EXPECT_EQ(over->mesh->uvs.get(), pool->mesh->uvs.get());
  EXPECT_EQ(over->getAttrib("texClip"), pool->getAttrib("texClip"));
  // Each index's vertex, attribute by attribute, against the copied form's.
  const auto vertexOf = [&](const QuadBatchEntity& b, size_t i) {
    const auto at = static_cast<size_t>(b.mesh->indices->value[i]);
    std::vector<double> out;
    for (const auto& [array, n] : {std::pair<const std::vector<double>*, size_t>{&b.mesh->vertices->value, 3},
                                   {&b.mesh->uvs->value, size_t{2}},
                                   {&values(b, "texClip"), size_t{4}}})
      out.insert(out.end(), array->begin() + static_cast<std::ptrdiff_t>(at * n),
                 array->begin() + static_cast<std::ptrdiff_t>(at * n + n));
    return out;
  };
  ASSERT_EQ(over->mesh->indices->value.size(), copied->mesh->indices->value.size());
  for (size_t i = 0; i < copied->mesh->indices->value.size(); ++i)
    EXPECT_EQ(vertexOf(*over, i), vertexOf(*copied, i)) << "index " << i;

  while (pool->size() <= QuadBatchEntity::MAX_OVER_POOL_SLOTS)
    pool->addQuad(Vector3(0, 0, 0), Point(0, 0), Point(1, 1));
  over->build(*pool);
  EXPECT_EQ(over->quads(), 0);
  EXPECT_TRUE(over->mesh->indices->value.empty());
}

// Every pixel of a point maps back to its place in the quad: the (u, v) the point's map gives a
// pixel centre is the one the quad's own corners give that spot; pixels of the box outside the
// quad get (u, v) outside [0, 1).
TEST_F(QuadPoolBatch, APointSpriteFindsEachPixelsPlaceInItsQuad) {
  struct Case {
    const char* name;
    double w, h, turn, scaleX, atX, atY;
    double pixelsX, pixelsY;
    Rectangle shown;
    int points;    // points the quad becomes; 0: more than one
    double halfX;  // the first point's half width in pixels; 0: not checked
  };
  const Case cases[] = {
      {"upright, pool units are pixels", 10, 6, 0, 1, 20, 20, 1, 1, Rectangle(0, 0, 500, 500), 1, 5},
      {"a 1.5 x 24 streak: pieces along it", 1.5, 24, 0, 1, 20, 20, 1, 1, Rectangle(0, 0, 500, 500), 3, 0.75},
      {"turned and mirrored, 30 pixels a unit, y up", 0.5, 0.3, 0.7, -1, 0, 0, 30, -30, Rectangle(-50, -50, 100, 100),
       1, 0},
      {"larger than the largest point: tiles", 300, 60, 0.3, 1, 300, 300, 1, 1, Rectangle(0, 0, 600, 600), 0, 0},
      {"half out of the view: cut to it", 40, 40, 0, 1, 120, 30, 1, 1, Rectangle(0, 0, 120, 120), 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pool->clearPool(true);
    quorant::Matrix4 m;
    m.translate(-c.w / 2, -c.h / 2).scale(c.scaleX, 1).rotate2D(c.turn).translate(c.atX, c.atY);
    std::vector<double> v(18);
    quorant::Geom::quadMatrixHelper(Rectangle(0, 0, c.w, c.h), m, v);
    pool->addQuad(std::nullopt, Point(2, 3), Point(4, 5), false, std::nullopt, &v);
    auto b = batch(QuadBatchEntity::Form::POINTS);
    QuadBatchEntity::FlatView view{c.pixelsX, c.pixelsY, c.shown};
    b->build(*pool, &view);
    ASSERT_EQ(b->quads(), 1);
    if (c.points > 0) {
      ASSERT_EQ(b->vertexCount(), c.points);
    } else {
      ASSERT_GT(b->vertexCount(), 1);
    }
    const int points = b->vertexCount();
    const std::vector<double>& centres = b->mesh->getVertices();
    const std::vector<double>& sprite = values(*b, QuadBatchEntity::SPRITE);
    const std::vector<double>& map = values(*b, QuadBatchEntity::SPRITE_MAP);
    const std::vector<double>& clip = values(*b, "texClip");
    ASSERT_EQ(clip.size(), static_cast<size_t>(points) * 4);
    EXPECT_EQ(std::vector<double>(clip.begin(), clip.begin() + 4), (std::vector<double>{2, 3, 4, 5}));
    if (c.halfX > 0) {
      EXPECT_DOUBLE_EQ(sprite[0], c.halfX);
    }
    // The quad in pixels: corner, u edge, v edge.
    const double ox = v[0] * c.pixelsX, oy = v[1] * c.pixelsY;
    const double ux = (v[6] - v[0]) * c.pixelsX, uy = (v[7] - v[1]) * c.pixelsY;
    const double wx = (v[3] - v[0]) * c.pixelsX, wy = (v[4] - v[1]) * c.pixelsY;
    int inside = 0;
    for (int p = 0; p < points; ++p) {
      const size_t k = static_cast<size_t>(p) * 4;
      const double cx = centres[static_cast<size_t>(p) * 3] * c.pixelsX;
      const double cy = centres[static_cast<size_t>(p) * 3 + 1] * c.pixelsY;
      const double hx = sprite[k], hy = sprite[k + 1];
      EXPECT_LE(2 * std::max(hx, hy) + 0.5, QuadBatchEntity::LARGEST_POINT);
      // The centre lies in the shown part, or the point would be dropped.
      EXPECT_TRUE(c.shown.contains(cx / c.pixelsX, cy / c.pixelsY)) << p;
      for (double dx = -hx + 0.5; dx < hx; dx += 1)
        for (double dy = -hy + 0.5; dy < hy; dy += 1) {
          const double u = sprite[k + 2] + map[k] * dx + map[k + 1] * dy;
          const double w = sprite[k + 2 + 1] + map[k + 2] * dx + map[k + 3] * dy;
          // That (u, v) names the pixel's own spot.
          EXPECT_NEAR(ox + u * ux + w * wx, cx + dx, 1e-9);
          EXPECT_NEAR(oy + u * uy + w * wy, cy + dy, 1e-9);
          if (u >= 0 && u < 1 && w >= 0 && w < 1) ++inside;
        }
    }
    EXPECT_GT(inside, 0);
  }
  // Quads the view does not show, and quads without area, become no point.
  pool->clearPool(true);
  pool->addQuad(Vector3(900, 900, 0), Point(0, 0), Point(4, 4));
  pool->addQuad(Vector3(5, 5, 0), Point(0, 0), Point(0, 0));
  auto b = batch(QuadBatchEntity::Form::POINTS);
  QuadBatchEntity::FlatView view{1, 1, Rectangle(0, 0, 100, 100)};
  b->build(*pool, &view);
  EXPECT_EQ(b->quads(), 0);
  EXPECT_EQ(b->vertexCount(), 0);
}

}  // namespace
