#include "ui/WidgetHost.hpp"

#include <memory>

#include "globalsave/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"

namespace varnel {

void WidgetHost::playWidgetSound(const char* name) const {
  auto copy = static_cast<int32_t>(quorant::Random::uniform() * 5);
  std::shared_ptr<quorant::Sound> sound = quorant::AssetManager::getSound(quorant::cat(name, "_", copy));
  if (sound) sound->play(GlobalSave::soundVol / 100.0);
}

const std::string& WidgetHost::setUIHover(const std::string& id, bool playSound) {
  auto now = static_cast<int32_t>(tick);
  if (id == uiHoverID) {
    uiOccupiedTick = now;
    return uiHoverID;
  }
  if (uiOccupiedTick == now) return uiHoverID;
  uiOccupiedTick = now;
  if (id.empty()) setUIDown(false);
  // A drag keeps the hover where the press began; the press's own frame still lets a tap claim
  // a widget that was not hovered yet.
  if (mouseDown() > 1) return uiHoverID;
  uiHoverID = id;
  if (!id.empty() && playSound) playWidgetSound("rollOver");
  return uiHoverID;
}

void WidgetHost::setUIDown(bool down, bool playSound) {
  if (playSound && down && !uiIsDown) playWidgetSound("hit");
  uiIsDown = down;
}

}  // namespace varnel
