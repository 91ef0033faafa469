#include "contract/ConfirmationDialogData.hpp"

#include <cmath>
#include <utility>

#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "screens/ChickenNonsense.hpp"

namespace varnel {

namespace confirmation_dialog_data_detail {
// The three clucks, and where they sound: a little left, where the chicken stands.
const char* const CLUCKS[] = {"chicken1", "chicken2", "chicken3"};
constexpr double CLUCK_PAN = -0.3;
// Seconds between two accepted clicks.
constexpr double CLICK_PAUSE = 0.8;
}  // namespace confirmation_dialog_data_detail

ConfirmationDialogData::ConfirmationDialogData(std::string title, std::string body,
                                               std::optional<std::string> affirmText,
                                               std::function<void()> affirmAction,
                                               std::optional<std::string> denyText,
                                               std::function<void()> denyAction)
    : titleText(std::move(title)),
      bodyText(std::move(body)),
      buttonAffirmText(affirmText ? std::move(*affirmText) : std::string()),
      buttonDenyText(denyText ? std::move(*denyText) : std::string()),
      buttonAffirmAction(std::move(affirmAction)),
      buttonDenyAction(std::move(denyAction)) {}

bool ConfirmationDialogData::canClickChicken(const Main& app) const {
  uint32_t since = app.tick - static_cast<uint32_t>(lastClickedChicken);
  return since >= app.get_fps() * confirmation_dialog_data_detail::CLICK_PAUSE;
}

void ConfirmationDialogData::clickChicken(Main& app) {
  using namespace confirmation_dialog_data_detail;
  if (!canClickChicken(app)) return;
  lastClickedChicken = static_cast<int32_t>(app.tick);
  if (!app.MUTED) {
    auto pick = static_cast<size_t>(std::floor(quorant::Random::uniform() * 3));
    if (pick > 2) pick = 2;
    std::shared_ptr<quorant::Sound> cluck = quorant::AssetManager::getSound(quorant::cat(CLUCKS[pick], "_0"));
    if (cluck) cluck->play(GlobalSave::soundVol / 100.0, CLUCK_PAN);
  }
  if (app.frame != "menu") return;
  chickenClicks += 1;
  // Where the chicken picture stands in the box; its egg starts the game there.
  if (chickenClicks == CLICKS_FOR_EGG && app.mainMenu && !app.mainMenu->chickenNonsense)
    app.mainMenu->chickenNonsense = quorant::makeRef<ChickenNonsense>(app, quorant::Point(x + 32, y + 54));
}

}  // namespace varnel
