// The buttons that open a web page: each link button's id and the page it opens in the player's
// browser. The pages are build settings (ServiceAddresses); a page whose setting is empty opens
// nothing, and the buttons that show an address leave themselves out.
#pragma once

#include <string>

namespace varnel {

class WebLinks {
 public:
  // The page of a link button ("discordLink", "xLink", "youtubeLink", "orvathLink",
  // "creditsOrvathLink", "creditsPyrrhanLink", "versionWatchAnnouncement",
  // "versionReadChangelog", "updatePlayNewVersion"); empty for no page or an unknown id.
  static std::string addressOf(const std::string& id);
  // The click action of that button: its page opened in the browser, nothing else.
  static void open(const std::string& id);
};

}  // namespace varnel
