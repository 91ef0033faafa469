// What a link button does when clicked, the same for every link of every page: its page opens
// in the browser, or, when this copy has no address for it, a short notice in the modal dialog
// says so (WebLinks::noticeOf), with one "Okay".
#pragma once

#include <string>

namespace varnel {

class Main;

class LinkButtons {
 public:
  // The click of the link button `id` (an id of WebLinks). Without a shell or its dialog a
  // link without a page does nothing.
  static void follow(Main* shell, const std::string& id);
};

}  // namespace varnel
