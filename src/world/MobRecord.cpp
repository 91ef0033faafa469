#include "world/MobRecord.hpp"

#include "quorant/Mathz.hpp"

namespace varnel {

using quorant::Dyn;

std::optional<int32_t> MobValue::integer(const Dyn& v) {
  if (v.isInt()) return v.asInt();
  if (v.isFloat()) return quorant::Mathz::truncateToInt(v.asFloat());
  return std::nullopt;
}

std::optional<double> MobValue::number(const Dyn& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asFloat();
}

std::optional<bool> MobValue::flag(const Dyn& v) {
  if (!v.isBool()) return std::nullopt;
  return v.asBool();
}

std::optional<std::string> MobValue::text(const Dyn& v) {
  if (!v.isString()) return std::nullopt;
  return v.asString();
}

}  // namespace varnel
