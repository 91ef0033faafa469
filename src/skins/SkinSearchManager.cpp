/*
 * Turns the picker's fields into request variables, sends them to the site and turns the key=value
 * reply into result records. loadPublicSkins builds the variables, numbers the request and passes
 * the body of the newest answer to takeReply, which replaces currentResults and calls the
 * callback. Drawing goes another way: a result's id is looked up in the viewer, whose texture
 * slots load their pictures on their own.
 */
#include "skins/SkinSearchManager.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "online/ServiceAddresses.hpp"
#include "persistence/SaveReading.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Text.hpp"
#include "quorant/Web.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/Language.hpp"

namespace varnel {

namespace skin_search_detail {

// Request variables.
constexpr const char* VAR_PAGE = "page";
constexpr const char* VAR_TYPE = "type";
constexpr const char* VAR_KEY = "key";
constexpr const char* SEARCH = "search";
constexpr const char* RANDOM_SUFFIX = " sort:random";

// Reply keys.
constexpr const char* REPLY_OK = "s";
constexpr const char* REPLY_ID = "id";
constexpr const char* REPLY_NAME = "n";
constexpr const char* REPLY_AUTHOR = "a";
constexpr const char* REPLY_DATE = "date";

// An id text read as a whole number: leading blanks, a sign, decimal digits or "0x" and
// hexadecimal ones; null when it begins with none. Beyond 32 bits it stays whole as a double.
quorant::Dyn idOf(const quorant::Dyn& text) {
  const std::optional<int64_t> n = save_reading::leadingInteger(text.asString(), true);
  if (!n) return quorant::Dyn();
  // For example "1234" is kept as a 32-bit integer, while "3000000000" is above INT32_MAX and
  // becomes a double.
  if (*n >= INT32_MIN && *n <= INT32_MAX) return quorant::Dyn(static_cast<int32_t>(*n));
  return quorant::Dyn(static_cast<double>(*n));
}

// A date text read as seconds: its leading decimal number, else NaN.
double secondsOf(const quorant::Dyn& text) {
  return save_reading::leadingNumber(text.asString()).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace skin_search_detail

SkinSearchManager::SkinSearchManager(GameShared* game)
    : viewer(quorant::makeRef<SkinTextureManager>(game)), alive_(std::make_shared<char>()) {}

SkinSearchManager::~SkinSearchManager() = default;

bool SkinSearchManager::hasSkinAtIndex(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < currentResults.size() && !currentResults.get(index).isNull();
}

quorant::Point SkinSearchManager::getSkinPositionByIndex(int32_t index) {
  const quorant::Dyn id = currentResults.get(index).get(RESULT_ID);
  // The id's text is the slot key. When the viewer has no slot to give, it answers with its blank
  // slot, so the position is then (0, 0).
  const SkinSlot& slot = viewer->getTextureSlot(id.toString());
  return slot.rect.get_position();
}

quorant::Dyn SkinSearchManager::requestVariables(bool random) {
  using namespace skin_search_detail;
  quorant::Dyn vars = quorant::Dyn::map();
  vars.set(VAR_PAGE, quorant::Dyn(quorant::cat(page)));
  vars.set(VAR_TYPE, quorant::Dyn(category));
  if (category == SEARCH) vars.set(VAR_KEY, quorant::Dyn(search));
  // A random pick is sent as a search whatever the category, because the sort order travels inside
  // the key. With the category "search" and the text "cat" the key is "cat sort:random"; with
  // "new" it is just "sort:random".
  if (random) {
    vars.set(VAR_TYPE, quorant::Dyn(SEARCH));
    vars.set(VAR_PAGE, quorant::Dyn("1"));
    // Only the member becomes 0; the request itself carries the "1" set above. Adding one for the
    // next page then gives page 1.
    page = 0;
    std::string key;
    if (category == "best") {
      key = "best:true sort:random";
    } else if (category == "featured") {
      key = "featured:true sort:random";
    } else if (category == SEARCH) {
      key = search + RANDOM_SUFFIX;
    } else {
      key = "sort:random";
    }
    vars.set(VAR_KEY, quorant::Dyn(key));
  }
  return vars;
}

void SkinSearchManager::loadPublicSkins(std::function<void(bool)> callback, bool random) {
  // Built first because a random request changes page as a side effect.
  const quorant::Dyn vars = requestVariables(random);
  // Only a successful reply that names a fifth id sets this again, so it stays false after a
  // failure.
  hasMorePages = false;
  loading = true;
  // Counted before the address check, so a request that fails at once also supersedes an older one
  // still on its way.
  const uint32_t request = ++requestsSent_;
  std::weak_ptr<char> alive = alive_;
  auto failed = [this, alive, request, callback](const std::string&) {
    // The alive test must stand first: once the manager is gone, reading requestsSent_ through
    // this would touch freed memory.
    if (alive.expired() || request != requestsSent_) return;
    loading = false;
    if (callback) callback(false);
  };
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE)) {
    failed("");
    return;
  }
  quorant::Web::send(
      ServiceAddresses::siteUrl() + SEARCH_PATH, false, vars,
      [this, alive, request, callback](const std::string& body) {
        if (alive.expired() || request != requestsSent_) return;
        takeReply(body, callback);
      },
      failed);
}

void SkinSearchManager::takeReply(const std::string& body, const std::function<void(bool)>& callback) {
  using namespace skin_search_detail;
  const quorant::Dyn reply = quorant::Web::parseVariables(body);
  // Cleared before the callback runs, so a callback that sends the next request leaves loading
  // true.
  loading = false;
  if (!reply.has(REPLY_OK)) {
    if (callback) callback(false);
    return;
  }
  quorant::Dyn results = quorant::Dyn::array();
  for (int32_t i = 1; i <= RESULTS_PER_PAGE; ++i) {
    const std::string n = quorant::cat(i);
    // A missing number is skipped, not stored as an empty record: with only id1 and id3 in the
    // reply, id3 lands at index 1.
    if (!reply.has(REPLY_ID + n)) continue;
    results.push(quorant::Dyn::record({{RESULT_ID, idOf(reply.get(REPLY_ID + n))},
                                       {RESULT_NAME, reply.get(REPLY_NAME + n)},
                                       {RESULT_AUTHOR, reply.get(REPLY_AUTHOR + n)},
                                       {RESULT_DATE, quorant::Dyn(Language::dateString(secondsOf(reply.get(REPLY_DATE + n))))}}));
  }
  // Assigned only once the new array is full and before the callback, which can therefore read the
  // new page.
  currentResults = results;
  if (reply.has(quorant::cat(REPLY_ID, RESULTS_PER_PAGE + 1))) hasMorePages = true;
  if (callback) callback(true);
}

}  // namespace varnel
