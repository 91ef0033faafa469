// Shared set-up of the block table tests: a freshly built table, and readers over all its rows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"

namespace varnel_test {

// Calls f(id, value) for every row, in table order, that sets the property.
inline void forEachSet(varnel::BlockProp prop, const std::function<void(std::string_view, const quorant::Dyn&)>& f) {
  for (size_t i = 0; i < varnel::BlockData::size(); ++i) {
    std::string_view id = varnel::BlockData::idAt(i);
    quorant::Dyn v = varnel::BlockData::get(id, prop);
    if (!v.isNull()) f(id, v);
  }
}

class BlockTableTest : public testing::Test {
 protected:
  void SetUp() override {
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
  }
  void TearDown() override { varnel::BlockData::reset(); }
};

}  // namespace varnel_test
