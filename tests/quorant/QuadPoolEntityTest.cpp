// Quad pools without a window: slot bookkeeping, the values each slot holds, nine-slices, the
// pool's uniforms, and which ranges a draw uploads (GL is written down, not run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QuadValues.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/pieces/NineSlice.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/RecordingGL.hpp"

namespace {

using quorant::Color;
using quorant::Image;
using quorant::makeRef;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Ref;
using quorant::ShaderProgram;
using quorant::Vector3;
using quorant::pieces::NineSlice;
using varnel_test::corners;
using varnel_test::sixTimes;
using varnel_test::slotOf;
using varnel_test::Values;

// A recording GL behind the engine with fresh shader caches, and a 32 x 16 texture.
struct QuadPool : testing::Test {
  // Members are built in this order and destroyed in reverse, so the recording context is there
  // before the texture is made and is still there when it goes.
  varnel_test::GLTestContext ctx;
  varnel_test::FreshShaderCaches fresh;
  // Width and height differ, so an expectation such as {0, 0, 32, 16} also catches the two being
  // swapped.
  Ref<Image> texture = makeRef<Image>(32, 16);

  // Passes a texture and no program, so the pool runs on its default one; the tests about extra
  // attributes build their pools by hand.
  Ref<QuadPoolEntity> pool() { return makeRef<QuadPoolEntity>(texture); }
  // A pool of `size` 1 x 1 quads whose listed slots have been removed.
  Ref<QuadPoolEntity> poolWithFree(int size, const std::vector<int>& free) {
    // The quads are all added before the first removal. Freeing slots in between would let a later
    // add reuse one, and slot i would no longer hold the quad at x = i.
    auto p = pool();
    for (int i = 0; i < size; ++i) p->addQuad(Vector3(i, 0, 0), Point(0, 0), Point(1, 1));
    for (int i : free) p->removeQuad(i);
    return p;
  }
};

TEST_F(QuadPool, ANewQuadShowsTheWholeTextureAtItsPosition) {
  auto p = pool();
  // With a position alone, the clip starts at (0, 0) and takes the texture's size, and the quad is
  // drawn at that size too.
  EXPECT_EQ(p->addQuad(Vector3(10, 20, 0)), 0);
  EXPECT_EQ(p->vertices(), corners(10, 20, 32, 16));
  EXPECT_EQ(p->uvs(), QuadPoolEntity::defaultUVs);
  EXPECT_EQ(p->clip(), sixTimes({0, 0, 32, 16}));
  EXPECT_EQ(p->size(), 1);
  EXPECT_EQ(p->numQuads, 1);
  // Without a texture the default clip is empty; a quad size overrides the drawn size only.
  auto bare = makeRef<QuadPoolEntity>();
  // The arguments are position, clip position, clip size, whether a free slot may be reused, and
  // drawn size. With no texture to measure, the missing clip size becomes 0 x 0, while the drawn
  // size 6 x 7 still shapes the corners at z = 3.
  bare->addQuad(Vector3(1, 2, 3), Point(4, 5), std::nullopt, true, Point(6, 7));
  EXPECT_EQ(bare->vertices(), corners(1, 2, 6, 7, 3));
  EXPECT_EQ(bare->clip(), sixTimes({4, 5, 0, 0}));
}

TEST_F(QuadPool, SlotBookkeeping) {
  using Script = std::function<std::vector<int>(QuadPoolEntity&)>;
  // The quads are identical, so a case can differ only in slot numbers and counters. A free slot
  // may be reused, because that argument is left at its default.
  const auto add = [](QuadPoolEntity& p) { return p.addQuad(Vector3(50, 50, 0), Point(1, 1), Point(2, 2)); };
  const auto addFive = [&](QuadPoolEntity& p) {
    for (int i = 0; i < 5; ++i) add(p);
  };
  struct Case {
    const char* name;
    Script script;
    std::vector<int> returned;
    // The size counts every slot the arrays hold, free ones included; numQuads counts just the
    // slots in use.
    int size, numQuads;
    // Both lists are in ascending order. A slot is uncleared when it has been freed but its
    // vertices have not been zeroed yet.
    std::vector<int32_t> unused, uncleared;
  };
  const std::vector<Case> cases = {
      {"removed slots come back lowest first, then appends",
       [&](QuadPoolEntity& p) {
         addFive(p);
         // Freed as 3 then 1 but listed as 1, 3, so the order of removal does not decide which
         // slot is handed out next.
         p.removeQuad(3);
         p.removeQuad(1);
         std::vector<int32_t> free = p.unusedQuads().toVector();
         EXPECT_EQ(free, (std::vector<int32_t>{1, 3}));
         // Braced initialisers run left to right, so the vector holds the slot numbers in call
         // order. Slots 1 and 3 are used up first, and the third add has to append slot 5.
         return std::vector<int>{add(p), add(p), add(p)};
       },
       {1, 3, 5},
       6,
       6,
       {},
       {}},
      {"removing a free slot or one outside the pool changes no counter",
       [&](QuadPoolEntity& p) {
         addFive(p);
         // The first call takes numQuads from 5 to 4 and collapses the slot; the second finds it
         // free and must not count it again.
         p.removeQuad(2);
         p.removeQuad(2);
         // The slot is already free, so the counters stay as they are, yet the call still marks it
         // uncleared. That is why 2 is expected in both lists.
         p.removeQuad(2, false);
         // These are the nearest numbers outside the valid range 0 to 4, one on each side.
         p.removeQuad(-1);
         p.removeQuad(5);
         return std::vector<int>{};
       },
       {},
       5,
       4,
       {2},
       {2}},
      {"a redrawn pool keeps its slots and hides the ones left over",
       [&](QuadPoolEntity& p) {
         addFive(p);
         // Without arguments the clear frees the five slots but keeps their vertices, so they are
         // uncleared. The three adds take 0, 1 and 2 back, and the reset then zeroes the leftovers
         // 3 and 4, which stay free.
         p.clearPool();
         std::vector<int> r{add(p), add(p), add(p)};
         p.resetUnusedQuads();
         return r;
       },
       {0, 1, 2},
       5,
       3,
       {3, 4},
       {}},
      {"clearing with the vertices zeroed leaves nothing uncleared",
       [&](QuadPoolEntity& p) {
         addFive(p);
         // The first argument would drop the buffers, the second zeroes the vertices. The slots
         // survive as free ones, so the size stays 5 and no later reset has work to do.
         p.clearPool(false, true);
         return std::vector<int>{};
       },
       {},
       5,
       0,
       {0, 1, 2, 3, 4},
       {}},
      {"clearing the buffers starts over at slot 0",
       [&](QuadPoolEntity& p) {
         addFive(p);
         // A slot freed beforehand shows that the free list is emptied with the buffers: otherwise
         // the next add could be given slot 1 of a pool that has none.
         p.removeQuad(1);
         p.clearPool(true);
         EXPECT_TRUE(p.vertices().empty() && p.uvs().empty() && p.clip().empty());
         return std::vector<int>{add(p)};
       },
       {0},
       1,
       1,
       {},
       {}},
      {"without reuse a quad is appended even with free slots",
       [&](QuadPoolEntity& p) {
         addFive(p);
         p.removeQuad(0);
         // The last argument forbids reuse. Slot 0 stays free, so six slots hold five quads.
         return std::vector<int>{p.addQuad(std::nullopt, std::nullopt, std::nullopt, false)};
       },
       {5},
       6,
       5,
       {0},
       {}},
      {"updates past the end append, negative ones reuse",
       [&](QuadPoolEntity& p) {
         addFive(p);
         p.removeQuad(2);
         // Index 9 is not honoured as a slot number: the quad lands at 5, the next slot, even
         // though slot 2 is free. Index -1 takes that free slot, and index 3 is updated in place.
         return std::vector<int>{p.updateQuad(9, Vector3()), p.updateQuad(-1, Vector3()), p.updateQuad(3)};
       },
       {5, 2, 3},
       6,
       6,
       {},
       {}},
      {"an update takes a free slot of either kind back into use",
       [&](QuadPoolEntity& p) {
         addFive(p);
         // Slot 1 is freed uncleared and slot 4 collapsed. After the updates neither may linger in
         // the free list or keep its uncleared mark, or a later reset would wipe a quad in use.
         p.removeQuad(1, false);
         p.removeQuad(4);
         return std::vector<int>{p.updateQuad(1), p.updateQuad(4)};
       },
       {1, 4},
       5,
       5,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = pool();
    // The script has to run before the checks below, which read the state it leaves behind.
    EXPECT_EQ(c.script(*p), c.returned);
    EXPECT_EQ(p->size(), c.size);
    EXPECT_EQ(p->numQuads, c.numQuads);
    EXPECT_EQ(p->unusedQuads().toVector(), c.unused);
    std::vector<int32_t> uncleared;
    for (int i = 0; i < p->size(); ++i) {
      // An uncleared slot is always free.
      if (p->isUncleared(i)) {
        uncleared.push_back(i);
        EXPECT_TRUE(p->isFree(i)) << i;
      }
    }
    EXPECT_EQ(uncleared, c.uncleared);
    // The counter and the free list are kept separately, so each script must leave them in
    // agreement: size 5 with one free slot means 4 quads.
    EXPECT_EQ(p->numQuads, p->size() - static_cast<int>(p->unusedQuads().size()));
    // A slot is two triangles, so six vertices: 6 x 3 coordinates, 6 x 2 uvs and 6 x 4 clip
    // values. The lengths follow the size rather than numQuads, because free slots keep their
    // place in the arrays.
    EXPECT_EQ(p->vertices().size(), static_cast<size_t>(p->size()) * 18);
    EXPECT_EQ(p->uvs().size(), static_cast<size_t>(p->size()) * 12);
    EXPECT_EQ(p->clip().size(), static_cast<size_t>(p->size()) * 24);
  }
}

TEST_F(QuadPool, NearestConsecutiveEmptyFindsTheLowestRunOrOneThatReachesTheEnd) {
  struct Case {
    int size;
    std::vector<int> free;
    // The count is how many neighbouring slots are wanted, and the search begins at start, so free
    // slots before it are ignored.
    int count, start, expected;
  };
  // A run touching the end is good enough however short it is, since the rest can be appended
  // behind it. With 3, 4 free in a pool of 5 and 9 wanted the answer is 3; with 1, 2 free the run
  // is blocked by slot 3 and the answer is the size, 5. Starting at 4 skips free slot 1 and finds
  // 6.
  const Case cases[] = {
      {10, {2, 3, 6, 8, 9}, 3, 0, 8},  // 8, 9 reaches the end
      {10, {2, 3, 6}, 3, 0, 10},       // no run: size
      {10, {2, 3, 6}, 2, 0, 2},       {10, {2, 3, 6}, 1, 0, 2}, {10, {1, 6}, 1, 4, 6},
      {10, {1, 6}, 1, 7, 10},         {10, {9}, 5, 0, 9},       {10, {}, 1, 0, 10},
      {5, {1, 2}, 9, 0, 5},           {5, {3, 4}, 9, 0, 3},
  };
  for (const Case& c : cases) {
    auto p = poolWithFree(c.size, c.free);
    EXPECT_EQ(p->nearestConsecutiveEmpty(c.count, c.start), c.expected)
        << "size " << c.size << " count " << c.count << " start " << c.start;
  }
}

TEST_F(QuadPool, WhatASlotHoldsAfterAnUpdate) {
  // Different from the default uvs, so that hasCustomUVs is true after writing them and a return
  // to the defaults can be seen.
  const Values customUVs = {1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  struct Case {
    const char* name;
    std::function<int(QuadPoolEntity&)> act;  // returns the slot to look at
    // What the one slot should hold afterwards: 18 coordinates, 12 uvs and 24 clip values.
    Values vertices, uvs, clip;
  };
  const std::vector<Case> cases = {
      {"a reused collapsed slot keeps the origin as its corner",
       [](QuadPoolEntity& p) {
         p.addQuad(Vector3(7, 8, 0));
         p.removeQuad(0);
         // With no position given, the corner is read back from the slot. The removal zeroed it,
         // so the quad starts at (0, 0) and not at the old (7, 8).
         return p.addQuad(std::nullopt, Point(1, 2), Point(3, 4));
       },
       corners(0, 0, 3, 4), QuadPoolEntity::defaultUVs, sixTimes({1, 2, 3, 4})},
      {"a reused uncleared slot keeps its old corner",
       [](QuadPoolEntity& p) {
         p.addQuad(Vector3(7, 8, 0));
         // The second argument leaves the vertices alone, so the add that follows still finds (7,
         // 8) in the slot.
         p.removeQuad(0, false);
         return p.addQuad(std::nullopt, Point(1, 2), Point(3, 4));
       },
       corners(7, 8, 3, 4), QuadPoolEntity::defaultUVs, sixTimes({1, 2, 3, 4})},
      {"an update without values restores default uvs and keeps geometry and clip",
       [&](QuadPoolEntity& p) {
         p.addQuad(Vector3(7, 8, 0), Point(1, 2), Point(3, 4), true, std::nullopt, nullptr, &customUVs);
         EXPECT_TRUE(p.hasCustomUVs(0));
         // Missing uvs mean the defaults, whereas a missing position or clip means what the slot
         // already holds. A caller with custom uvs therefore has to pass them again on each
         // update.
         p.updateQuad(0);
         EXPECT_FALSE(p.hasCustomUVs(0));
         return 0;
       },
       corners(7, 8, 3, 4), QuadPoolEntity::defaultUVs, sixTimes({1, 2, 3, 4})},
      {"a clip size alone resizes the quad but leaves texClip",
       [](QuadPoolEntity& p) {
         p.addQuad(Vector3(7, 8, 0), Point(1, 2), Point(3, 4));
         // The clip size doubles as the drawn size, so the corners grow to 10 x 11. The stored
         // clip is written only along with a clip position, and none is given here.
         return p.updateQuad(0, std::nullopt, std::nullopt, Point(10, 11));
       },
       corners(7, 8, 10, 11), QuadPoolEntity::defaultUVs, sixTimes({1, 2, 3, 4})},
      {"a clip position alone keeps the corner and draws at the clip size",
       [](QuadPoolEntity& p) {
         // Drawn at 20 x 20 from a 3 x 4 clip, so the result tells which of the two sizes the
         // update falls back on.
         p.addQuad(Vector3(7, 8, 0), Point(1, 2), Point(3, 4), true, Point(20, 20));
         // The clip size 3 x 4 is taken from the slot for both the new clip and the corners. The
         // earlier 20 x 20 is not remembered; a caller who wants it must pass it again.
         return p.updateQuad(0, std::nullopt, Point(5, 6));
       },
       corners(7, 8, 3, 4), QuadPoolEntity::defaultUVs, sixTimes({5, 6, 3, 4})},
      {"short vertex arrays are padded with zeros, long ones cut",
       [](QuadPoolEntity& p) {
         const Values shortOne = {1, 2, 3};
         const Values longOne(30, 9);
         // Thirty values are given where a slot takes 18. If the other 12 were stored too, the
         // second quad would start at 30 instead of 18.
         p.addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, &longOne);
         p.addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, &longOne);
         EXPECT_EQ(p.vertices(), Values(36, 9)) << "the second slot starts at its own place";
         // The 15 values not given become zeros rather than keeping the 9s already there. The clip
         // is untouched and still covers the whole texture.
         return p.updateQuad(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, &shortOne);
       },
       Values{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, QuadPoolEntity::defaultUVs,
       sixTimes({0, 0, 32, 16})},
      {"removing collapses to the origin with a zero clip and default uvs",
       [&](QuadPoolEntity& p) {
         // Custom uvs are written first, so that the removal has something to put back besides the
         // geometry.
         p.addQuad(Vector3(7, 8, 0), Point(1, 2), Point(3, 4), true, std::nullopt, nullptr, &customUVs);
         p.removeQuad(0);
         return 0;
       },
       Values(18, 0), QuadPoolEntity::defaultUVs, Values(24, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = pool();
    const int slot = c.act(*p);
    // The numbers are values per slot, so the slice for slot 1 of the vertices is entries 18 to
    // 35.
    EXPECT_EQ(slotOf(p->vertices(), slot, 18), c.vertices);
    EXPECT_EQ(slotOf(p->uvs(), slot, 12), c.uvs);
    EXPECT_EQ(slotOf(p->clip(), slot, 24), c.clip);
  }
}

TEST_F(QuadPool, LeftoversKeepShowingUntilTheResetZeroesThem) {
  auto p = pool();
  for (int i = 0; i < 3; ++i) p->addQuad(Vector3(i * 10, 0, 0));
  // Both slots are freed without zeroing, so their quads stay in the vertex array that a draw
  // sends.
  p->removeQuad(1, false);
  p->removeQuad(2, false);
  EXPECT_EQ(slotOf(p->vertices(), 1, 18), corners(10, 0, 32, 16)) << "still drawn";
  p->addQuad(Vector3(99, 0, 0), Point(0, 0), Point(1, 1));  // reuses slot 1 before the reset
  // Only slot 2 is still uncleared. The reuse above must have dropped slot 1 from that set, or the
  // new quad at x = 99 would be zeroed here.
  p->resetUnusedQuads();
  EXPECT_EQ(slotOf(p->vertices(), 1, 18), corners(99, 0, 1, 1));
  EXPECT_EQ(slotOf(p->vertices(), 2, 18), Values(18, 0));
  EXPECT_EQ(slotOf(p->clip(), 2, 24), Values(24, 0));
  EXPECT_EQ(slotOf(p->vertices(), 0, 18), corners(0, 0, 32, 16)) << "slots in use are never touched";
  EXPECT_TRUE(p->isFree(2));
  // The reset clears the mark but does not hand the slot back: it stays free for the next add.
  EXPECT_FALSE(p->isUncleared(2));
}

TEST_F(QuadPool, ExtraAttributesTakeDefaultsOrTheQuadsOwnValues) {
  auto program = makeRef<ShaderProgram>("test.extra", "void main() {}", "void main() {}");
  // The count is floats per vertex, so a quad has 6 x 4 values for texClip and 6 x 1 for shade.
  program->setAttrib("texClip", "float", 4);
  program->setAttrib("shade", "float", 1);
  const Values shadeDefault(6, 1);
  auto p =
      makeRef<QuadPoolEntity>(texture, std::nullopt, program, QuadPoolEntity::AttribValues{{"shade", shadeDefault}});
  // The colour uniforms belong to the default program, so a pool given its own does without them.
  EXPECT_FALSE(p->useColorUniforms);
  const QuadPoolEntity::AttribValues dark{{"shade", Values(6, 0.25)}};
  // One value where six are needed, to see that the slot is filled up to its full width.
  const QuadPoolEntity::AttribValues tooShort{{"shade", Values{0.5}}};
  p->addQuad();
  p->addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, &dark);
  p->addQuad(std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, nullptr, nullptr, &tooShort);
  EXPECT_EQ(slotOf(p->extraValues("shade"), 0, 6), shadeDefault);
  EXPECT_EQ(slotOf(p->extraValues("shade"), 1, 6), Values(6, 0.25));
  // Padding keeps slot 2 at entries 12 to 17. Storing just the one value would shift each quad
  // added after it.
  EXPECT_EQ(slotOf(p->extraValues("shade"), 2, 6), (Values{0.5, 0, 0, 0, 0, 0})) << "padded, not shifted";
  EXPECT_FALSE(p->hasCustomAttribValues("shade", 0));
  EXPECT_TRUE(p->hasCustomAttribValues("shade", 1));
  // An update without values puts the defaults back; with values it writes them.
  p->updateQuad(1);
  EXPECT_EQ(slotOf(p->extraValues("shade"), 1, 6), shadeDefault);
  p->updateQuad(0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr, &dark);
  EXPECT_EQ(slotOf(p->extraValues("shade"), 0, 6), Values(6, 0.25));
  // Three slots of six values: the updates rewrote their slots in place and added nothing.
  EXPECT_EQ(p->extraValues("shade").size(), 18u);
  p->clearPool(true);
  EXPECT_TRUE(p->extraValues("shade").empty());
  // The attribute the draw reads is emptied along with the pool's own array.
  EXPECT_FALSE(p->getAttrib("shade")->value.size());
}

// The direct write is an update with given corners and clip: two pools, one written each way from
// the same start (a freed slot, custom uvs, own extra values), hold the same values and flags.
TEST_F(QuadPool, AWrittenQuadHoldsWhatTheSameUpdateWrites) {
  auto program = makeRef<ShaderProgram>("test.write", "void main() {}", "void main() {}");
  program->setAttrib("texClip", "float", 4);
  program->setAttrib("shade", "float", 1);
  const QuadPoolEntity::AttribValues defaults{{"shade", Values(6, 1)}};
  // The corners span 2 x 5 while the clip size passed below is 7 x 8, so given corners must win
  // over the size a clip would imply.
  const Values quad = corners(3, 4, 2, 5), ownUVs(12, 0.5), shade(6, 0.25);
  struct Case {
    const char* what;
    const Values* extra;
  } cases[] = {{"own extra values", &shade}, {"the defaults", nullptr}};
  for (const Case& c : cases) {
    Ref<QuadPoolEntity> pools[2];
    for (auto& p : pools) {
      p = makeRef<QuadPoolEntity>(texture, std::nullopt, program, defaults);
      const QuadPoolEntity::AttribValues own{{"shade", shade}};
      p->addQuad(Vector3(0, 0, 0), Point(1, 1), Point(2, 2), true, std::nullopt, nullptr, &ownUVs, &own);
      p->addQuad();
      // Slot 0 is now free, so both ways of writing have to take it back into use. The second quad
      // keeps the pool at two slots.
      p->removeQuad(0);
    }
    const QuadPoolEntity::AttribValues given{{"shade", shade}};
    pools[0]->updateQuad(0, std::nullopt, Point(5, 6), Point(7, 8), std::nullopt, &quad, nullptr,
                         c.extra ? &given : nullptr);
    // One pointer per extra attribute, here just shade; texClip is passed as points and has no
    // entry. A null entry asks for the defaults.
    const Values* extras[] = {c.extra};
    EXPECT_TRUE(pools[1]->writeQuad(0, quad, Point(5, 6), Point(7, 8), extras)) << c.what;
    EXPECT_EQ(pools[1]->vertices(), pools[0]->vertices()) << c.what;
    EXPECT_EQ(pools[1]->uvs(), pools[0]->uvs()) << c.what;
    EXPECT_EQ(pools[1]->clip(), pools[0]->clip()) << c.what;
    EXPECT_EQ(pools[1]->extraValues("shade"), pools[0]->extraValues("shade")) << c.what;
    EXPECT_EQ(pools[1]->hasCustomAttribValues("shade", 0), pools[0]->hasCustomAttribValues("shade", 0)) << c.what;
    EXPECT_FALSE(pools[1]->isFree(0)) << c.what;
    EXPECT_EQ(pools[1]->numQuads, pools[0]->numQuads) << c.what;
    EXPECT_EQ(pools[1]->hasCustomUVs(0), pools[0]->hasCustomUVs(0)) << c.what;
    // Outside the pool nothing is written (an update would add a quad there).
    const Values before = pools[1]->vertices();
    EXPECT_FALSE(pools[1]->writeQuad(2, quad, Point(5, 6), Point(7, 8), extras)) << c.what;
    EXPECT_FALSE(pools[1]->writeQuad(-1, quad, Point(5, 6), Point(7, 8), extras)) << c.what;
    EXPECT_EQ(pools[1]->vertices(), before) << c.what;
    EXPECT_EQ(pools[1]->size(), 2) << c.what;
  }
}

// A slot's look stamp changes with every operation that may change its clip, uvs or extra values,
// and with none that leaves them (corners alone, other slots); the corners of a slot are
// rewritten alone only under the stamp its look still has, and only while it is in use.
TEST_F(QuadPool, CornersAloneAreWrittenOnlyUnderTheLooksOwnStamp) {
  // Away from where poolWithFree puts its quads, so a write that goes through can be told from one
  // that is refused.
  const Values moved = corners(9, 9, 2, 2);
  struct Case {
    const char* what;
    std::function<void(QuadPoolEntity&)> change;
    // The stamp records that the look was written, not whether it came out different: rewriting
    // the same clip at (0, 0) still changes it.
    bool stampChanges;
  } cases[] = {
      {"nothing", [](QuadPoolEntity&) {}, false},
      {"its corners alone", [&](QuadPoolEntity& p) { p.writeCorners(1, moved, p.lookStamp(1)); }, false},
      {"another slot rewritten", [](QuadPoolEntity& p) { p.updateQuad(0, Vector3(5, 5, 0), Point(1, 1)); }, false},
      {"a quad added", [](QuadPoolEntity& p) { p.addQuad(); }, false},
      {"its quad rewritten with the same clip", [](QuadPoolEntity& p) { p.updateQuad(1, Vector3(1, 0, 0), Point(0, 0)); },
       true},
      {"its quad written", [&](QuadPoolEntity& p) { p.writeQuad(1, moved, Point(0, 0), Point(1, 1), nullptr); }, true},
      {"its own uvs", [](QuadPoolEntity& p) {
         const Values uvs(12, 0.5);
         p.updateQuad(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, &uvs);
       },
       true},
      {"removed, collapsed", [](QuadPoolEntity& p) { p.removeQuad(1); }, true},
  };
  for (const Case& c : cases) {
    auto p = poolWithFree(3, {});
    const uint64_t stamp = p->lookStamp(1);
    // Zero is what lookStamp gives for a slot that does not exist, so an existing slot must have
    // another value.
    EXPECT_NE(stamp, 0u) << c.what;
    c.change(*p);
    EXPECT_EQ(p->lookStamp(1) != stamp, c.stampChanges) << c.what;
    // Taken after the change, so that the comparisons below show the effect of writeCorners alone.
    const Values clip = p->clip(), before = p->vertices();
    // The stamp is the one from before the change, as a caller would hold it who does not know
    // what happened since.
    const bool written = p->writeCorners(1, moved, stamp);
    EXPECT_EQ(written, !c.stampChanges && !p->isFree(1)) << c.what;
    EXPECT_EQ(slotOf(p->vertices(), 1, 18), written ? moved : slotOf(before, 1, 18)) << c.what;
    EXPECT_EQ(p->clip(), clip) << c.what;
  }
  // A freed slot (not collapsed) keeps its stamp but takes no corners until it is written again;
  // outside the pool there is no stamp.
  auto p = poolWithFree(3, {});
  const uint64_t stamp = p->lookStamp(2);
  p->removeQuad(2, false);
  EXPECT_EQ(p->lookStamp(2), stamp);
  // The stamp still matches, so it is the free state that refuses the write. Without that second
  // check corners would be written into a slot the next add may hand out.
  EXPECT_FALSE(p->writeCorners(2, moved, stamp));
  EXPECT_TRUE(p->isFree(2));
  EXPECT_EQ(p->lookStamp(3), 0u);
  EXPECT_EQ(p->lookStamp(-1), 0u);
  // The slot's stamp reads 0 and 0 is passed, yet the two being equal must not count as a match.
  EXPECT_FALSE(p->writeCorners(3, moved, 0));
  p->clearPool(true);
  EXPECT_EQ(p->lookStamp(0), 0u);

  // Corners with new extra values: the values written as a whole write writes them, the clip
  // left as it stands, and a new stamp for the new look.
  auto program = makeRef<ShaderProgram>("test.corners", "void main() {}", "void main() {}");
  program->setAttrib("texClip", "float", 4);
  program->setAttrib("shade", "float", 1);
  auto shaded = makeRef<QuadPoolEntity>(texture, std::nullopt, program,
                                        QuadPoolEntity::AttribValues{{"shade", Values(6, 1)}});
  shaded->addQuad(Vector3(0, 0, 0), Point(2, 3), Point(4, 5));
  const uint64_t before = shaded->lookStamp(0);
  const Values clip = shaded->clip(), dark(6, 0.25);
  // One pointer per extra attribute, as for writeQuad.
  const Values* given[] = {&dark};
  EXPECT_TRUE(shaded->writeCorners(0, moved, before, given));
  EXPECT_EQ(shaded->vertices(), moved);
  EXPECT_EQ(shaded->extraValues("shade"), dark);
  EXPECT_TRUE(shaded->hasCustomAttribValues("shade", 0));
  EXPECT_EQ(shaded->clip(), clip);
  // The extra values are part of the look, so writing them ends the old stamp; the caller has to
  // read the new one before its next write.
  EXPECT_NE(shaded->lookStamp(0), before);
  // A null entry puts the defaults back, unlike leaving the argument out, which keeps the extra
  // values and the stamp.
  const Values* none[] = {nullptr};
  EXPECT_FALSE(shaded->writeCorners(0, moved, before, none)) << "the old stamp is gone";
  EXPECT_TRUE(shaded->writeCorners(0, moved, shaded->lookStamp(0), none));
  EXPECT_EQ(shaded->extraValues("shade"), Values(6, 1)) << "the defaults back";
  EXPECT_FALSE(shaded->hasCustomAttribValues("shade", 0));
}

// Room reserved for many quads takes every array at once: appending up to there moves none of
// them (a pool that gets thousands of quads in one frame copies nothing), and what they hold is
// as without the reservation.
TEST_F(QuadPool, ReservedRoomTakesAppendsWithoutMovingAnyArray) {
  auto program = makeRef<ShaderProgram>("test.reserve", "void main() {}", "void main() {}");
  program->setAttrib("texClip", "float", 4);
  program->setAttrib("shade", "float", 1);
  auto fill = [&](bool reserve) {
    auto p =
        makeRef<QuadPoolEntity>(texture, std::nullopt, program, QuadPoolEntity::AttribValues{{"shade", Values(6, 1)}});
    // Added before the reservation, so the arrays already hold something that has to survive it.
    p->addQuad(Vector3(0, 0, 0));
    if (reserve) p->reserveQuads(300);
    // The addresses are read after reserving, because making room may itself move the arrays; only
    // the appends that follow must not.
    const double* vertices = p->vertices().data();
    const double* uvs = p->uvs().data();
    const double* clip = p->clip().data();
    const double* shade = p->extraValues("shade").data();
    // These 299 quads and the first make 300, exactly the number reserved: the argument is the
    // total and not the room to add.
    for (int i = 1; i < 300; ++i) p->addQuad(Vector3(i, 0, 0), Point(1, 2), Point(3, 4));
    const bool moved = vertices != p->vertices().data() || uvs != p->uvs().data() || clip != p->clip().data() ||
                       shade != p->extraValues("shade").data();
    return std::make_pair(p, moved);
  };
  auto [reserved, moved] = fill(true);
  EXPECT_FALSE(moved);
  auto grown = fill(false).first;
  EXPECT_EQ(reserved->size(), 300);
  // A reservation may change where the values live but not what they are, so the pool that grew
  // step by step serves as the reference.
  EXPECT_EQ(reserved->vertices(), grown->vertices());
  EXPECT_EQ(reserved->clip(), grown->clip());
  EXPECT_EQ(reserved->extraValues("shade"), grown->extraValues("shade"));
  // Less than is held already changes nothing.
  reserved->reserveQuads(10);
  reserved->reserveQuads(-1);
  // Neither the smaller number nor the negative one may cut the pool down.
  EXPECT_EQ(reserved->size(), 300);
}

TEST_F(QuadPool, EachExtraAttributeFindsItsOwnValuesAmongOthers) {
  auto program = makeRef<ShaderProgram>("test.extras", "void main() {}", "void main() {}");
  auto p = makeRef<QuadPoolEntity>(
      texture, std::nullopt, program,
      QuadPoolEntity::AttribValues{{"alpha", Values(6, 1)}, {"shade", Values(6, 2)}, {"tint", Values(6, 3)}});
  struct Case {
    // Names the pool does not know, such as beta or zeta, are ignored, and an attribute not named
    // gets its default. The names a and tinted are near misses: a begins alpha, and tint begins
    // tinted, so only a whole match may count.
    QuadPoolEntity::AttribValues given;
    Values alpha, shade, tint;
  } cases[] = {
      {{{"beta", Values(6, 9)}, {"shade", Values(6, 5)}, {"zeta", Values(6, 9)}},
       Values(6, 1),
       Values(6, 5),
       Values(6, 3)},
      {{{"alpha", Values(6, 4)}, {"tint", Values(6, 6)}}, Values(6, 4), Values(6, 2), Values(6, 6)},
      {{{"a", Values(6, 9)}, {"tinted", Values(6, 9)}}, Values(6, 1), Values(6, 2), Values(6, 3)},
      {{{"alpha", Values(6, 4)}, {"shade", Values(6, 5)}, {"tint", Values(6, 6)}},
       Values(6, 4),
       Values(6, 5),
       Values(6, 6)},
  };
  for (const Case& c : cases) {
    // Reuse is off, so each case appends. In the first one that new slot is slot 0 itself, which
    // the update then rewrites.
    const int added =
        p->addQuad(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, nullptr, nullptr, &c.given);
    // Slot 0 carries over from case to case, so values a case does not name must go back to the
    // defaults: after the second case alpha is 4 there, and the third expects 1 again.
    p->updateQuad(0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, nullptr, &c.given);
    for (int slot : {0, added}) {
      EXPECT_EQ(slotOf(p->extraValues("alpha"), slot, 6), c.alpha) << slot;
      EXPECT_EQ(slotOf(p->extraValues("shade"), slot, 6), c.shade) << slot;
      EXPECT_EQ(slotOf(p->extraValues("tint"), slot, 6), c.tint) << slot;
      // Only the values 5 differ from the default 2, so the flag is expected just where the case
      // named shade.
      EXPECT_EQ(p->hasCustomAttribValues("shade", slot), c.shade != Values(6, 2)) << slot;
    }
  }
}

TEST_F(QuadPool, AnEmptyQuadIsKnownOnlyWhenARewriteWouldChangeNothing) {
  const Values customUVs = {1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  const Vector3 at(7, 8, 0);
  // Ordinary comparison treats -0.0 and 0.0 as equal, so a check built on it alone would give the
  // wrong answer when a quad is written with one and asked for with the other.
  const Vector3 minusZero(-0.0, 8, 0);
  const auto writeEmpty = [](QuadPoolEntity& p, int slot, const Vector3& where) {
    // Clip position, clip size and drawn size are all zero, which leaves the position as the one
    // thing that can differ between two empty quads.
    p.updateQuad(slot, where, Point(0, 0), Point(0, 0), Point(0, 0));
  };
  struct Case {
    const char* name;
    std::function<void(QuadPoolEntity&)> act;  // on a pool of two 1 x 1 quads
    int slot;
    Vector3 asked;
    bool empty;
  };
  const std::vector<Case> cases = {
      {"written empty there", [&](QuadPoolEntity& p) { writeEmpty(p, 1, at); }, 1, at, true},
      {"written empty elsewhere", [&](QuadPoolEntity& p) { writeEmpty(p, 1, Vector3(7, 9, 0)); }, 1, at, false},
      {"a quad of its own", [](QuadPoolEntity&) {}, 1, Vector3(1, 0, 0), false},
      {"a zero-sized quad with a clip",
       [&](QuadPoolEntity& p) { p.updateQuad(1, at, Point(1, 0), Point(0, 0), Point(0, 0)); }, 1, at, false},
      {"its own uvs",
       [&](QuadPoolEntity& p) { p.updateQuad(1, at, Point(0, 0), Point(0, 0), Point(0, 0), nullptr, &customUVs); }, 1,
       at, false},
      {"collapsed by a removal",
       [&](QuadPoolEntity& p) {
         writeEmpty(p, 1, Vector3());
         // The slot's values are the same before and after, all zero, but it is free now. A
         // rewrite would take it back into use, so skipping it would lose the quad.
         p.removeQuad(1);
       },
       1, Vector3(), false},
      {"freed uncleared",
       [&](QuadPoolEntity& p) {
         writeEmpty(p, 1, at);
         // The values stay as they were written; again it is being free that makes the answer
         // false.
         p.clearPool();
       },
       1, at, false},
      {"dropped with the buffers",
       [&](QuadPoolEntity& p) {
         writeEmpty(p, 1, at);
         // Slot 1 no longer exists, so the question has to be answered without reading the arrays.
         p.clearPool(true);
       },
       1, at, false},
      // A rewrite at (-0, 8) keeps -0 at the left corners and stores 0 at the right ones.
      {"written at -0, asked at -0", [&](QuadPoolEntity& p) { writeEmpty(p, 1, minusZero); }, 1, minusZero, true},
      {"written at -0, asked at 0", [&](QuadPoolEntity& p) { writeEmpty(p, 1, minusZero); }, 1, Vector3(0, 8, 0),
       false},
      {"past the end", [](QuadPoolEntity&) {}, 2, at, false},
      {"a negative slot", [](QuadPoolEntity&) {}, -1, at, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quads stand at x = 0 and x = 1, so asking for slot 1 at (1, 0, 0) has the right place
    // but a 1 x 1 quad.
    auto p = poolWithFree(2, {});
    c.act(*p);
    EXPECT_EQ(p->holdsEmptyQuadAt(c.slot, c.asked), c.empty);
  }

  // A quad given extra values of its own is no empty quad until they are back to the defaults.
  auto program = makeRef<ShaderProgram>("test.empty", "void main() {}", "void main() {}");
  auto shaded =
      makeRef<QuadPoolEntity>(texture, std::nullopt, program, QuadPoolEntity::AttribValues{{"shade", Values(6, 1)}});
  const QuadPoolEntity::AttribValues dark{{"shade", Values(6, 0)}};
  // The pool is still empty, so this update of slot 0 appends the quad.
  shaded->updateQuad(0, at, Point(0, 0), Point(0, 0), Point(0, 0), nullptr, nullptr, &dark);
  EXPECT_FALSE(shaded->holdsEmptyQuadAt(0, at));
  // Passes no extra values, which restores the default 1 for shade and makes the quad count as
  // empty.
  writeEmpty(*shaded, 0, at);
  EXPECT_TRUE(shaded->holdsEmptyQuadAt(0, at));
}

TEST_F(QuadPool, ColourUniformsOnlyWithTheDefaultProgram) {
  auto p = pool();
  // The bytes are alpha, red, green, blue: 0x80 is 128, 0xFF gives 1, 0x33 is 51 and 51 / 255 is
  // 0.2. The uniform holds them as red, green, blue, alpha.
  p->setColor(Color(0x80FF3300u));
  p->setColorOffset(0.5, 0, 0, 1);
  // Gives an empty list when no uniform has the name, which the checks on the pool with its own
  // program rely on.
  const auto uniform = [](const QuadPoolEntity& e, const std::string& name) {
    for (const auto& u : e.uniforms)
      if (u.name == name) return Values(u.value.numbers().begin(), u.value.numbers().end());
    return Values{};
  };
  EXPECT_EQ(uniform(*p, "color"), (Values{1, 0.2, 0, 128 / 255.0}));
  EXPECT_EQ(uniform(*p, "colorOffset"), (Values{0.5, 0, 0, 1}));
  EXPECT_EQ(uniform(*p, "texSize"), (Values{32, 16}));
  EXPECT_EQ(p->textureBuffers->get("texture"), texture.get());
  p->set_texture(nullptr);
  EXPECT_EQ(p->texture, texture) << "a null texture changes nothing";
  auto other = makeRef<Image>(8, 4);
  p->set_texture(other);
  // The size uniform has to follow the texture; left at 32 x 16 it would no longer fit the new 8 x
  // 4 image.
  EXPECT_EQ(uniform(*p, "texSize"), (Values{8, 4}));

  auto program = makeRef<ShaderProgram>("test.own", "void main() {}", "void main() {}");
  auto own = makeRef<QuadPoolEntity>(texture, std::nullopt, program);
  own->setColor(Color(0xFF000000u));
  own->setColorOffset(1, 1, 1, 1);
  // The setters still store what they are given; with an own program the values just do not reach
  // any uniform.
  EXPECT_EQ(own->color.get_a(), 255);
  EXPECT_EQ(own->colorOffset, (Values{1, 1, 1, 1}));
  EXPECT_TRUE(uniform(*own, "color").empty());
  EXPECT_TRUE(uniform(*own, "colorOffset").empty());
}

TEST_F(QuadPool, ADrawUploadsOnlyTheRangesOfTheSlotsThatChanged) {
  auto scene = makeRef<quorant::Scene>(8, 8);
  auto p = pool();
  for (int i = 0; i < 10; ++i) p->addQuad(Vector3(i, 0, 0), Point(0, 0), Point(1, 1));
  // The calls are cleared after activating, so the list holds what the render alone issues.
  const auto draw = [&] {
    quorant::Renderer::activate(*scene);
    ctx.gl.calls.clear();
    p->render(*scene);
    return ctx.gl.take();
  };
  const auto uploads = [](const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.starts_with("glBuffer")) out.push_back(c);
    return out;
  };
  // First draw: every array whole (vertices, uvs, clip), one draw of 60 vertices.
  std::vector<std::string> calls = draw();
  // The sizes are bytes at 4 per value: 10 slots x 18 values x 4 = 720 for the vertices, 10 x 12 x
  // 4 = 480 for the uvs and 10 x 24 x 4 = 960 for the clip.
  EXPECT_EQ(uploads(calls),
            (std::vector<std::string>{"glBufferData(34962, 720, 35044)", "glBufferData(34962, 480, 35044)",
                                      "glBufferData(34962, 960, 35044)"}));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "glDrawArrays(4, 0, 60)"), 1);
  // Slots 5 and 7 rewritten: one range each for vertices and clip, widened to cover both.
  p->updateQuad(5, Vector3(50, 0, 0), Point(0, 0), Point(2, 2));
  p->updateQuad(7, Vector3(70, 0, 0), Point(0, 0), Point(2, 2));
  // A slot takes 72 bytes of vertices and 96 of clip. Slots 5 to 7 start at 5 x 72 = 360 and span
  // 3 x 72 = 216, and for the clip at 480 with 288; the untouched slot 6 is sent along. The uvs
  // were at their defaults before and after, so they are not sent.
  EXPECT_EQ(uploads(draw()),
            (std::vector<std::string>{"glBufferSubData(34962, 360, 216)", "glBufferSubData(34962, 480, 288)"}));
  // Nothing changed: nothing sent, a reset with no slot left over included; a reset that zeroes
  // a slot sends that slot's vertices and clip.
  EXPECT_TRUE(uploads(draw()).empty());
  p->resetUnusedQuads();
  EXPECT_TRUE(uploads(draw()).empty());
  p->removeQuad(3, false);
  p->resetUnusedQuads();
  // Slot 3 alone: 3 x 72 = 216 with 72 bytes, and 3 x 96 = 288 with 96.
  EXPECT_EQ(uploads(draw()),
            (std::vector<std::string>{"glBufferSubData(34962, 216, 72)", "glBufferSubData(34962, 288, 96)"}));
  // An append replaces every array.
  p->addQuad(std::nullopt, std::nullopt, std::nullopt, false);
  EXPECT_EQ(uploads(draw()).size(), 3u);
}

// --- nine-slices ---

TEST(NineSlice, PiecesOfAPanel) {
  struct Piece {
    // Slots run row by row from the top left, so 0 to 2 are the top, 4 is the centre and 8 the
    // bottom right.
    int slot;
    Values position;  // x, y
    Values size;      // drawn
    Values clip;      // x, y, width, height
  };
  struct Case {
    const char* name;
    // The centre is relative to the clip and not to the texture; the borders are what the clip
    // leaves around it.
    Rectangle clip, centre, target;
    // Scales the drawn borders only; the clips keep their size in texture pixels.
    double scale;
    std::vector<Piece> pieces;
  };
  // The centre gets what the borders leave: at scale 1 it is 200 - 8 - 8 = 184 wide, at scale 2
  // 200 - 16 - 16 = 168. With the asymmetric clip the right border is 20 - 4 - 10 = 6 and the
  // bottom one 12 - 6 - 2 = 4, so slot 8 lies at (94, 46) and its clip at (30 + 14, 40 + 8). A
  // target 10 wide with borders of 8 gives the middle a width of -6.
  const Case cases[] = {
      {"scale 1",
       Rectangle(0, 0, 24, 24),
       Rectangle(8, 8, 8, 8),
       Rectangle(100, 50, 200, 40),
       1,
       {{0, {100, 50}, {8, 8}, {0, 0, 8, 8}},
        {1, {108, 50}, {184, 8}, {8, 0, 8, 8}},
        {2, {292, 50}, {8, 8}, {16, 0, 8, 8}},
        {4, {108, 58}, {184, 24}, {8, 8, 8, 8}},
        {8, {292, 82}, {8, 8}, {16, 16, 8, 8}}}},
      {"scale 2",
       Rectangle(0, 0, 24, 24),
       Rectangle(8, 8, 8, 8),
       Rectangle(100, 50, 200, 40),
       2,
       {{0, {100, 50}, {16, 16}, {0, 0, 8, 8}},
        {1, {116, 50}, {168, 16}, {8, 0, 8, 8}},
        {4, {116, 66}, {168, 8}, {8, 8, 8, 8}}}},
      {"asymmetric borders",
       Rectangle(30, 40, 20, 12),
       Rectangle(4, 6, 10, 2),
       Rectangle(0, 0, 100, 50),
       1,
       {{2, {94, 0}, {6, 6}, {44, 40, 6, 6}},
        {6, {0, 46}, {4, 4}, {30, 48, 4, 4}},
        {8, {94, 46}, {6, 4}, {44, 48, 6, 4}},
        {4, {4, 6}, {90, 40}, {34, 46, 10, 2}}}},
      {"a target smaller than its borders is not clamped",
       Rectangle(0, 0, 24, 24),
       Rectangle(8, 8, 8, 8),
       Rectangle(0, 0, 10, 10),
       1,
       {{1, {8, 0}, {-6, 8}, {8, 0, 8, 8}}, {2, {2, 0}, {8, 8}, {16, 0, 8, 8}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 3 is the depth, which the checks below expect on each piece.
    const auto pieces = NineSlice::layout(c.target, c.clip, c.centre, 3, c.scale);
    for (const Piece& want : c.pieces) {
      const NineSlice::Piece& p = pieces[static_cast<size_t>(want.slot)];
      EXPECT_EQ((Values{p.position.x, p.position.y, p.position.z}), (Values{want.position[0], want.position[1], 3}))
          << want.slot;
      EXPECT_EQ((Values{p.drawnSize.x, p.drawnSize.y}), want.size) << want.slot;
      EXPECT_EQ((Values{p.clipPosition.x, p.clipPosition.y, p.clipSize.x, p.clipSize.y}), want.clip) << want.slot;
    }
  }
}

TEST_F(QuadPool, NineSlicesTakeNineConsecutiveSlots) {
  const Rectangle target(100, 50, 200, 40);
  const Rectangle centre(8, 8, 8, 8);
  struct Case {
    std::vector<int> free;
    int first, size, numQuads;
  };
  // With 1, 2 free, three quads and the nine new ones make 12 while the two gaps remain in a size
  // of 14. With 3, 4 free the slice fills them and appends seven, so size and numQuads are both
  // 12.
  const Case cases[] = {
      {{1, 2}, 5, 14, 12},  // no room inside: appended after the pool
      {{3, 4}, 3, 12, 12},  // the free tail grows by appends
      {{}, 5, 14, 14},
  };
  for (const Case& c : cases) {
    auto p = poolWithFree(5, c.free);
    EXPECT_EQ(p->add9Slice(target, Rectangle(0, 0, 24, 24), centre), c.first);
    EXPECT_EQ(p->size(), c.size);
    EXPECT_EQ(p->numQuads, c.numQuads);
    const auto corner = p->quadAt(c.first + 8);
    // The right border starts at 100 + 200 - 8 = 292, and its height is 24 - 16 = 8.
    EXPECT_EQ(corner->position.x, 292);
    EXPECT_EQ(corner->size.y, 8);
  }
  // Removed and added again, a nine-slice gets its slots back; without a clip it takes the
  // whole texture.
  auto p = pool();
  p->addQuad();
  const int first = p->add9Slice(target, std::nullopt, Rectangle(4, 4, 24, 8));
  // A quad behind the slice keeps its slots from being the tail, so getting them back takes a free
  // run of the full nine.
  p->addQuad();
  p->remove9Slice(first);
  EXPECT_EQ(p->numQuads, 2);
  EXPECT_EQ(p->add9Slice(target, std::nullopt, Rectangle(4, 4, 24, 8)), first);
  const auto bottomRight = p->quadAt(first + 8);
  // In the 32 x 16 texture the right border begins at 4 + 24 = 28 and is 32 - 28 = 4 wide; the
  // bottom one is 16 - 12 = 4 high.
  EXPECT_EQ(bottomRight->texPosition.x, 28);
  EXPECT_EQ(bottomRight->texSize.x, 4);
  EXPECT_EQ(bottomRight->texSize.y, 4);
  // An update rewrites the nine slots in place and puts default uvs back.
  const Values flipped = {1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  // Gives the centre piece custom uvs, so the update below has something to reset.
  p->updateQuad(first + 4, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, &flipped);
  EXPECT_EQ(p->update9Slice(first, Rectangle(0, 0, 50, 50), Rectangle(0, 0, 32, 16), Rectangle(4, 4, 24, 8)), first);
  EXPECT_EQ(slotOf(p->uvs(), first + 4, 12), QuadPoolEntity::defaultUVs);
  // The left and right borders are 4 each, which leaves 42 of the new width 50.
  EXPECT_EQ(p->quadAt(first + 4)->size.x, 50 - 8);
  // One quad, nine pieces and one more quad: neither adding the slice again nor updating it made
  // the pool grow.
  EXPECT_EQ(p->size(), 11);
}

}  // namespace
