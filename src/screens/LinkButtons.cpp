/*
 * The page is tried first, so the shell and its dialog matter only when `WebLinks::open` returns
 * false; the notice then replaces any record already shown.
 */
#include "screens/LinkButtons.hpp"

#include <memory>

#include "app/Main.hpp"
#include "online/WebLinks.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"

namespace varnel {

void LinkButtons::follow(Main* shell, const std::string& id) {
  if (WebLinks::open(id) || !shell || !shell->confirmationDialog) return;
  shell->confirmationDialog->open(
      std::make_shared<ConfirmationDialogData>(WebLinks::NOTICE_TITLE, WebLinks::noticeOf(id), "Okay"));
}

}  // namespace varnel
