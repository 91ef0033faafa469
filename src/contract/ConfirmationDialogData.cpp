/*
 * Builds a dialog record by moving the given texts and actions into it; the other fields keep
 * their in-class defaults.
 */
#include "contract/ConfirmationDialogData.hpp"

#include <utility>

namespace varnel {

// An action is stored even when its button text is empty; an omitted one stays an empty
// std::function, which throws if called.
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

}  // namespace varnel
