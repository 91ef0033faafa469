// An ender pearl; one named "teleporter" at the anvil (any case) shows the teleporter.
#pragma once

#include <string_view>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_EnderPearl : public Q_Base {
 public:
  Q_EnderPearl();
  static const quorant::ClassInfo* classInfo();

  Q_Base& fromItem(const quorant::Dyn& item) override;

  static constexpr std::string_view TELEPORTER = "teleporter";
};

}  // namespace varnel
