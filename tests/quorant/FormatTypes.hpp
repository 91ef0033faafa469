// Classes and enums that the format tests name in their texts. Registered on first use.
#pragma once

#include <limits>

#include "quorant/ClassRegistry.hpp"

namespace format_test {

inline const quorant::ClassInfo* sampleClass() {
  static const quorant::ClassInfo* info = [] {
    quorant::ClassInfo c;
    c.name = "tests.Sample";
    c.fields = {"a", "b"};
    return quorant::ClassRegistry::registerClass(std::move(c));
  }();
  return info;
}

inline const quorant::ClassInfo* colorEnum() {
  static const quorant::ClassInfo* info = quorant::ClassRegistry::registerEnum("tests.Color", {"RED", "GREEN", "BLUE"});
  return info;
}

inline const quorant::ClassInfo* shapeEnum() {
  static const quorant::ClassInfo* info = quorant::ClassRegistry::registerEnum("tests.Shape", {"Circle", "Rect"});
  return info;
}

// Texts name these types whether or not a test has touched them yet.
inline const bool registered = (sampleClass(), colorEnum(), shapeEnum(), true);

inline quorant::Dyn sample(std::initializer_list<std::pair<const char*, quorant::Dyn>> fields) {
  quorant::Ref<quorant::Object> o = quorant::ClassRegistry::create(sampleClass()->name);
  for (const auto& [k, v] : fields) o->setField(k, v);
  return quorant::Dyn::instance(o);
}

// A map with, in this order, "title" "My world", "count" 3, "flags" [true, null, null, 2.5],
// "pos" {x: 1, y: -2}, "again" "My world", "empty" 0, "ratio" NaN and "list" [null, "x"].
inline quorant::Dyn workedExample() {
  using quorant::Dyn;
  return Dyn::map({{"title", "My world"},
                   {"count", 3},
                   {"flags", Dyn::array({true, nullptr, nullptr, 2.5})},
                   {"pos", Dyn::record({{"x", 1}, {"y", -2}})},
                   {"again", "My world"},
                   {"empty", 0},
                   {"ratio", std::numeric_limits<double>::quiet_NaN()},
                   {"list", Dyn::array({nullptr, "x"})}});
}

}  // namespace format_test
