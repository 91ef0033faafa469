// One member of a Scavenger Hunt party, as the client knows it.
//
// For now only the id the server gives the member and the score of the running game; the rest
// of the member (name, skin, found items, placement) comes with the party flow.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

class Scavenger_Member {
 public:
  std::string id;
  int32_t score = 0;
};

}  // namespace varnel
