// The darkness of the world screen and the vignette over it. One number a frame, from the scene,
// the time of day, the weather, the helmet, the depth in a liquid and the height in the world,
// feeds the light overlay's general darkness, the player's own light and the vignette's corners;
// the far sky reads it too.
#include <cmath>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "render/Lighting.hpp"
#include "render/Sky.hpp"
#include "render/SkyMath.hpp"
#include "world/World.hpp"

namespace varnel {

void Sky::calculateDarkness() {
  if (!world_) return;
  const World& world = *world_;
  sky::DarknessInput in;
  in.sceneNum = world.sceneNum;
  in.tim = world.tim;
  in.raining = world.raining;
  in.nightVision = world.effects.has("nightvision");
  in.waterBreathing = world.effects.has("waterbreathing");
  if (world.armors.isArray() && world.armors.size() > 0) {
    const quorant::Dyn head = world.armors[0];
    in.shadesCap = head.isArray() && head.size() > 0 && head[0].asString() == "ShadesCap";
  }
  in.deepness = game_.deepness;
  in.height = -world.worldY;
  in.worldHeight = world.worldHeight;
  const double h = sky::darknessLevel(timeDarkness, in);
  darkness = h;
  if (const quorant::Ref<Lighting>& lighting = game_.lighting) {
    if (in.nightVision) {
      lighting->playerFrame = 2;
      lighting->playerAlpha = 1.0;
    } else {
      lighting->playerFrame = 1;
      lighting->playerAlpha = sky::playerLightAlpha(h);
    }
    lighting->bgLightAlpha = sky::overlayDarkness(h);
  }
  if (vignetteEntity) {
    vignetteAlpha_ = sky::vignetteAlpha(h);
    vignetteEntity->setUniform("coloro", {0, 0, 0, vignetteAlpha_});
  }
}

quorant::Ref<quorant::Entity> Sky::makeVignette() {
  auto quad = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                                quorant::shader::GradientRadial::getShader());
  quorant::shader::GradientRadial::setupEntity(
      *quad, std::vector<double>(quorant::Geom::quadUVs.begin(), quorant::Geom::quadUVs.end()),
      quorant::Color(0x00000000u), quorant::Color(0xCC000000u), quorant::Rectangle(0.5, 0.5, 0.1, std::sqrt(2.0) / 2));
  quad->isTransparent = true;
  return quad;
}

void Sky::initVignette() {
  vignetteEntity = makeVignette();
  vignetteAlpha_ = 0.8;
  vignetteEntity->layer = 4;
  vignetteEntity->customBlendFunc = std::vector<int32_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE};
  game_.coverScene(*vignetteEntity);
}

double Sky::vignetteOpacity() const { return vignetteEntity && vignetteEntity->visible ? vignetteAlpha_ : 0; }

void Sky::renderVignette() {
  if (!vignetteEntity) initVignette();
  // The light map holds it this frame: the world is darkened once, by the composite.
  if (game_.lighting && game_.lighting->takeFoldedVignette()) return;
  // Clear at its corners too, the vignette would leave every pixel as it is.
  if (vignetteEntity && vignetteAlpha_ > 0) game_.scene->draw(vignetteEntity);
}

}  // namespace varnel
