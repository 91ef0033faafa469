// Where the game's online services are: the build settings, read in one place, and the one
// answer to whether each of them is configured.
//
// Every address is empty unless the build sets it. A service without its address is never
// asked: its requests are not sent, and every text that would name it says so in words of its
// own. A link without its address opens nothing and tells the player so. Code asks
// `isConfigured` rather than testing an address for emptiness itself.
#pragma once

#include <string>

namespace varnel {

class ServiceAddresses {
 public:
  // The services the game reaches.
  enum class Service {
    // The product web site: news, the skin database (search, upload, skins by id), the
    // Scavenger Hunt's matchmaking, and the pages the texts name.
    SITE,
    // The game web API's start-up call: needs the address and the game's id there.
    GAME_API,
    // Discord presence: the application id.
    DISCORD_PRESENCE,
  };
  static bool isConfigured(Service service);

  // The pages the link buttons open.
  enum class Link {
    WIKI,            // the site's "/1/wiki"
    DISCORD_INVITE,  // the invitation to the game's Discord server
    X_PAGE,          // the game's page on X
    YOUTUBE,         // the maker's YouTube channel
    MAKER_SITE,      // the maker's web site
    PRODUCT_SITE,    // the product site itself
    UPDATE_VIDEO,    // the video that announces this version
    CHANGELOG,       // the maker's site's "/n/98"
    NEW_VERSION,     // the site's "/1"
    DEFAULT_SKIN,    // the site's "/1/skins/download"
  };
  // The page of a link; empty when it is not configured.
  static std::string addressOf(Link link);
  static bool isConfigured(Link link);

  // The product web site (news, skins, matchmaking scripts), without a trailing "/".
  static std::string siteUrl();
  // The host name of the site ("example.org" for "https://example.org/x"); empty without one.
  static std::string siteHost();
  // The game web API (the start-up call), without a trailing "/", and the game's id there.
  static std::string gameApiUrl();
  static std::string gameApiId();
  // The Scavenger Hunt server the client starts from (ws:// or wss://); matchmaking replaces it.
  static std::string multiplayerUrl();
  static std::string discordAppId();
  static std::string newgroundsAppId();
  static std::string newgroundsKey();

  // The host part of an address: after "scheme://", before the port, path, query or fragment,
  // without user information.
  static std::string hostOf(const std::string& url);

#if VARNEL_TEST_HOOKS
  // Test builds only: another site address (loopback peers); empty restores the build setting.
  static void setTestSiteUrl(const std::string& url);
  // Test builds only: the five link addresses become base + "/discord", "/x", "/youtube",
  // "/maker" and "/video"; empty restores the build settings.
  static void setTestLinkBase(const std::string& base);
  // Test builds only: another multiplayer server (loopback peers); empty restores the setting.
  static void setTestMultiplayerUrl(const std::string& url);
  // Test builds only: another game web API and game id; empty restores the build settings.
  static void setTestGameApi(const std::string& url, const std::string& id);
  // Test builds only: the build settings read as empty (the overrides above still apply), so
  // that a test sees the default build's forms whatever this build sets.
  static void setTestBuildSettingsEmpty(bool empty);
#endif
};

}  // namespace varnel
