// The other member's figure drawn for one frame: its skin slot, its block of quads, the body in
// the reported pose, the worn pieces placed on it, the hand item while it mines, and the name tag.
//
// The body is the skin frame (16 x 22 skin pixels, 16/30 x 22/30 blocks) under `characterMatrix`:
// centred on its feet, tilted by the death turn, scaled by 2.727 (two blocks tall) and mirrored
// for the facing, at the drawing position snapped to whole screen pixels, 0.08 toward the feet.
// The pieces and the hand item compose with the same matrix, so they follow the body's facing,
// tilt and the cart poses' lowering.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/armor/ArmorPlaces.hpp"
#include "renderers/armor/WornArmor.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/Console.hpp"

namespace varnel {

namespace entity_mob_scavenger_drawing_detail {

constexpr double U = MobDrawing::UNIT;
constexpr double FIGURE_X = -8 * U, FIGURE_Y = -22 * U;
constexpr double SIZE = 2.727;  // the skin's 22 pixels become two blocks
constexpr double FEET = 0.08;   // the body's shift toward its feet
constexpr int32_t COLUMN = 16;  // one skin frame: 16 x 22 skin pixels
constexpr int32_t COLUMN_HEIGHT = 22;
// The block's own quads: the body and the empty last quad.
constexpr int32_t OWN_QUADS = 2;
constexpr double DEGREES = std::numbers::pi / 180;

// The slot a failed skin is drawn from: the built-in skin, put there on first use.
constexpr const char* FALLBACK_SLOT = "1";

// The pose table: the skin frame each pose shows (the walk and the mine pose pick theirs), its
// placement column, and the cart poses' lowering into the cart, applied before the body's matrix.
struct Lowering {
  double turn;  // radians
  double x, y;
};
struct PoseRow {
  int32_t frame;
  const armor_places::Column* column;
  std::optional<Lowering> lowering;
};
constexpr int32_t POSES = 9;
const std::array<PoseRow, POSES> POSE_TABLE{{
    {0, &armor_places::STAND, std::nullopt},  // 1 standing: 6 while sneaking
    {1, nullptr, std::nullopt},               // 2 walking: the walk's frame and column
    {9, &armor_places::STAND, std::nullopt},  // 3 mining: the swing's frame
    {14, &armor_places::HURT, std::nullopt},  // 4
    {8, &armor_places::JUMP, std::nullopt},   // 5
    {15, &armor_places::SIT, std::nullopt},   // 6 on a mob or a raft
    {15, &armor_places::SEATED, Lowering{0, 0.03333333333333333, -0.06444444444444446}},
    {16, &armor_places::SEATED, Lowering{std::numbers::pi / 4, -0.3788888888888889, 0.2611111111111111}},
    {16, &armor_places::SEATED, Lowering{-std::numbers::pi / 4, 0.5455555555555556, -0.10333333333333335}},
}};
static_assert(POSE_TABLE.size() == POSES);
constexpr int32_t SNEAK_FRAME = 6;

// The walks: sneaking, sprinting, walking; frame = first + timer / step, at most `last`.
struct Walk {
  int32_t first, step, last, period;
};
constexpr std::array<Walk, 3> WALKS{{{6, 16, 7, 32}, {1, 2, 5, 12}, {1, 4, 5, 22}}};
static_assert(WALKS.size() == 3);
constexpr int32_t WALK_SNEAK = 1, WALK_SPRINT = 2, WALK_PLAIN = 0;

// The swing: frames 9 to 13, 4 drawn frames each; the item's turn and where its centre hangs
// (1.5-pixel units from the feet) by frame; other frames hold it unturned at (0, 0).
constexpr int32_t SWING_FIRST = 9;
constexpr int32_t SWING_STEP = 4;
constexpr int32_t SWING_PERIOD = 20;
struct Swing {
  double degrees, x, y;
};
constexpr std::array<Swing, 5> SWINGS{{
    {47.9, -14.9, -35.5},
    {21.5, -9.7, -38.0},
    {47.9, -14.9, -35.5},
    {109.8, -22.7, -18.1},
    {154.8, -19.9, -10.5},
}};
static_assert(SWINGS.size() == 5);
constexpr double ITEM_SCALE = 14.467712;
// The armour units (1.5 / zoom) in the body quad's space (1 / 2.727).
constexpr double ITEM_UNITS = 0.5500550055005501;

int32_t floorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }
// (a + 1) modulo the period, as the counters step; no overflow at the counter's end.
int32_t stepped(int32_t a, int32_t period) { return static_cast<int32_t>((static_cast<int64_t>(a) + 1) % period); }

// The built-in skin, for the fallback slot (a blank picture when even that is missing).
quorant::Image* builtInSkin() {
  static quorant::Ref<quorant::Image> blank;
  if (quorant::Ref<quorant::Image> skin = quorant::AssetManager::getImage(SkinLoader::DEFAULT_SKIN_IMAGE))
    if (skin->data) return skin.get();
  if (!blank) blank = quorant::makeRef<quorant::Image>(272, 22);
  return blank.get();
}

}  // namespace entity_mob_scavenger_drawing_detail

const SkinSlot* Entity_Mob_Scavenger::chooseSkinSlot() {
  using namespace entity_mob_scavenger_drawing_detail;
  const SkinSlot* slot = scavengerMemberObject ? scavengerMemberObject->skinSlot : nullptr;
  if (slot && !slot->failed) {
    reportedFailure_ = nullptr;
    return slot;
  }
  SkinTextureManager* skins = ScavengerManager::playerSkinsTexture.get();
  if (!skins) return slot;
  // Once per failed slot, not per frame: at 50 lines a second the chat would be gone in two.
  if (slot != reportedFailure_) {
    Console::newLine("[INFO] Failed to load scavenger skin for " + id);
    reportedFailure_ = slot;
  }
  // Handed the picture, never fetched: the party's texture would ask the skin site for it.
  return &skins->getTextureSlot(FALLBACK_SLOT, builtInSkin());
}

const std::vector<int32_t>& Entity_Mob_Scavenger::render(int32_t) {
  using namespace entity_mob_scavenger_drawing_detail;
  Entity_Mob::render();
  skinTexture = chooseSkinSlot();
  updateAlpha();
  if (!entity || !skinTexture) return quadPositions;

  int32_t count = OWN_QUADS;
  std::span<quorant::Dyn, worn_armor::SLOTS> last(lastArmors);
  bool intact = worn_armor::refreshBlock(armorRenderers, get_armor(), quadPositions.empty() ? 0 : quadPositions.front(),
                                         OWN_QUADS, count, &last);
  if (firstFrame) {
    intact = false;
    firstFrame = false;
  }
  if (!intact || quadPositions.size() < 2) {
    destroy();
    worn_armor::layOutBlock(*entity, armorRenderers, get_armor(), count, quadPositions);
  }

  characterMatrix.reset().translate(FIGURE_X, FIGURE_Y);
  MobDrawing::closeChain(*this, characterMatrix, SIZE).translate(0, FEET);
  for (std::size_t p = ArmorOffset::CHESTPLATE; p < ArmorOffset::PARTS; ++p) armorOffsets[p].hide = false;

  const bool handDrawn = drawPose();
  {
    const worn_armor::AtlasBlend atlas(*entity);
    renderArmor();
  }
  if (handItemIsDisplaying && !handDrawn) collapseHandItem();
  handItemIsDisplaying = handDrawn;
  entity->updateQuad(quadPositions.back(), std::nullopt, std::nullopt, quorant::Point(0, 0));
  nameTagBehavior();
  return quadPositions;
}

bool Entity_Mob_Scavenger::drawPose() {
  using namespace entity_mob_scavenger_drawing_detail;
  if (currentFrame < 1 || currentFrame > POSES) return false;
  const PoseRow& row = POSE_TABLE[static_cast<std::size_t>(currentFrame - 1)];
  if (row.lowering) {
    quorant::Matrix4 lowering;
    lowering.rotate2D(row.lowering->turn).translate(row.lowering->x, row.lowering->y);
    lowering.multiply(characterMatrix.values);
    characterMatrix.set(lowering.values);
  }
  switch (currentFrame) {
    case STAND:
      drawBody(sneaking ? SNEAK_FRAME : row.frame);
      break;
    case WALK:
      walkCycle();
      drawBody(frameNumber);
      // The chestplate keeps its x at 0 through the walk; the walk's columns write it so.
      armor_places::place(armorOffsets, armor_places::walkColumn(frameNumber));
      return false;
    case MINE:
      frameNumber = SWING_FIRST + floorDiv(frameTimer, SWING_STEP);
      if (scavengerMemberObject && !characterHandItemRenderer->get_item().deepEquals(scavengerMemberObject->handItem))
        characterHandItemRenderer->set_item(scavengerMemberObject->handItem);
      drawBody(frameNumber);
      drawHandItem();
      frameTimer = stepped(frameTimer, SWING_PERIOD);
      armor_places::place(armorOffsets, *row.column);
      return true;
    default:
      drawBody(row.frame);
      break;
  }
  armor_places::place(armorOffsets, *row.column);
  return false;
}

void Entity_Mob_Scavenger::walkCycle() {
  using namespace entity_mob_scavenger_drawing_detail;
  const int32_t kind = sneaking ? WALK_SNEAK : wasSprinting ? WALK_SPRINT : WALK_PLAIN;
  const Walk& walk = WALKS[kind == WALK_SNEAK ? 0 : kind == WALK_SPRINT ? 1 : 2];
  if (walkAnimation != kind) {
    walkAnimation = kind;
    frameTimer = 0;
  }
  frameNumber = std::min(walk.last, walk.first + floorDiv(frameTimer, walk.step));
  frameTimer = stepped(frameTimer, walk.period);
}

void Entity_Mob_Scavenger::drawBody(int32_t k) {
  using namespace entity_mob_scavenger_drawing_detail;
  const quorant::Rectangle& r = skinTexture->rect;
  entityMatrix = characterMatrix;
  MobDrawing::part(*this, 0, quorant::Rectangle(r.x + COLUMN * static_cast<double>(k), r.y, COLUMN, COLUMN_HEIGHT));
}

void Entity_Mob_Scavenger::drawHandItem() {
  using namespace entity_mob_scavenger_drawing_detail;
  auto* pool = dynamic_cast<QuadPoolEntity_MatrixState*>(entity.get());
  if (!pool || !characterHandItemRenderer) return;
  const Swing swing = MobDrawing::tableAt(SWINGS, static_cast<int64_t>(frameNumber) - SWING_FIRST);
  const double zoom = game && game->zoom > 0 ? game->zoom : 30;
  pool->currentMatrix.reset()
      .translate(-0.5, -0.5)
      .scale2D(ITEM_SCALE)
      .rotate2D(swing.degrees * DEGREES)
      .translate(swing.x, swing.y)
      .scale2D(ITEM_UNITS / zoom)
      .translate(8 * U, 22 * U)
      .multiply(characterMatrix.values);
  {
    const worn_armor::AtlasBlend atlas(*entity);
    characterHandItemRenderer->render();
  }
  pool->currentMatrix.reset();
}

void Entity_Mob_Scavenger::collapseHandItem() {
  auto* pool = dynamic_cast<QuadPoolEntity_MatrixState*>(entity.get());
  if (!pool || !characterHandItemRenderer) return;
  pool->currentMatrix.reset().scale2D(0);
  characterHandItemRenderer->render();
  pool->currentMatrix.reset();
}

void Entity_Mob_Scavenger::renderArmor() {
  if (quadPositions.empty()) return;
  // The pieces take the figure's tint and fade.
  armorColor_.assign({colorTransform[0], colorTransform[1], colorTransform[2], colorTransform[3] * alpha});
  worn_armor::renderPieces(armorRenderers, armorOffsets, worn_armor::piecesOf(get_armor()), quadPositions.front(),
                           game && game->zoom > 0 ? game->zoom : 30, characterMatrix, armorColor_);
}

void Entity_Mob_Scavenger::renderNametag() {
  // Over the head: the body reaches about two blocks above the feet.
  renderNametagAt(get_y() - 3);
}

}  // namespace varnel
