/*
 * Runs an End portal frame: using an eye fills it, and the middle one of seven filled frames in a
 * row owns the portal surface and carries the player. Each frame derives the wanted picture from
 * the stored states and acts on a change, building the surface on becoming active and removing it
 * otherwise. The surface is four quads in an entity pool shared through the screen's map, so the
 * block must give them back before it goes.
 */
#include "blocks/portals/Block_PortalFrame.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "quorant/AssetManager.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Image.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "shader/TwoTexture.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_PortalFrame, "blocks.Block_PortalFrame");

namespace {

constexpr int32_t CREATIVE = 1;
// The surface: 7 cells wide over the 3 rows above the frame row, its top-left corner 3 cells to
// the left of the middle frame.
constexpr double SURFACE_WIDTH = 7;
constexpr double SURFACE_HEIGHT = 3;
// Ordinary alpha blending over the world.
const std::vector<int32_t> SURFACE_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

// The three scrolling layers: which third of "end_portal" (from the top), and how many repeats
// of it across (u) and down (v) the surface.
struct Layer {
  int32_t third;
  double uSpan;
  double vSpan;
};
// The spans halve from entry to entry: over a surface of 7 by 3 cells the pattern is 3.25, 6.5 and
// 13 cells wide, and 0.75, 1.5 and 3 cells high.
constexpr Layer LAYERS[] = {{2, 28.0 / 13, 4}, {1, 14.0 / 13, 2}, {0, 7.0 / 13, 1}};

// The six vertices' coordinates of a quad spanning u0..u1 and v0..v1.
std::vector<double> uvs(double u0, double u1, double v0, double v1) {
  // Two triangles that share the edge from (u0, v1) to (u1, v0).
  return {u0, v0, u0, v1, u1, v0, u1, v0, u0, v1, u1, v1};
}

quorant::QuadPoolEntity::AttribValues blend(double value) { return {{"texBlend", std::vector<double>(6, value)}}; }

quorant::Point imageSize(const char* id) {
  quorant::Ref<quorant::Image> image = quorant::AssetManager::getImage(id);
  // A missing image gives a size of 0 by 0 instead of a null access.
  return image ? quorant::Point(image->width, image->height) : quorant::Point(0, 0);
}

}  // namespace

Block_PortalFrame::Block_PortalFrame() : Block(classInfo()) {}

void Block_PortalFrame::init() { registerFrameEvents(); }

bool Block_PortalFrame::holdsEye(const quorant::Dyn& state) { return state.isNumber() && state.asFloat() == FILLED; }

double Block_PortalFrame::layerOffset(int64_t tick) {
  // One full turn takes 500 ticks. Subtracting the floor keeps the result from 0 up to 1 although
  // s is negative: tick 125 gives -0.25, and so 0.75.
  const double s = -static_cast<double>(tick) / 500;
  return s - std::floor(s);
}

void Block_PortalFrame::useEvent() {
  if (!access || !world) return;
  if (world->get_selectedInventoryItemType() != "eoe" || holdsEye(get_blockState().states1)) {
    // A second eye, or anything else: the click goes on as on an ordinary block.
    access->continueUseClick();
    return;
  }
  if (access->get_gamemode() != CREATIVE) access->reduceHeldItemCount(1);
  // Both copies are needed: targetFrame reads this frame's own snapshot, while a neighbour's
  // middleOfFullRow reads the world's map.
  editBlockState().states1 = quorant::Dyn(FILLED);
  world->states.set(x, y, quorant::Dyn(FILLED));
}

bool Block_PortalFrame::middleOfFullRow() const {
  // Covers only the six neighbours; targetFrame has already tested this frame's own eye. For a
  // frame at x = 10 the row is columns 7 to 13. The caller must have checked world.
  for (const int32_t dx : {-1, -2, -3, 1, 2, 3}) {
    if (world->getFG(x + dx, y) != "pf" || !holdsEye(world->states.get(x + dx, y))) return false;
  }
  return true;
}

int32_t Block_PortalFrame::targetFrame() {
  if (!holdsEye(get_blockState().states1)) return EMPTY;
  return middleOfFullRow() ? ACTIVE : FILLED;
}

void Block_PortalFrame::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  const int32_t target = targetFrame();
  if (target == ACTIVE) {
    // Only the change to active unlocks the achievement and builds the surface; later frames go
    // straight to the player test.
    if (currentFrame != ACTIVE) {
      if (access) access->unlockAchieve(ACHIEVEMENT);
      currentFrame = ACTIVE;
      redrawFromSnapshot();
      generatePortal();
    }
    const double px = world->worldX;
    const double row = -world->worldY;
    // The seven columns of the row, and four rows: the frames' own and the three of the surface.
    // For y = 5 that is row 5 up to, but not including, 9.
    if (px > x - 3 && px < x + 4 && row >= y && row < y + 4) {
      if (++cd >= TRAVEL_FRAMES && access) access->usePortalEnd();
    } else {
      cd = 0;
    }
  } else if (currentFrame != target) {
    currentFrame = target;
    redrawFromSnapshot();
    // Also reached when an eye is put into an empty frame; with no surface there it changes
    // nothing.
    destroyPortal();
  }
  // Runs in the frame that builds the surface too, since generatePortal fills only the first of
  // the four quads.
  if (portalQuad != -1) updatePortal();
}

void Block_PortalFrame::generatePortal() {
  if (!entity) {
    auto* pools = access ? access->entityPools() : nullptr;
    if (!pools) return;
    // A reference into the map, so the pool made below is stored there and later portals reuse its
    // entity with the same textures and blending.
    std::shared_ptr<EntityPool>& pool = (*pools)[POOL_ID];
    if (!pool || !pool->entity) {
      const quorant::QuadPoolEntity::AttribValues defaults{{"texBlend", std::vector<double>(6, 0.0)},
                                                           {"color", std::vector<double>(24, 1.0)},
                                                           {"colorOffset", std::vector<double>(24, 0.0)}};
      auto made = quorant::makeRef<QuadPoolEntity_MatrixState>(
          quorant::AssetManager::getImage("end_portal"), std::nullopt,
          shader::TwoTexture::getShader(shader::BlendMode::NORMAL), defaults);
      made->isTransparent = true;
      made->layer = 0;
      made->customBlendFunc = SURFACE_BLEND;
      if (quorant::Ref<quorant::Image> background = quorant::AssetManager::getImage("ender_bg")) {
        made->setTextureBuffer("texture2", background);
        made->setUniform("texSize2", {static_cast<double>(background->width), static_cast<double>(background->height)});
      }
      pool = std::make_shared<EntityPool>(POOL_ID, made, 1.0);
    }
    entity = pool->entity;
  }
  // The four must be consecutive: the first is the background and the next three are the layers,
  // which updatePortal and destroyPortal reach by adding to portalQuad.
  portalQuad = entity->nearestConsecutiveEmpty(4);
  const std::vector<double> whole = uvs(0, 1, 0, 1);
  const auto background = blend(1);
  // With y pointing down, a frame at y = 5 has its surface's top at -9; 3 cells of height bring it
  // to -6, the top edge of the frame row.
  entity->updateQuad(portalQuad, quorant::Vector3(x - 3, -4 - y, 0), quorant::Point(0, 0), imageSize("ender_bg"),
                     quorant::Point(SURFACE_WIDTH, SURFACE_HEIGHT), nullptr, &whole, &background);
}

void Block_PortalFrame::updatePortal() {
  if (!entity || portalQuad < 0) return;
  const quorant::Point size = imageSize("end_portal");
  const double band = size.y / 3;
  // The layers share one offset, yet a repeat is wider in some than in others, so they drift at
  // different speeds: 13 cells in 500 ticks for the widest, 3.25 for the narrowest.
  const double s = layerOffset(world ? world->tick : 0);
  const auto front = blend(0);
  for (int32_t i = 0; i < 3; ++i) {
    const Layer& layer = LAYERS[i];
    const std::vector<double> coords = uvs(s, s + layer.uSpan, 0, layer.vSpan);
    // The image is cut into three equal bands, and third picks one by its top edge: in an image 96
    // high, third 2 starts at 64.
    entity->updateQuad(portalQuad + 1 + i, quorant::Vector3(x - 3, -4 - y, 0), quorant::Point(0, band * layer.third),
                       quorant::Point(size.x, band), quorant::Point(SURFACE_WIDTH, SURFACE_HEIGHT), nullptr, &coords,
                       &front);
  }
}

void Block_PortalFrame::destroyPortal() {
  if (portalQuad == -1 || !entity) {
    portalQuad = -1;
    return;
  }
  for (int32_t i = 0; i < 4; ++i) entity->removeQuad(portalQuad + i);
  portalQuad = -1;
}

void Block_PortalFrame::destroy() {
  // The pool outlives this block, so quads not removed here would stay on the screen. It comes
  // before the base class's destroy, while the block is still whole.
  destroyPortal();
  Block::destroy();
}

}  // namespace varnel
