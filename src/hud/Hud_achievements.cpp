// The achievement panel in the top-left corner of the world screen: the large panel with the
// achievement's text for the first frames, then the small one that names the tasks key, 199
// drawn frames in all. A Scavenger Hunt game shows no panel.
#include <string>
#include <utility>
#include <vector>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "hud/Hud.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

using quorant::Dyn;

namespace hud_achievements_detail {

// Frame 1 means idle. Frames 2 to 119 show the large panel (118 draws), 120 to 200 the small one
// (81 draws).
constexpr int32_t FIRST_FRAME = 2;
constexpr int32_t SMALL_PANEL_FROM = 120;
constexpr int32_t LAST_FRAME = 200;
// The panel's texts are drawn at 68/45 of the font's size.
constexpr double TEXT_SCALE = 1.511111111111111;
constexpr double ALIAS_BLEED = 1.5;

}  // namespace hud_achievements_detail

// Restarts the count even while a message is showing: the new text replaces the old, and frame 2
// makes the next render set up the large panel again.
void Hud::showAchievement(std::string message) {
  achievementsEntityFrame = hud_achievements_detail::FIRST_FRAME;
  achievementMessage = std::move(message);
}

void Hud::initAchievementsMessage() {
  achievementsEntity = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                                         quorant::shader::BasicTextureSingle::getShader());
  achievementsEntity->layer = 7;
  achievementsEntity->isTransparent = true;
}

void Hud::renderAchievementMessage() {
  using namespace hud_achievements_detail;
  // The pending message is dropped, not paused, so it does not appear later if the flag clears.
  if (game_.isScavenger) {
    achievementsEntityFrame = 1;
    return;
  }
  if (achievementsEntityFrame <= 1) return;
  if (!achievementsEntity) initAchievementsMessage();
  const int32_t f = achievementsEntityFrame;
  // Transform calls apply in order: the half-unit shift is scaled with the quad, then the margin
  // is added. For the large panel the shift in x comes to 0.5 * 228 + 5 = 119. Both sizes are the
  // clip enlarged 1.2 times, as 190 to 228.
  auto panel = [&](quorant::Rectangle clip, double width, double height, double at) {
    quorant::shader::BasicTextureSingle::setupEntity(*achievementsEntity,
                                                     quorant::AssetManager::getImage("achievements"), clip);
    achievementsEntity->transform.reset();
    achievementsEntity->transform.translate(0.5, 0.5);
    achievementsEntity->transform.scale(width, height);
    achievementsEntity->transform.translate(at, at);
  };
  auto text = [&](const char* key, const std::string& value, uint32_t argb, quorant::TextAlignment align, double x,
                  double y) {
    auto entity = TextCache::get(key, value, quorant::Point(0, 0), Fonts::get_volter(), quorant::Color(argb),
                                 TEXT_SCALE, align, ALIAS_BLEED);
    entity->layer = 8;
    // Without the reset, scale and shift would pile up on an entity the cache hands out again.
    entity->transform.reset();
    entity->transform.scale2D(TEXT_SCALE);
    entity->transform.translate(x, y);
    game_.scene->draw(entity);
  };
  if (f < SMALL_PANEL_FROM) {
    // Clip and placement stay on the entity, so they are written just on each panel's first frame.
    // The count must therefore pass through 2 and 120; a jump past either would draw with the
    // earlier set-up.
    if (f == FIRST_FRAME) panel(quorant::Rectangle(0, 0, 190, 43), 228, 51.6, 5);
    game_.scene->draw(achievementsEntity);
    text("achievementsTitle", "Achievement get!", 0xFF000000, quorant::TextAlignment::CENTER, 121, 13);
    text("achievementsMessage", achievementMessage, 0xFF009900, quorant::TextAlignment::LEFT, 14, 34);
  } else {
    if (f == SMALL_PANEL_FROM) panel(quorant::Rectangle(0, 43, 150, 23), 180, 27.6, 7);
    game_.scene->draw(achievementsEntity);
    // Settings without a binding for "tasks" name the default key.
    Dyn binding = GlobalSave::keyBindings.get("tasks");
    if (binding.isNull()) binding = GlobalSave::defaultKeyBindings.get("tasks");
    // The binding is read again on each draw, so a key changed while the panel is up shows at the
    // next one.
    std::string key = binding.get("name").toString();
    text("achievementsTitle", "Press " + key + " for tasks", 0xFF000000, quorant::TextAlignment::CENTER, 97, 15);
  }
  // Frame 200 is still drawn; the step to 201 then falls back to 1, where the early return above
  // takes over.
  if (++achievementsEntityFrame > LAST_FRAME) achievementsEntityFrame = 1;
}

}  // namespace varnel
