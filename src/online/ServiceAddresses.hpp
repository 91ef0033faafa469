// Where the game's online services are: the build settings, read in one place.
//
// Every address is empty unless the build sets it; an online feature whose address is empty
// fails at once, the way it fails when its server cannot be reached.
#pragma once

#include <string>

namespace varnel {

class ServiceAddresses {
 public:
  // The product web site (news, skins, matchmaking scripts), without a trailing "/".
  static std::string siteUrl();
  // The host name of the site ("example.org" for "https://example.org/x"); empty without one.
  static std::string siteHost();
  // The game web API (the start-up call), without a trailing "/", and the game's id there.
  static std::string gameApiUrl();
  static std::string gameApiId();
  // The Scavenger Hunt server (ws:// or wss://).
  static std::string multiplayerUrl();
  static std::string discordAppId();
  static std::string newgroundsAppId();
  static std::string newgroundsKey();
  // The title page's links: the wiki (the site's "/1/wiki"; empty without a site), the Discord
  // invitation, the X page, the maker's YouTube channel and web site.
  static std::string wikiUrl();
  static std::string discordInviteUrl();
  static std::string xUrl();
  static std::string youtubeUrl();
  static std::string makerSiteUrl();
  // The version dialogs' pages: the update's video, this version's changelog (the maker's site
  // + "/n/98") and the game's page (the product site + "/1"); each empty without its site.
  static std::string updateVideoUrl();
  static std::string changelogUrl();
  static std::string newVersionUrl();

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
#endif
};

}  // namespace varnel
