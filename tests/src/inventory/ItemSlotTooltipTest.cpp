// The lines of a slot's tooltip: the name first, then a potion's effects, a command book's
// command and uses, the enchantments in the extras' order, and the placing and breaking lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "src/app/GameFixture.hpp"

namespace item_slot_tooltip_test {

using quorant::Dyn;
using varnel::ItemSlot;

// A slot is an array of type, count, damage and extras, in that order; the count here is one and
// the damage 0.
Dyn stack(const char* type, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(1), Dyn(0), std::move(extras)});
}
Dyn book(Dyn command, Dyn uses = Dyn()) {
  Dyn extras = Dyn::record({{"command", std::move(command)}});
  // Null uses leave the key out altogether, while Dyn(0) is not null and is stored, so "no uses"
  // and "uses 0" stay separate inputs.
  if (!uses.isNull()) extras.set("uses", std::move(uses));
  return stack("cbook", extras);
}
Dyn list(std::initializer_list<Dyn> entries) { return Dyn::array(entries); }

class SlotTooltip : public varnel_test::GameFixture {
 protected:
  // The lines after the name, which must come first.
  std::vector<std::string> after(const Dyn& item) {
    std::vector<std::string> lines = ItemSlot::tooltipLines(*game, item);
    EXPECT_FALSE(lines.empty());
    // EXPECT_FALSE records a failure but carries on, so this return keeps lines[0] and begin() + 1
    // off an empty vector.
    if (lines.empty()) return lines;
    EXPECT_EQ(lines[0], game->getItemName(item));
    return std::vector<std::string>(lines.begin() + 1, lines.end());
  }
  static std::string blockName(const char* identifier) {
    // Two lookups: the identifier gives the block's id, and the id gives its NAME, so the expected
    // texts follow the block table instead of repeating it.
    const Dyn id = varnel::BlockData::identifierToID.get(identifier);
    return varnel::ItemView::text(varnel::BlockData::get(varnel::ItemView::text(id), varnel::BlockProp::NAME));
  }
};

TEST_F(SlotTooltip, ACommandBookShowsItsCommandCutAtFortyCharactersAndItsUses) {
  // The two lengths lie on either side of the cut: 50 characters shrink to 40 plus three dots,
  // while 43, just as long as that shortened text, stay whole.
  const std::string fifty(50, 'x'), fortyThree(43, 'y');
  // A two-byte character at the cut stays whole; lengths count characters, not bytes.
  const std::string accented = std::string(39, 'a') + "\xC3\xA9" + std::string(10, 'b');
  std::string wide;
  // This makes 43 characters in 86 bytes, so a limit counted in bytes would wrongly shorten it.
  for (int i = 0; i < 43; ++i) wide += "\xC3\xA9";
  struct Case {
    const char* what;
    Dyn item;
    std::vector<std::string> lines;
  };
  // In the accented row, 39 one-byte letters and one two-byte character make 40 characters but 41
  // bytes, hence substr(0, 41). A command that isn't text gives "No effect" alone, even with 2
  // uses set.
  const Case cases[] = {
      {"50 characters, 3 uses", book(Dyn(fifty), Dyn(3)), {"\"" + std::string(40, 'x') + "...\"", "Uses: 3"}},
      {"43 characters, uses 0", book(Dyn(fortyThree), Dyn(0)), {"\"" + fortyThree + "\""}},
      {"a two-byte character at 40", book(Dyn(accented)), {"\"" + accented.substr(0, 41) + "...\""}},
      {"43 two-byte characters", book(Dyn(wide)), {"\"" + wide + "\""}},
      {"no command", stack("cbook"), {"No effect"}},
      {"an empty command", book(Dyn("")), {"No effect"}},
      {"a command that is no text", book(Dyn(5), Dyn(2)), {"No effect"}},
  };
  for (const Case& c : cases) EXPECT_EQ(after(c.item), c.lines) << c.what;
}

TEST_F(SlotTooltip, EnchantmentsFollowTheExtrasOrderAndOtherKeysAddNothing) {
  // The name change sits between the two enchantments to show that it adds no line and doesn't
  // disturb their order.
  const Dyn extras = Dyn::record(
      {{"unbreaking1", Dyn("enchant")}, {"nameChange", Dyn("Pointy")}, {"sharpness2", Dyn("enchant")}});
  const std::vector<std::string> expected{varnel::ItemView::text(varnel::Game::enchantmentNames.get("unbreaking1")),
                                          varnel::ItemView::text(varnel::Game::enchantmentNames.get("sharpness2"))};
  EXPECT_EQ(after(stack("IronSword", extras)), expected);
  EXPECT_TRUE(after(stack("dt")).empty());
  EXPECT_TRUE(after(stack("potion")).empty()) << "a potion without effects";
}

TEST_F(SlotTooltip, PlacingAndBreakingListsNameTheirBlocksAndAllTurnsThemAround) {
  const std::string stone = blockName("stone");
  // With an empty name, the expected lines would end after "on " or "destroy " and no longer show
  // that the block is named.
  ASSERT_FALSE(stone.empty());
  struct Case {
    const char* what;
    Dyn extras;
    std::vector<std::string> lines;
  };
  // A leading "all" turns the list into exceptions. The last row puts canDestroy first in the
  // extras, yet the placing line still leads: unlike enchantments, these two lists have a fixed
  // order.
  const Case cases[] = {
      {"may place on stone", Dyn::record({{"canPlaceOn", list({Dyn("stone")})}}), {"Can place on " + stone}},
      {"anywhere but stone", Dyn::record({{"canPlaceOn", list({Dyn("all"), Dyn("stone")})}}),
       {"Can't place on " + stone}},
      {"a text, no list", Dyn::record({{"canPlaceOn", Dyn("stone")}}), {}},
      {"an identifier the table lacks", Dyn::record({{"canDestroy", list({Dyn("moonrock")})}}),
       {"Can destroy moonrock"}},
      {"only the texts of a list", Dyn::record({{"canDestroy", list({Dyn(7), Dyn("stone"), Dyn()})}}),
       {"Can destroy " + stone}},
      {"placing before breaking",
       Dyn::record({{"canDestroy", list({Dyn("all"), Dyn("stone")})}, {"canPlaceOn", list({Dyn("stone")})}}),
       {"Can place on " + stone, "Can't destroy " + stone}},
  };
  for (const Case& c : cases) EXPECT_EQ(after(stack("WoodenPickaxe", c.extras)), c.lines) << c.what;
}

}  // namespace item_slot_tooltip_test
