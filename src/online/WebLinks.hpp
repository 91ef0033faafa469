// The buttons that open a web page: each link button's id, the page it opens in the player's
// browser and what the page is called. The pages are build settings (ServiceAddresses); a link
// whose page is not configured opens nothing, and its button says so (screens/LinkButtons).
#pragma once

#include <optional>
#include <string>

#include "online/ServiceAddresses.hpp"

namespace varnel {

class WebLinks {
 public:
  // The title of the notice a link without a page shows.
  static constexpr const char* NOTICE_TITLE = "No Link";

  // The page of a link button ("Help - Wiki", "pauseHelp", "discordLink", "xLink",
  // "youtubeLink", "orvathLink", "creditsOrvathLink", "creditsPyrrhanLink",
  // "versionWatchAnnouncement", "versionReadChangelog", "updatePlayNewVersion",
  // "skinsDownloadDefault"); none for an unknown id.
  static std::optional<ServiceAddresses::Link> linkOf(const std::string& id);
  // Whether the button has a page (ServiceAddresses::isConfigured); false for an unknown id.
  static bool isConfigured(const std::string& id);
  // Its address; empty for no page or an unknown id.
  static std::string addressOf(const std::string& id);
  // The notice's sentence for a button whose page is not configured.
  static std::string noticeOf(const std::string& id);
  // Opens the button's page in the browser; false (and nothing opened) without one.
  static bool open(const std::string& id);
};

}  // namespace varnel
