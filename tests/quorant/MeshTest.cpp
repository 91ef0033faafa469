// Meshes and quad geometry: indexing by merging equal vertices, flat normals, the quad layouts.
#include <gtest/gtest.h>

#include <vector>

#include "quorant/Geom.hpp"
#include "quorant/Mesh.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Geom;
using quorant::makeRef;
using quorant::Matrix4;
using quorant::Mesh;
using quorant::Rectangle;
using V = std::vector<double>;

// The quad is two triangles of six corners. Corner 3 repeats corner 2 and corner 4 repeats corner
// 1, in position and uv alike, so the indices read 0, 1, 2, 2, 1 and the last corner becomes
// vertex 3.
TEST(Mesh, ToIndexedMergesEqualVerticesInFirstSeenOrder) {
  V quad = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  V uvs = {0, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1};
  auto m = makeRef<Mesh>(quad, std::nullopt, uvs);
  m->toIndexed();
  EXPECT_TRUE(m->isIndexed);
  EXPECT_EQ(m->getVertices(), (V{0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0}));
  EXPECT_EQ(*m->getUVs(), (V{0, 0, 0, 1, 1, 0, 1, 1}));
  EXPECT_EQ(m->indices->value, (V{0, 1, 2, 2, 1, 3}));

  // Equal positions with different uvs stay apart; without uvs they merge.
  V twice = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
  auto withUVs = makeRef<Mesh>(twice, std::nullopt, V{0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1});
  withUVs->toIndexed();
  // Corner 3 has corner 0's position but uv (1, 1) instead of (0, 0), and corner 4 differs from
  // corner 1 in the same way. Corner 5 matches corner 2 in both, so six corners become five
  // vertices.
  EXPECT_EQ(withUVs->numVertices(), 5);
  auto bare = makeRef<Mesh>(twice);
  bare->toIndexed();
  EXPECT_EQ(bare->numVertices(), 3);
  EXPECT_EQ(bare->indices->value, (V{0, 1, 2, 0, 1, 2}));

  // A second call must leave the arrays as they are and only trace a warning.
  bare->toIndexed();
  EXPECT_TRUE(varnel_test::traced("Warning: Mesh is already indexed."));
  EXPECT_EQ(bare->numVertices(), 3);
}

TEST(Mesh, IndicesNeedAnIndexedMesh) {
  // Eight numbers hold two whole vertices; the two left over are not counted.
  auto m = makeRef<Mesh>(V{0, 0, 0, 1, 0, 0, 0, 1});
  EXPECT_EQ(m->numVertices(), 2);
  EXPECT_EQ(m->numIndices(), 0);
  EXPECT_EQ(m->setIndices(V{0, 1, 0}), nullptr);
  EXPECT_TRUE(varnel_test::traced("Error: Mesh is not indexed."));
  EXPECT_FALSE(m->indices);

  // The second argument is the index list: three indices may all name the single vertex.
  auto indexed = makeRef<Mesh>(V{0, 0, 0}, V{0, 0, 0});
  EXPECT_TRUE(indexed->isIndexed);
  EXPECT_EQ(indexed->numIndices(), 3);
  // A later set without uvs keeps the old uv record but no longer uses it.
  indexed->set(V{0, 0, 0}, std::nullopt, V{0, 0});
  EXPECT_TRUE(indexed->hasUVs);
  // Setting vertices without indices turns an indexed mesh back into an unindexed one.
  EXPECT_FALSE(indexed->isIndexed);
  auto* uvRecord = indexed->uvs.get();
  indexed->set(V{1, 1, 1});
  EXPECT_FALSE(indexed->hasUVs);
  EXPECT_EQ(indexed->uvs.get(), uvRecord);
}

TEST(Mesh, FlatNormalsCoverWholeTrianglesOfAnUnindexedMesh) {
  auto m = makeRef<Mesh>(V{0, 0, 0, 0, 1, 0, 1, 0, 0});
  // The edges from the first corner are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
  // -1), repeated for each corner.
  EXPECT_EQ(*m->generateNormals(), (V{0, 0, -1, 0, 0, -1, 0, 0, -1}));
  EXPECT_TRUE(m->hasNormals);

  V seven = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5};
  auto partial = makeRef<Mesh>(seven);
  // Seven vertices make two whole triangles, so 6 * 3 = 18 numbers; the seventh vertex gets no
  // normal.
  EXPECT_EQ(partial->generateNormals()->size(), 18u);

  m->toIndexed();
  V before = *m->getNormals();
  // On an indexed mesh the call hands back the normals already there, besides tracing the refusal.
  EXPECT_EQ(*m->generateNormals(), before);
  EXPECT_TRUE(varnel_test::traced("Cannot generate normals on indexed mesh."));
}

TEST(Geom, QuadsShareOneLayout) {
  auto q = Geom::createQuad();
  EXPECT_FALSE(q->isIndexed);
  EXPECT_EQ(q->getVertices(), (V{-0.5, -0.5, 0, -0.5, 0.5, 0, 0.5, -0.5, 0, 0.5, -0.5, 0, -0.5, 0.5, 0, 0.5, 0.5, 0}));
  EXPECT_EQ(*q->getUVs(), V(Geom::quadUVs.begin(), Geom::quadUVs.end()));
  EXPECT_EQ(*q->getNormals(), (V{0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}));

  auto indexed = Geom::createQuad(2, 4, false, true);
  // A width of 2 and a height of 4 around the origin give x of -1 and 1 and y of -2 and 2.
  EXPECT_EQ(indexed->getVertices(), (V{-1, -2, 0, -1, 2, 0, 1, -2, 0, 1, 2, 0}));
  EXPECT_EQ(indexed->indices->value, (V{0, 1, 2, 2, 1, 3}));

  auto twoSided = Geom::createQuad(1, 1, true);
  EXPECT_EQ(twoSided->numVertices(), 12);
  // The back side starts at vertex 6, hence number 18 in positions and normals and 12 in uvs.
  EXPECT_EQ((V(twoSided->getVertices().begin() + 18, twoSided->getVertices().begin() + 21)), (V{0.5, -0.5, 0}));
  EXPECT_EQ((V(twoSided->getUVs()->begin() + 12, twoSided->getUVs()->begin() + 14)), (V{1, 0}));
  EXPECT_EQ((V(twoSided->getNormals()->begin() + 18, twoSided->getNormals()->begin() + 21)), (V{0, 0, 1}));
  auto twoSidedIndexed = Geom::createQuad(1, 1, true, true);
  EXPECT_EQ(twoSidedIndexed->numVertices(), 4);
  // Both sides share the four vertices; the last six indices wind the other way round.
  EXPECT_EQ(twoSidedIndexed->indices->value, (V{0, 1, 2, 2, 1, 3, 2, 3, 0, 0, 3, 1}));

  auto back = Geom::createQuadBackface(2, 2);
  // The second corner runs along x here, where the front quad's runs along y, which turns the
  // normal to +z.
  EXPECT_EQ((V(back->getVertices().begin() + 3, back->getVertices().begin() + 6)), (V{1, -1, 0}));
  EXPECT_EQ((V(back->getUVs()->begin() + 2, back->getUVs()->begin() + 4)), (V{1, 0}));
  for (size_t i = 0; i < 18; i += 3) EXPECT_EQ(back->getNormals()->at(i + 2), 1);
  auto backIndexed = Geom::createQuadBackface(2, 2, true);
  EXPECT_EQ(backIndexed->getVertices(), (V{-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0}));
  EXPECT_EQ(backIndexed->indices->value, (V{0, 1, 2, 1, 3, 2}));
}

TEST(Geom, QuadMatrixHelperPlacesARectangleAndDropsZ) {
  Rectangle r(10, 20, 4, 2);
  EXPECT_EQ(Geom::quadMatrixHelper(r, Matrix4()),
            (V{10, 20, 0, 10, 22, 0, 14, 20, 0, 14, 20, 0, 10, 22, 0, 14, 22, 0}));
  // The flag swaps left and right: the first corner takes x = 10 + 4 = 14 instead of 10.
  EXPECT_EQ(Geom::quadMatrixHelper(r, Matrix4(), true),
            (V{14, 20, 0, 14, 22, 0, 10, 20, 0, 10, 20, 0, 14, 22, 0, 10, 22, 0}));
  Matrix4 m;
  m.translate(1, 2, 30);
  // The move shifts (10, 20) to (11, 22), while its 30 along z is left out of the result.
  EXPECT_EQ(Geom::quadMatrixHelper(r, m), (V{11, 22, 0, 11, 24, 0, 15, 22, 0, 15, 22, 0, 11, 24, 0, 15, 24, 0}));
}

}  // namespace
