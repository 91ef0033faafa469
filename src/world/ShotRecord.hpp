// The record of a flying or lying shot of `World::arrows`, `World::spears` and `World::shurikens`:
// a string-keyed record whose "x" and "y" give its position in blocks, y downward.
#pragma once

#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class ShotRecord {
 public:
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";

  explicit ShotRecord(const quorant::Dyn& record) : record_(record) {}
  // A missing or non-number coordinate reads as 0.
  double x() const { return number(X); }
  double y() const { return number(Y); }

 private:
  double number(std::string_view key) const {
    if (!record_.isKeyed()) return 0;
    const quorant::Dyn v = record_.get(key);
    return v.isNumber() ? v.asFloat() : 0;
  }
  const quorant::Dyn& record_;
};

}  // namespace varnel
