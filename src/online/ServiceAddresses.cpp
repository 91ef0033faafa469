/*
 * Works out each service and link address on every call, from a test override where one exists and
 * is set, otherwise from the build setting. Nothing is cached, so a changed override shows at the
 * next call. Site and game API bases lose their trailing slashes before a path is joined on, and
 * an empty base stays empty through each helper. Both isConfigured forms rest on that emptiness:
 * text added to an empty base would make an unset link look configured.
 */
#include "online/ServiceAddresses.hpp"

#include "quorant/StaticReset.hpp"
#include "settings/Settings.hpp"

namespace varnel {

namespace {

#if VARNEL_TEST_HOOKS
// The overrides live inside functions so that each is constructed on first use, whatever the order
// of static initialisation.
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
bool& testBuildSettingsEmpty() {
  static bool empty = false;
  return empty;
}
#endif

// A build setting as the program reads it.
std::string setting(const char* value) {
#if VARNEL_TEST_HOOKS
  // Reached only after the callers have tried their overrides, so an override still wins while
  // build settings read as empty.
  if (testBuildSettingsEmpty()) return "";
#endif
  return value;
}

// A link's build setting; in test builds, an address under the test base when one is set.
std::string linkOf([[maybe_unused]] const char* name, const char* value) {
#if VARNEL_TEST_HOOKS
  if (!testLinkBase().empty()) return testLinkBase() + "/" + name;
#endif
  return setting(value);
}

// Removes every trailing slash, so "a//" gives "a" and a path starting with "/" joins with just
// one. A text of slashes alone becomes empty and counts as not configured.
std::string withoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// A page under a base address; nothing without the base.
std::string under(const std::string& base, const char* path) { return base.empty() ? base : base + path; }

}  // namespace

bool ServiceAddresses::isConfigured(Service service) {
  switch (service) {
    case Service::SITE:
      return !siteUrl().empty();
    case Service::GAME_API:
      return !gameApiUrl().empty() && !gameApiId().empty();
    case Service::DISCORD_PRESENCE:
      return !discordAppId().empty();
  }
  // Reached only by a value outside the enumeration.
  return false;
}

std::string ServiceAddresses::addressOf(Link link) {
  switch (link) {
    case Link::WIKI:
      return under(siteUrl(), "/1/wiki");
    case Link::DISCORD_INVITE:
      return linkOf("discord", settings::DISCORD_INVITE_URL);
    case Link::X_PAGE:
      return linkOf("x", settings::X_URL);
    case Link::YOUTUBE:
      return linkOf("youtube", settings::YOUTUBE_URL);
    case Link::MAKER_SITE:
      return linkOf("maker", settings::MAKER_SITE_URL);
    case Link::PRODUCT_SITE:
      return siteUrl();
    case Link::UPDATE_VIDEO:
      return linkOf("video", settings::UPDATE_VIDEO_URL);
    case Link::CHANGELOG:
      // linkOf returns the maker's address as written, so it is trimmed here before the path is
      // added.
      return under(withoutTrailingSlash(linkOf("maker", settings::MAKER_SITE_URL)), "/n/98");
    case Link::NEW_VERSION:
      return under(siteUrl(), "/1");
    case Link::DEFAULT_SKIN:
      return under(siteUrl(), "/1/skins/download");
  }
  return "";
}

bool ServiceAddresses::isConfigured(Link link) { return !addressOf(link).empty(); }

std::string ServiceAddresses::siteUrl() {
#if VARNEL_TEST_HOOKS
  if (!testSiteUrl().empty()) return withoutTrailingSlash(testSiteUrl());
#endif
  return withoutTrailingSlash(setting(settings::SITE_URL));
}

std::string ServiceAddresses::siteHost() { return hostOf(siteUrl()); }

std::string ServiceAddresses::gameApiUrl() {
#if VARNEL_TEST_HOOKS
  if (!testGameApiUrl().empty()) return withoutTrailingSlash(testGameApiUrl());
#endif
  return withoutTrailingSlash(setting(settings::GAME_API_URL));
}

std::string ServiceAddresses::gameApiId() {
#if VARNEL_TEST_HOOKS
  // The test address decides, not the test id: with an address set and an empty id, the result is
  // empty and GAME_API is not configured, rather than mixing in the build's id.
  if (!testGameApiUrl().empty()) return testGameApiId();
#endif
  return setting(settings::GAME_API_ID);
}

std::string ServiceAddresses::multiplayerUrl() {
#if VARNEL_TEST_HOOKS
  // Returned as written, trailing slash included, unlike the site and game API addresses.
  if (!testMultiplayerUrl().empty()) return testMultiplayerUrl();
#endif
  return setting(settings::MULTIPLAYER_URL);
}

std::string ServiceAddresses::discordAppId() { return setting(settings::DISCORD_APP_ID); }

std::string ServiceAddresses::newgroundsAppId() { return setting(settings::NEWGROUNDS_APP_ID); }

std::string ServiceAddresses::newgroundsKey() { return setting(settings::NEWGROUNDS_KEY); }

std::string ServiceAddresses::hostOf(const std::string& url) {
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The last "@" ends the user information, so an earlier one inside it does not cut the host
  // short.
  size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  // A bracketed IPv6 host holds colons of its own, so it is cut after "]" before the port search:
  // "[a::b]:81" gives "[a::b]". Without a closing bracket the whole authority is returned.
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
void ServiceAddresses::setTestBuildSettingsEmpty(bool empty) { testBuildSettingsEmpty() = empty; }
// Empty texts and false are the states in which the build settings apply; a new override needs its
// own line here.
VARNEL_RESET_STATICS([] {
  ServiceAddresses::setTestGameApi("", "");
  ServiceAddresses::setTestMultiplayerUrl("");
  ServiceAddresses::setTestSiteUrl("");
  ServiceAddresses::setTestLinkBase("");
  ServiceAddresses::setTestBuildSettingsEmpty(false);
});
#endif

}  // namespace varnel
