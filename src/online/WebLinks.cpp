#include "online/WebLinks.hpp"

#include "online/ServiceAddresses.hpp"
#include "quorant/Web.hpp"

namespace varnel {

std::string WebLinks::addressOf(const std::string& id) {
  if (id == "discordLink") return ServiceAddresses::discordInviteUrl();
  if (id == "xLink") return ServiceAddresses::xUrl();
  if (id == "youtubeLink") return ServiceAddresses::youtubeUrl();
  if (id == "orvathLink" || id == "creditsOrvathLink") return ServiceAddresses::makerSiteUrl();
  // The other game that the credits name has its downloads on the product site.
  if (id == "creditsPyrrhanLink") return ServiceAddresses::siteUrl();
  if (id == "versionWatchAnnouncement") return ServiceAddresses::updateVideoUrl();
  if (id == "versionReadChangelog") return ServiceAddresses::changelogUrl();
  if (id == "updatePlayNewVersion") return ServiceAddresses::newVersionUrl();
  return "";
}

void WebLinks::open(const std::string& id) {
  // An address that was never set is no page, and says nothing.
  const std::string address = addressOf(id);
  if (!address.empty()) quorant::Web::open(address);
}

}  // namespace varnel
