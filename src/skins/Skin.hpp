// One player skin held in memory.
//
// For now only its state flags: the skin image and the loading from files and addresses come
// with the skins subsystem.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class Skin : public quorant::Object {
 public:
  bool loading = false;
  bool loaded = false;
  bool failed = false;
};

}  // namespace varnel
