/*
 * Every lookup starts from one fixed table that ties a button's id to its page and to the words a
 * notice uses for it. The id becomes a Link, and ServiceAddresses then says whether that Link has
 * an address and what it is. Opening a page goes through the same steps and reaches the browser
 * only when both succeed.
 */
#include "online/WebLinks.hpp"

#include "quorant/Web.hpp"

namespace varnel {

namespace {

using Link = ServiceAddresses::Link;

struct LinkButton {
  const char* id;
  Link link;
  // What the notice calls the page.
  const char* page;
};

// Two ids may share a Link, as the wiki buttons do, but a repeated id would leave its later row
// unreachable, since find stops at the first match.
constexpr LinkButton BUTTONS[] = {
    {"Help - Wiki", Link::WIKI, "the wiki"},
    {"pauseHelp", Link::WIKI, "the wiki"},
    {"discordLink", Link::DISCORD_INVITE, "the Discord server"},
    {"xLink", Link::X_PAGE, "the game's page on X"},
    {"youtubeLink", Link::YOUTUBE, "the YouTube channel"},
    {"orvathLink", Link::MAKER_SITE, "the maker's web site"},
    {"creditsOrvathLink", Link::MAKER_SITE, "the maker's web site"},
    // The other game that the credits name has its downloads on the product site.
    {"creditsPyrrhanLink", Link::PRODUCT_SITE, "the game's web site"},
    {"versionWatchAnnouncement", Link::UPDATE_VIDEO, "the update video"},
    {"versionReadChangelog", Link::CHANGELOG, "the changelog"},
    {"updatePlayNewVersion", Link::NEW_VERSION, "the new version"},
    {"skinsDownloadDefault", Link::DEFAULT_SKIN, "the default skin's download"},
};

const LinkButton* find(const std::string& id) {
  for (const LinkButton& b : BUTTONS)
    if (id == b.id) return &b;
  return nullptr;
}

}  // namespace

std::optional<ServiceAddresses::Link> WebLinks::linkOf(const std::string& id) {
  const LinkButton* b = find(id);
  return b ? std::optional<Link>(b->link) : std::nullopt;
}

bool WebLinks::isConfigured(const std::string& id) {
  const std::optional<Link> link = linkOf(id);
  return link && ServiceAddresses::isConfigured(*link);
}

std::string WebLinks::addressOf(const std::string& id) {
  const std::optional<Link> link = linkOf(id);
  return link ? ServiceAddresses::addressOf(*link) : std::string();
}

// It doesn't check the configuration itself; an unknown id still gives a full sentence, ending in
// "for this link."
std::string WebLinks::noticeOf(const std::string& id) {
  const LinkButton* b = find(id);
  return std::string("This copy of Varnel has no address configured for ") + (b ? b->page : "this link") + ".";
}

bool WebLinks::open(const std::string& id) {
  // This turns away unknown ids too, so the address below belongs to a known Link.
  if (!isConfigured(id)) return false;
  quorant::Web::open(addressOf(id));
  return true;
}

}  // namespace varnel
