// The party's records: the items to find made from the server's item records, the finds, and the
// member: made from the server's record, its finds with their medals and sounds, the glide of its
// rank and its skin.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Base64.hpp"
#include "quorant/Json.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "skins/SkinTextureManager.hpp"
#include "src/scavenger/PartyFixture.hpp"
#include "world/FrameRate.hpp"

namespace {

using quorant::Dyn;
using varnel::Scavenger_Item;
using varnel::Scavenger_Member;
using varnel::ScavengerManager;
using varnel::ScavengerWire;

// Feeds JSON records through the readers of the server's messages and checks the items, finds and
// members that come out. Item cases go through itemFrom, which reports a refused record with its
// reason but still returns the null pointer. Member cases are read by the fixture's record() and
// built by fromPacket or the constructor, then changed through finds, skins and placements. The
// hunt's items, the player's member and the skin texture are static in ScavengerManager, so hunt()
// and join() come before the finds that depend on them. Tests that change the sound volume, the
// wall clock or the frame rate put them back at their end.
std::shared_ptr<Scavenger_Item> itemFrom(const std::string& json) {
  std::string error;
  auto item = ScavengerManager::packetItemToScavengerItem(quorant::Json::parse(json), &error);
  EXPECT_TRUE(item) << json << ": " << error;
  return item;
}

// Gives an absent list a text of its own, so that one string comparison tells a missing grid
// ("none") from a grid whose cells are null.
std::string json(const Dyn& value) { return value.isNull() ? "none" : quorant::Json::stringify(value); }

TEST(HuntItems, TheServersItemRecordsBuildTheirItemsAndTooltips) {
  struct Case {
    const char* record;
    const char* extras;
    const char* text;
    const char* small;  // the recipe lists as JSON, "none" for none
    const char* big;
  };
  // In the first grid, the cells "wp", null, null, "st" become five entries: each name turns into
  // [id,1,0,{}], the nulls keep their places, and the item itself is added last with the count 4
  // from "oq". Without "oq" that count is 1. A "type" that is present but empty still goes into
  // the extras, while a missing one leaves them {}.
  const Case cases[] = {
      {R"({"id":"dt"})", "{}", "", "none", "none"},
      {R"({"id":"wool","type":"red"})", R"({"type":"red"})", "", "none", "none"},
      {R"({"id":"wool","type":""})", R"({"type":""})", "", "none", "none"},
      // Four cells, two of them empty, and an output count.
      {R"({"id":"ws","tt":{"sc":["wp",null,null,"st"],"oq":4}})", "{}", "",
       R"([["wp",1,0,{}],null,null,["st",1,0,{}],["ws",4,0,{}]])", "none"},
      // Only the first ";" splits; a cell may begin with one.
      {R"({"id":"x","tt":{"sc":["a;b;c",";v"]}})", "{}", "",
       R"([["a",1,0,{"type":"b;c"}],["",1,0,{"type":"v"}],["x",1,0,{}]])", "none"},
      {R"({"id":"x","type":"t","tt":{"bc":["a"]}})", R"({"type":"t"})", "", "none",
       R"([["a",1,0,{}],["x",1,0,{"type":"t"}]])"},
      {R"({"id":"x","tt":{"t":"Find it"}})", "{}", "Find it", "none", "none"},
      {R"({"id":"x","tt":{"t":12}})", "{}", "12", "none", "none"},
      // Both grids; an empty list still holds the output.
      {R"({"id":"x","tt":{"sc":[],"bc":["a"]}})", "{}", "", R"([["x",1,0,{}]])", R"([["a",1,0,{}],["x",1,0,{}]])"},
  };
  for (const Case& c : cases) {
    auto item = itemFrom(c.record);
    // A null item must end the test here, because the lines below dereference it.
    ASSERT_TRUE(item);
    EXPECT_EQ(json(item->extras), c.extras) << c.record;
    EXPECT_EQ(item->tooltipData.t, c.text) << c.record;
    EXPECT_EQ(json(item->tooltipData.sc), c.small) << c.record;
    EXPECT_EQ(json(item->tooltipData.bc), c.big) << c.record;
    EXPECT_FALSE(item->spawnSparkles);
    // The item and every output hold the very extras record.
    EXPECT_EQ(json(item->item), "[\"" + item->id + "\",1,0," + c.extras + "]");
    // Two separate records with equal content would give the same JSON, so the text comparison
    // above cannot show that the record is shared; same() is asked for that.
    EXPECT_TRUE(varnel::ItemView(item->item).extras().same(item->extras)) << c.record;
    // The output is the last entry of its list, hence size - 1. For "sc":[] the list has one entry
    // and the index is 0; a list the record did not have is null and is passed over.
    for (const Dyn* list : {&item->tooltipData.sc, &item->tooltipData.bc}) {
      if (list->isNull()) continue;
      EXPECT_TRUE(varnel::ItemView(list->get(static_cast<int32_t>(list->size() - 1))).extras().same(item->extras));
    }
  }
  // With both grids present the small one is chosen, even though its record list was empty; with
  // "bc" alone it is not.
  EXPECT_TRUE(itemFrom(R"({"id":"x","tt":{"sc":[],"bc":["a"]}})")->tooltipData.showsSmallGrid());
  EXPECT_FALSE(itemFrom(R"({"id":"x","tt":{"bc":["a"]}})")->tooltipData.showsSmallGrid());

  // A record the client cannot use is refused whole, with the reason.
  for (const char* bad : {R"({"type":"red"})", R"("dt")", R"({"id":"x","tt":5})", R"({"id":"x","tt":{"sc":"a"}})"}) {
    // Made anew for each record, so that a reason left by an earlier one cannot satisfy the check
    // for a non-empty text.
    std::string error;
    // The four are an object without an id, a bare string, a tooltip that is a number, and a grid
    // that is a string instead of a list.
    EXPECT_FALSE(ScavengerManager::packetItemToScavengerItem(quorant::Json::parse(bad), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(HuntItems, AFindKeepsWhatItWasGivenAndTheClientsTime) {
  // The clock counts in milliseconds. A double holds whole numbers of this size exactly, so the
  // later comparison needs no tolerance.
  quorant::WallClock::setSource([] { return 1.7e12 + 5; });
  varnel::Scavenger_Item_Found f(3, true, 25, 99);
  EXPECT_EQ(f.index, 3);
  EXPECT_TRUE(f.collected);
  EXPECT_FALSE(f.collectedFirst);
  EXPECT_FALSE(f.didParticleEffect);
  EXPECT_EQ(f.score, 25);
  // The two times are independent: 99 is the value passed in, while the client's time is read from
  // the wall clock during construction.
  EXPECT_EQ(f.collectionTime, 99);
  EXPECT_EQ(f.collectionTimeClient, 1.7e12 + 5);
  EXPECT_FALSE(varnel::Scavenger_Item_Found(3).collected);
  // The source is shared by the whole process; left in place, it would give later tests a clock
  // that stands still.
  quorant::WallClock::reset();
}

// Adds two builders of server input to the party fixture: record() takes a member's JSON through
// the wire reader, and skinOf() makes a Base64 skin. Both are static and leave the party's state
// alone.
class Members : public varnel_test::PartyFixture {
 protected:
  // A refused record counts as a failure but yields a default one, so the calling test can run on
  // without reading an empty optional.
  static ScavengerWire::MemberRecord record(const std::string& json) {
    ScavengerWire::Read<ScavengerWire::MemberRecord> read = ScavengerWire::readMember(quorant::Json::parse(json));
    EXPECT_TRUE(read.value) << json << ": " << read.error;
    return read.value.value_or(ScavengerWire::MemberRecord{});
  }
  // The skin text of a picture of one colour, transparent above its first opaque row.
  static std::string skinOf(uint8_t red, size_t firstRow = 0) {
    std::vector<uint8_t> bytes(Scavenger_Member::SKIN_BYTES, 0);
    // A row is 272 pixels of four bytes, alpha first and then red. With firstRow 11 the colouring
    // starts at byte 11 x 272 x 4 = 11968, and the bytes before it stay 0, which is transparent.
    for (size_t i = firstRow * 272 * 4; i < bytes.size(); i += 4) {
      bytes[i] = 255;
      bytes[i + 1] = red;
    }
    return quorant::Base64::encode(bytes);
  }
};

TEST_F(Members, AServerRecordGivesTheMemberItsFlagsAndFinds) {
  auto plain = Scavenger_Member::fromPacket(record(R"({"id":"m2","n":"Bo","s":"","i":[]})"));
  EXPECT_EQ(plain->id, "m2");
  EXPECT_EQ(plain->username, "Bo");
  EXPECT_FALSE(plain->joinedGame);
  EXPECT_FALSE(plain->isSpectator);
  EXPECT_FALSE(plain->removeOnGameOver);
  EXPECT_TRUE(plain->itemsFound.empty());
  EXPECT_EQ(plain->score, 0);
  EXPECT_EQ(plain->placement, 1);
  // The constructor takes a member as joined unless told otherwise, whereas fromPacket takes a
  // missing "j" as not joined, as the member above shows.
  EXPECT_TRUE(Scavenger_Member("m3", "Cy", false, "").joinedGame) << "the constructor's default";

  struct Case {
    const char* json;
    bool joined, spectator, leaves;
  };
  // The flags are not plain truth values: "sp":2 does not make a spectator, while "j" accepts the
  // text "1" as well as the number.
  const Case cases[] = {
      {R"({"id":"a","j":1})", true, false, false},          {R"({"id":"a","sp":1})", false, true, false},
      {R"({"id":"a","x":1})", false, false, true},          {R"({"id":"a","x":0})", false, false, false},
      {R"({"id":"a","j":"1","sp":2})", true, false, false},
  };
  for (const Case& c : cases) {
    auto m = Scavenger_Member::fromPacket(record(c.json));
    EXPECT_EQ(m->joinedGame, c.joined) << c.json;
    EXPECT_EQ(m->isSpectator, c.spectator) << c.json;
    EXPECT_EQ(m->removeOnGameOver, c.leaves) << c.json;
  }

  // Restored finds: in order, by index, scored, their client times 0, each with the other
  // members' sound (a member made here is never the player's own).
  hunt({"dt", "r", "st", "wp", "gl"});
  // Cleared after the hunt is set up, so that the three sounds counted below belong to the three
  // restored finds.
  partySounds.clear();
  auto finder = Scavenger_Member::fromPacket(
      record(R"({"id":"m4","i":[{"i":4,"s":10,"t":1},{"i":0,"s":20,"t":2},{"i":2,"s":30,"t":3}]})"));
  EXPECT_EQ(finder->score, 60);
  ASSERT_EQ(finder->itemsFound.size(), 3u);
  EXPECT_EQ(finder->itemsFound[0]->index, 4);
  EXPECT_EQ(finder->itemsFound[2]->index, 2);
  // itemsFound keeps the order of the record, while isItemFound is looked up by the item's index.
  // Item 0 came second in the record, so its slot points to the very find at itemsFound[1]; an
  // item not found has a null slot.
  ASSERT_EQ(finder->isItemFound.size(), 5u);
  EXPECT_EQ(finder->isItemFound[0], finder->itemsFound[1]);
  EXPECT_EQ(finder->isItemFound[1], nullptr);
  for (const auto& f : finder->itemsFound) EXPECT_EQ(f->collectionTimeClient, 0);
  EXPECT_EQ(partySounds.size(), 3u);
  // rfind from position 0 can match just at the start, which makes this a prefix test; the copy
  // number that ends the name is left open.
  for (const auto& [name, volume] : partySounds) EXPECT_EQ(name.rfind("scavengerOtherFindItem_", 0), 0u) << name;

  // What the server never sends: no name reads as "", finds that are no list as none, and a
  // record without an id is refused.
  EXPECT_EQ(record(R"({"id":7})").username, "");
  // A numeric id is turned into text, so it can be compared with the string ids used elsewhere.
  EXPECT_EQ(record(R"({"id":7})").id, "7");
  EXPECT_TRUE(record(R"({"id":"a","i":{"i":0}})").finds.empty());
  // A find without its index "i" refuses the whole member, which is stricter than the finds object
  // above, read as an empty list.
  for (const char* bad : {R"({"n":"Bo"})", R"({"id":null})", R"([1])", R"({"id":"a","i":[{"s":5}]})"})
    EXPECT_FALSE(ScavengerWire::readMember(quorant::Json::parse(bad)).value) << bad;
}

TEST_F(Members, ASkinTextThatIsNoSkinGivesTheDefaultSkin) {
  loadScreenImages();
  quorant::Ref<quorant::Image> fallback = quorant::AssetManager::getImage("quibbet");
  ASSERT_TRUE(fallback && fallback->data);
  // Taken before the members are made, as the picture each unusable skin text has to give.
  const std::vector<uint8_t> defaultPixels = fallback->getPixels(quorant::Rectangle(0, 0, 272, 22));
  const std::string red = skinOf(200);
  // The last text is valid Base64 but too short: without its final eight characters it decodes to
  // 23931 bytes, five fewer than the 272 x 22 x 4 = 23936 of a whole skin.
  for (const std::string& text : {std::string(), std::string("not base64!"), red.substr(0, red.size() - 8)}) {
    Scavenger_Member m("a", "A", false, text);
    EXPECT_EQ(m.skin->getPixels(), defaultPixels) << "a skin of " << text.size() << " characters";
  }
  Scavenger_Member m("b", "B", false, red);
  // The red of 200 is 0xC8 and the alpha 255 is 0xFF, so the bytes written by skinOf read back as
  // 0xFFC80000.
  EXPECT_EQ(m.skin->getPixel32(5, 5), 0xFFC80000u);
  ASSERT_TRUE(m.skinSlot);
  EXPECT_EQ(m.skinSlot->slotID, "b");
  ASSERT_TRUE(ScavengerManager::playerSkinsTexture) << "made on first need";
  // The reference is kept across updateSkin below, so the later reads show that the new skin went
  // into the same shared texture, at the member's slot.
  quorant::Image& texture = *ScavengerManager::playerSkinsTexture->skinTexture;
  EXPECT_EQ(texture.getPixel32(m.skinSlot->rect.x + 5, m.skinSlot->rect.y + 5), 0xFFC80000u);

  EXPECT_EQ(m.mobHeadRect.y, 0);
  // A new skin redraws the picture, the member's slot and the head's place (its first opaque
  // row 11: floor(11 x 15 / 22)).
  m.updateSkin(skinOf(10, 11));
  EXPECT_EQ(m.skin->getPixel32(5, 15), 0xFF0A0000u);
  EXPECT_EQ(texture.getPixel32(m.skinSlot->rect.x + 5, m.skinSlot->rect.y + 15), 0xFF0A0000u);
  // Row 5 is transparent in the new skin. Drawing it over the old one with blending would leave
  // 0xFFC80000 here, so the slot's old pixels have to be replaced.
  EXPECT_EQ(texture.getPixel32(m.skinSlot->rect.x + 5, m.skinSlot->rect.y + 5), 0u);
  EXPECT_EQ(m.mobHeadRect.y, 7);
}

TEST_F(Members, ThePlayersFindsGiveMedalsAndTheirSounds) {
  hunt({"a", "b", "c", "d", "e", "f", "g", "h", ""});
  auto me = join("me");
  // The sounds and medals below are those of the player, so the test makes sure that joining as
  // "me" also set userMember.
  ASSERT_EQ(ScavengerManager::userMember, me);
  std::vector<std::string> soundsOfFinds;
  for (int32_t i = 0; i < 9; ++i) {
    // Cleared at the start of each turn and not at its end, so that the ninth find's sound is
    // still there for the check after the loop.
    partySounds.clear();
    me->addItemFromPacket({i, 10.0, 1.0});
    ASSERT_EQ(partySounds.size(), 1u);
    // Cuts off the underscore and the one-digit copy number, so "scavengerWin_0" becomes
    // "scavengerWin".
    soundsOfFinds.push_back(partySounds[0].first.substr(0, partySounds[0].first.size() - 2));
    EXPECT_DOUBLE_EQ(partySounds[0].second, i == 8 ? 1.0 : 0.6) << "at 60 % of the volume, the win at 100 %";
  }
  // The first six finds give no medal. The ninth gives two, the one for the count before the one
  // for the complete list.
  EXPECT_EQ(medals, (std::vector<std::string>{"Scavenge 7 Items", "Scavenge 8 Items", "Scavenge 9 Items",
                                              "Become a True Scavenger"}));
  // The ninth (of nine) is the win alone, its first copy.
  EXPECT_EQ(soundsOfFinds.back(), "scavengerWin");
  EXPECT_EQ(partySounds[0].first, "scavengerWin_0");
  EXPECT_EQ(soundsOfFinds[0], "scavengerFindItem");

  // Secret finds: beyond the list, or of an item still secret; once revealed it is listed.
  auto other = join("m2");
  // Replaces the nine items by two, so that index 2 lies beyond the list and index 1 is the item
  // without a name.
  hunt({"a", ""});
  varnel::GlobalSave::soundVol = 50;
  for (int32_t index : {2, 1}) {
    partySounds.clear();
    other->addItemFromPacket({index, 5.0, 1.0});
    EXPECT_EQ(partySounds[0].first.rfind("scavengerOtherFindItemSecret_", 0), 0u) << index;
    // Half the volume setting gives 0.5, so another member's secret find is not lowered to 60 % as
    // the player's ordinary finds are.
    EXPECT_DOUBLE_EQ(partySounds[0].second, 0.5);
  }
  ScavengerManager::items[1] = std::make_shared<Scavenger_Item>("b");
  partySounds.clear();
  // The same member finds item 1 a second time. The sound differs because the item now has a name,
  // as the name is looked up when the find arrives.
  other->addItemFromPacket({1, 5.0, 1.0});
  EXPECT_EQ(partySounds[0].first.rfind("scavengerOtherFindItem_", 0), 0u);
  varnel::GlobalSave::soundVol = 0;
  partySounds.clear();
  other->addItemFromPacket({0, 5.0, 1.0});
  // At volume 0 the sound is still started, just silently, so there is an entry to read.
  EXPECT_EQ(partySounds[0].second, 0);
  varnel::GlobalSave::soundVol = 100;
}

TEST_F(Members, TheDrawnRankGlidesAlongTheSmootherstep) {
  // At 50 frames a second each frame moves the glide on by 0.02, so the 50 frames below make one
  // whole glide of a second.
  varnel::FrameRate::set(50);
  Scavenger_Member m("a", "A", false, "");
  m.setPlacement(3);
  EXPECT_EQ(m.getSmoothPlacement(), 1.0) << "no glide before the first frame";
  double last = 1.0;
  for (int frame = 1; frame <= 50; ++frame) {
    m.incrementSmoothPlacement();
    // The curve is almost flat at its ends but must still rise in each frame. At 0.02, 6t^5 -
    // 15t^4 + 10t^3 is about 0.000078, which moves the rank from 1 to about 1.00016.
    EXPECT_GT(m.getSmoothPlacement(), last) << frame;
    last = m.getSmoothPlacement();
  }
  EXPECT_EQ(last, 3.0);
  m.incrementSmoothPlacement();
  EXPECT_EQ(m.smoothPlacementInterpolation, 1.0) << "at 1 it stays";

  Scavenger_Member at("b", "B", false, "");
  // The second argument is where the interpolation starts; 1 puts the drawn rank at its new place
  // without a glide.
  at.setPlacement(3, 1.0);
  EXPECT_EQ(at.getSmoothPlacement(), 3.0);

  Scavenger_Member held("c", "C", false, "");
  // A start below 0 is a delay: from -0.5, 25 steps of 0.02 lead up to 0 with the rank unmoved,
  // and the 26th is the first to show.
  held.setPlacement(3, -0.5);
  for (int frame = 0; frame < 25; ++frame) {
    held.incrementSmoothPlacement();
    EXPECT_EQ(held.getSmoothPlacement(), 1.0) << frame;
  }
  held.incrementSmoothPlacement();
  EXPECT_GT(held.getSmoothPlacement(), 1.0);

  Scavenger_Member capped("d", "D", false, "");
  // A step of 0.02 would lead to 1.019; the interpolation is held at 1, so the rank does not run
  // past its target.
  capped.setPlacement(2, 0.999);
  capped.incrementSmoothPlacement();
  EXPECT_EQ(capped.smoothPlacementInterpolation, 1.0);
  varnel::FrameRate::reset();
}

}  // namespace
