#include "online/ServiceAddresses.hpp"

#include "quorant/StaticReset.hpp"
#include "settings/Settings.hpp"

namespace varnel {

namespace {

#if VARNEL_TEST_HOOKS
std::string& testSiteUrl() {
  static std::string url;
  return url;
}
std::string& testMultiplayerUrl() {
  static std::string url;
  return url;
}
std::string& testLinkBase() {
  static std::string base;
  return base;
}
std::string& testGameApiUrl() {
  static std::string url;
  return url;
}
std::string& testGameApiId() {
  static std::string id;
  return id;
}
#endif

// A link's build setting; in test builds, an address under the test base when one is set.
std::string linkOf([[maybe_unused]] const char* name, const char* setting) {
#if VARNEL_TEST_HOOKS
  if (!testLinkBase().empty()) return testLinkBase() + "/" + name;
#endif
  return setting;
}

std::string withoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

std::string ServiceAddresses::siteUrl() {
#if VARNEL_TEST_HOOKS
  if (!testSiteUrl().empty()) return withoutTrailingSlash(testSiteUrl());
#endif
  return withoutTrailingSlash(settings::SITE_URL);
}

std::string ServiceAddresses::siteHost() { return hostOf(siteUrl()); }

std::string ServiceAddresses::gameApiUrl() {
#if VARNEL_TEST_HOOKS
  if (!testGameApiUrl().empty()) return withoutTrailingSlash(testGameApiUrl());
#endif
  return withoutTrailingSlash(settings::GAME_API_URL);
}

std::string ServiceAddresses::gameApiId() {
#if VARNEL_TEST_HOOKS
  if (!testGameApiUrl().empty()) return testGameApiId();
#endif
  return settings::GAME_API_ID;
}

std::string ServiceAddresses::multiplayerUrl() {
#if VARNEL_TEST_HOOKS
  if (!testMultiplayerUrl().empty()) return testMultiplayerUrl();
#endif
  return settings::MULTIPLAYER_URL;
}

std::string ServiceAddresses::discordAppId() { return settings::DISCORD_APP_ID; }

std::string ServiceAddresses::newgroundsAppId() { return settings::NEWGROUNDS_APP_ID; }

std::string ServiceAddresses::newgroundsKey() { return settings::NEWGROUNDS_KEY; }

std::string ServiceAddresses::wikiUrl() {
  std::string site = siteUrl();
  return site.empty() ? site : site + "/1/wiki";
}

std::string ServiceAddresses::discordInviteUrl() { return linkOf("discord", settings::DISCORD_INVITE_URL); }

std::string ServiceAddresses::xUrl() { return linkOf("x", settings::X_URL); }

std::string ServiceAddresses::youtubeUrl() { return linkOf("youtube", settings::YOUTUBE_URL); }

std::string ServiceAddresses::makerSiteUrl() { return linkOf("maker", settings::MAKER_SITE_URL); }

std::string ServiceAddresses::updateVideoUrl() { return linkOf("video", settings::UPDATE_VIDEO_URL); }

std::string ServiceAddresses::changelogUrl() {
  std::string maker = withoutTrailingSlash(makerSiteUrl());
  return maker.empty() ? maker : maker + "/n/98";
}

std::string ServiceAddresses::newVersionUrl() {
  std::string site = siteUrl();
  return site.empty() ? site : site + "/1";
}

std::string ServiceAddresses::hostOf(const std::string& url) {
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    return close == std::string::npos ? authority : authority.substr(0, close + 1);
  }
  size_t colon = authority.find(':');
  return colon == std::string::npos ? authority : authority.substr(0, colon);
}

#if VARNEL_TEST_HOOKS
void ServiceAddresses::setTestSiteUrl(const std::string& url) { testSiteUrl() = url; }
void ServiceAddresses::setTestLinkBase(const std::string& base) { testLinkBase() = base; }
void ServiceAddresses::setTestMultiplayerUrl(const std::string& url) { testMultiplayerUrl() = url; }
void ServiceAddresses::setTestGameApi(const std::string& url, const std::string& id) {
  testGameApiUrl() = url;
  testGameApiId() = id;
}
VARNEL_RESET_STATICS([] {
  ServiceAddresses::setTestGameApi("", "");
  ServiceAddresses::setTestMultiplayerUrl("");
  ServiceAddresses::setTestSiteUrl("");
  ServiceAddresses::setTestLinkBase("");
});
#endif

}  // namespace varnel
