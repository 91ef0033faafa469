// The spawn skin drawn into a recording "spawnskin" pool: the pose and skin column it picks from
// its records frame by frame, a skin that fails, a skin without a slot, and its block of quads
// with the worn pieces placed on the body.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "entities/mobs/Entity_Mob_Spawnskin.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/armor/Q_WornPiece.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinTextureManager.hpp"
#include "src/entities/mobs/MobKindsFixture.hpp"
#include "ui/Console.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace mob_kinds_test {
namespace {

using varnel::MobRecord;
using varnel::MobTmpRecord;
using S = varnel::Entity_Mob_Spawnskin;

Dyn items(std::initializer_list<const char*> types) {
  Dyn list = Dyn::array();
  int32_t i = 0;
  for (const char* t : types) list.set(i++, Dyn::array({Dyn(t), Dyn(1), Dyn(0), Dyn::record()}));
  return list;
}

class Spawnskin : public MobKinds {
 protected:
  void SetUp() override {
    MobKinds::SetUp();
    skins = quorant::makeRef<RecordingPool>();
    game->worldView.entityPools[S::POOL] = std::make_shared<varnel::EntityPool>(S::POOL, skins, 1);
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
    world->loadedSkins.set("quibbet", Dyn::instance(quorant::makeRef<varnel::Skin>(
                                          quorant::AssetManager::getImage(varnel::SkinLoader::DEFAULT_SKIN_IMAGE))));
    varnel::Console::clearAll();
  }
  // A spawn skin in the skin "quibbet" wearing nothing unless told, drawn once.
  S& skin(Dyn fields = Dyn::record()) {
    Dyn all = Dyn::record({{"skin", Dyn("quibbet")}, {"armor", items({"air", "air", "air", "air"})}});
    fields.fields().forEach([&](const std::string& k, const Dyn& v) { all.set(k, v); });
    return dynamic_cast<S&>(*mob("spawnskin", all));
  }
  void draw(S& view) { view.renderMob("m1"); }
  // A second view ("m2") of a copy of the record as it stands, laying its block out anew every
  // frame, at the place of `kept`: what the kept view must keep drawing. Null if none was made.
  S* freshViewAt(const S& kept) {
    world->mobs.set("m2", quorant::Helpers::clone(record()));
    game->entityLogicMob("m2");
    varnel::Entity_Mob::setMobTmpData(*world, "m2");
    auto* fresh = dynamic_cast<S*>(game->getMob("m2").get());
    if (!fresh) return nullptr;
    fresh->layOutAnewForTests = true;
    fresh->movieX = kept.movieX;
    fresh->movieY = kept.movieY;
    return fresh;
  }
  // The skin column the body quad shows (the skin's slot lies at the texture's left edge).
  int column(const S& view) {
    const RecordingPool::Write& w = skins->writes[view.quadPositions.front()];
    EXPECT_EQ(w.clipSize.x, 16);
    return static_cast<int>(w.clipPosition.x / 16);
  }
  std::vector<int> columns(S& view, int frames) {
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      draw(view);
      seen.push_back(column(view));
    }
    return seen;
  }
  void walk(double speedX) {
    MobRecord(record()).set(MobRecord::KEYS, Dyn::record({{"left", Dyn(true)}, {"right", Dyn(false)}}));
    MobRecord(record()).set(MobRecord::SPEED_X, Dyn(speedX));
  }
  void stand() { MobRecord(record()).set(MobRecord::KEYS, Dyn::record()); }
  void setTmp(std::string_view key, Dyn v) { tmp().set(key, v); }
  // The first quad of each worn piece's renderer, -1 for none.
  std::vector<int32_t> firstQuads(const S& view) {
    std::vector<int32_t> first;
    for (const quorant::Ref<varnel::Q_Base>& r : view.armorRenderers)
      first.push_back(r->quadPositions.empty() ? -1 : r->quadPositions.front());
    return first;
  }
  quorant::Ref<RecordingPool> skins;
};

TEST_F(Spawnskin, PicksItsPoseFromItsRecords) {
  // The first frame already stands in column 0 of its own slot, in the spawn skins' pool.
  S& view = skin();
  EXPECT_EQ(view.currentFrame, S::STAND);
  EXPECT_EQ(column(view), 0);
  EXPECT_EQ(skins->writes[view.quadPositions.front()].attributes.at("texBlend"), varnel::Entity_Mob::blendMob);

  // Walking at |speedX| 1.5: 1 x4, 2 x4, 3 x4, 4 x4, 5 x6, then 1 again.
  walk(-1.5);
  std::vector<int> expected;
  for (int c = 1; c <= 4; ++c) expected.insert(expected.end(), 4, c);
  expected.insert(expected.end(), 6, 5);
  expected.push_back(1);
  EXPECT_EQ(columns(view, 23), expected);
  // Stopping and walking again restarts the walk at its first column.
  stand();
  EXPECT_EQ(columns(view, 1), std::vector<int>{0});
  walk(1.5);
  EXPECT_EQ(columns(view, 2), (std::vector<int>{1, 1}));

  struct Case {
    const char* what;
    Dyn fields;
    Dyn tmpFields;
    int column;
  };
  const Dyn keys = Dyn::record({{"left", Dyn(false)}, {"right", Dyn(true)}});
  const Case cases[] = {
      {"keys held at exactly 1.0 stands", Dyn::record({{"keys", keys}, {"speedX", Dyn(1.0)}}), Dyn::record(), 0},
      {"fast without a key held stands", Dyn::record({{"speedX", Dyn(3.0)}}), Dyn::record(), 0},
      {"falling", Dyn::record({{"wasFalling", Dyn(1)}, {"falling", Dyn(true)}}), Dyn::record(), 8},
      {"falling, wasFalling 0, walks",
       Dyn::record({{"wasFalling", Dyn(0)}, {"falling", Dyn(true)}, {"keys", keys}, {"speedX", Dyn(1.5)}}),
       Dyn::record(), 1},
      {"falling, wasFalling 0, stands", Dyn::record({{"wasFalling", Dyn(0)}, {"falling", Dyn(true)}}), Dyn::record(),
       0},
      {"mining and hurt", Dyn::record(), Dyn::record({{"miningAnimation", Dyn(true)}, {"hurtAnimation", Dyn(5)}}), 14},
      {"dying", Dyn::record({{"dead", Dyn(3)}, {"keys", keys}, {"speedX", Dyn(1.5)}}), Dyn::record(), 14},
  };
  for (const Case& c : cases) {
    S& v = skin(c.fields);
    c.tmpFields.fields().forEach([&](const std::string& k, const Dyn& value) { setTmp(k, value); });
    draw(v);
    EXPECT_EQ(column(v), c.column) << c.what;
  }
}

TEST_F(Spawnskin, TheMineCycleRunsOnceAndRestartsAfterAHurt) {
  S& view = skin();
  setTmp("miningAnimation", Dyn(true));
  // Its first frame shows column 0, then 9 x3, 10 x4, 11 x4, 12 x4, 13 x4: twenty frames, and
  // the swing is over.
  std::vector<int> expected{0, 9, 9, 9};
  for (int c = 10; c <= 13; ++c) expected.insert(expected.end(), 4, c);
  EXPECT_EQ(columns(view, 20), expected);
  EXPECT_FALSE(tmp().get("miningAnimation").asBool());
  EXPECT_EQ(columns(view, 1), std::vector<int>{0}) << "standing again";

  // A hurt in the middle of a swing shows 14; the swing starts over when the hurt ends.
  setTmp("miningAnimation", Dyn(true));
  columns(view, 6);
  setTmp("hurtAnimation", Dyn(3));
  EXPECT_EQ(columns(view, 2), (std::vector<int>{14, 14}));
  setTmp("hurtAnimation", Dyn(0));
  EXPECT_EQ(columns(view, 3), (std::vector<int>{0, 9, 9}));
}

TEST_F(Spawnskin, AFailedSkinRemovesTheMobAndASkinWithoutASlotHides) {
  // A skin whose load failed: the line, the mob gone, nothing drawn.
  auto failed = quorant::makeRef<varnel::Skin>();
  failed->failed = true;
  game->skins.loadedSkinFrames.set("nowhere", Dyn::instance(failed));
  const size_t writesBefore = skins->writes.size();
  mob("spawnskin", Dyn::record({{"skin", Dyn("nowhere")}}));
  ASSERT_FALSE(varnel::Console::messageHistory.empty());
  EXPECT_EQ(varnel::Console::messageHistory.front().text, "[INFO] Failed to load mob skin nowhere");
  EXPECT_FALSE(world->mobs.has("m1"));
  EXPECT_EQ(skins->writes.size(), writesBefore);

  // All 92 slots fresh: a new skin gets the blank slot and is drawn fully transparent, but walks
  // on; once a slot is free it shows again, pose and counters kept.
  varnel::SkinTextureManager& slots = *game->skins.spawnskinTextureManager;
  auto picture = quorant::makeRef<quorant::Image>(272, 22);
  for (int i = 0; i < varnel::SkinTextureManager::SLOT_COUNT; ++i)
    slots.getTextureSlot("s" + std::to_string(i), picture.get());
  S& view = skin();
  EXPECT_EQ(view.skinTexture, &varnel::SkinTextureManager::blankSlot);
  draw(view);
  EXPECT_EQ(view.alpha, 0);
  walk(1.5);
  for (int i = 0; i < 5; ++i) draw(view);
  EXPECT_EQ(view.alpha, 0);
  EXPECT_EQ(view.currentFrame, S::WALK);
  EXPECT_EQ(view.frameTimer, 5);
  slots.slots[3].failed = true;  // a slot that fails is free at once
  draw(view);
  ASSERT_EQ(view.skinTexture->slotID, "quibbet");
  draw(view);
  EXPECT_GT(view.alpha, 0);
  EXPECT_EQ(view.frameTimer, 7);
  EXPECT_EQ(skins->writes[view.quadPositions.front()].clipPosition.x, view.skinTexture->rect.x + 16 * 2);
}

TEST_F(Spawnskin, ItsQuadsAreOneBlockWithThePiecesOnTheBody) {
  // Nothing worn: the body and the flame only.
  S& bare = skin();
  ASSERT_EQ(bare.quadPositions.size(), 2u);
  EXPECT_EQ(bare.quadPositions[1], bare.quadPositions[0] + 1);
  EXPECT_EQ(firstQuads(bare), (std::vector<int32_t>{-1, -1, -1, -1}));

  // A helmet and boots: body, boots, helmet, flame, laid out anew every frame to the same
  // picture.
  S& view = skin(Dyn::record({{"armor", items({"IronCap", "air", "air", "IronShoes"})}}));
  const int32_t body = view.quadPositions.front();
  const std::vector<int32_t> first = firstQuads(view);
  ASSERT_NE(first[0], -1);
  ASSERT_NE(first[3], -1);
  EXPECT_EQ(first[3], body + 1) << "the boots follow the body";
  EXPECT_EQ(first[0], body + 1 + static_cast<int32_t>(view.armorRenderers[3]->quadPositions.size()));
  EXPECT_EQ(view.quadPositions.back(), first[0] + static_cast<int32_t>(view.armorRenderers[0]->quadPositions.size()))
      << "the flame last";
  const auto placed = [&view] {
    std::vector<std::array<double, 16>> matrices;
    for (const varnel::ArmorOffset& o : view.armorOffsets) matrices.push_back(o.matrix.values);
    return matrices;
  };
  const auto before = placed();
  const int searches = skins->searches;
  draw(view);
  EXPECT_GT(skins->searches, searches) << "laid out again";
  EXPECT_EQ(firstQuads(view), first);
  EXPECT_EQ(placed(), before) << "the same picture";

  // In every pose the helmet and the chestplate stand straight and show; the legs move.
  for (const Dyn& pose :
       {Dyn::record({{"dead", Dyn(1)}}), Dyn::record({{"wasFalling", Dyn(1)}, {"falling", Dyn(true)}}),
        Dyn::record({{"keys", Dyn::record({{"left", Dyn(true)}})}, {"speedX", Dyn(-2.0)}})}) {
    S& v = skin(pose);
    for (int i = 0; i < 6; ++i) draw(v);
    for (size_t o : {varnel::ArmorOffset::HELMET, varnel::ArmorOffset::CHESTPLATE}) {
      EXPECT_EQ(v.armorOffsets[o].rotation, 0);
      EXPECT_FALSE(v.armorOffsets[o].hide);
    }
    EXPECT_NE(v.armorOffsets[varnel::ArmorOffset::FIRST_LEG].rotation, 0);
  }

  // Mirrored, every piece is mirrored about the mob's x; invisible, the pieces fade with it.
  S& right = skin(Dyn::record({{"armor", items({"IronCap", "air", "air", "IronShoes"})}}));
  std::vector<double> straight;
  for (const varnel::ArmorOffset& o : right.armorOffsets) straight.push_back(o.matrix.getX());
  right.scaleX = -1;
  right.render();
  const double x = std::floor(right.movieX * game->zoom) / game->zoom;
  // The worn helmet and boots (the bare slots are not placed).
  for (size_t o : {varnel::ArmorOffset::HELMET, varnel::ArmorOffset::FIRST_BOOT, varnel::ArmorOffset::SECOND_BOOT})
    EXPECT_NEAR(right.armorOffsets[o].matrix.getX() - x, x - straight[o], 1e-9) << o;
  right.alpha = 0;
  right.render();
  auto* cap = dynamic_cast<varnel::Q_WornPiece*>(right.armorRenderers[0].get());
  auto* boots = dynamic_cast<varnel::Q_WornPair*>(right.armorRenderers[3].get());
  ASSERT_TRUE(cap && boots && cap->parentColor && boots->parentColor);
  EXPECT_EQ(cap->parentColor->at(3), 0);
  EXPECT_EQ(boots->parentColor->at(3), 0);
}

// Every value the pool holds for the quads of a view's block, in block order.
struct BlockValues {
  std::vector<double> vertices, clips, uvs, extras;
  std::vector<bool> flags;
  bool operator==(const BlockValues&) const = default;
};
BlockValues blockValues(const quorant::QuadPoolEntity& pool, const S& view) {
  BlockValues v;
  auto copy = [](std::vector<double>& to, const std::vector<double>& from, size_t at, size_t n) {
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(at * n),
              from.begin() + static_cast<std::ptrdiff_t>((at + 1) * n));
  };
  for (int32_t i = view.quadPositions.front(); i <= view.quadPositions.back(); ++i) {
    const size_t at = static_cast<size_t>(i);
    copy(v.vertices, pool.vertices(), at, 18);
    copy(v.clips, pool.clip(), at, 24);
    copy(v.uvs, pool.uvs(), at, 12);
    for (const auto& [name, defaults] : pool.extraAttribsNamesAndDefaults()) {
      copy(v.extras, pool.extraValues(name), at, defaults.size());
      v.flags.push_back(pool.hasCustomAttribValues(name, i));
    }
    v.flags.push_back(pool.isFree(i));
    v.flags.push_back(pool.hasCustomUVs(i));
  }
  return v;
}

TEST_F(Spawnskin, KeepingItsBlockDrawsWhatLayingItOutAnewDraws) {
  // Two spawn skins on the same spot in the same records: one keeps its block where a fresh
  // layout would put it back, the other is laid out anew every frame. Frame by frame their
  // blocks hold the same values, lit, after the flame goes out and in every pose.
  struct Case {
    const char* what;
    Dyn fields;
  };
  const Case cases[] = {
      {"iron", Dyn::record({{"armor", items({"IronCap", "IronShirt", "IronPants", "IronShoes"})}})},
      {"leather boots and a pumpkin, hurt",
       Dyn::record({{"armor", items({"pk", "air", "LeatherPants", "LeatherShoes"})}, {"dead", Dyn(2)}})},
      {"a block worn on the head, falling", Dyn::record({{"armor", items({"dt", "DiamondShirt", "air", "GoldShoes"})},
                                                         {"wasFalling", Dyn(1)},
                                                         {"falling", Dyn(true)}})},
  };
  world->tick = 1;  // no new flame picture between the two views' frames
  for (const Case& c : cases) {
    S& kept = skin(c.fields);
    S* remade = freshViewAt(kept);
    ASSERT_TRUE(remade) << c.what;
    remade->render();
    const std::vector<int32_t> block = kept.quadPositions;
    std::vector<const varnel::Q_Base*> itemRenderers;
    for (const auto& r : kept.armorRenderers)
      if (auto* piece = dynamic_cast<varnel::Q_WornPiece*>(r.get())) itemRenderers.push_back(piece->itemRenderer.get());
    for (const bool fire : {false, true, true, false, false}) {
      kept.fire = remade->fire = fire;
      kept.render();
      remade->render();
      EXPECT_TRUE(blockValues(*skins, kept) == blockValues(*skins, *remade)) << c.what << ", fire " << fire;
    }
    EXPECT_EQ(kept.quadPositions, block) << c.what;
    std::vector<const varnel::Q_Base*> after;
    for (const auto& r : kept.armorRenderers)
      if (auto* piece = dynamic_cast<varnel::Q_WornPiece*>(r.get())) after.push_back(piece->itemRenderer.get());
    EXPECT_EQ(after, itemRenderers) << c.what << ": the pieces' renderers are kept";
  }

  // Pieces changed inside the very lists the record holds (a new kind, new extras): the kept
  // view, which has drawn them before, draws what a fresh view of the changed records draws.
  S& changed = skin(Dyn::record({{"armor", items({"IronCap", "IronShirt", "IronPants", "IronShoes"})}}));
  for (int i = 0; i < 3; ++i) changed.render();
  const Dyn armor = MobRecord(record()).get(MobRecord::ARMOR);
  armor.get(0).set(0, Dyn("GoldCap"));
  armor.get(1).set(0, Dyn("DiamondShirt"));
  armor.get(3).get(3).set("name", Dyn("boots"));
  S* fresh = freshViewAt(changed);
  ASSERT_TRUE(fresh);
  for (int i = 0; i < 3; ++i) {
    changed.render();
    fresh->render();
    EXPECT_TRUE(blockValues(*skins, changed) == blockValues(*skins, *fresh)) << "changed in place, frame " << i;
  }

  // Every way a shown piece changes, one after another in the same record: a kind whose drawing
  // has its own steps (a pumpkin, a dragon's head with its jaw), a kind the slot's renderer does
  // not draw, a slot emptied and filled again, a leather pair with its dye, a kind changed and
  // changed back within one frame. After each, the kept view draws what a fresh view draws.
  const auto inPlace = [&armor](int32_t slot, int32_t field, Dyn value) {
    return [&armor, slot, field, value] { armor.get(slot).set(field, value); };
  };
  const auto entry = [&armor](int32_t slot, Dyn value) {
    return [&armor, slot, value] { armor.set(slot, value); };
  };
  Dyn dragonHead = Dyn::record({{"type", Dyn("enderdragon")}});
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"a pumpkin", inPlace(0, 0, Dyn("pk"))},
      {"a mob head", inPlace(0, 0, Dyn("mh"))},
      {"the dragon's head", inPlace(0, 3, dragonHead)},
      {"a kind the helmet does not draw", inPlace(0, 0, Dyn("IronShirt"))},
      {"the iron cap again", inPlace(0, 0, Dyn("IronCap"))},
      {"the cap taken off", entry(0, Dyn("air"))},
      {"a new cap", entry(0, items({"DiamondCap"}).get(0))},
      {"leather boots", inPlace(3, 0, Dyn("LeatherShoes"))},
      {"dyed", inPlace(3, 3, Dyn::record({{"type", Dyn("red")}}))},
      {"boots the boots do not draw", inPlace(3, 0, Dyn("IronPants"))},
      {"and back within a frame",
       [&] {
         armor.get(3).set(0, Dyn("GoldShoes"));
         armor.get(3).set(0, Dyn("IronPants"));
       }},
      {"the legs made gold", inPlace(2, 0, Dyn("GoldPants"))},
      {"the shirt taken off", entry(1, Dyn())},
  };
  for (const auto& step : steps) {
    step.change();
    S* anew = freshViewAt(changed);
    ASSERT_TRUE(anew) << step.what;
    for (int i = 0; i < 2; ++i) {
      changed.render();
      anew->render();
      EXPECT_TRUE(blockValues(*skins, changed) == blockValues(*skins, *anew)) << step.what << ", frame " << i;
    }
  }

  // A free quad just before the block: a fresh layout starts there, and so does the kept block.
  S& first = skin();
  const int32_t gap = first.quadPositions.front();
  Dyn worn = quorant::Helpers::clone(record());
  worn.set("armor", items({"IronCap", "air", "air", "IronShoes"}));
  world->mobs.set("m2", worn);
  game->entityLogicMob("m2");
  varnel::Entity_Mob::setMobTmpData(*world, "m2");
  auto* second = dynamic_cast<S*>(game->getMob("m2").get());
  ASSERT_TRUE(second);
  second->render();
  ASSERT_GT(second->quadPositions.front(), gap);
  first.destroy();
  second->render();
  EXPECT_EQ(second->quadPositions.front(), gap);
  EXPECT_EQ(firstQuads(*second)[3], gap + 1) << "the boots follow the body";
}

}  // namespace
}  // namespace mob_kinds_test
