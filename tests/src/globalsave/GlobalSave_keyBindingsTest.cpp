// The key bindings: the key space, the defaults, the lookup and the reset.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/globalsave/SettingsFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::GlobalSave;

using KeyBindingsTest = varnel_test::SettingsFixture;

// Checks the path from an action to the key the engine reports: an action's binding holds an id,
// and the key table turns that id into an engine key, so inventory with id 69 gives 101. The first
// two tests only read the constant table and the defaults and need no fixture. The others replace
// or edit the keyBindings static, so they use the fixture, which resets the statics around each
// test and counts file writes.
TEST(KeySpace, FiftySixKeysInThePagesOrder) {
  std::string labels;
  std::set<int32_t> codes;
  for (const GlobalSave::KeySpaceRow& row : GlobalSave::KEY_SPACE) {
    labels += std::string(row.label) + " ";
    codes.insert(row.code);
  }
  EXPECT_EQ(labels,
            "None A B C D E F G H I J K L M N O P Q R S T U V W X Y Z Space Shift Left Right Up Down Enter Ctrl Tab "
            "/ \\ = , . - F1 F2 F3 F4 F5 F6 F7 F8 F9 F11 F12 F13 F14 F15 ");
  // A code listed twice would collapse in the set and give fewer than 56, even if the labels were
  // right.
  EXPECT_EQ(codes.size(), 56u);

  const quorant::DynIntMap& map = GlobalSave::intToKey.intMap_();
  EXPECT_EQ(map.size(), 56u);
  struct Case {
    // The code is the id stored in a binding. Letters lead to their lower-case character, 65 (A)
    // to 97, while keys without a character, such as Shift or F1, have engine values above
    // 0x40000000.
    int32_t code;
    const char* label;
    int32_t engineKey;  // 0: the entry holds nothing
  } cases[] = {
      {-2, "None", 0},
      {65, "A", 97},
      {90, "Z", 122},
      {32, "Space", 32},
      {16, "Shift", 0x400000E1},
      {37, "Left", 0x40000050},
      {39, "Right", 0x4000004F},
      {38, "Up", 0x40000052},
      {40, "Down", 0x40000051},
      {13, "Enter", 13},
      {17, "Ctrl", 0x400000E0},
      {9, "Tab", 9},
      {191, "/", 47},
      {220, "\\", 92},
      {187, "=", 61},
      {188, ",", 44},
      {190, ".", 46},
      {189, "-", 45},
      {112, "F1", 0x4000003A},
      {120, "F9", 0x40000042},
      {122, "F11", 0x40000044},
      {123, "F12", 0x40000045},
      {124, "F13", 0x40000068},
      {126, "F15", 0x4000006A},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(map.has(c.code)) << c.code;
    EXPECT_STREQ(GlobalSave::keyLabel(c.code), c.label);
    Dyn key = map.get(c.code);
    // "None" is in the table with a null value, unlike a code outside the table, which has no
    // entry at all. The lookup gives no key in either case.
    if (c.engineKey == 0)
      EXPECT_TRUE(key.isNull()) << c.code;
    else
      EXPECT_EQ(key.asInt(), c.engineKey) << c.code;
  }
  // F10 cannot be bound, nor anything else outside the table.
  for (int32_t code : {121, 0, 18, 91, 127}) {
    EXPECT_FALSE(map.has(code)) << code;
    EXPECT_EQ(GlobalSave::keyLabel(code), nullptr) << code;
  }
}

TEST(DefaultKeyBindings, FifteenActionsInTheirOrder) {
  std::string rows;
  GlobalSave::defaultKeyBindings.fields().forEach([&](const std::string& action, const Dyn& b) {
    // A failed ASSERT leaves only this lambda, so the walk goes on with the next action and the
    // missing row shows up in the comparison below.
    ASSERT_TRUE(b.isMap());
    EXPECT_TRUE(b.get("id").isInt());
    rows += action + "=" + b.get("id").toString() + ":" + b.get("name").asString() + " ";
  });
  // One text checks order, ids and names together. Two actions may share a key: down and down2
  // both have 83, secondClick and altClick both 16.
  EXPECT_EQ(rows,
            "inventory=69:E screenshot=113:F2 dropItem=81:Q commands=84:T openHelp=72:H tasks=82:R left=65:A "
            "right=68:D up=87:W down=83:S down2=83:S gui=112:F1 secondClick=16:Shift altClick=16:Shift pick=67:C ");
}

TEST_F(KeyBindingsTest, GetKeyBindingGivesTheEngineKey) {
  GlobalSave::resetKeyBindings();
  GlobalSave::keyBindings.set("altClick", Dyn::map({{"id", GlobalSave::NO_KEY}, {"name", "None"}}));
  GlobalSave::keyBindings.set("f10", Dyn::map({{"id", 121}, {"name", "F10"}}));
  GlobalSave::keyBindings.set("noId", Dyn::map({{"name", "A"}}));
  GlobalSave::keyBindings.set("nothing", Dyn());
  // A whole number stored as a float is still accepted: 65.0 is looked up as 65 and gives 97.
  GlobalSave::keyBindings.set("floatId", Dyn::map({{"id", 65.0}, {"name", "A"}}));
  struct Case {
    const char* action;
    std::optional<int32_t> key;
  } cases[] = {
      {"inventory", 101},
      {"secondClick", 0x400000E1},
      {"gui", 0x4000003A},
      {"screenshot", 0x4000003B},
      {"left", 97},
      {"down2", 115},
      {"altClick", std::nullopt},
      {"missing", std::nullopt},
      {"f10", std::nullopt},
      {"noId", std::nullopt},
      {"nothing", std::nullopt},
      {"floatId", 97},
  };
  for (const Case& c : cases) EXPECT_EQ(GlobalSave::getKeyBinding(c.action), c.key) << c.action;
  EXPECT_TRUE(GlobalSave::keyBindings.has("altClick"));  // unbound, yet still there

  // Bindings that are not merged with the defaults: a stored map without an action leaves it unbound.
  GlobalSave::keyBindings = Dyn::map({{"left", Dyn::map({{"id", 37}, {"name", "Left"}})}});
  EXPECT_EQ(GlobalSave::getKeyBinding("left"), 0x40000050);
  // No fallback to the default E (101): an action missing from the current map simply has no key.
  EXPECT_EQ(GlobalSave::getKeyBinding("inventory"), std::nullopt);
}

TEST_F(KeyBindingsTest, ResetRestoresFreshCopiesOfTheDefaults) {
  GlobalSave::resetKeyBindings();
  // Holds on to the map itself, so the edit below goes into the live bindings and the reset has
  // something to undo.
  Dyn old = GlobalSave::keyBindings;
  old.set("inventory", Dyn::map({{"id", 73}, {"name", "I"}}));
  GlobalSave::spaceJump = false;
  GlobalSave::useRightClickKey = true;

  GlobalSave::resetKeyBindings();
  EXPECT_FALSE(GlobalSave::keyBindings.same(old));  // a new map; the old one keeps its edit
  EXPECT_EQ(old.get("inventory").get("id").asInt(), 73);
  EXPECT_TRUE(GlobalSave::keyBindings.deepEquals(GlobalSave::defaultKeyBindings));
  EXPECT_EQ(GlobalSave::keyBindings.get("inventory").get("name").asString(), "E");
  // The reset covers these two switches as well as the map, putting them back to their start
  // values.
  EXPECT_TRUE(GlobalSave::spaceJump);
  EXPECT_FALSE(GlobalSave::useRightClickKey);

  // Every binding is a map of its own, shared neither with the defaults nor with each other.
  GlobalSave::keyBindings.get("down").set("id", 88);
  // secondClick and altClick start with the same id 16. If they shared one map, this change to 17
  // would show up in altClick too.
  GlobalSave::keyBindings.get("secondClick").set("id", 17);
  EXPECT_EQ(GlobalSave::defaultKeyBindings.get("down").get("id").asInt(), 83);
  EXPECT_EQ(GlobalSave::keyBindings.get("down2").get("id").asInt(), 83);
  EXPECT_EQ(GlobalSave::keyBindings.get("altClick").get("id").asInt(), 16);
  EXPECT_FALSE(GlobalSave::defaultKeyBindings.get("down").same(GlobalSave::defaultKeyBindings.get("down2")));
  EXPECT_EQ(writes, 0);  // resetting does not save
}

}  // namespace
