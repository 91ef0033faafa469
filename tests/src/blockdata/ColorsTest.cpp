// The colour table's rows: ids in order, tints, what dyes to each colour and the one-sided
// combinations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockdata/Colors.hpp"

namespace {

using quorant::Dyn;
using varnel::Colors;

// Reads the static colour table directly, with no fixture or generation step, and checks its
// order, its fields and the lookups built on it. The first two tests go through the rows by key;
// the last asks Colors::combined for pairs and checks the size of two combination lists.
TEST(ColorTable, SeventeenColoursInTableOrder) {
  const std::vector<std::string> ids{"red",        "green",     "blue",   "brown", "cyan",   "lightblue",
                                     "lightgreen", "magenta",   "orange", "pink",  "purple", "white",
                                     "yellow",     "lightgray", "gray",   "black", "rainbow"};
  // Compares vectors, so the order of the keys counts as well as their presence.
  EXPECT_EQ(Colors::colors.keys(), ids);
  for (const std::string& id : ids) {
    const Dyn c = Colors::colors.get(id);
    EXPECT_EQ(c.get(Colors::KEY_ID).asString(), id);
    // Each row has the same fields in the same order, so a row without combinations still carries
    // "combines".
    EXPECT_EQ(c.keys(), (std::vector<std::string>{"id", "name", "r", "g", "b", "dye", "combines"})) << id;
  }
  const Dyn lightblue = Colors::colors.get("lightblue");
  EXPECT_DOUBLE_EQ(lightblue.get(Colors::KEY_R).asFloat(), 0);
  EXPECT_DOUBLE_EQ(lightblue.get(Colors::KEY_G).asFloat(), 0.8);
  EXPECT_DOUBLE_EQ(lightblue.get(Colors::KEY_B).asFloat(), 1);
  const Dyn rainbow = Colors::colors.get("rainbow");
  for (auto channel : {Colors::KEY_R, Colors::KEY_G, Colors::KEY_B})
    EXPECT_TRUE(rainbow.get(channel).deepEquals(Dyn(1))) << channel;
  EXPECT_EQ(rainbow.get(Colors::KEY_DYE).asString(), Colors::NO_DYE);
}

TEST(ColorTable, WhatDyesToEachColour) {
  // Counts the colours made by the general dye item. Four of the seventeen are named separately
  // above that branch, leaving 17 - 4 = 13.
  int dyeItems = 0;
  for (const std::string& id : Colors::colors.keys()) {
    const std::string dye = Colors::colors.get(id).get(Colors::KEY_DYE).asString();
    if (id == "blue")
      EXPECT_EQ(dye, "ll");
    else if (id == "white")
      EXPECT_EQ(dye, "bonem");
    else if (id == "black")
      EXPECT_EQ(dye, "ink");
    else if (id == "rainbow")
      EXPECT_EQ(dye, "NONE");
    else {
      EXPECT_EQ(dye, "DYE") << id;
      ++dyeItems;
    }
  }
  EXPECT_EQ(dyeItems, 13);
}

TEST(ColorTable, CombinationsAreAskedOfTheFirstColourOnly) {
  struct Case {
    const char* first;
    const char* partner;
    const char* result;
  };
  // Several pairs appear both ways round because order matters. "red" with "black" gives brown in
  // either order, which takes an entry on both colours, while "black" with "white" gives gray from
  // the "black" side. Unknown ids are tried in both positions.
  const Case cases[] = {
      {"red", "black", "brown"},     {"black", "red", "brown"},      {"gray", "white", "lightgray"},
      {"white", "black", ""},        {"black", "white", "gray"},     {"white", "gray", ""},
      {"pink", "purple", "magenta"}, {"blue", "white", "lightblue"}, {"brown", "red", ""},
      {"nosuch", "red", ""},         {"red", "nosuch", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Colors::combined(c.first, c.partner), c.result) << c.first << " + " << c.partner;
  EXPECT_EQ(Colors::colors.get("red").get(Colors::KEY_COMBINES).size(), 4u);
  // The rainbow colour has a combination list, but an empty one, so asking for its size works as
  // for the others.
  EXPECT_EQ(Colors::colors.get("rainbow").get(Colors::KEY_COMBINES).size(), 0u);
}

}  // namespace
