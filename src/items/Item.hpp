// A drawn item: the quads of one item picture in a quad pool.
//
// For now it draws nothing; the drawn item subsystem builds it.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class Item : public quorant::Object {
 public:
  Item() = default;
};

}  // namespace varnel
