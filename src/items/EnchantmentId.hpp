// An enchantment id as the extras record keys it: a family and, in its last character, a level
// ("sharpness2" is family "sharpness", level 2). A few ids carry no level ("silkTouch"); their
// family is still the id without its last character, so the levels of one family, and the one
// id of a family without levels, always share it.
#pragma once

#include <optional>
#include <string_view>

namespace varnel {

struct EnchantmentId {
  std::string_view family;
  std::optional<int> level;

  static EnchantmentId parse(std::string_view id) {
    if (id.empty()) return {};
    const char last = id.back();
    const std::optional<int> level = last >= '0' && last <= '9' ? std::optional<int>(last - '0') : std::nullopt;
    return {id.substr(0, id.size() - 1), level};
  }
};

}  // namespace varnel
