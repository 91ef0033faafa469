// The item view renderers on a recording pool: potions, spawn eggs, fishing rods, ender pearls,
// the leggings and boots pictures, and the dyed leather pieces; extras that are not a record,
// leather drawn in a cell, and potions drawn outside a world.
#include <gtest/gtest.h>

#include <vector>

#include "renderers/Q_Base.hpp"
#include "renderers/armor/Q_ArmorLeather.hpp"
#include "renderers/items/Q_FishingRod.hpp"
#include "src/app/GameFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "blockdata/Colors.hpp"
#include "world/BlockState.hpp"

namespace item_views_test {

using quorant::Dyn;
using varnel_test::atlas;
using varnel_test::mirrored;
using varnel_test::QuadWrite;
using varnel_test::sized;
using varnel_test::whole;
using varnel_test::withColor;

constexpr double DX = 4;
constexpr double DY = 7;

// Builds the item array: type, a count of 1, damage 0, extras. Extras default to null, not to an
// empty record, and the tests rely on the difference: for leather boots null collapses the dye
// quads, while an empty record draws them at full size with alpha 0.
Dyn item(const char* type, Dyn extras = Dyn()) { return Dyn::array({Dyn(type), Dyn(1), Dyn(0), std::move(extras)}); }

class ItemViews : public varnel_test::GameFixture {
 protected:
  // Gives the open game a potion table of two kinds. The channels of "swiftness" are all
  // different, so a swapped red, green or blue shows up as a wrong write.
  void SetUp() override {
    GameFixture::SetUp();
    open();
    game->tables.potionData =
        Dyn::map({{"empty", Dyn::record({{"r", Dyn(0)}, {"g", Dyn(0)}, {"b", Dyn(0)}})},
                  {"swiftness", Dyn::record({{"r", Dyn(0.5)}, {"g", Dyn(0.75)}, {"b", Dyn(1.0)}})}});
  }
  // The writes of fromItem and one update of a new renderer of the class, drawn in the world
  // screen's world unless outside one.
  std::vector<QuadWrite> draw(const char* renderer, const Dyn& it, bool outsideAWorld = false) {
    // A new pool for each call, so slots count from 0 and the result holds the writes of this one
    // drawing alone.
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto r = varnel_test::makeRenderer(renderer, pool, DX, DY, outsideAWorld ? nullptr : &game->access);
    // A renderer that could not be made gives no writes, so the caller's comparison fails instead
    // of the test crashing on a null reference.
    if (!r) return {};
    r->fromItem(it);
    // fromItem comes first because it takes in the item; update then writes the quads that the
    // expected lists describe.
    r->update();
    return pool->writes;
  }
  static Dyn colour(const char* id, const char* channel) { return varnel::Colors::colors.get(id).get(channel); }
};

// Slot 0 is the liquid and slot 1 the bottle. The "category" extra picks the plain or the splash
// pictures for both, and "type" picks only the colour, so a splash potion without a kind still
// gets the splash pair.
TEST_F(ItemViews, PotionsFillTheirBottleWithTheKindsColour) {
  const char* potion = "renderers.blocks.Q_Potion";
  auto liquid = [](const char* state, double r, double g, double b, double a) {
    return withColor(whole(0, atlas("potion", state), DX, DY), r, g, b, a);
  };
  // The liquid of a potion that never got a colour: position and clip corner are set, but all
  // sizes are 0 and the colour is empty. This differs from a clear liquid, which keeps its full
  // size and has alpha 0.
  auto collapsed = [] {
    const quorant::Rectangle& c = atlas("potion", "contents");
    return QuadWrite{0, DX, DY, c.x, c.y, 0, 0, 0, 0, {}, {}};
  };
  const QuadWrite bottle = whole(1, atlas("potion"), DX, DY);
  const QuadWrite splashBottle = whole(1, atlas("potion", "splash"), DX, DY);
  struct Case {
    const char* what;
    Dyn extras;
    std::vector<QuadWrite> expected;
  } cases[] = {
      {"empty bottle", Dyn::record({{"type", Dyn("empty")}}), {liquid("contents", 0, 0, 0, 0), bottle}},
      {"drinkable", Dyn::record({{"type", Dyn("swiftness")}}), {liquid("contents", 0.5, 0.75, 1, 1), bottle}},
      {"splash",
       Dyn::record({{"type", Dyn("swiftness")}, {"category", Dyn("splash")}}),
       {liquid("splash_contents", 0.5, 0.75, 1, 1), splashBottle}},
      {"unknown kind", Dyn::record({{"type", Dyn("flying")}}), {liquid("contents", 0, 0, 0, 0), bottle}},
      {"no kind", Dyn::record({{"category", Dyn("splash")}}), {liquid("splash_contents", 0, 0, 0, 0), splashBottle}},
      {"no extras", Dyn(), {collapsed(), bottle}},
      {"extras that are not a record", Dyn("swiftness"), {collapsed(), bottle}},
      {"extras that are a list", Dyn::array({Dyn("type")}), {collapsed(), bottle}},
  };
  for (const Case& c : cases) EXPECT_EQ(draw(potion, item("potion", c.extras)), c.expected) << c.what;

  // Outside a world (the catalogue, menus) there is no potion table: the liquid is clear.
  app->game.reset();
  // With true, draw passes a null access and never touches the game that was just reset. The same
  // "swiftness" that gave 0.5, 0.75, 1, 1 above now gives four zeros.
  EXPECT_EQ(draw(potion, item("potion", Dyn::record({{"type", Dyn("swiftness")}})), true),
            (std::vector{liquid("contents", 0, 0, 0, 0), bottle}));
}

// The "type" extra serves as the atlas state. A mob without a picture, an empty or missing type,
// and extras that are not a record all fall back to the plain egg, still as one full quad.
TEST_F(ItemViews, SpawnEggsShowTheirMobWhereTheAtlasHasIt) {
  struct Case {
    Dyn extras;
    const char* state;  // null: the plain egg
  } cases[] = {
      {Dyn::record({{"type", Dyn("zombie")}}), "zombie"},
      {Dyn::record({{"type", Dyn("cowctus")}}), "cowctus"},
      {Dyn::record({{"type", Dyn("snowgolem")}}), nullptr},
      {Dyn::record({{"type", Dyn("")}}), nullptr},
      {Dyn::record({}), nullptr},
      {Dyn(), nullptr},
      {Dyn(7), nullptr},
  };
  for (const Case& c : cases) {
    const quorant::Rectangle& clip = c.state ? atlas("spawn_egg", c.state) : atlas("spawn_egg");
    EXPECT_EQ(draw("renderers.blocks.Q_SpawnEgg", item("megg", c.extras)), std::vector{whole(0, clip, DX, DY)})
        << c.extras.toString();
  }
}

// The whole name must match, ignoring case: "TelePORTER" does, "teleporter2" does not. A null
// name, or the bare string as the extras, leaves the ordinary pearl.
TEST_F(ItemViews, AnEnderPearlNamedTeleporterInAnyCaseIsTheTeleporter) {
  struct Case {
    Dyn extras;
    const char* texture;
  } cases[] = {
      {Dyn::record({{"nameChange", Dyn("teleporter")}}), "teleporter"},
      {Dyn::record({{"nameChange", Dyn("TelePORTER")}}), "teleporter"},
      {Dyn::record({{"nameChange", Dyn("teleporter2")}}), "ender_pearl"},
      {Dyn::record({{"nameChange", Dyn()}}), "ender_pearl"},
      {Dyn(), "ender_pearl"},
      {Dyn("teleporter"), "ender_pearl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(draw("renderers.blocks.Q_EnderPearl", item("ep", c.extras)),
              std::vector{whole(0, atlas(c.texture), DX, DY)})
        << c.extras.toString();
  }
}

TEST_F(ItemViews, AFishingRodShowsItsLineCastFromTheNextRedrawAfterItIsOut) {
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  // Made as its concrete class because the test sets inHand, which draw has no way to do.
  auto rod = varnel_test::makeRenderer<varnel::Q_FishingRod>("renderers.blocks.Q_FishingRod", pool, DX, DY, &game->access);
  rod->fromItem(item("fr"));
  rod->update();
  rod->inHand = true;
  rod->update();  // nothing changes before the next fromItem
  rod->fromItem(item("fr"));
  rod->update();
  // Three updates give three writes to the same slot 0. The second still shows the plain rod
  // although inHand was already true, since the picture is chosen in fromItem and not in update.
  EXPECT_EQ(pool->writes, (std::vector{whole(0, atlas("fishing_rod"), DX, DY), whole(0, atlas("fishing_rod"), DX, DY),
                                       whole(0, atlas("fishing_rod", "using"), DX, DY)}));
}

TEST_F(ItemViews, LeggingsAndBootsAreDrawnAsAPairWithOneMirrored) {
  const quorant::Rectangle& legs = atlas("iron_leggings");
  EXPECT_EQ(draw("renderers.blocks.Q_Armor_Leggings", item("IronPants")),
            (std::vector{whole(0, legs, DX, DY), mirrored(1, legs, DX, DY)}));
  // Boots are drawn at three quarters size, each in its own place: one spans 3.625 to 4.375 and
  // the other 4.625 to 5.375, so the pair is centred on 4.5, the middle of the cell.
  const quorant::Rectangle& boots = atlas("dragon_scale_boots");
  EXPECT_EQ(draw("renderers.blocks.Q_Armor_Boots", item("DragonShoes")),
            (std::vector{sized(whole(0, boots, 3.625, 6.9375), 0.75, 0.75),
                         sized(mirrored(1, boots, 4.625, 6.9375), 0.75, 0.75)}));
}

// Leather is drawn in two layers: the undyed base quads take the first slots and the dye quads the
// ones after, in the same places. Only the dye quads carry a colour.
TEST_F(ItemViews, LeatherIsDyedInTheColourOfItsExtras) {
  // Read from the colour table instead of written out, so the expected dye follows the table.
  const double r = colour("blue", "r").asFloat(), g = colour("blue", "g").asFloat(), b = colour("blue", "b").asFloat();
  const quorant::Rectangle& base = atlas("leather_pants", "base");
  const quorant::Rectangle& dye = atlas("leather_pants", "color");
  EXPECT_EQ(
      draw("renderers.blocks.Q_ArmorLeather_Pants", item("LeatherPants", Dyn::record({{"type", Dyn("blue")}}))),
      (std::vector{whole(0, base, DX, DY), mirrored(1, base, DX, DY), withColor(whole(2, dye, DX, DY), r, g, b, 1),
                   withColor(mirrored(3, dye, DX, DY), r, g, b, 1)}));

  // Boots with extras but no colour: the dye layer is drawn fully transparent.
  const quorant::Rectangle& bootBase = atlas("leather_boots", "base");
  const quorant::Rectangle& bootDye = atlas("leather_boots", "color");
  auto boot = [](QuadWrite q) { return sized(q, 0.75, 0.75); };
  EXPECT_EQ(draw("renderers.blocks.Q_ArmorLeather_Boots", item("LeatherShoes", Dyn::record({}))),
            (std::vector{boot(whole(0, bootBase, 3.625, 6.9375)), boot(mirrored(1, bootBase, 4.625, 6.9375)),
                         withColor(boot(whole(2, bootDye, 3.625, 6.9375)), 0, 0, 0, 0),
                         withColor(boot(mirrored(3, bootDye, 4.625, 6.9375)), 0, 0, 0, 0)}));

  // Without extras (or with extras that are not a record) a new renderer has no colour: the dye
  // pair is collapsed.
  for (Dyn extras : {Dyn(), Dyn("blue"), Dyn::array({Dyn("blue")})}) {
    std::vector<QuadWrite> writes = draw("renderers.blocks.Q_ArmorLeather_Boots", item("LeatherShoes", extras));
    // Stops here on a short list, because the checks below index slots 2 and 3.
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[2], (QuadWrite{2, 3.625, 6.9375, bootDye.x, bootDye.y, 0, 0, 0, 0, {}, {}})) << extras.toString();
    // The mirrored quad's clip starts at the picture's right edge, bootDye.x plus its width, and
    // keeps that corner even when its sizes are 0.
    EXPECT_EQ(writes[3], (QuadWrite{3, 4.625, 6.9375, bootDye.x + bootDye.get_width(), bootDye.y, 0, 0, 0, 0, {}, {}}));
  }
}

// One renderer goes through three items in turn: no extras, a red record, then extras that are no
// record. Each fromItem builds on the state the previous one left, so their order matters.
TEST_F(ItemViews, ALeatherCapKeepsItsTwoQuadsAndTakesAColourLater) {
  auto pool = quorant::makeRef<varnel_test::RecordingPool>();
  auto cap = varnel_test::makeRenderer<varnel::Q_ArmorLeather>("renderers.blocks.Q_ArmorLeather", pool, DX, DY, &game->access);
  const quorant::Rectangle& base = atlas("leather_cap", "base");
  const quorant::Rectangle& dye = atlas("leather_cap", "color");
  cap->fromItem(item("LeatherCap"));
  cap->update();
  EXPECT_EQ(pool->writes,
            (std::vector{whole(0, base, DX, DY), QuadWrite{1, DX, DY, dye.x, dye.y, 0, 0, 0, 0, {}, {}}}));
  // Drops the writes checked above, so the next comparison sees only the two updates that follow.
  pool->clearRecord();
  cap->fromItem(item("LeatherCap", Dyn::record({{"type", Dyn("red")}})));
  cap->update();
  // Extras that are not a record change nothing: the colour stays.
  cap->fromItem(item("LeatherCap", Dyn(3)));
  cap->update();
  const QuadWrite red = withColor(whole(1, dye, DX, DY), colour("red", "r").asFloat(), colour("red", "g").asFloat(),
                                  colour("red", "b").asFloat(), 1);
  // Both updates write base and red dye alike: the item with 3 as its extras neither clears the
  // colour nor collapses the quad.
  EXPECT_EQ(pool->writes, (std::vector{whole(0, base, DX, DY), red, whole(0, base, DX, DY), red}));
  EXPECT_EQ(pool->reservations.size(), 0u);
  // Still the first two slots: the dye quad was held while collapsed, so a colour that comes later
  // rewrites it in place.
  EXPECT_EQ(cap->quadPositions, (std::vector<int32_t>{0, 1}));

  // A tunic.
  EXPECT_EQ(draw("renderers.blocks.Q_ArmorLeather", item("LeatherShirt", Dyn::record({{"type", Dyn("nocolour")}}))),
            (std::vector{whole(0, atlas("leather_tunic", "base"), DX, DY),
                         withColor(whole(1, atlas("leather_tunic", "color"), DX, DY), 0, 0, 0, 0)}));
}

TEST_F(ItemViews, LeatherDrawnInACellShowsNoDyeLayer) {
  // An edited or imported world can hold a leather piece in a cell: the block view has no dye
  // clip, so the dye quads stay collapsed.
  for (const char* renderer : {"renderers.blocks.Q_ArmorLeather", "renderers.blocks.Q_ArmorLeather_Pants"}) {
    auto pool = quorant::makeRef<varnel_test::RecordingPool>();
    auto piece = varnel_test::makeRenderer(renderer, pool, DX, DY, &game->access);
    varnel::BlockState s;
    // Both renderers get the same block type; the check concerns the dye quads, not which piece is
    // pictured.
    s.type = "LeatherPants";
    piece->fromBlock(s);
    piece->update();
    // At least two writes, so that the half checked below is not empty and the loop cannot pass
    // without testing anything.
    ASSERT_GE(pool->writes.size(), 2u) << renderer;
    // The dye quads are the second half of the writes: index 1 of two for the single piece, 2 and
    // 3 of four for the pair.
    for (size_t i = pool->writes.size() / 2; i < pool->writes.size(); ++i) {
      EXPECT_EQ(pool->writes[i].w, 0) << renderer << " " << i;
      EXPECT_EQ(pool->writes[i].cw, 0) << renderer << " " << i;
      EXPECT_TRUE(pool->writes[i].color.empty());
    }
  }
}

}  // namespace item_views_test
