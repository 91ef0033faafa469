#include "screens/LinkButtons.hpp"

#include <memory>

#include "contract/AppShell.hpp"
#include "contract/ConfirmationDialogData.hpp"
#include "online/WebLinks.hpp"
#include "screens/ConfirmationDialog.hpp"

namespace varnel {

void LinkButtons::follow(AppShell* shell, const std::string& id) {
  if (WebLinks::open(id) || !shell || !shell->confirmationDialog) return;
  shell->confirmationDialog->open(
      std::make_shared<ConfirmationDialogData>(WebLinks::NOTICE_TITLE, WebLinks::noticeOf(id), "Okay"));
}

}  // namespace varnel
