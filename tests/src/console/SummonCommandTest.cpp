// The summon command on the fixture world: kinds, variants, counts and places, and the data
// tags that override the new mobs' records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "entities/DropRule.hpp"
#include "items/ItemView.hpp"
#include "src/console/CommandFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::MobRecord;
using Lines = std::vector<std::string>;

// The helpers run one line on an emptied set of mobs and hand back records over the stored values,
// so each test reads what the command really wrote.
class SummonCommand : public varnel_test::CommandFixture {
 protected:
  // The mobs of one line, in the order they were made.
  std::vector<MobRecord> summon(std::string_view line) {
    // Without this the mobs of earlier lines would be counted again, and an error case could not
    // expect an empty result.
    world->mobs = Dyn::map();
    replies = run(line);
    std::vector<MobRecord> out;
    for (const std::string& id : world->mobs.keys()) out.emplace_back(world->mobs.get(id));
    return out;
  }
  // The one mob a line makes.
  MobRecord only(std::string_view line) {
    std::vector<MobRecord> mobs = summon(line);
    EXPECT_EQ(mobs.size(), 1u) << line;
    // EXPECT_EQ does not stop the test, so a failed line returns a record over null here instead
    // of indexing an empty vector.
    return mobs.empty() ? MobRecord(Dyn()) : mobs[0];
  }
  // One word per slot, with "-" for an empty one, so the position of a piece can be checked too:
  // "IronCap - - IronShoes".
  static std::string types(const Dyn& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
      varnel::ItemView item(items.get(static_cast<int32_t>(i)));
      out += (out.empty() ? "" : " ") + (varnel::ItemView::isEmptyItem(item.value()) ? std::string("-") : item.type());
    }
    return out;
  }
  // Holds the replies of the latest summon(), and is overwritten by the next one.
  Lines replies;
};

TEST_F(SummonCommand, KindsCountsAndPlaces) {
  // Row 10 plus 3 is row 13, stored as y -13. All 20 mobs share the place, so checking the last is
  // enough to see that the loop kept it.
  std::vector<MobRecord> mobs = summon("summon zombie 20 ~ ~3");
  EXPECT_EQ(replies, one("[INFO] Spawned Zombie (20 times)"));
  ASSERT_EQ(mobs.size(), 20u);
  EXPECT_EQ(mobs[19].type(), "zombie");
  EXPECT_DOUBLE_EQ(mobs[19].x(), 20.5);
  EXPECT_DOUBLE_EQ(mobs[19].y(), -13);
  // One coordinate alone is ignored.
  mobs = summon("summon zombie 2 10");
  ASSERT_EQ(mobs.size(), 2u);
  EXPECT_DOUBLE_EQ(mobs[0].x(), 20.5);
  // A mooshroom is stored as a cow with a variant; only the reply uses the name of the kind.
  MobRecord cow = only("summon Mooshroom");
  EXPECT_EQ(replies, one("[INFO] Spawned Mooshroom"));
  EXPECT_EQ(cow.type(), "cow");
  EXPECT_EQ(cow.textOrEmpty(MobRecord::VARIANT), "mooshroom");

  const std::string usage = "[INFO] summon mob_type [quantity] [[~]x [~]y] [data_tags]";
  const std::string quantity = "[INFO] Quantity must be a number from 1-20.";
  // The second word is always read as the quantity, so "~3 ~" fails as a quantity and not as a
  // place. A fraction such as 1.5 is refused rather than cut.
  const std::vector<std::pair<std::string, Lines>> errors = {
      {"summon", {usage}},
      {"summon dragonfly", {"[INFO] \"dragonfly\" is not a proper mob_type.", usage}},
      {"summon zombie 21", {quantity}},
      {"summon zombie 0", {quantity}},
      {"summon zombie 1.5", {quantity}},
      {"summon zombie nan", {quantity}},
      {"summon zombie ~3 ~", {quantity}},
      {"summon zombie 1 x 5", {"[INFO] Invalid location."}},
      {"summon zombie 1 ~ ~ color", {"[INFO] Invalid data_tags value."}},
      {"summon zombie 1 ~ ~ {a:", {"[INFO] data_tags parse error: unbalanced { at end"}},
  };
  for (const auto& [line, lines] : errors) {
    EXPECT_TRUE(summon(line).empty()) << line;
    EXPECT_EQ(replies, lines) << line;
  }
  EXPECT_EQ(summon("summon zombie 3").size(), 3u);
  // This turns feedback off through the game rule itself; the mob must still be made.
  world->gameRules.set("sendcommandfeedback", Dyn(false));
  EXPECT_EQ(summon("summon zombie").size(), 1u);
  EXPECT_EQ(replies, Lines{});
}

TEST_F(SummonCommand, TagsOverrideTheRecordsOfTheKindsTheyFit) {
  EXPECT_EQ(only("summon sheep 1 ~ ~ {color:'red'}").textOrEmpty(MobRecord::COLOR), "red");
  // A colour outside those a sheep may have is dropped, and the sheep keeps some other colour.
  EXPECT_NE(only("summon sheep 1 ~ ~ {color:'rainbow'}").textOrEmpty(MobRecord::COLOR), "rainbow");
  // A charge three ways; "yes" is none of them.
  for (const char* tags : {"{charged:1}", "{charged:true}", "{Charged:'true'}"})
    EXPECT_TRUE(only(std::string("summon creeper 1 ~ ~ ") + tags).isSet(MobRecord::CHARGED)) << tags;
  EXPECT_FALSE(only("summon creeper 1 ~ ~ {charged:'yes'}").isSet(MobRecord::CHARGED));
  // The tag belongs to creepers. On a zombie the field must be absent, not merely false.
  EXPECT_FALSE(only("summon zombie 1 ~ ~ {charged:1}").has(MobRecord::CHARGED));
  // Baby frames at the frame rate; 0 is none.
  const double fps = varnel::Game::get_fps();
  EXPECT_EQ(only("summon cow 1 ~ ~ {baby:true}").numberOr0(MobRecord::BABY_TIMER), fps * 1200);
  EXPECT_EQ(only("summon cow 1 ~ ~ {baby:30}").numberOr0(MobRecord::BABY_TIMER), fps * 30);
  EXPECT_EQ(only("summon cow 1 ~ ~ {baby:0}").numberOr0(MobRecord::BABY_TIMER), 0);
  // A 1 with 310 zeros is beyond the largest double, about 1.8e308, so it reads as infinity and
  // must saturate instead of overflowing the integer.
  EXPECT_EQ(only("summon cow 1 ~ ~ {baby:1" + std::string(310, '0') + "}").numberOr0(MobRecord::BABY_TIMER), INT32_MAX);
  // Attack strength within -100 to 100; NaN (a lone "-") is no number.
  EXPECT_TRUE(same(only("summon spawnskin 1 ~ ~ {attackStrength:500}").raw(MobRecord::ATTACK_DAMAGE), Dyn(100)));
  EXPECT_FALSE(only("summon spawnskin 1 ~ ~ {attackStrength:-}").has(MobRecord::ATTACK_DAMAGE));
  EXPECT_TRUE(same(
      only("summon spawnskin 1 ~ ~ {attackStrength:-1" + std::string(310, '0') + "}").raw(MobRecord::ATTACK_DAMAGE),
      Dyn(-100)));
  EXPECT_TRUE(
      same(only("summon zombie 1 ~ ~ {health:1" + std::string(310, '0') + "}").raw(MobRecord::HEALTH), Dyn(INT32_MAX)));
  // A health of 0.5 is not taken over, and the zombie keeps 20.
  EXPECT_EQ(only("summon zombie 1 ~ ~ {health:0.5}").health(), 20);
  // Hexadecimal text is read as a number: 0x1F is 16 + 15 = 31.
  EXPECT_TRUE(same(only("summon spawnskin 1 ~ ~ {skin:'0x1F', aggro:'hostile'}").raw(MobRecord::SKIN), Dyn(31)));
  EXPECT_EQ(only("summon spawnskin 1 ~ ~ {aggro:'hostile'}").textOrEmpty(MobRecord::AGGRO), "hostile");
  // Names are cleaned, then cut to 20 characters.
  EXPECT_EQ(only("summon zombie 1 ~ ~ {name:'~{Abcdefghij klmnopqrstuvwxyz'}").textOrEmpty(MobRecord::NAME),
            "Abcdefghij klmnopqrs");
}

TEST_F(SummonCommand, ArmourHeldItemsAndDrops) {
  // The index in the list is the slot, helmet first and boots last, and a 0 leaves its slot empty.
  // The drop chances are 1 for all four slots, empty ones included.
  MobRecord zombie = only("summon zombie 1 ~ ~ {armor:['iron_helmet',0,0,'iron_boots']}");
  EXPECT_EQ(types(zombie.get(MobRecord::ARMOR)), "IronCap - - IronShoes");
  EXPECT_EQ(zombie.get(MobRecord::ARMOR_DROP_CHANCES).toString(), "[1,1,1,1]");
  // A piece in the wrong slot is left out.
  zombie = only("summon zombie 1 ~ ~ {armor:['iron_boots']}");
  EXPECT_EQ(types(zombie.get(MobRecord::ARMOR)), "- - - -");
  // An item may also be a record. Its id is trimmed and matched in any case, and the negative
  // damage is counted back from the life, so a positive one is stored.
  zombie = only("summon zombie 1 ~ ~ {armor:[{id:' Iron_Helmet ', damage:-10}]}");
  varnel::ItemView cap(zombie.get(MobRecord::ARMOR).get(0));
  EXPECT_EQ(cap.type(), "IronCap");
  EXPECT_GT(cap.damage(), 0);

  // The held item goes into the first of the two hands with its own count; the second hand stays
  // empty.
  MobRecord pigman = only("summon zombiepigman 1 ~ ~ {holding:{id:'diamond_sword', quantity:2}}");
  EXPECT_EQ(types(pigman.get(MobRecord::HAND_ITEMS)), "DiamondSword -");
  EXPECT_EQ(varnel::ItemView(pigman.get(MobRecord::HAND_ITEMS).get(0)).count(), 2);
  EXPECT_EQ(only("summon enderman 1 ~ ~ {holding:'stone'}").get(MobRecord::HAND_DROP_CHANCES).toString(), "[1,1]");

  // Of the four entries the number 5 and the unknown item are left out, so two rules remain, in
  // their written order.
  MobRecord cow = only(
      "summon cow 1 ~ ~ {drops:[{item:'stone',quantity:3,chance:{min:0,max:0.5}},'dirt',5,{item:'frob'}],"
      "defaultdrops:false}");
  // A missing field would read as true here, so this passes only if false was really stored.
  EXPECT_FALSE(cow.get(MobRecord::DEFAULT_DROPS).value_or(true));
  const Dyn drops = cow.get(MobRecord::DROPS);
  ASSERT_EQ(drops.size(), 2u);
  varnel::DropRule rule(drops.get(0));
  EXPECT_EQ(rule.type(), std::optional<std::string>("r"));
  EXPECT_EQ(rule.quantity(), 3);
  EXPECT_EQ(rule.rareLowerBound(), std::optional<double>(0));
  EXPECT_TRUE(same(drops.get(1).get("type"), Dyn("dt")));
  // The dimension is matched in any case and stored as number 2. The lone "-" is no number, so the
  // quantity falls back to 1.
  cow = only("summon cow 1 ~ ~ {drops:[{item:'stone',dimension:'The_Nether',variant:'mooshroom',quantity:-}]}");
  varnel::DropRule nether(cow.get(MobRecord::DROPS).get(0));
  EXPECT_EQ(nether.isDimension(), std::optional<int32_t>(2));
  EXPECT_EQ(nether.isVariant(), std::optional<std::string>("mooshroom"));
  EXPECT_EQ(nether.quantity(), 1);
}

}  // namespace
