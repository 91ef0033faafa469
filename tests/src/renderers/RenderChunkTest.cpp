// Render chunks on the fake GL: which chunk holds a cell, what a chunk writes into its pool, how a
// changed cell is drawn again in the frame it changed (and only that cell), chunks of air, scene
// changes; the renderer base's quad reservation and forms; the selector and crack placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/Block.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Q_Nothing.hpp"
#include "renderers/RenderChunk.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GameFixture.hpp"
#include "support/TraceCapture.hpp"

namespace {

using varnel::RenderChunk;

struct RenderChunks : varnel_test::GameFixture {
  // The open world screen: the world tells it of every changed cell.
  void SetUp() override {
    GameFixture::SetUp();
    open();
  }
  // The quad a block's renderer wrote.
  static quorant::QuadPoolEntity::Quad quadOf(varnel::Block& block) {
    EXPECT_TRUE(block.renderer);
    EXPECT_FALSE(block.renderer->quadPositions.empty());
    return *block.renderer->entity->quadAt(block.renderer->quadPositions.at(0));
  }
  varnel::Block& blockAt(int32_t x, int32_t y) {
    varnel::Block* b = world->getBlock(x, y, true);
    EXPECT_NE(b, nullptr) << x << "," << y;
    return *b;
  }
  static double clipX(const char* name) { return varnel::Textures::getTexture(name).x; }
};

TEST_F(RenderChunks, ACellBelongsToTheChunkBelowAndLeftOfIt) {
  struct Case {
    int32_t x, y, cx, cy;
  } cases[] = {{-1, -1, -1, -1}, {0, 0, 0, 0}, {15, 16, 0, 1}, {16, 15, 1, 0}, {-17, 3, -2, 0}};
  for (const Case& c : cases) {
    RenderChunk* chunk = game->getRenderChunk(c.x, c.y, true);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->xChunk, c.cx) << c.x;
    EXPECT_EQ(chunk->yChunk, c.cy) << c.y;
    EXPECT_EQ(game->worldView.renderChunks.count(quorant::cat(world->sceneNum, ":", c.cx, ",", c.cy)), 1u);
    EXPECT_EQ(game->getRenderChunk(c.x, c.y), chunk);
    EXPECT_EQ(chunk->entity->layer, -3);
  }
}

TEST_F(RenderChunks, AChunkDrawsEveryBlockInOneQuadOfItsPool) {
  RenderChunk* chunk = game->getRenderChunk(0, 0, true);
  ASSERT_NE(chunk, nullptr);
  // Stone up to row 9 in columns 0 to 15.
  EXPECT_EQ(chunk->blocksRendering, 160);
  EXPECT_EQ(chunk->entity->numQuads, 160);
  EXPECT_TRUE(chunk->entity->isTransparent);
  EXPECT_EQ(chunk->entity->texture, varnel::Textures::blockTextures);
  // Block (3, 2) sits at local (3, 15 - 2) and shows the stone texture over one cell.
  varnel::Block& b = blockAt(3, 2);
  EXPECT_EQ(b.renderChunk, chunk);
  quorant::QuadPoolEntity::Quad q = quadOf(b);
  EXPECT_EQ(q.position.x, 3);
  EXPECT_EQ(q.position.y, 13);
  EXPECT_EQ(q.size.x, 1);
  EXPECT_EQ(q.size.y, 1);
  EXPECT_EQ(q.texPosition.x, clipX("stone"));
  EXPECT_EQ(q.texSize.x, 16);
  // The colour attribute defaults: no tint.
  const std::vector<double>& color = chunk->entity->extraValues("color");
  ASSERT_GE(color.size(), 24u);
  EXPECT_TRUE(std::all_of(color.begin(), color.begin() + 24, [](double v) { return v == 1.0; }));
}

TEST_F(RenderChunks, AChangedCellIsDrawnNewInTheSameFrameWithoutRedrawingTheRest) {
  game->camera.set(8, -8);
  game->renderWorld();
  RenderChunk* chunk = game->getRenderChunk(0, 0);
  ASSERT_NE(chunk, nullptr);
  varnel::Q_Base* neighbour = blockAt(4, 2).renderer.get();
  const size_t chunks = game->worldView.renderChunks.size();
  // The 6 x 4 window at zoom 30, less the chunks that cannot hold a block (left of the world,
  // above its highest cell): 3 columns of 1 row.
  EXPECT_EQ(chunks, 3u);

  world->setFG(3, 2, "dt");
  ASSERT_EQ(chunk->changes.size(), 1u);
  // Queued twice, drawn once.
  chunk->addChange(3, 2);
  EXPECT_EQ(chunk->changes.size(), 1u);
  game->renderWorld();
  EXPECT_TRUE(chunk->changes.empty());
  EXPECT_EQ(quadOf(blockAt(3, 2)).texPosition.x, clipX("dirt"));
  EXPECT_EQ(quadOf(blockAt(3, 2)).position.y, 13);
  EXPECT_EQ(blockAt(4, 2).renderer.get(), neighbour);
  EXPECT_EQ(chunk->blocksRendering, 160);
  EXPECT_EQ(chunk->entity->numQuads, 161) << "dirt draws two quads: the ground and its grass fringe";
  EXPECT_EQ(game->worldView.renderChunks.size(), chunks);

  // Mined to air: the quads go back to the pool and the count drops.
  world->setFG(3, 2, "air");
  game->renderWorld();
  EXPECT_EQ(chunk->blocksRendering, 159);
  EXPECT_EQ(chunk->entity->numQuads, 159);
}

TEST_F(RenderChunks, AChunkOfAirIsKeptButDrawnOnlyOnceItHoldsABlock) {
  world->setFG(0, 19, "r");  // the world now reaches chunk row 1
  // The view holds the stone of chunk (0, 0) and cell (18, 17) of the chunk of air above it.
  game->camera.set(12, -11);
  game->renderWorld();
  EXPECT_EQ(game->worldView.renderChunks.size(), 6u);
  RenderChunk* air = game->getRenderChunk(16, 16);
  ASSERT_NE(air, nullptr);
  EXPECT_EQ(air->blocksRendering, 0);
  auto queue = app->scene->get_renderQueue();
  EXPECT_EQ(std::count(queue.begin(), queue.end(), air->entity), 0);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), game->getRenderChunk(0, 0)->entity), 1);

  world->setFG(18, 17, "dt");
  game->renderWorld();
  EXPECT_EQ(air->blocksRendering, 1);
  queue = app->scene->get_renderQueue();
  EXPECT_EQ(std::count(queue.begin(), queue.end(), air->entity), 1);
}

// The window of chunks made spans about twice the view; a chunk is drawn only where its quads
// reach the view, wherever in its pool they were written.
TEST_F(RenderChunks, OnlyTheChunksWhoseQuadsReachTheViewAreDrawn) {
  const auto queued = [&](int32_t x) {
    const auto queue = app->scene->get_renderQueue();
    return std::count(queue.begin(), queue.end(), game->getRenderChunk(x, 0)->entity) == 1;
  };
  struct Case {
    double cameraX;
    bool first, second, third;
  } cases[] = {{4, true, false, false}, {8, true, true, false}, {20.5, true, true, false}, {36, false, true, true}};
  for (const Case& c : cases) {
    game->camera.set(c.cameraX, -5);
    app->scene->clear();
    game->renderWorld();
    EXPECT_EQ(game->worldView.renderChunks.size(), 3u) << c.cameraX;
    EXPECT_EQ(queued(0), c.first) << c.cameraX;
    EXPECT_EQ(queued(16), c.second) << c.cameraX;
    EXPECT_EQ(queued(32), c.third) << c.cameraX;
  }

  // A quad of the third chunk's pool drawn over the view's columns 2 to 22 brings it in, and
  // takes it out again when it goes.
  game->camera.set(4, -5);
  quorant::QuadPoolEntity& pool = *game->getRenderChunk(32, 0)->entity;
  const int32_t wide = pool.addQuad(quorant::Vector3(-30, 10, 0), quorant::Point(0, 0), quorant::Point(1, 1), false,
                                    quorant::Point(20, 1));
  app->scene->clear();
  game->renderWorld();
  EXPECT_TRUE(queued(32));
  pool.removeQuad(wide);
  app->scene->clear();
  game->renderWorld();
  EXPECT_FALSE(queued(32));
}

TEST_F(RenderChunks, ZoomedFarOutOnlyTheChunksThatCanHoldABlockAreMade) {
  game->zoom = 0.033;
  game->camera.set(20, -5);
  game->renderWorld();
  // 40 columns of cells up to row 9: chunks (0, 0) to (2, 0), where the window spans thousands.
  EXPECT_EQ(game->worldView.renderChunks.size(), 3u);
  // A block placed beyond them brings its chunk into the window.
  world->setFG(60, 40, "r");
  game->renderWorld();
  ASSERT_NE(game->getRenderChunk(60, 40), nullptr);
  EXPECT_EQ(game->getRenderChunk(60, 40)->blocksRendering, 1);
}

TEST_F(RenderChunks, AChangeInAChunkNotMadeYetIsShownWhenTheChunkIsMade) {
  world->setFG(3, 2, "dt");
  game->renderBlock(5, 5);
  EXPECT_TRUE(game->worldView.renderChunks.empty());
  game->getRenderChunk(3, 2, true);
  EXPECT_EQ(quadOf(blockAt(3, 2)).texPosition.x, clipX("dirt"));
}

TEST_F(RenderChunks, RenderingACellBeforeThePoolExistsRendersTheWholeChunk) {
  RenderChunk chunk(0, 0, world.get());
  chunk.renderBlock(3, 2);
  ASSERT_TRUE(chunk.entity);
  EXPECT_EQ(chunk.blocksRendering, 160);
  // A cell of another chunk is refused with a line and renders nothing.
  chunk.renderBlock(20, 2);
  EXPECT_TRUE(varnel_test::traced("ERROR: Block (20, 2) does not belong to render chunk (0, 0)"));
  EXPECT_EQ(chunk.blocksRendering, 160);
  // An empty cell of another chunk has nothing to draw and is no fault.
  varnel_test::clearTrace();
  chunk.renderBlock(20, 15);
  chunk.renderBlock(-3, 2);
  for (const auto& line : varnel_test::traceLines()) ADD_FAILURE() << line.message;
}

TEST_F(RenderChunks, ASceneChangeEmptiesTheChunksAndNoBlockKeepsPointingAtThem) {
  game->camera.set(8, -8);
  game->renderWorld();
  quorant::Ref<varnel::Block> held(&blockAt(3, 2));
  ASSERT_NE(held->renderChunk, nullptr);
  world->resetWorldChunks();
  EXPECT_TRUE(game->worldView.renderChunks.empty());
  EXPECT_EQ(held->renderChunk, nullptr);
  EXPECT_FALSE(held->renderer);
  // Back again: the chunks are made and drawn anew.
  game->renderWorld();
  EXPECT_EQ(game->worldView.renderChunks.size(), 3u);
  EXPECT_EQ(game->getRenderChunk(0, 0)->blocksRendering, 160);
  EXPECT_EQ(quadOf(blockAt(3, 2)).texPosition.x, clipX("stone"));
}

TEST_F(RenderChunks, RenderersReserveTheirQuadsOnceAndGiveThemBack) {
  auto pool = varnel::Textures::makeAtlasPool();
  varnel::BlockState stone;
  stone.type = "r";
  auto first = quorant::makeRef<varnel::Q_Base>(pool, 0, 0);
  auto second = quorant::makeRef<varnel::Q_Base>(pool, 1, 0);
  first->fromBlock(stone);
  second->fromBlock(stone);
  first->update();
  second->update();
  first->update();
  EXPECT_EQ(first->quadPositions, std::vector<int32_t>{0});
  EXPECT_EQ(second->quadPositions, std::vector<int32_t>{1});
  EXPECT_EQ(pool->numQuads, 2);
  first->destroy();
  first->destroy();
  EXPECT_TRUE(first->quadPositions.empty());
  auto third = quorant::makeRef<varnel::Q_Base>(pool, 2, 0);
  third->fromBlock(stone);
  third->update();
  EXPECT_EQ(third->quadPositions, std::vector<int32_t>{0});
  // Moving a renderer moves its quad at the next update only.
  third->set_x(3);
  EXPECT_EQ(pool->quadAt(0)->position.x, 2);
  third->update();
  EXPECT_EQ(pool->quadAt(0)->position.x, 3);

  // The forms: several consecutive quads, mirrored, turned, empty.
  auto shaped = quorant::makeRef<varnel::Q_Base>(pool, 5, 5);
  ASSERT_TRUE(shaped->reserveQuads(3));
  EXPECT_EQ(shaped->quadPositions, (std::vector<int32_t>{2, 3, 4}));
  const quorant::Rectangle clip(32, 0, 16, 16);
  shaped->writeMirrored(0, clip);
  EXPECT_EQ(pool->quadAt(2)->texPosition.x, 48);
  EXPECT_EQ(pool->quadAt(2)->texSize.x, -16);
  shaped->writeTurned(1, clip, varnel::Q_Base::Turn::CLOCKWISE);
  // Clockwise: the texture's top-left texel is in the cell's top-right corner (the third vertex).
  const std::vector<double>& uvs = pool->uvs();
  EXPECT_EQ(uvs[12 * 3 + 4], 0);
  EXPECT_EQ(uvs[12 * 3 + 5], 0);
  shaped->writePart(2, clip, 0.25, 0.5, 0.5, 0.5, nullptr);
  EXPECT_EQ(pool->quadAt(4)->position.x, 5.25);
  EXPECT_EQ(pool->quadAt(4)->texPosition.x, 36);
  EXPECT_EQ(pool->quadAt(4)->texSize.y, 8);
  shaped->writeEmpty(2);
  EXPECT_EQ(pool->quadAt(4)->size.x, 0);
  EXPECT_FALSE(pool->isFree(4));

  // Q_Nothing never holds a quad.
  auto nothing = quorant::makeRef<varnel::Q_Nothing>();
  nothing->construct(pool, 0, 0);
  nothing->fromBlock(stone);
  nothing->update();
  EXPECT_TRUE(nothing->quadPositions.empty());
  EXPECT_FALSE(nothing->textureClip);
}

TEST_F(RenderChunks, TheSelectorAndTheCracksSitOnTheSelectedCell) {
  game->camera.set(0, 0);
  game->zoom = 30;
  game->selectedBlockPoint.set(0, 0);
  game->renderSelector();
  quorant::Vector3 topLeft = game->blockSelector->transform.apply(quorant::Vector3(-0.5, -0.5, 0));
  quorant::Vector3 bottomRight = game->blockSelector->transform.apply(quorant::Vector3(0.5, 0.5, 0));
  EXPECT_DOUBLE_EQ(topLeft.x, 276);
  EXPECT_DOUBLE_EQ(topLeft.y, 177);
  EXPECT_DOUBLE_EQ(bottomRight.x, 306);
  EXPECT_DOUBLE_EQ(bottomRight.y, 207);
  // A fraction of a pixel of camera moves it by whole pixels only.
  game->camera.set(0.01, 0);
  game->renderSelector();
  EXPECT_DOUBLE_EQ(game->blockSelector->transform.apply(quorant::Vector3(-0.5, -0.5, 0)).x, 275);

  struct Stage {
    double progress;
    const char* state;
  } stages[] = {{0, "1"}, {0.2, "2"}, {0.5, "3"}, {0.99, "5"}, {1, "5"}, {-0.5, "1"}, {3, "5"}};
  for (const Stage& s : stages) {
    game->renderCracks(0, 0, s.progress);
    const quorant::Rectangle& want = varnel::Textures::getTexture("break", s.state);
    auto uniform = std::find_if(game->miningCracks->uniforms.begin(), game->miningCracks->uniforms.end(),
                                [](const auto& u) { return u.name == "texClip"; });
    ASSERT_NE(uniform, game->miningCracks->uniforms.end());
    EXPECT_EQ(uniform->value.numbers()[0], want.x) << s.progress;
    EXPECT_EQ(uniform->value.numbers()[1], want.y) << s.progress;
  }
  auto queue = app->scene->get_renderQueue();
  EXPECT_GE(std::count(queue.begin(), queue.end(), game->miningCracks), 1);
}

}  // namespace
