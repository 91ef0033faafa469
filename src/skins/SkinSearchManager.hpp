// Pages of public skins from the skin database, for the two skin pickers (the party lobby's and
// the settings' skins pages): at most four results a page, and the texture slots the pickers
// draw them from.
//
// A picker sets `category`, `search` and `page`, then calls `loadPublicSkins`; every frame it
// draws index 0 to 3 where `hasSkinAtIndex` holds, from `getSkinPositionByIndex` and the result
// record, and reads `loading`, `hasMorePages` and `page` for its state and paging.
//
// The request is a GET of the site's "/1/scripts/getSkins" with `page`, `type` and (for a
// search) `key`; its reply, in a later frame, is key=value pairs: "s" on success, "id1" to "id4"
// with "n", "a" and "date" of each, and "id5" when a further page exists. A request made while
// another is on its way supersedes it: the older reply is dropped when it comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class GameShared;
class SkinTextureManager;

class SkinSearchManager {
 public:
  // The fields of a result record.
  static constexpr const char* RESULT_ID = "id";  // integer, or null when the reply's text was none
  static constexpr const char* RESULT_NAME = "name";
  static constexpr const char* RESULT_AUTHOR = "author";
  static constexpr const char* RESULT_DATE = "dateString";
  static constexpr int32_t RESULTS_PER_PAGE = 4;
  static constexpr const char* SEARCH_PATH = "/1/scripts/getSkins";

  // With the world screen whose skin cache the slots use, or none (both pickers pass none).
  explicit SkinSearchManager(GameShared* game);
  ~SkinSearchManager();
  SkinSearchManager(const SkinSearchManager&) = delete;
  SkinSearchManager& operator=(const SkinSearchManager&) = delete;

  // The results of the last successful reply, in reply order: records of the four fields above.
  quorant::Dyn currentResults = quorant::Dyn::array();
  quorant::Ref<SkinTextureManager> viewer;
  // Sent with the next request; 0 after a random pick.
  int32_t page = 1;
  // "featured", "new", "best" or "search"; sent as `type`.
  std::string category = "best";
  // Sent as `key` while the category is "search".
  std::string search;
  bool hasMorePages = true;
  // A request is on its way (and from construction until the first one ends).
  bool loading = true;

  bool hasSkinAtIndex(int32_t index) const;
  // The top-left corner of the result's slot in `viewer`'s texture (asking for the slot keeps
  // it, and the first ask starts its download). Only for an index `hasSkinAtIndex` allows.
  quorant::Point getSkinPositionByIndex(int32_t index);
  // Sends the request for the page (or, with `random`, a random pick of the category). The
  // callback, when given, hears true after a successful reply (the results replaced), false
  // after an unsuccessful reply or a failed request (the results kept). Without a site address
  // the request fails at once.
  void loadPublicSkins(std::function<void(bool)> callback = nullptr, bool random = false);

  // The request's variables for the current fields, as `loadPublicSkins` sends them; with
  // `random`, `page` becomes 0.
  quorant::Dyn requestVariables(bool random);

 private:
  void takeReply(const std::string& body, const std::function<void(bool)>& callback);
  // Requests sent so far: a reply that is not the newest one's is dropped.
  uint32_t requestsSent_ = 0;
  std::shared_ptr<char> alive_;
};

}  // namespace varnel
