// The block table's lifecycle, lookups, identifier map, shared groups and row invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Json.hpp"
#include "renderers/Q_Base.hpp"
#include "src/blockdata/BlockTableFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockData;
using varnel::BlockProp;

using BlockDataTest = varnel_test::BlockTableTest;

// Collects the ids whose value for the property is null, so a property explicitly set to false or
// 0 does not count as missing. The ids are copied into owned strings with emplace, because
// std::string has no implicit conversion from string_view.
std::set<std::string> idsWithout(BlockProp prop) {
  std::set<std::string> out;
  for (size_t i = 0; i < BlockData::size(); ++i)
    if (BlockData::get(BlockData::idAt(i), prop).isNull()) out.emplace(BlockData::idAt(i));
  return out;
}

// Runs without the table fixture, since it needs to see the state with no rows and drive reset and
// generateBlockData itself. The order matters: empty state, build, then reset again.
TEST(BlockDataLifecycle, EverythingReadsNullBeforeTheBuildAndAfterAReset) {
  BlockData::reset();
  EXPECT_TRUE(BlockData::get("br", "name").isNull());
  EXPECT_TRUE(BlockData::get("", BlockProp::WALK_THROUGH_BLOCK).isNull());
  EXPECT_EQ(BlockData::size(), 0u);
  EXPECT_FALSE(BlockData::has("br"));
  EXPECT_EQ(BlockData::identifierToID.size(), 0u);
  EXPECT_EQ(BlockData::blockIDList.size(), 0u);
  // With no rows the lookup finds no unstackable flag, so the default of 64 applies. Once built,
  // the same id gives 1.
  EXPECT_EQ(BlockData::getMaxStack("WoodenPickaxe"), 64);
  EXPECT_EQ(BlockData::getItemRenderer("rsd"), varnel::Q_Base::classInfo());
  EXPECT_EQ(BlockData::dropsWith.size(), 4u) << "the groups exist from the start";

  BlockData::generateBlockData();
  EXPECT_EQ(BlockData::get("br", "name").asString(), "Bedrock");
  // 380 rows but 355 map entries: the difference is the 25 rows that set no identifier, listed by
  // name in IdentifierMapHoldsEveryIdentifierOnce.
  EXPECT_EQ(BlockData::size(), 380u);
  EXPECT_EQ(BlockData::identifierToID.size(), 355u);
  EXPECT_EQ(BlockData::blockIDList.size(), 355u);

  // Keeps a second handle to the map before the reset. If reset swapped in a new map instead of
  // clearing this one, the handle would still report 355 entries below.
  Dyn idMap = BlockData::identifierToID;
  BlockData::reset();
  EXPECT_TRUE(BlockData::get("br", "name").isNull());
  EXPECT_EQ(idMap.size(), 0u) << "reset empties the same map that readers hold";
}

// Separates identity from equality. The mining record of "r" must be a new object with equal
// content after a rebuild, while its dropsWith value must be the very same object as before.
TEST_F(BlockDataTest, ASecondBuildMakesNewRowsButKeepsTheGroups) {
  Dyn stoneMining = BlockData::get("r", BlockProp::MINING);
  Dyn pickaxes = BlockData::get("r", BlockProp::DROPS_WITH);
  BlockData::generateBlockData();
  EXPECT_FALSE(BlockData::get("r", BlockProp::MINING).same(stoneMining));
  EXPECT_TRUE(BlockData::get("r", BlockProp::MINING).deepEquals(stoneMining));
  EXPECT_TRUE(BlockData::get("r", BlockProp::DROPS_WITH).same(pickaxes));
  EXPECT_EQ(BlockData::identifierToID.size(), 355u);
  // The fixture starts this test with one build's worth of ids, so the second build appends
  // another 355 and gives 710. The map stays at 355 because the same identifiers overwrite their
  // own keys.
  EXPECT_EQ(BlockData::blockIDList.size(), 710u) << "the id list is never emptied";
  // Rebuilding just the map appends to the id list as well: 710 + 355 = 1065. Code that reads the
  // list after a repeated build therefore meets duplicates.
  BlockData::generateIdentifierMap();
  EXPECT_EQ(BlockData::identifierToID.size(), 355u);
  EXPECT_EQ(BlockData::blockIDList.size(), 1065u);
}

// Crosses each row with each property name, including properties the row does not set, where both
// forms must read null. ASSERT stops at the first mismatch, so one broken name does not print a
// failure for each row.
TEST_F(BlockDataTest, LookupsByNameAndByPropertyAgreeEverywhere) {
  for (size_t i = 0; i < BlockData::size(); ++i) {
    std::string_view id = BlockData::idAt(i);
    for (const varnel::BlockPropName& p : varnel::BLOCK_PROP_NAMES)
      ASSERT_TRUE(BlockData::get(id, p.name).same(BlockData::get(id, p.prop))) << id << " " << p.name;
  }
}

// Covers near misses as well as plain unknowns: lookups are case-sensitive ("BR", "Name") and do
// not trim ("br ", "dropsWith "). The "air", "portal" and "WoodenPickaxe" cases use real
// properties that those rows leave unset. "na" appears as a dropDifferent value in several rows
// but has no row itself.
TEST_F(BlockDataTest, UnknownIdsAndPropertiesReadNull) {
  struct Case {
    const char* id;
    const char* prop;
  } cases[] = {
      {"na", "name"},      {"undefined", "name"},       {"BR", "name"},
      {"br ", "name"},     {"br", "placeDifferent"},    {"br", "Name"},
      {"br", ""},          {"air", "flamRate"},         {"portal", "tool"},
      {"r", "dropsWith "}, {"WoodenPickaxe", "mining"},
  };
  for (const Case& c : cases) EXPECT_TRUE(BlockData::get(c.id, c.prop).isNull()) << c.id << " / " << c.prop;
  // COUNT is the end marker that findBlockProp returns for an unknown name, so passing it on to
  // get must read null and not index past the properties.
  EXPECT_TRUE(BlockData::get("br", BlockProp::COUNT).isNull());
}

TEST_F(BlockDataTest, ExplicitFalseIsAValueAndNotAbsence) {
  // Every row but the portal sets `tool`; the few explicit falses stay false, not null.
  EXPECT_TRUE(BlockData::get("portal", "tool").isNull());
  // The first element spells out std::pair so that the list's element type can be deduced; the
  // bare braces after it convert to that type.
  for (auto [id, prop] : {std::pair{"br", "tool"},
                          {"sign", "unstackable"},
                          {"fire", "placeable"},
                          {"TNT", "flammable"},
                          {"rail", "poweredTypeRail"}}) {
    Dyn v = BlockData::get(id, prop);
    // Checking the kind first matters: an absent property is null, and testing for falseness alone
    // could let it pass as false.
    EXPECT_TRUE(v.isBool() && !v.asBool()) << id << " " << prop;
  }
}

TEST_F(BlockDataTest, TheEmptyIdHasARowOfItsOwn) {
  EXPECT_TRUE(BlockData::has(""));
  EXPECT_EQ(BlockData::get("", "name").kind(), quorant::DynKind::STRING);
  EXPECT_EQ(BlockData::get("", "name").asString(), "");
  EXPECT_TRUE(BlockData::get("", "walkThroughBlock").asBool());
  EXPECT_TRUE(BlockData::get("", "placeable").isNull());
  ASSERT_TRUE(BlockData::identifierToID.has(""));
  EXPECT_EQ(BlockData::identifierToID.get("").asString(), "");
}

TEST_F(BlockDataTest, IdentifierMapHoldsEveryIdentifierOnce) {
  // The leading space is part of the stored identifier, so the trimmed spelling must miss.
  EXPECT_EQ(BlockData::identifierToID.get(" enchanted_book").asString(), "ebook");
  EXPECT_FALSE(BlockData::identifierToID.has("enchanted_book"));
  EXPECT_EQ(BlockData::identifierToID.get("dead_bush").asString(), "ds");
  EXPECT_EQ(BlockData::identifierToID.get("piston_sticky").asString(), "spiston");

  std::set<std::string> listed;
  // The set drops repeats, so the count below is of distinct ids, whatever the length of the list.
  for (const Dyn& id : BlockData::blockIDList.items()) listed.insert(id.asString());
  EXPECT_EQ(listed.size(), 355u);
  // Goes back from each map entry to its row. As a row has one identifier and it must equal the
  // key, two keys cannot lead to the same id.
  BlockData::identifierToID.fields().forEach([&](const std::string& identifier, const Dyn& id) {
    EXPECT_EQ(BlockData::get(id.asString(), "identifier").asString(), identifier);
    EXPECT_TRUE(listed.count(id.asString())) << id.asString();
  });

  const std::set<std::string> withoutIdentifier{"ObsidianPickaxe",
                                                "dr1",
                                                "idr1",
                                                "bdr1",
                                                "dr2",
                                                "idr2",
                                                "bdr2",
                                                "dr3",
                                                "idr3",
                                                "bdr3",
                                                "dr4",
                                                "idr4",
                                                "bdr4",
                                                "td2",
                                                "bed1",
                                                "bed2",
                                                "portal",
                                                "piston1",
                                                "piston2",
                                                "spiston1",
                                                "spiston2",
                                                "j",
                                                "scepter",
                                                "scepters",
                                                "dtb"};
  // Compares the whole set, so a row that gains or loses its identifier fails here and needs the
  // list above updated. These rows must also stay out of blockIDList, which the next loop checks.
  EXPECT_EQ(idsWithout(BlockProp::IDENTIFIER), withoutIdentifier);
  for (const std::string& id : withoutIdentifier) EXPECT_FALSE(listed.count(id)) << id;
}

TEST_F(BlockDataTest, IdsAndIdentifiersKeepTheirForm) {
  std::set<std::string> ids;
  for (size_t i = 0; i < BlockData::size(); ++i) {
    std::string id(BlockData::idAt(i));
    EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
    // The cast to unsigned char is needed because std::isalnum is undefined for negative char
    // values. all_of is true for an empty range, so the empty id passes.
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        << id;
    Dyn identifier = BlockData::get(id, BlockProp::IDENTIFIER);
    // Skips rows without an identifier and the two exceptions to the form: the empty id, whose
    // identifier is empty too, and "ebook", whose identifier starts with a space.
    if (identifier.isNull() || id == "" || id == "ebook") continue;
    const std::string& text = identifier.asString();
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }))
        << id << " " << text;
  }
  // Shows that ids may hold capitals although identifiers may not: the id "TNT" goes with the
  // identifier "tnt".
  EXPECT_TRUE(ids.count("TNT") && ids.count("WoodenPickaxe") && ids.count("cartTNT"));
}

TEST_F(BlockDataTest, EveryRowHasANameAndAllButThePortalSayWhetherItIsATool) {
  for (size_t i = 0; i < BlockData::size(); ++i) {
    std::string_view id = BlockData::idAt(i);
    EXPECT_TRUE(BlockData::get(id, BlockProp::NAME).isString()) << id;
    if (id != "portal") {
      // isBool accepts true and false alike; what matters is that the row sets the property at
      // all.
      EXPECT_TRUE(BlockData::get(id, BlockProp::TOOL).isBool()) << id;
    }
  }
}

// Records the heap address of each record, array or map and fails when one turns up twice. Without
// this rule, changing one row's mining or placeOn value in place would also change another row.
// Addresses identify objects only while those live, so the loop must not rebuild the table.
TEST_F(BlockDataTest, RowsShareOnlyTheGroupsAndTheClasses) {
  std::set<quorant::HeapObject*> seen;
  for (size_t i = 0; i < BlockData::size(); ++i) {
    std::string_view id = BlockData::idAt(i);
    for (const varnel::BlockPropName& p : varnel::BLOCK_PROP_NAMES) {
      Dyn v = BlockData::get(id, p.prop);
      if (!(v.isRecord() || v.isArray() || v.isMap())) continue;
      // The dropsWith groups are shared on purpose, so they are left out; the next test requires
      // that sharing.
      if (p.prop == BlockProp::DROPS_WITH) continue;
      EXPECT_TRUE(seen.insert(v.heap()).second) << id << " " << p.name << " shares its value with another row";
    }
  }
  EXPECT_FALSE(BlockData::get("r", "mining").same(BlockData::get("cs", "mining")));
  EXPECT_TRUE(BlockData::get("r", "mining").deepEquals(BlockData::get("cs", "mining")));
}

// Checks the groups' contents first, then that rows refer to them by identity. The groups are
// nested and shrink from six members to five, four and two; the last one leaves out IronPickaxe
// along with GoldPickaxe.
TEST_F(BlockDataTest, RowsShareTheFourDropsWithGroups) {
  Dyn pickaxes = BlockData::dropsWith.get("pickaxes");
  EXPECT_TRUE(BlockData::get("r", "dropsWith").same(pickaxes));
  EXPECT_TRUE(BlockData::get("cs", "dropsWith").same(pickaxes));

  struct Group {
    const char* name;
    std::vector<std::string> members;
  } groups[] = {
      {"pickaxes",
       {"ObsidianPickaxe", "DiamondPickaxe", "GoldPickaxe", "IronPickaxe", "StonePickaxe", "WoodenPickaxe"}},
      {"pickaxesPastWooden", {"ObsidianPickaxe", "DiamondPickaxe", "GoldPickaxe", "IronPickaxe", "StonePickaxe"}},
      {"pickaxesPastStone", {"ObsidianPickaxe", "DiamondPickaxe", "GoldPickaxe", "IronPickaxe"}},
      {"pickaxesPastGold", {"ObsidianPickaxe", "DiamondPickaxe"}},
  };
  for (const Group& g : groups) {
    Dyn group = BlockData::dropsWith.get(g.name);
    ASSERT_TRUE(group.isMap()) << g.name;
    // keys() is compared with a vector, so the order of the members counts, not just which ones
    // are present.
    EXPECT_EQ(group.keys(), g.members) << g.name;
    group.fields().forEach(
        [&](const std::string& k, const Dyn& v) { EXPECT_TRUE(v.isInt() && v.asInt() == 1) << g.name << " " << k; });
  }
  // Every row's group is one of the four objects, never a copy.
  varnel_test::forEachSet(BlockProp::DROPS_WITH, [&](std::string_view id, const Dyn& v) {
    bool shared = false;
    for (const Group& g : groups) shared = shared || v.same(BlockData::dropsWith.get(g.name));
    EXPECT_TRUE(shared) << id;
  });
}

// The order tried is item renderer, then renderer, then Q_Base. For "rsd" the first wins over its
// Q_Redstone; "bed" has no item renderer and gives Q_Bed; "note" has neither. An unknown id also
// gets the base, so callers receive a class to use.
TEST_F(BlockDataTest, ItemRendererFallsBackToTheRendererAndThenToTheBase) {
  struct Case {
    const char* id;
    const char* renderer;
  } cases[] = {
      {"rsd", "renderers.Q_Base"},        // its own item renderer, while the world draws Q_Redstone
      {"hcl", "renderers.Q_Base"},        //
      {"bed", "renderers.blocks.Q_Bed"},  // no item renderer: the renderer draws the item too
      {"dt", "renderers.blocks.Q_Dirt"},  //
      {"air", "renderers.Q_Nothing"},     //
      {"note", "renderers.Q_Base"},       // neither
      {"sw", "renderers.Q_Base"},         // item renderer only
      {"nosuchid", "renderers.Q_Base"},   //
  };
  for (const Case& c : cases) EXPECT_EQ(BlockData::getItemRenderer(c.id)->name, c.renderer) << c.id;
}

// Only an explicit true gives 1. An explicit false ("sign"), an unset flag ("br") and an unknown
// id all give 64.
TEST_F(BlockDataTest, MaxStackIsOneOnlyForUnstackableTrue) {
  struct Case {
    const char* id;
    int32_t max;
  } cases[] = {{"WoodenPickaxe", 1}, {"bed", 1}, {"wbk", 1}, {"sign", 64},  // sign sets unstackable false
               {"br", 64},           {"dm", 64}, {"", 64},   {"nosuchid", 64}};
  for (const Case& c : cases) EXPECT_EQ(BlockData::getMaxStack(c.id), c.max) << c.id;
}

// Kind and value are checked apart because an INT 1 and a FLOAT 1.0 have the same value through
// asFloat. The comparison is exact, so a fraction must be stored at full double precision: 1.0 / 6
// matches, a rounded 0.1667 would not.
TEST_F(BlockDataTest, NumbersKeepTheKindTheRowGivesThem) {
  struct Case {
    const char* id;
    const char* prop;
    quorant::DynKind kind;
    double value;
  } cases[] = {
      {"lv3", "compostChance", quorant::DynKind::INT, 1},
      {"pk", "compostChance", quorant::DynKind::INT, 1},
      {"gasd", "compostChance", quorant::DynKind::INT, 1},
      {"mels", "compostChance", quorant::DynKind::FLOAT, 0.041666666666666664},
      {"sl", "compostChance", quorant::DynKind::FLOAT, 1.0 / 6},
      {"portalstone", "flamRate", quorant::DynKind::INT, 0},
      {"TNT", "flamRate", quorant::DynKind::INT, 0},
      {"ds", "flamRate", quorant::DynKind::FLOAT, 1.0 / 3},
      {"books", "flamRate", quorant::DynKind::FLOAT, 1.0 / 30},
      {"IronSword", "hitStrength", quorant::DynKind::FLOAT, 5.5},
      {"DiamondSword", "hitStrength", quorant::DynKind::INT, 7},
      {"StoneSword", "hitStrength", quorant::DynKind::INT, 4},
  };
  for (const Case& c : cases) {
    Dyn v = BlockData::get(c.id, c.prop);
    EXPECT_EQ(v.kind(), c.kind) << c.id << " " << c.prop;
    EXPECT_EQ(v.asFloat(), c.value) << c.id << " " << c.prop;
  }
}

TEST_F(BlockDataTest, MiningMapsUseToolIdsAndHand) {
  EXPECT_TRUE(BlockData::get("r", "mining")
                  .deepEquals(quorant::Json::parse(
                      R"({"None": 200, "WoodenPickaxe": 25, "StonePickaxe": 15, "IronPickaxe": 7, "GoldPickaxe": 1,
          "DiamondPickaxe": 1, "ObsidianPickaxe": 1})")));
  std::set<std::string> withoutHand, withoutObsidian;
  size_t maps = 0;
  varnel_test::forEachSet(BlockProp::MINING, [&](std::string_view id, const Dyn& m) {
    ++maps;
    // A fatal assertion inside the lambda leaves just this call, so the remaining rows are still
    // visited.
    ASSERT_TRUE(m.isRecord()) << id;
    if (!m.has("None")) withoutHand.emplace(id);
    if (!m.has("ObsidianPickaxe")) withoutObsidian.emplace(id);
    m.fields().forEach([&](const std::string& tool, const Dyn& v) {
      // isInt comes first so that asInt is reached only for integers. The lower bound of 1 rules
      // out zero and negative values.
      EXPECT_TRUE(v.isInt() && v.asInt() >= 1 && v.asInt() <= 460) << id << " " << tool;
    });
  });
  // Pins how many rows have a mining map, which also proves that the callback ran; with no calls,
  // the checks inside it would pass unnoticed.
  EXPECT_EQ(maps, 196u);
  // These rows have no "None" entry. "halfbr", for one, lists ObsidianPickaxe alone, so code
  // reading a mining map cannot count on "None" being there.
  EXPECT_EQ(withoutHand, (std::set<std::string>{"dmore", "gd", "halfbr", "stairbr"}));
  EXPECT_EQ(withoutObsidian, (std::set<std::string>{"portal", "raild", "hay", "pseed", "wseed", "fire"}));
}

}  // namespace
