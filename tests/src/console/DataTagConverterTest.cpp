// What data tags become: placed blocks' states, items and item extras, as tables of cases over
// the real block and colour tables.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "console/DataTagConverter.hpp"
#include "console/DataTagParser.hpp"
#include "entities/Entity_Mob.hpp"
#include "world/MobTable.hpp"
#include "items/ItemView.hpp"
#include "app/Game.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockData;
using varnel::BlockState;
using varnel::DataTagConverter;

// Runs data-tag texts through the parser and then the converter, and compares the printed form of
// what comes out with expected text. The block tables are state shared by the whole process, so
// they are rebuilt before each test and emptied after it. The helpers state, item and extras each
// parse their text anew and build a fresh converter, so no call sees a record that an earlier one
// has changed.
class DataTagConverterTest : public testing::Test {
 protected:
  void SetUp() override {
    // Emptying first means that entries left by whatever ran before cannot mix with the rebuilt
    // tables.
    BlockData::reset();
    BlockData::generateBlockData();
  }
  void TearDown() override { BlockData::reset(); }

  // A World's mob table, whose cow lists the variants "mooshroom" and "cowctus".
  std::shared_ptr<varnel::World> world = std::make_shared<varnel::World>();

  // The potion table given here has a single entry, fireresistance, so any other potion type
  // counts as unknown in these tests. The two lookups answer for mob ids and for mob variants, the
  // latter from the fixture's own world.
  DataTagConverter converter() const {
    // The lambda below copies this raw pointer and owns nothing. It stays valid because the
    // fixture holds the world for the whole test, so a converter must not outlive the fixture.
    const varnel::MobTable* mobData = &world->mobData;
    return DataTagConverter(varnel::DataTagTables{
        varnel::Game::enchantmentNames,
        Dyn::map({{"fireresistance", Dyn::map({{"effects", Dyn::array({Dyn::map({{"id", Dyn("fireRes")}})})}})}}),
        [](std::string_view typed) { return varnel::Entity_Mob::matchMobID(typed); },
        [mobData](std::string_view typed) { return varnel::Entity_Mob::matchMobVariant(typed, *mobData); }});
  }

  // The parser answers with a pair: the length read and the record, or -1 and a message. An ASSERT
  // cannot be used in a function that returns a value, so after a failed parse the test goes on
  // with the message in place of the record.
  static Dyn tags(const std::string& text) {
    Dyn r = varnel::DataTagParser::parse(text);
    EXPECT_NE(r.get(0).asInt(), -1) << text << ": " << r.get(1).asString();
    return r.get(1);
  }

  BlockState state(std::string_view id, const std::string& text) const { return converter().toBlockState(id, tags(text)); }
  Dyn item(const std::string& text) const { return converter().toItem(tags(text)); }
  Dyn extras(std::string_view type, const std::string& text) const { return converter().toExtras(type, tags(text)); }
  // The JSON-like text of a value, for comparing whole records and arrays.
  static std::string text(const Dyn& v) { return v.isNull() ? "null" : v.toString(); }
};

// Values are compared as printed text, which shows neither quotes nor kind: an expected "3" does
// not tell the number 3 from the text "3".
struct StateCase {
  std::string id;
  std::string tags;
  std::string states1, states2, states3;  // their text forms, "null" when unset
};

TEST_F(DataTagConverterTest, StatesTakeFacingsSwitchesDamageAndKinds) {
  // The same word gives a different number for each kind of block: 'down' is 3 for piston, 4 for
  // dispense and 1 for wd, and leaves th unset. Which state a tag lands in also depends on the
  // block: the name goes to states1 for chest but to states3 for dispense, whose states1 holds the
  // facing. Anvil damage is cut to a whole number and held within 1 to 3, so 0 gives 1, 2.9 gives
  // 2 and 7 gives 3. A numeric mh type must be a plain whole number that fits an int, so '-3'
  // passes while '012' and 1.5 do not.
  const std::vector<StateCase> cases = {
      {"th", "{FACING:'left'}", "3", "null", "null"},
      {"lever", "{facing:'Right'}", "2", "null", "null"},
      {"th", "{facing:'down'}", "null", "null", "null"},
      {"piston", "{facing:'down'}", "3", "null", "null"},
      {"dispense", "{facing:'down'}", "4", "null", "null"},
      {"dispense", "{facing:'left'}", "1", "null", "null"},
      {"hay", "{facing:'up'}", "1", "null", "null"},
      {"wd", "{facing:'down'}", "1", "null", "null"},
      {"hay", "{facing:'right'}", "2", "null", "null"},
      {"dr", "{facing:'up'}", "null", "null", "null"},
      {"idr", "{facing:'right'}", "2", "null", "null"},
      {"mh", "{facing:'left',type:'Ender Dragon'}", "enderdragon", "1", "null"},
      {"mh", "{facing:'down',type:'zombie'}", "zombie", "null", "null"},  // a half block, yet its side is its own
      {"mh", "{type:7}", "7", "null", "null"},
      {"mh", "{type:'-3'}", "-3", "null", "null"},
      {"mh", "{type:'12a'}", "null", "null", "null"},
      {"mh", "{type:'012'}", "null", "null", "null"},
      {"mh", "{type:1.5}", "null", "null", "null"},
      {"mh", "{type:'99999999999'}", "null", "null", "null"},
      {"lever", "{activated:true}", "null", "1", "null"},
      {"lever", "{activated:'TRUE'}", "null", "1", "null"},
      {"lever", "{activated:false}", "null", "null", "null"},
      {"button", "{activated:true}", "null", "null", "null"},
      {"anvil", "{damage:0}", "1", "null", "null"},
      {"anvil", "{damage:7}", "3", "null", "null"},
      {"anvil", "{damage:2.9}", "2", "null", "null"},
      {"anvil", "{damage:'2'}", "null", "null", "null"},
      {"cloth", "{type:'Light Blue'}", "lightblue", "null", "null"},
      {"cloth", "{type:'rainbow'}", "rainbow", "null", "null"},
      {"gs", "{type:'rainbow'}", "null", "null", "null"},
      {"bed1", "{type:'Rainbow'}", "null", "null", "null"},
      {"carpet", "{type:'mauve'}", "null", "null", "null"},
      {"cloth", "{type:3}", "null", "null", "null"},
      {"chest", "{name:'Loot (old)~'}", "Loot (old)", "null", "null"},
      {"dispense", "{name:'Trap'}", "null", "null", "Trap"},
      // Members differing only in case: the later one wins.
      {"th", "{facing:'left',Facing:'right'}", "2", "null", "null"},
  };
  // All three states are checked in every row, so a tag that lands in the wrong state fails as
  // well as one that is lost.
  for (const StateCase& c : cases) {
    BlockState s = state(c.id, c.tags);
    EXPECT_EQ(text(s.states1), c.states1) << c.id << " " << c.tags;
    EXPECT_EQ(text(s.states2), c.states2) << c.id << " " << c.tags;
    EXPECT_EQ(text(s.states3), c.states3) << c.id << " " << c.tags;
  }
  // Stairs and half blocks by their table properties.
  std::optional<std::string> stair, half;
  // The first match of each kind is kept, whatever its id, so the test does not depend on a
  // particular block name.
  for (size_t i = 0; i < BlockData::size(); ++i) {
    std::string_view id = BlockData::idAt(i);
    if (!stair && BlockData::get(id, "stairBlock").asBool()) stair = std::string(id);
    // A block with both properties must not stand in for the half block, because the two kinds
    // answer differently: 'down' leaves a stair unset but gives 2 for a half block.
    if (!half && BlockData::get(id, "halfBlock").asBool() && !BlockData::get(id, "stairBlock").asBool())
      half = std::string(id);
  }
  // Stops the test here if either is missing, since the lines below dereference both optionals.
  ASSERT_TRUE(stair && half);
  // Stairs take the corner words, and a plain 'down' names no corner, so it sets nothing.
  EXPECT_EQ(text(state(*stair, "{facing:'upleft'}").states1), "1");
  EXPECT_EQ(text(state(*stair, "{facing:'downright'}").states1), "4");
  EXPECT_EQ(text(state(*stair, "{facing:'down'}").states1), "null");
  EXPECT_EQ(text(state(*half, "{facing:'down'}").states1), "2");
  EXPECT_EQ(text(state(*half, "{facing:'left'}").states1), "null");
}

TEST_F(DataTagConverterTest, GrowthClampsAndSaplingsAlwaysGrow) {
  // Growth is cut to a whole number and held within 1 to 7: 3.9 gives 3, -4 gives 1 and 9 gives 7.
  const std::vector<std::pair<std::string, int32_t>> growth = {{"0", 1}, {"-4", 1}, {"9", 7}, {"3.9", 3}};
  for (const auto& [given, expected] : growth) EXPECT_EQ(text(state("seed", "{growth:" + given + "}").wheat), std::to_string(expected)) << given;
  EXPECT_TRUE(state("chest", "{growth:3}").wheat.isNull());
  // The record is empty, so toGrow comes from the block id alone.
  EXPECT_TRUE(state("sl", "{}").toGrow.asBool());
  EXPECT_TRUE(state("gasd", "{}").toGrow.asBool());
  EXPECT_TRUE(state("seed", "{}").toGrow.isNull());
}

TEST_F(DataTagConverterTest, ContainersFillTwentySevenSlots) {
  // Array elements fill the slots in order and the rest become air. The second element shows that
  // an id is trimmed and matched in any case.
  BlockState two = state("chest", "{items:[{id:'stone',quantity:5},{id:' DIRT '}]}");
  ASSERT_EQ(two.chests.size(), 27u);
  EXPECT_EQ(text(two.chests.get(0)), "[r,5,0,{}]");
  EXPECT_EQ(varnel::ItemView(two.chests.get(1)).type(), BlockData::identifierToID.get("dirt").asString());
  EXPECT_EQ(text(two.chests.get(26)), "[air,0,0,{}]");

  std::string thirty = "{items:[";
  // Elements 0 to 28 are stone and element 29 is dirt. Slot 26 must hold stone: keeping the last
  // 27 elements instead of the first would put element 29 there.
  for (int i = 0; i < 30; ++i) thirty += std::string(i ? "," : "") + (i < 29 ? "{id:'stone'}" : "{id:'dirt'}");
  BlockState many = state("chest", thirty + "]}");
  ASSERT_EQ(many.chests.size(), 27u);
  EXPECT_EQ(varnel::ItemView(many.chests.get(26)).type(), "r");

  // A single record, unlike an array, fills all the slots. A dropper keeps them in states2 and its
  // name in states3.
  BlockState one = state("dropper", "{items:{id:'stone',quantity:2},name:'Drop'}");
  ASSERT_EQ(one.states2.size(), 27u);
  EXPECT_EQ(text(one.states2.get(13)), "[r,2,0,{}]");
  // Both slots print alike, so only an identity check can tell copies from one shared value.
  EXPECT_FALSE(one.states2.get(13).same(one.states2.get(14)));  // copies, not one shared item
  EXPECT_EQ(text(one.states3), "Drop");
  // A text is neither a record nor an array, so the chest is left unset instead of being given 27
  // empty slots.
  EXPECT_TRUE(state("chest", "{items:'stone'}").chests.isNull());
  // An element that is no record is an empty slot.
  EXPECT_EQ(text(state("chest", "{items:[1,{id:'stone'}]}").chests.get(0)), "[air,0,0,{}]");
}

TEST_F(DataTagConverterTest, FurnacesAndBrewingStandsTakeOnlyWhatFits) {
  EXPECT_TRUE(state("oven", "{input:{id:'stone'}}").toSmelt.isNull());  // stone does not smelt
  BlockState out = state("oven", "{output:{id:'stone'}}");
  // One accepted part is enough to build the whole record, with air in the parts not given. When
  // the only part is refused, as above, toSmelt stays null.
  EXPECT_EQ(text(out.toSmelt), "{input => [air,0,0,{}], fuel => [air,0,0,{}], output => [r,1,0,{}]}");
  BlockState fuelled = state("oven", "{fuel:{id:'wooden_pickaxe'},input:{id:'iron_pickaxe'}}");
  EXPECT_EQ(varnel::ItemView(fuelled.toSmelt.get("fuel")).type(), "WoodenPickaxe");
  EXPECT_EQ(varnel::ItemView(fuelled.toSmelt.get("input")).type(), "IronPickaxe");

  EXPECT_TRUE(state("brew", "{fuel:{id:'stone'}}").toBrew.isNull());
  EXPECT_EQ(varnel::ItemView(state("brew", "{fuel:{id:'blaze_powder'}}").toBrew.get("fuel")).type(), "bp");
  BlockState bottles =
      state("brew", "{output:[{id:'potion',type:'fire resistance'},{id:'stone'},{id:'potion',type:'empty'}]}");
  // Refused elements keep their place as air, so later bottles do not move up.
  Dyn b = bottles.toBrew.get("output");
  EXPECT_EQ(varnel::ItemView(b.get(0)).extra("type").asString(), "fireresistance");
  EXPECT_EQ(text(b.get(1)), "[air,0,0,{}]");
  EXPECT_EQ(text(b.get(2)), "[air,0,0,{}]");
  EXPECT_EQ(text(bottles.toBrew.get("brewTimer")), "0");
  // A single record fills the bottle slots alike, so the last one is checked. If that single
  // record is refused, toBrew stays null.
  BlockState all = state("brew", "{output:{id:'potion',type:'fireresistance'}}");
  EXPECT_EQ(varnel::ItemView(all.toBrew.get("output").get(2)).extra("type").asString(), "fireresistance");
  EXPECT_TRUE(state("brew", "{output:{id:'stone'}}").toBrew.isNull());
}

TEST_F(DataTagConverterTest, NamesAndSignTextsAreCleanedThenCut) {
  EXPECT_EQ(text(state("chest", "{name:'abcdefghijklmnopqrstuvwxy'}").states1), "abcdefghijklmnopqrst");
  // Shows the order of the steps: removing the 5 tildes leaves 22 letters, which are cut to 20.
  // Cutting first would leave only 15 letters.
  EXPECT_EQ(text(state("chest", "{name:'~~~~~abcdefghijklmnopqrstuv'}").states1), "abcdefghijklmnopqrst");
  std::string sign = text(state("sign", "{text:'" + std::string(50, 'x') + "'}").signs);
  EXPECT_EQ(sign, std::string(45, 'x'));
  // Cuts count characters, and what the sign cannot show goes.
  EXPECT_EQ(text(state("sign", "{text:'" + std::string(50, 'x') + "'}").signs).size(), 45u);
  EXPECT_EQ(text(state("sign", "{text:'Grüße\t😀 é'}").signs), "Grüße é");
  // The text has 47 characters in 50 bytes. The cut keeps 44 x and one é, which is 46 bytes; a cut
  // at 45 bytes would split that é.
  EXPECT_EQ(quorant::utf8Length(text(state("sign", "{text:'" + std::string(44, 'x') + "ééé'}").signs)), 45u);

  // The two sets as character classes: every special character of the keyboard row in or out.
  const std::string ascii = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  // The name set lacks the double quote, colon, semicolon, backslash, backtick, both braces and
  // the tilde. The sign set lacks only the backtick.
  EXPECT_EQ(quorant::Helpers::restrict(ascii, DataTagConverter::NAME_CHARACTERS), " !#$%&'()*+,-./<=>?@[]^_|");
  EXPECT_EQ(quorant::Helpers::restrict(ascii, DataTagConverter::SIGN_CHARACTERS), " !\"#$%&'()*+,-./:;<=>?@[\\]^_{|}~");
  const std::string letters = "ÄäÖöÜüßÁáÉéÍíÓóÚúÀàÈèÌìÒòÙùçÇÃãẼẽĨĩÕõŨũÂâÊêÎîÔôÛûŸÿØøŒœÑñÏïËëÅåÆæ";
  // Guards the literal itself: a letter lost or split by a change of file encoding would show here
  // before the set is blamed.
  EXPECT_EQ(quorant::utf8Length(letters), 65u);
  // The two letters added at the end are outside the set, so they must vanish while the other 65
  // stay in order.
  EXPECT_EQ(quorant::Helpers::restrict(letters + "ĀŁ", DataTagConverter::SIGN_CHARACTERS), letters);
  EXPECT_EQ(quorant::Helpers::restrict(letters, DataTagConverter::NAME_CHARACTERS), "");
}

TEST_F(DataTagConverterTest, ItemsReadIdCountAndDamage) {
  struct Case {
    std::string tags;
    std::string item;
  };
  // Quantity is cut to a whole number and held between 1 and what the item stacks to: 100 stone
  // give 64, 5 swords give 1. A text may hold the number, with '0x10' read as 16 and '010' as
  // decimal 10. Negative damage counts the uses left: the pickaxe has 251, so -10 gives 241.
  // Damage on stone is ignored, and a lone '-', which parses as NaN, gives 0. Unlike facing in the
  // state cases, quantity is read only in lower case.
  const std::vector<Case> cases = {
      {"{id:' Diamond_Sword ',quantity:5}", "[DiamondSword,1,0,{}]"},
      {"{id:'nothing_at_all'}", "[air,0,0,{}]"},
      {"{quantity:3}", "[air,0,0,{}]"},
      {"{id:'stone',quantity:0}", "[r,1,0,{}]"},
      {"{id:'stone',quantity:100}", "[r,64,0,{}]"},
      {"{id:'stone',quantity:2.7}", "[r,2,0,{}]"},
      {"{id:'stone',quantity:'5'}", "[r,5,0,{}]"},
      {"{id:'stone',quantity:'99999999999'}", "[r,64,0,{}]"},
      {"{id:'stone',quantity:'0x10'}", "[r,16,0,{}]"},
      {"{id:'stone',quantity:'010'}", "[r,10,0,{}]"},
      {"{id:'stone'}", "[r,1,0,{}]"},
      {"{id:'stone',damage:3}", "[r,1,0,{}]"},
      {"{id:'stone',Quantity:9}", "[r,1,0,{}]"},
      {"{id:'iron_pickaxe',damage:-10}", "[IronPickaxe,1,241,{}]"},
      {"{id:'iron_pickaxe',damage:10}", "[IronPickaxe,1,10,{}]"},
      {"{id:'iron_pickaxe',damage:'-99999999999'}", "[IronPickaxe,1,-2147483397,{}]"},
      {"{id:'iron_pickaxe',damage:-}", "[IronPickaxe,1,0,{}]"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(item(c.tags)), c.item) << c.tags;
  // The conversion consumes what made the item.
  Dyn record = tags("{id:'stone',quantity:3,damage:1,name:'Rock'}");
  EXPECT_EQ(text(converter().toItem(record)), "[r,3,0,{nameChange: Rock}]");
  // The id, quantity and damage are removed from the caller's record, while the name stays
  // although it was used. A record therefore cannot be converted to the same item twice.
  EXPECT_EQ(record.keys(), std::vector<std::string>{"name"});
}

TEST_F(DataTagConverterTest, ExtrasTakeTheMembersThatFitTheItem) {
  struct Case {
    std::string type;
    std::string tags;
    std::string extras;
  };
  // Values that would change nothing are left out: anviluses 0.5 is cut to 0 and dropped, as are
  // unbreakable false and showparticles true. The first level of an enchantment wins, so
  // sharpness3 after 'Sharpness II' is skipped. An unmatched candestroy still gives an empty list,
  // while canplaceon is dropped altogether for a sword. An egg type may match a mob id, as 'Bunny'
  // gives rabbit, or a variant from the world's table, as with cowctus.
  const std::vector<Case> cases = {
      {"DiamondSword", "{anviluses:0.5}", "{}"},
      {"DiamondSword", "{anviluses:7.9}", "{anvilUses: 7}"},
      {"DiamondSword", "{anviluses:500}", "{anvilUses: 100}"},
      {"DiamondSword", "{enchantments:['Sharpness II','sharpness3','silk touch']}",
       "{sharpness2: enchant, silkTouch: enchant}"},
      {"r", "{enchantments:['fire aspect','FLAME',3]}", "{fireAspect: enchant, flame: enchant}"},
      {"DiamondSword", "{candestroy:['Stone','stone','all',5]}", "{canDestroy: [stone,all]}"},
      {"DiamondSword", "{candestroy:'nothing'}", "{canDestroy: []}"},
      {"DiamondSword", "{canplaceon:['stone']}", "{}"},
      {"r", "{canplaceon:' ALL '}", "{canPlaceOn: [all]}"},
      {"DiamondSword", "{unbreakable:true}", "{unbreakable: true}"},
      {"DiamondSword", "{unbreakable:'True'}", "{unbreakable: true}"},
      {"DiamondSword", "{unbreakable:1}", "{unbreakable: true}"},
      {"DiamondSword", "{unbreakable:false,Unbreakable:0}", "{}"},
      {"r", "{unbreakable:true}", "{}"},
      {"potion", "{showparticles:false}", "{showParticles: false}"},
      {"potion", "{showparticles:'0'}", "{showParticles: false}"},
      {"potion", "{showparticles:'2x'}", "{}"},
      {"potion", "{showparticles:true}", "{}"},
      {"DiamondSword", "{showparticles:false}", "{}"},
      {"potion", "{category:'Splash'}", "{category: splash}"},
      {"potion", "{category:'lingering'}", "{}"},
      {"potion", "{type:'Mystery'}", "{}"},
      {"cbook", "{command:'/Time Set Day',uses:3.9}", "{command: /Time Set Day, uses: 3}"},
      {"cbook", "{uses:-}", "{}"},
      {"DiamondSword", "{command:'say hi'}", "{}"},
      {"LeatherCap", "{type:'Light Blue'}", "{type: lightblue}"},
      {"LeatherCap", "{type:'rainbow'}", "{}"},
      {"cloth", "{type:'rainbow'}", "{type: rainbow}"},
      {"bl", "{type:'Ghast'}", "{type: ghast}"},
      {"bl", "{type:'red'}", "{type: red}"},
      {"mh", "{type:'Zombie'}", "{type: zombie}"},
      {"mh", "{type:12}", "{type: 12}"},
      {"mh", "{type:1.5}", "{}"},
      {"megg", "{type:'Bunny'}", "{type: rabbit}"},
      {"megg", "{type:'Mooshroom'}", "{type: mooshroom}"},
      {"megg", "{type:'cowctus'}", "{type: cowctus}"},
      {"megg", "{type:'sheep'}", "{type: sheep}"},
      {"megg", "{type:'unicorn'}", "{}"},
      {"DiamondSword", "{name:'Edge of §Night and more text'}", "{nameChange: Edge of Night and mo}"},
      {"DiamondSword", "{name:5}", "{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(extras(c.type, c.tags)), c.extras) << c.type << " " << c.tags;
  // A known potion type also brings its effects, here the list given in converter().
  Dyn potion = extras("potion", "{type:'Fire Resistance'}");
  EXPECT_EQ(text(potion), "{type: fireresistance, effects: [{id => fireRes}]}");
}

}  // namespace
