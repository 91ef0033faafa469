// The readied bow or throwable, drawn in front of the player along the aim.
//
// The item use decides what is readied and where its picture hangs (`bowDrawbackFrame`,
// `bowDrawbackX`, `bowDrawbackY`, every frame); this only draws it. The picture is laid out
// around the origin in screen pixels (the pool's `currentMatrix`), then the whole pool is turned
// by the aim and placed at the hanging point, so its size in pixels does not follow the zoom.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "contract/GameShared.hpp"
#include "items/ItemView.hpp"
#include "player/ItemUse.hpp"
#include "player/PlayerModel.hpp"
#include "quorant/Scene.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"
#include "world/World.hpp"

namespace varnel {

namespace player_model_draw_bow_detail {

constexpr double BOW_PI = 3.141592653589793;

// How a readied kind is laid out: the item's size in pixels and its turn, and whether it stays
// upright on screen (turned by the aim here, and back by the pool).
struct Readied {
  std::string itemType;
  double size = 0;
  double turn = 0;
  bool upright = false;
  bool bow = false;
};

// The layout of a value of `bowDrawbackFrame`; none for "1" and for a value that names no kind.
std::optional<Readied> readiedOf(std::string_view frame) {
  if (frame == "2" || frame == "3" || frame == "4" || frame == "5") return Readied{"arrow", 24, -0.75 * BOW_PI, false, true};
  if (frame == "bshur") return Readied{"bshur", 24, -0.25 * BOW_PI};
  if (frame == "dtb" || frame == "egg" || frame == "ep" || frame == "fireegg")
    return Readied{std::string(frame), 15.36, 0, true};
  if (frame == "potion") return Readied{"potion", 32, -0.25 * BOW_PI};
  if (frame == "spear") return Readied{"spear", 28, -0.25 * BOW_PI};
  if (frame == "teleporter") return Readied{"ep", 23.04, 0, true};
  return std::nullopt;
}

}  // namespace player_model_draw_bow_detail

void PlayerModel::renderBowDrawback() {
  using namespace player_model_draw_bow_detail;
  using quorant::Dyn;
  if (!game_.world || !game_.scene) return;
  if (!bowDrawbackPool) {
    bowDrawbackPool = QuadPoolEntity_MatrixState::atlasPool(shader::BlockShader::getShader(shader::BlendMode::NORMAL), 0);
    bowDrawbackPool->updateQuad(bowDrawbackBowQuad, std::nullopt, std::nullopt, std::nullopt, quorant::Point(0, 0));
    bowDrawbackItemRenderer = quorant::makeRef<Item>(bowDrawbackPool, 0, 0, &game_.access, Dyn::array());
  }
  bowDrawbackPool->updateQuad(bowDrawbackBowQuad, std::nullopt, quorant::Point(0, 0), quorant::Point(0, 0));
  if (game_.itemUse.bowDrawbackFrame == "1") return;
  const std::optional<Readied> r = readiedOf(game_.itemUse.bowDrawbackFrame);
  if (!r) return;

  quorant::Matrix4& m = bowDrawbackPool->currentMatrix;
  m.reset().translate(-0.5, -0.5).scale2D(r->size).rotate2D(r->upright ? game_.rotAngle : r->turn);
  Dyn extras = Dyn::map();
  if (game_.itemUse.bowDrawbackFrame == "potion") extras = game_.world->get_selectedInventoryItemExtra();
  else if (game_.itemUse.bowDrawbackFrame == "teleporter") extras.set("nameChange", Dyn("teleporter"));
  bowDrawbackItemRenderer->set_item(ItemView::make(r->itemType, 1, Dyn(0), extras));
  bowDrawbackItemRenderer->render();

  if (r->bow) {
    // The plain bow at the first stage, its three drawn-back pictures after it.
    m.reset().translate(-0.5, -0.5).scale2D(32).rotate2D(-0.75 * BOW_PI);
    const std::string state =
        game_.itemUse.bowDrawbackFrame == "2" ? std::string() : "drawback_" + std::to_string(std::stoi(game_.itemUse.bowDrawbackFrame) - 2);
    const quorant::Rectangle c = Textures::getTexture("bow", state);
    bowDrawbackPool->updateQuad(bowDrawbackBowQuad, quorant::Vector3(0, 0, 0), quorant::Point(c.x, c.y),
                                quorant::Point(c.get_width(), c.get_height()), quorant::Point(1, 1));
  }
  m.reset();

  const auto snap = [this](double v) { return std::floor(v * game_.zoom) / game_.zoom; };
  bowDrawbackPool->transform.reset()
      .rotate2D(-game_.rotAngle)
      .scale2D(1 / game_.zoom)
      .translate(snap(-game_.camera.x), snap(-game_.camera.y))
      .translate(snap(game_.itemUse.bowDrawbackX), snap(game_.itemUse.bowDrawbackY))
      .scale(game_.zoom, game_.zoom, game_.zoom)
      .translate(game_.scene->get_width() * 0.5, game_.scene->get_height() * 0.5);
  game_.scene->draw(bowDrawbackPool);
}

}  // namespace varnel
