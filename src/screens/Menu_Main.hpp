// The main menu.
//
// For now only the page fields that start-up sets; its pages, drawing and music come with the
// menus subsystem.
#pragma once

#include <cstdint>

namespace varnel {

class Menu_Main {
 public:
  // The current page; 1 is the title page.
  int32_t currentFrame = 1;
  // The version dialog's page: 1 none, 2 what is new, 3 an update is available, 4 a message.
  int32_t versionDialogFrame = 1;
};

}  // namespace varnel
