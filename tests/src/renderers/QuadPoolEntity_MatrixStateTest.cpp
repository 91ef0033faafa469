// The matrix-state pool: quads stored through the current matrix, rewrites that keep the stored
// corner, attribute multipliers folded in once, rewrites from unchanged inputs that leave the slot
// alone, and the forced start of the free-slot search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../../quorant/QuadValues.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "shader/TwoTexture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/RecordingGL.hpp"

namespace {

using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Ref;
using quorant::Vector3;
using varnel::QuadPoolEntity_MatrixState;
using varnel_test::corners;
using varnel_test::slotOf;
using varnel_test::Values;
using AttribValues = QuadPoolEntity::AttribValues;

// The members are built in this order and destroyed in reverse, so the recording GL context exists
// before the shader caches and the texture and outlives both.
struct MatrixPool : testing::Test {
  varnel_test::GLTestContext ctx;
  varnel_test::FreshShaderCaches fresh;
  Ref<Image> texture = makeRef<Image>(32, 16);

  // A pool with no extra attributes, so a quad here is just vertices, uvs and clip.
  Ref<QuadPoolEntity_MatrixState> pool() { return makeRef<QuadPoolEntity_MatrixState>(texture); }
  // A pool for the two-texture shader with its per-vertex extras, the way models draw.
  Ref<QuadPoolEntity_MatrixState> modelPool() {
    // The lengths are per quad: 6 is one value for each vertex, 24 is four. The fill values are
    // what a slot reads back when a quad gives nothing and no multiplier applies: blend 0, colour
    // 1, offset 0.
    return makeRef<QuadPoolEntity_MatrixState>(
        texture, std::nullopt, varnel::shader::TwoTexture::getShader(),
        AttribValues{{"texBlend", Values(6, 0)}, {"color", Values(24, 1)}, {"colorOffset", Values(24, 0)}});
  }
};

// Each case sets the matrix before it adds its quad, because the transform happens when the quad
// is stored, not when it is drawn. Six corners of three values make the 18 numbers compared.
TEST_F(MatrixPool, QuadsAreStoredThroughTheCurrentMatrix) {
  struct Case {
    const char* name;
    std::function<void(quorant::Matrix4&)> matrix;
    std::function<int(QuadPoolEntity_MatrixState&)> add;
    Values expected;
  };
  // The third case captures this by reference, both to pass it and to check it afterwards, so it
  // has to stay declared ahead of the table.
  const Values given = corners(0, 0, 1, 1);
  // In the second case the corner (1, 1) is doubled to (2, 2) and then moved by 1 to (3, 2), while
  // the size 2 by 3 becomes 4 by 6. The other order of scale and move would put x at 4.
  const std::vector<Case> cases = {
      {"a translated quad", [](auto& m) { m.translate(5, 7, 0); },
       [](auto& p) { return p.addQuad(Vector3(0, 0, 0), std::nullopt, Point(2, 3)); },
       Values{5, 7, 0, 5, 10, 0, 7, 7, 0, 7, 7, 0, 5, 10, 0, 7, 10, 0}},
      {"scaled, then moved", [](auto& m) { m.scale(2, 2, 1).translate(1, 0, 0); },
       [](auto& p) { return p.addQuad(Vector3(1, 1, 0), std::nullopt, Point(2, 3)); }, corners(3, 2, 4, 6)},
      {"given vertices", [](auto& m) { m.translate(10, 0, 0); },
       [&](auto& p) {
         // With no position or size given, the six vertices come from the array alone. The pool
         // has to transform its own copy: moving the caller's array would shift it again each time
         // it is passed.
         const int i = p.addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, &given);
         EXPECT_EQ(given, corners(0, 0, 1, 1)) << "the caller's array stays as it was";
         return i;
       },
       corners(10, 0, 1, 1)},
      {"the identity changes nothing", [](auto&) {},
       [](auto& p) { return p.addQuad(Vector3(4, 5, 0), Point(1, 1), Point(2, 2), true, Point(6, 7)); },
       corners(4, 5, 6, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = pool();
    c.matrix(p->currentMatrix);
    const int slot = c.add(*p);
    EXPECT_EQ(slotOf(p->vertices(), slot, 18), c.expected);
  }
  // Under a rotation every corner is the matrix times the untransformed corner.
  auto p = pool();
  // A rotated quad is no longer an upright rectangle, so corners() cannot describe the result and
  // each corner is worked out from its untransformed twin. The comparison allows for rounding in
  // the sine and cosine.
  p->currentMatrix.rotate2D(M_PI / 3).translate(4, 0, 0);
  p->addQuad(Vector3(1, 0, 0), std::nullopt, Point(2, 1));
  const Values v = slotOf(p->vertices(), 0, 18);
  const Values plain = corners(1, 0, 2, 1);
  for (size_t k = 0; k < 6; ++k) {
    const Vector3 want = p->currentMatrix.apply(Vector3(plain[k * 3], plain[k * 3 + 1], 0));
    EXPECT_DOUBLE_EQ(v[k * 3], want.x) << k;
    EXPECT_DOUBLE_EQ(v[k * 3 + 1], want.y) << k;
  }
}

// The stored corner is already in transformed space. A rewrite that gives no position must keep it
// as it is, while a position that is given starts from untransformed coordinates and goes through
// the matrix once.
TEST_F(MatrixPool, RewritesNeverTransformTheStoredCornerAgain) {
  struct Case {
    const char* name;
    std::function<void(QuadPoolEntity_MatrixState&)> update;
    Values vertices, clip;  // the clip's first four values
  };
  const Values flipped = {1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  // Each case starts from the quad stored below, at (5, 7), 2 by 3, with clip 0, 0, 2, 3. A new
  // position (1, 1) lands on (6, 8) and keeps the size. A clip size without a clip position
  // resizes the quad to 4 by 4, yet the stored clip still reads 2, 3.
  const std::vector<Case> cases = {
      {"a clip position only: the quad stays",
       [](auto& p) { p.updateQuad(0, std::nullopt, Point(8, 8)); },
       corners(5, 7, 2, 3),
       {8, 8, 2, 3}},
      {"nothing but uvs",
       [&](auto& p) { p.updateQuad(0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, &flipped); },
       corners(5, 7, 2, 3),
       {0, 0, 2, 3}},
      {"a new position goes through the matrix",
       [](auto& p) { p.updateQuad(0, Vector3(1, 1, 0)); },
       corners(6, 8, 2, 3),
       {0, 0, 2, 3}},
      {"a clip size only: the corner stays, the size changes",
       [](auto& p) { p.updateQuad(0, std::nullopt, std::nullopt, Point(4, 4)); },
       corners(5, 7, 4, 4),
       {0, 0, 2, 3}},
      {"a quad size only, under a scale: the corner stays, the size scales",
       [](auto& p) {
         // The matrix now holds the earlier move and a doubling. The size 3 by 1 is stored as 6 by
         // 2, but the corner must remain (5, 7); sent through the matrix again it would become
         // (15, 21) or (10, 14), depending on the order.
         p.currentMatrix.scale(2, 2, 1);
         p.updateQuad(0, std::nullopt, std::nullopt, std::nullopt, Point(3, 1));
       },
       corners(5, 7, 6, 2),
       {0, 0, 2, 3}},
      {"removing collapses to a point",
       [](auto& p) { p.removeQuad(0); },
       Values{5, 7, 0, 5, 7, 0, 5, 7, 0, 5, 7, 0, 5, 7, 0, 5, 7, 0},
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = pool();
    p->currentMatrix.translate(5, 7, 0);
    // No clip is given, so the stored clip begins at 0, 0 and takes its size from the quad, 2 by
    // 3.
    p->addQuad(Vector3(0, 0, 0), std::nullopt, Point(2, 3));
    c.update(*p);
    EXPECT_EQ(slotOf(p->vertices(), 0, 18), c.vertices);
    EXPECT_EQ(slotOf(p->clip(), 0, 4), c.clip);
  }
}

// The nine slices take nine slots in a row, and the first and last are checked. The last 8 by 8
// corner starts at 100 + 200 - 8 = 292 and 50 + 40 - 8 = 82, which the move by (5, 7) turns into
// (297, 89).
TEST_F(MatrixPool, NineSlicesAreTransformedToo) {
  auto p = pool();
  p->currentMatrix.translate(5, 7, 0);
  const int first = p->add9Slice(Rectangle(100, 50, 200, 40), Rectangle(0, 0, 24, 24), Rectangle(8, 8, 8, 8));
  EXPECT_EQ(slotOf(p->vertices(), first, 18), corners(105, 57, 8, 8));
  EXPECT_EQ(slotOf(p->vertices(), first + 8, 18), corners(297, 89, 8, 8));
}

// A quad can reach its slot by being appended, by reusing a free slot or by an update beyond the
// last quad. Own values of 1 under a multiplier of 0.5 must read 0.5 on every route; 0.25 would
// mean that two steps of one route both multiplied.
TEST_F(MatrixPool, MultipliersAreFoldedInOnceWhicheverWayAQuadArrives) {
  struct Case {
    const char* name;
    AttribValues multipliers;
    std::function<int(QuadPoolEntity_MatrixState&, const AttribValues*)> add;
    bool ownValues;
    std::string attribute;
    Values expected;
  };
  const auto append = [](QuadPoolEntity_MatrixState& p, const AttribValues* v) {
    return p.addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, v);
  };
  // Slot 0 is filled and freed first, so the quad under test goes into an existing slot instead of
  // growing the arrays.
  const auto reuseFree = [](QuadPoolEntity_MatrixState& p, const AttribValues* v) {
    p.addQuad();
    p.removeQuad(0);
    return p.addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, v);
  };
  // The pool is empty, so index 3 names no quad and the update adds one. The slot it really got is
  // the return value, which is why the callers read that and not 3.
  const auto updatePastTheEnd = [](QuadPoolEntity_MatrixState& p, const AttribValues* v) {
    return p.updateQuad(3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr, v);
  };
  // Slot 0 is free, but a search starting at 1 does not see it, so the quad is appended even
  // though the pool has a free slot.
  const auto forcedStartPastTheFreeSlots = [](QuadPoolEntity_MatrixState& p, const AttribValues* v) {
    p.addQuad();
    p.addQuad();
    p.removeQuad(0);
    p.overrideEmptySearchIndex = 1;
    return p.addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, v);
  };
  // Where a quad gives no values, the multiplier itself is stored: 0.5 comes out as 0.5, not as
  // 0.5 times the default blend of 0. Shorter lists repeat over the quad, so {0.5, 2} gives 0.5,
  // 2, 0.5, 2, 0.5, 2, and four colour factors serve each of the six vertices.
  const std::vector<Case> cases = {
      {"one value for six vertices", {{"texBlend", {0.5}}}, append, false, "texBlend", Values(6, 0.5)},
      {"the quad's own values times the multiplier", {{"texBlend", {0.5}}}, append, true, "texBlend", Values(6, 0.5)},
      {"five values or more are used as they are",
       {{"texBlend", {1, 2, 3, 4, 5, 6}}},
       append,
       false,
       "texBlend",
       Values{1, 2, 3, 4, 5, 6}},
      {"element j by element j mod its length",
       {{"texBlend", {0.5, 2}}},
       append,
       true,
       "texBlend",
       Values{0.5, 2, 0.5, 2, 0.5, 2}},
      {"a free slot reused", {{"color", {0.5, 0.5, 0.5, 0.5}}}, reuseFree, true, "color", Values(24, 0.5)},
      {"an update past the end", {{"color", {0.5, 0.5, 0.5, 0.5}}}, updatePastTheEnd, true, "color", Values(24, 0.5)},
      {"a forced start past the free slots",
       {{"color", {0.5, 0.5, 0.5, 0.5}}},
       forcedStartPastTheFreeSlots,
       true,
       "color",
       Values(24, 0.5)},
      {"a colour without values of its own",
       {{"color", {0.5, 1, 1, 0.25}}},
       reuseFree,
       false,
       "color",
       Values{0.5, 1, 1, 0.25, 0.5, 1, 1, 0.25, 0.5, 1, 1, 0.25, 0.5, 1, 1, 0.25, 0.5, 1, 1, 0.25, 0.5, 1, 1, 0.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = modelPool();
    p->attributeMultipliers = c.multipliers;
    const size_t per = c.attribute == "texBlend" ? 6 : 24;
    // All ones, so the stored result is exactly the repeated multiplier and a second
    // multiplication would show.
    const AttribValues own{{c.attribute, Values(per, 1)}};
    const int slot = c.add(*p, c.ownValues ? &own : nullptr);
    EXPECT_EQ(slotOf(p->extraValues(c.attribute), slot, static_cast<int>(per)), c.expected);
    EXPECT_EQ(own.at(c.attribute), Values(per, 1)) << "the caller's values stay as they were";
    // Folding must work on a copy, since the same multipliers apply to the quads that follow.
    EXPECT_EQ(p->attributeMultipliers, c.multipliers);
  }
}

TEST_F(MatrixPool, EachQuadFoldsOnlyItsOwnValuesWithTheMultipliers) {
  // One pool, quads one after another with different names given: a name given to one quad and
  // not to the next must not reach the next (its slot keeps the defaults).
  auto p = modelPool();
  // Two names are multiplied and "colorOffset" is not, so both a folded attribute and an untouched
  // one could leak from one quad to the next.
  p->attributeMultipliers = {{"color", {0.5, 0.5, 0.5, 0.5}}, {"texBlend", {0.25}}};
  const AttribValues both{{"color", Values(24, 1)}, {"colorOffset", Values(24, 2)}};
  const AttribValues blend{{"texBlend", Values(6, 2)}};
  struct Case {
    const char* name;
    const AttribValues* given;
    Values color, colorOffset, texBlend;
    bool customOffset;
  };
  // The order matters: the quad with nothing given follows the one that gave an offset of 2, so a
  // leftover would show as 2 in place of 0. In the last case the given blend of 2 times 0.25 makes
  // 0.5, where the multiplier alone makes 0.25.
  const std::vector<Case> cases = {
      {"a multiplied name and one that is not", &both, Values(24, 0.5), Values(24, 2), Values(6, 0.25), true},
      {"nothing given after it", nullptr, Values(24, 0.5), Values(24, 0), Values(6, 0.25), false},
      {"only the last multiplied name", &blend, Values(24, 0.5), Values(24, 0), Values(6, 0.5), false},
  };
  // The pool is shared by the cases on purpose; a new pool for each would have nothing to carry
  // over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int slot =
        p->addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, c.given);
    EXPECT_EQ(slotOf(p->extraValues("color"), slot, 24), c.color);
    EXPECT_EQ(slotOf(p->extraValues("colorOffset"), slot, 24), c.colorOffset);
    EXPECT_EQ(slotOf(p->extraValues("texBlend"), slot, 6), c.texBlend);
    EXPECT_EQ(p->hasCustomAttribValues("colorOffset", slot), c.customOffset);
    // The same quad rewritten in place folds the same way.
    p->updateQuad(slot, Vector3(1, 1, 0), Point(0, 0), Point(1, 1), std::nullopt, nullptr, nullptr, c.given);
    // Still 0.5 after the rewrite: the fold starts from the given values again. Starting from the
    // stored ones would give 0.25.
    EXPECT_EQ(slotOf(p->extraValues("color"), slot, 24), c.color);
    EXPECT_EQ(slotOf(p->extraValues("colorOffset"), slot, 24), c.colorOffset);
    EXPECT_EQ(slotOf(p->extraValues("texBlend"), slot, 6), c.texBlend);
  }
}

// Element j is multiplied by entry j mod the list's length, so an empty list has no entry to use.
// The error has to come before the pool grows, or a half-written quad would stay behind.
TEST_F(MatrixPool, AnEmptyMultiplierRefusesAQuadWithItsOwnValues) {
  auto p = modelPool();
  p->attributeMultipliers = {{"texBlend", {}}};
  const AttribValues own{{"texBlend", Values(6, 1)}};
  // Caught by hand because the message is checked as well as the type; the failure after the call
  // covers the case where nothing is thrown.
  try {
    p->addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, &own);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
  EXPECT_EQ(p->size(), 0) << "the quad is not added";
}

TEST_F(MatrixPool, NamesThePoolDoesNotKeepAreDroppedWithoutShiftingTheOthers) {
  // Names before, between and after the kept ones, given and multiplied: each kept attribute gets
  // its own values, never a neighbour's.
  auto p = modelPool();
  // In name order, "alpha" comes before the kept attributes, "colorTint" between "colorOffset" and
  // "texBlend", and "zeta" last. If dropping a name moved the rest by one place, the blend would
  // pick up 3 or 4 in place of 0.5.
  p->attributeMultipliers = {{"alpha", {2}}, {"colorTint", {3}}, {"texBlend", {0.5}}, {"zeta", {4}}};
  const AttribValues given{
      {"alpha", Values(6, 7)}, {"color", Values(24, 0.25)}, {"colorTint", Values(6, 1)}, {"zeta", Values(6, 1)}};
  // The first round appends slot 0 and the second rewrites the same slot, so one set of expected
  // values serves both.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "appended" : "rewritten");
    const int slot =
        round == 0
            ? p->addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, &given)
            : p->updateQuad(0, Vector3(1, 2, 0), Point(0, 0), Point(1, 1), std::nullopt, nullptr, nullptr, &given);
    EXPECT_EQ(slotOf(p->extraValues("color"), slot, 24), Values(24, 0.25));
    EXPECT_EQ(slotOf(p->extraValues("colorOffset"), slot, 24), Values(24, 0));
    EXPECT_FALSE(p->hasCustomAttribValues("colorOffset", slot));
    EXPECT_EQ(slotOf(p->extraValues("texBlend"), slot, 6), Values(6, 0.5));
    EXPECT_TRUE(p->extraValues("alpha").empty());
  }

  // A pool without extra attributes keeps none of them, folded or not.
  auto plain = pool();
  // Here even "color", given and multiplied at once, has nowhere to go; the quad must still be
  // stored and its slot 0 returned.
  plain->attributeMultipliers = {{"color", {0.5, 0.5, 0.5, 0.5}}};
  EXPECT_EQ(plain->addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, &given), 0);
  EXPECT_EQ(plain->updateQuad(0, Vector3(1, 2, 0), Point(0, 0), Point(1, 1), std::nullopt, nullptr, nullptr, &given),
            0);

  // An empty multiplier refuses values of a name the pool does not keep too, before anything of
  // the slot is written.
  p->attributeMultipliers = {{"zeta", {}}};
  // A copy, so that it keeps the old numbers for the comparison after the throw.
  const Values before = p->vertices();
  EXPECT_THROW(p->updateQuad(0, Vector3(5, 5, 0), Point(0, 0), Point(1, 1), std::nullopt, nullptr, nullptr, &given),
               std::invalid_argument);
  EXPECT_EQ(p->vertices(), before);
  EXPECT_EQ(slotOf(p->extraValues("color"), 0, 24), Values(24, 0.25));
}

// Slots 1 and 6 of eight are free. Starting at 4 skips 1 and finds 6; -1 forces nothing and finds
// 1; starting at 7 finds no free slot, so the quad is appended as slot 8.
TEST_F(MatrixPool, TheForcedStartAppliesToEverySearch) {
  for (const auto& [start, expected] : std::vector<std::pair<int, int>>{{4, 6}, {-1, 1}, {7, 8}}) {
    auto p = pool();
    for (int i = 0; i < 8; ++i) p->addQuad();
    p->removeQuad(1);
    p->removeQuad(6);
    p->overrideEmptySearchIndex = start;
    EXPECT_EQ(p->addQuad(), expected) << "start " << start;
  }
}

// Seven values hold two whole points and one left over. The points move by (1, 2, 3), the trailing
// 9 stays, and the returned reference is the caller's own array, changed in place.
TEST_F(MatrixPool, ApplyMatrixToVerticesLeavesAnIncompleteTripleAlone) {
  auto p = pool();
  p->currentMatrix.translate(1, 2, 3);
  Values v = {0, 0, 0, 1, 1, 1, 9};
  EXPECT_EQ(&p->applyMatrixToVertices(v), &v);
  EXPECT_EQ(v, (Values{1, 2, 3, 2, 3, 4, 9}));
}

// One sequence of adds, removals, rewrites, a nine-slice and a reset is run on both pools.
// Everything they store must match, including which slots count as unused, so that the matrix pool
// can stand in for the plain one.
TEST_F(MatrixPool, WithTheIdentityAndNoMultipliersItIsThePlainPool) {
  auto plain = makeRef<QuadPoolEntity>(texture);
  auto matrix = pool();
  const Values uvs = {1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  // Both are driven through base pointers, so the very same calls reach each.
  for (QuadPoolEntity* p : {static_cast<QuadPoolEntity*>(plain.get()), static_cast<QuadPoolEntity*>(matrix.get())}) {
    for (int i = 0; i < 6; ++i) p->addQuad(Vector3(i, i, 0), Point(i, 0), Point(2, 2));
    p->removeQuad(2);
    p->removeQuad(4, false);
    p->addQuad(std::nullopt, Point(3, 3));
    p->updateQuad(0, std::nullopt, Point(9, 9));
    p->updateQuad(1, std::nullopt, std::nullopt, Point(5, 5), std::nullopt, nullptr, &uvs);
    p->add9Slice(Rectangle(0, 0, 50, 50), std::nullopt, Rectangle(4, 4, 8, 8));
    p->resetUnusedQuads();
  }
  EXPECT_EQ(matrix->vertices(), plain->vertices());
  EXPECT_EQ(matrix->uvs(), plain->uvs());
  EXPECT_EQ(matrix->clip(), plain->clip());
  EXPECT_EQ(matrix->unusedQuads().toVector(), plain->unusedQuads().toVector());
  EXPECT_EQ(matrix->numQuads, plain->numQuads);
}

// Holding the same untransformed position is not enough to skip a rewrite. After a move by (5, 7),
// writing (7, 8) again would store (12, 15).
TEST_F(MatrixPool, AnEmptyQuadIsNeverTakenAsNeedingNoRewrite) {
  // What a rewrite stores goes through the matrix of the moment, so even an empty quad stored
  // under the identity may differ from its rewrite once the matrix has moved.
  auto p = pool();
  p->updateQuad(0, Vector3(7, 8, 0), Point(0, 0), Point(0, 0), Point(0, 0));
  EXPECT_FALSE(p->holdsEmptyQuadAt(0, Vector3(7, 8, 0)));
}

// What a draw would have sent of a value array: a pending whole array whole, a pending range only
// that range, over what was sent before.
void send(quorant::pieces::Attrib& record, Values& sent) {
  // Nothing pending means nothing is copied, so a change the pool stored without marking leaves
  // the sent copy out of date, and the comparison after the send shows it.
  if (!record.dirtyBuffer) return;
  if (record.dirtyLength || record.dirtyStart == -1) {
    sent = record.value;
  } else {
    // The range is written by index, so the copy first needs the array's full length. The end is
    // exclusive and cut to that length.
    sent.resize(record.value.size());
    for (size_t i = static_cast<size_t>(record.dirtyStart);
         i < std::min(record.value.size(), static_cast<size_t>(record.dirtyEnd)); ++i)
      sent[i] = record.value[i];
  }
  // Cleared as a draw would, so that a mark seen later can only come from a later rewrite.
  record.dirtyBuffer = false;
}

// Compares bits, not numbers: == takes 0 and -0 as equal and a NaN as different from itself, and
// both would give the wrong answer here. The sizes are compared first so that memcmp never reads
// past the shorter array.
bool sameBits(const Values& a, const Values& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// One pool lives through all the changes while a new one is built from the same inputs for each
// case. The long-lived pool must hold the same bits as the new one, and must mark for sending just
// the arrays the change touched, and nothing when the inputs repeat.
TEST_F(MatrixPool, ARewriteFromTheSameInputsStoresAndSendsWhatAFreshWriteWould) {
  // One slot's inputs, as a figure's part hands them over each frame.
  struct Inputs {
    double moved = 0;  // the matrix's translation
    Values colour = Values(24, 0.5);
    bool tinted = true;  // a "color" multiplier is set
    Values tint = {1, 0.5, 0.25, 1};
    Values blend = Values(6, 1);
    Vector3 corner{1, 2, 0};
    Point clip{2, 3};
    Point clipSize{4, 5};
    Point size{1, 1};
    // Null stands for the default uvs.
    const Values* uvs = nullptr;
    // Its own vertices instead of the corner and size (a figure's body, a flame).
    bool own = false;
    Values vertices = corners(1, 2, 3, 4);
  };
  // Sets the matrix and multipliers, writes one slot and clears them again. The pool's state
  // between two writes therefore says nothing about a slot, and whether its inputs are unchanged
  // has to be judged from what was in force when it was last written.
  const auto draw = [](QuadPoolEntity_MatrixState& p, const Inputs& in, int slot) {
    // scale and translate add to the matrix already there, so without the reset each draw would
    // double the last one's scale.
    p.currentMatrix.reset();
    p.currentMatrix.scale(2, 2, 1).translate(in.moved, 0, 0);
    // Replaces the whole map, which also drops an earlier "color" entry; an untinted draw then has
    // no colour multiplier at all.
    p.attributeMultipliers = {{"texBlend", in.blend}};
    if (in.tinted) p.attributeMultipliers["color"] = in.tint;
    const AttribValues given{{"color", in.colour}};
    if (in.own)
      p.updateQuad(slot, std::nullopt, in.clip, in.clipSize, std::nullopt, &in.vertices, in.uvs, &given);
    else
      p.updateQuad(slot, in.corner, in.clip, in.clipSize, in.size, nullptr, in.uvs, &given);
    p.attributeMultipliers.clear();
    p.currentMatrix.reset();
  };
  // The arrays with their values per slot.
  const std::vector<std::pair<std::string, int>> arrays = {{"vertices", 18}, {"uvs", 12},         {"texClip", 24},
                                                           {"color", 24},    {"colorOffset", 24}, {"texBlend", 6}};
  // Vertices and uvs belong to the mesh, the other arrays are looked up by name; this gives all of
  // them as the one record type that carries the pending marks.
  const auto record = [](QuadPoolEntity_MatrixState& p, const std::string& name) -> quorant::pieces::Attrib& {
    if (name == "vertices") return *p.mesh->vertices;
    if (name == "uvs") return *p.mesh->uvs;
    return *p.getAttrib(name);
  };
  // Only the middle slot is changed later. The ones on either side are there to show that a
  // rewrite neither alters nor marks its neighbours.
  std::vector<Inputs> inputs(3);
  inputs[0].colour[2] = 0;
  inputs[2].corner = Vector3(5, 5, 0);
  auto kept = modelPool();
  for (int i = 0; i < 3; ++i) {
    kept->addQuad();
    draw(*kept, inputs[static_cast<size_t>(i)], i);
  }
  std::map<std::string, Values> sent;
  // Takes over all that building the pool left pending, so the first case starts with no marks
  // set.
  for (const auto& [name, per] : arrays) send(record(*kept, name), sent[name]);

  const Values turned = {1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};
  struct Case {
    const char* name;
    std::function<void(Inputs&)> change;
    // The arrays this change may mark; all others must stay unmarked.
    std::vector<std::string> written;
  };
  // Once set, a NaN stays in the inputs for the cases that follow. A pool comparing inputs with ==
  // would find it changed at every draw and mark the slot in the unchanged pass too.
  const double nan = std::nan("");
  // Each change stays for the cases after it.
  const std::vector<Case> cases = {
      {"the matrix", [](Inputs& in) { in.moved = 3; }, {"vertices"}},
      {"the corner", [](Inputs& in) { in.corner.x = 1.5; }, {"vertices"}},
      {"the quad size", [](Inputs& in) { in.size = Point(2, 1); }, {"vertices"}},
      {"the clip position", [](Inputs& in) { in.clip.y = 4; }, {"texClip"}},
      {"the clip size", [](Inputs& in) { in.clipSize.x = -4; }, {"texClip"}},
      {"the caller's colour", [](Inputs& in) { in.colour[5] = 0.75; }, {"color"}},
      {"a channel of 0 turned -0", [](Inputs& in) { in.colour[2] = -0.0; }, {"color"}},
      {"a NaN channel", [nan](Inputs& in) { in.colour[7] = nan; }, {"color"}},
      {"the colour multiplier", [](Inputs& in) { in.tint[1] = 0.75; }, {"color"}},
      {"the colour multiplier taken away", [](Inputs& in) { in.tinted = false; }, {"color"}},
      {"the blend multiplier", [](Inputs& in) { in.blend[3] = 0; }, {"texBlend"}},
      {"uvs of its own", [&turned](Inputs& in) { in.uvs = &turned; }, {"uvs"}},
      {"the uvs back to the defaults", [](Inputs& in) { in.uvs = nullptr; }, {"uvs"}},
      {"vertices of its own", [](Inputs& in) { in.own = true; }, {"vertices"}},
      {"the matrix, with its own vertices", [](Inputs& in) { in.moved = 1; }, {"vertices"}},
      {"one of its own vertices", [](Inputs& in) { in.vertices[4] = 7; }, {"vertices"}},
      {"a NaN vertex", [nan](Inputs& in) { in.vertices[9] = nan; }, {"vertices"}},
      {"fewer vertices of its own", [](Inputs& in) { in.vertices.resize(12); }, {"vertices"}},
      {"the clip, with its own vertices", [](Inputs& in) { in.clip.x = 1; }, {"texClip"}},
      {"the colour, with its own vertices", [](Inputs& in) { in.colour[0] = 0.125; }, {"color"}},
      {"the blend, with its own vertices", [](Inputs& in) { in.blend[0] = 0.5; }, {"texBlend"}},
      {"uvs of its own, with its own vertices", [&turned](Inputs& in) { in.uvs = &turned; }, {"uvs"}},
      {"back to a corner and size", [](Inputs& in) { in.own = false; }, {"vertices"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(inputs[1]);
    // The reference result, written once from the current inputs with no earlier values to skip or
    // keep. The name hides the fixture's shader caches inside this loop.
    auto fresh = modelPool();
    for (int i = 0; i < 3; ++i) {
      fresh->addQuad();
      draw(*fresh, inputs[static_cast<size_t>(i)], i);
    }
    // The first pass meets the new input, the second repeats the very same draws.
    for (const char* step : {"changed", "unchanged"}) {
      SCOPED_TRACE(step);
      // All three slots are redrawn each time, as in a frame, though at most one has new inputs.
      for (int i = 0; i < 3; ++i) draw(*kept, inputs[static_cast<size_t>(i)], i);
      for (const auto& [name, per] : arrays) {
        SCOPED_TRACE(name);
        quorant::pieces::Attrib& r = record(*kept, name);
        EXPECT_TRUE(sameBits(r.value, record(*fresh, name).value));
        // The step is turned into a string so that its text is compared and not a pointer.
        const bool written =
            step == std::string("changed") && std::find(c.written.begin(), c.written.end(), name) != c.written.end();
        // A change marks the changed slot's range alone; an unchanged rewrite marks nothing.
        EXPECT_EQ(r.dirtyBuffer, written);
        if (written) {
          EXPECT_FALSE(r.dirtyLength);
          // Slot 1 runs from per up to 2 * per, such as 18 to 36 in the vertices; a wider range
          // would send the neighbours again.
          EXPECT_EQ(r.dirtyStart, per);
          EXPECT_EQ(r.dirtyEnd, 2 * per);
        }
        send(r, sent[name]);
        // Matching the new pool shows that the right values are stored; this shows that the marked
        // range was enough to bring them across.
        EXPECT_TRUE(sameBits(sent[name], r.value)) << "what was sent is what the slot holds";
      }
    }
  }
}

}  // namespace
