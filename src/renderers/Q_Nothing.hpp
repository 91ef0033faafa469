// The renderer that draws nothing: empty cells ("air") never take a quad.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Nothing : public Q_Base {
 public:
  Q_Nothing();

  // The registry entry "renderers.Q_Nothing".
  static const quorant::ClassInfo* classInfo();

  void update() override;
  void destroy() override;
  Q_Base& fromBlock(const BlockState& state) override;
};

}  // namespace varnel
