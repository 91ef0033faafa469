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
#endif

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

std::string ServiceAddresses::gameApiUrl() { return withoutTrailingSlash(settings::GAME_API_URL); }

std::string ServiceAddresses::discordAppId() { return settings::DISCORD_APP_ID; }

std::string ServiceAddresses::newgroundsAppId() { return settings::NEWGROUNDS_APP_ID; }

std::string ServiceAddresses::newgroundsKey() { return settings::NEWGROUNDS_KEY; }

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
VARNEL_RESET_STATICS([] { ServiceAddresses::setTestSiteUrl(""); });
#endif

}  // namespace varnel
