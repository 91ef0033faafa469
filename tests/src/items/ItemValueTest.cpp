// The item value: its defaults, the emptiness rule, the extras tests and the typed view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel::ItemView;

// Pins down the rules of the item value, an array of type, count, damage and extras record. It
// covers how items are built, when a stack counts as empty, how extras are compared, and how
// ItemView and ArmorView read and write the array beneath them. Two comparisons are kept apart:
// hasExtras is one-sided and matches nested values by identity, while deepCompare works both ways
// and looks inside them. Several cases rest on whether two values are the same object, because a
// shared extras record carries a change from one item to another.
Dyn arr(std::initializer_list<Dyn> items) { return Dyn::array(items); }

TEST(ItemValue, DefaultsAndTheEmptyItem) {
  Dyn a = Game::item("dt");
  Dyn b = Game::item("dt");
  EXPECT_TRUE(a.deepEquals(arr({Dyn("dt"), Dyn(1), Dyn(0), Dyn::record()})));
  // same tests identity, not content. With a shared default record, an extra written on one stack
  // would show up on the other.
  EXPECT_FALSE(a.get(3).same(b.get(3)));  // two calls never share the record
  Dyn extras = Dyn::record({{"type", Dyn("red")}});
  Dyn c = Game::item("cloth", 5, Dyn(3), extras);
  // The caller keeps a handle on the item's extras, so a later change to that record changes the
  // item too.
  EXPECT_TRUE(c.get(3).same(extras));  // a passed record goes in itself
  EXPECT_EQ(ItemView(c).count(), 5);
  EXPECT_EQ(ItemView(c).damage(), 3);

  Dyn e1 = Game::emptyItem();
  Dyn e2 = Game::emptyItem();
  EXPECT_TRUE(e1.deepEquals(arr({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()})));
  EXPECT_FALSE(e1.same(e2));
  EXPECT_FALSE(e1.get(3).same(e2.get(3)));
}

TEST(ItemValue, Emptiness) {
  struct Case {
    const char* what;
    Dyn item;
    bool empty;
  };
  // The types null, "na", "" and "air" are empty whatever their count. Otherwise a count below one
  // empties the stack, so 0.5 does, but a null or missing count does not. That differs from
  // ItemView::count(), which reads null as 0, so emptiness cannot be decided from count() alone.
  const std::vector<Case> cases{
      {"null", Dyn(), true},
      {"no array", Dyn("dt"), true},
      {"null type", arr({Dyn(), Dyn(5), Dyn(0), Dyn::record()}), true},
      {"na", arr({Dyn("na"), Dyn(5), Dyn(0), Dyn::record()}), true},
      {"empty text", arr({Dyn(""), Dyn(5), Dyn(0), Dyn::record()}), true},
      {"air", arr({Dyn("air"), Dyn(5), Dyn(0), Dyn::record()}), true},
      {"count 0", arr({Dyn("dt"), Dyn(0), Dyn(0), Dyn::record()}), true},
      {"count -2", arr({Dyn("dt"), Dyn(-2), Dyn(0), Dyn::record()}), true},
      {"count 0.5", arr({Dyn("dt"), Dyn(0.5), Dyn(0), Dyn::record()}), true},
      {"null count", arr({Dyn("dt"), Dyn(), Dyn(0), Dyn::record()}), false},
      {"missing count", arr({Dyn("dt")}), false},
      {"worn", arr({Dyn("dt"), Dyn(1), Dyn(7), Dyn::record()}), false},
      {"number type", arr({Dyn(5), Dyn(1), Dyn(0), Dyn::record()}), false},  // read as "5"
      {"no extras", arr({Dyn("dt"), Dyn(1), Dyn(0)}), false},
  };
  for (const Case& c : cases) {
    // The static test and the view have to give the same answer for each case.
    EXPECT_EQ(Game::isEmptyItem(c.item), c.empty) << c.what;
    EXPECT_EQ(ItemView(c.item).isEmpty(), c.empty) << c.what;
  }
}

TEST(ItemValue, HasExtras) {
  Dyn sharp = Dyn::record({{"sharpness2", Dyn("enchant")}});
  Dyn sharpNamed = Dyn::record({{"sharpness2", Dyn("enchant")}, {"nameChange", Dyn("Edge")}});
  Dyn nested = Dyn::record({{"canPlaceOn", Dyn::array({Dyn("dt")})}});
  struct Case {
    const char* what;
    Dyn extras, required;
    bool holds;
  };
  // The second record is the requirement, and extra keys in the first are ignored, so swapping the
  // two changes the result. Nested values match by identity: two separate arrays holding "dt"
  // fail, while the very same array passes.
  const std::vector<Case> cases{
      {"nothing required", Dyn::record(), Dyn(), true},
      {"an empty requirement", sharp, Dyn::record(), true},
      {"null extras, nothing required", Dyn(), Dyn::record(), true},
      {"null extras are an empty record", Dyn(), sharp, false},
      {"more keys than required", sharpNamed, sharp, true},
      {"a key missing", sharp, sharpNamed, false},
      {"type red against none", Dyn::record(), Dyn::record({{"type", Dyn("red")}}), false},
      {"numbers loosely", Dyn::record({{"a", Dyn(1)}}), Dyn::record({{"a", Dyn(1.0)}}), true},
      {"true is 1", Dyn::record({{"a", Dyn(true)}}), Dyn::record({{"a", Dyn(1)}}), true},
      {"text is no number", Dyn::record({{"a", Dyn("1")}}), Dyn::record({{"a", Dyn(1)}}), false},
      {"a null value against a missing key", Dyn::record(), Dyn::record({{"a", Dyn()}}), true},
      {"separate nested records never match", nested, Dyn::record({{"canPlaceOn", Dyn::array({Dyn("dt")})}}), false},
      {"the same nested record matches", nested, Dyn::record({{"canPlaceOn", nested.get("canPlaceOn")}}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Game::hasExtras(c.extras, c.required), c.holds) << c.what;
}

TEST(ItemValue, DeepCompare) {
  Dyn record = quorant::Json::parse(R"({"sharpness2": "enchant", "canPlaceOn": ["dt", "r"], "uses": 2})");
  Dyn cloned = quorant::Helpers::clone(record);
  // A clone comes back as a map and not as a record, which is what the "cloned map" case needs in
  // order to compare the two kinds.
  ASSERT_TRUE(cloned.isMap());
  struct Case {
    const char* what;
    Dyn a, b;
    bool equal;
  };
  // Null, empty text, an empty record and an empty array are blank, and a blank value equals null
  // or a missing key. The relation does not chain: {} equals null and [] equals null, yet {} does
  // not equal []. Zero is not blank, so {a: 0} differs from {}.
  const std::vector<Case> cases{
      {"{} vs null", Dyn::record(), Dyn(), true},
      {"[] vs null", Dyn::array(), Dyn(), true},
      {"empty text vs null", Dyn(""), Dyn(), true},
      {"empty text vs {}", Dyn(""), Dyn::record(), true},
      {"{a: ''} vs {}", Dyn::record({{"a", Dyn("")}}), Dyn::record(), true},
      {"{a: {}} vs {}", Dyn::record({{"a", Dyn::record()}}), Dyn::record(), true},
      {"[1, 2] vs [1, 2, null]", arr({Dyn(1), Dyn(2)}), arr({Dyn(1), Dyn(2), Dyn()}), true},
      {"[1] vs [1.0] under a key", Dyn::record({{"k", arr({Dyn(1)})}}), Dyn::record({{"k", arr({Dyn(1.0)})}}), true},
      {"{} vs []", Dyn::record(), Dyn::array(), false},  // neither is blank: a record is no array
      {"'1' vs 1", Dyn("1"), Dyn(1), false},
      {"0 vs null", Dyn(0), Dyn(), false},
      {"{a: 0} vs {}", Dyn::record({{"a", Dyn(0)}}), Dyn::record(), false},
      {"[1] vs [2]", arr({Dyn(1)}), arr({Dyn(2)}), false},
      {"{a: 1} vs [1]", Dyn::record({{"a", Dyn(1)}}), arr({Dyn(1)}), false},
      {"a record vs a text", Dyn::record({{"a", Dyn(1)}}), Dyn("a"), false},
      {"a cloned map vs its record", cloned, record, true},
      {"a changed clone", Dyn::map({{"uses", Dyn(3)}}), Dyn::record({{"uses", Dyn(2)}}), false},
      {"two equal texts", Dyn(std::string("IronCap")), Dyn("IronCap"), true},
      {"two texts", Dyn("IronCap"), Dyn("IronCaps"), false},
      {"two empty texts", Dyn(""), Dyn(std::string()), true},
      {"an empty text vs a text", Dyn(""), Dyn("a"), false},
      {"2 vs 2", Dyn(2), Dyn(2), true},
      {"2 vs 3", Dyn(2), Dyn(3), false},
      {"2 vs 2.0", Dyn(2), Dyn(2.0), true},
      {"1 vs true", Dyn(1), Dyn(true), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game::deepCompare(c.a, c.b), c.equal) << c.what;
    // The order of the arguments must not matter, unlike with hasExtras.
    EXPECT_EQ(Game::deepCompare(c.b, c.a), c.equal) << c.what << " (swapped)";
    EXPECT_EQ(Game::sameExtras(c.a, c.b), c.equal) << c.what;
  }
}

TEST(ItemValue, EmptyPotion) {
  // The word "undefined" counts as no potion, just as null and empty text do, but the number 0
  // does not.
  for (const Dyn& kind : {Dyn("empty"), Dyn("undefined"), Dyn(""), Dyn()})
    EXPECT_TRUE(Game::emptyPotion(kind)) << kind.toString();
  for (const Dyn& kind : {Dyn("healing"), Dyn("swiftness2"), Dyn(0)}) EXPECT_FALSE(Game::emptyPotion(kind));
}

TEST(ItemValue, TheViewReadsAndWritesByName) {
  // A deliberately poor stack: a number as type, a null count, a fractional damage and no extras
  // element.
  Dyn stack = arr({Dyn(5), Dyn(), Dyn(2.7)});
  ItemView view(stack);
  EXPECT_EQ(view.type(), "5");
  // count() turns null into 0; countValue() is the way to tell a null count from a real zero.
  EXPECT_EQ(view.count(), 0);
  EXPECT_TRUE(view.countValue().isNull());
  // The fraction is dropped, so 2.7 reads as 2.
  EXPECT_EQ(view.damage(), 2);
  EXPECT_TRUE(view.extras().isNull());
  EXPECT_TRUE(view.extra("type").isNull());
  EXPECT_FALSE(view.hasExtra("type"));
  // Puts a record into the missing fourth place of the stack itself, so the returned handle and
  // the stack share it.
  Dyn extras = view.completeExtras();
  EXPECT_TRUE(extras.isRecord());
  EXPECT_TRUE(stack.get(3).same(extras));
  EXPECT_TRUE(view.completeExtras().same(extras));  // made once
  view.setType("cloth");
  view.setCount(3);
  view.setDamage(1);
  view.setExtra("type", Dyn("red"));
  // The setters went through the view, yet the original array shows them: the view works on the
  // stack and not on a copy.
  EXPECT_TRUE(stack.deepEquals(arr({Dyn("cloth"), Dyn(3), Dyn(1), Dyn::record({{"type", Dyn("red")}})})));
  EXPECT_EQ(ItemView::text(Dyn()), "");
  EXPECT_EQ(ItemView::text(Dyn(2.0)), "2");
  EXPECT_EQ(ItemView::text(Dyn(true)), "true");
  // Extras that are no record are read as none.
  EXPECT_TRUE(ItemView(arr({Dyn("dt"), Dyn(1), Dyn(0), Dyn(5)})).extrasRecord().isNull());

  // An armor piece has no count: its damage is at index 1 and its extras at index 2.
  Dyn piece = arr({Dyn("IronCap"), Dyn(12), Dyn::record()});
  varnel::ArmorView cap(piece);
  EXPECT_EQ(cap.type(), "IronCap");
  EXPECT_EQ(cap.damage(), 12);
  Dyn asItem = cap.asItem();
  // The conversion puts a count of 1 in between, which moves the damage 12 from index 1 to index
  // 2.
  EXPECT_TRUE(asItem.deepEquals(arr({Dyn("IronCap"), Dyn(1), Dyn(12), Dyn::record()})));
  // The extras record is shared, so a change made through the item also reaches the worn piece.
  EXPECT_TRUE(asItem.get(3).same(piece.get(2)));
  EXPECT_TRUE(varnel::ArmorView::emptyPiece().deepEquals(arr({Dyn("air"), Dyn(0), Dyn::record()})));
}

}  // namespace
