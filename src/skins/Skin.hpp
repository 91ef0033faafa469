// One player skin held in memory.
//
// For now only its state flags and its picture (null until a load fills it): the loading from
// files and addresses comes with the skins subsystem.
#pragma once

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"

namespace varnel {

class Skin : public quorant::Object {
 public:
  bool loading = false;
  bool loaded = false;
  bool failed = false;
  quorant::Ref<quorant::Image> image;
};

}  // namespace varnel
