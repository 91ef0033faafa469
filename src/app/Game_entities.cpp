// The world's entities: the entity pass that makes a view for every record and runs every view,
// the makers of the kinds' views, removing an entity, looking a mob up, balloon wear, ids for new
// records, experience orbs.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/BalloonRecord.hpp"
#include "entities/Entity_Base.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_SplashPotion.hpp"
#include "entities/Entity_XpOrb.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "entities/XpOrbRecord.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/MobRecord.hpp"
#include "world/MobTable.hpp"
#include "world/UniqueKey.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_entities_detail {

// How one kind's maker differs from the others'.
struct Maker {
  std::string_view className;
  // The kind word every view of this maker gets; empty: the one the caller passes.
  std::string_view ownKind;
  // Reads the record from the map itself (and drops a null entry) instead of taking the
  // caller's.
  bool readsRecord;
  // Makes views only in the End; elsewhere the record stays without one.
  bool endOnly;
};

constexpr Maker BALLOON{"entities.Entity_Balloon", "", false, false};
constexpr Maker FLAMEBALL{"entities.Entity_Flameball", "", false, false};
constexpr Maker PROJECTILE{"entities.Entity_Projectile", "", false, false};
constexpr Maker SPLASH_POTION{"entities.Entity_SplashPotion", "", false, false};
constexpr Maker CART{"entities.Entity_Cart", "cart", true, false};
constexpr Maker DROP{"entities.Entity_Drop", "drop", true, false};
constexpr Maker FALLING_BLOCK{"entities.Entity_FallingBlock", "fallingBlock", true, false};
constexpr Maker RAFT{"entities.Entity_Raft", "raft", true, false};
constexpr Maker XP_ORB{"entities.Entity_XpOrb", "xpOrb", true, false};
constexpr Maker ENDER_CRYSTAL{"entities.Entity_EHC", "", false, true};

constexpr int32_t THE_END = 3;

// Makes the view of one record unless it has one: the one maker of every kind but the mobs.
void makeView(Game& game, const Maker& maker, std::string_view kind, const Dyn& map, std::string_view id,
              const Dyn& given) {
  World& w = *game.world;
  Dyn record = maker.readsRecord ? map.get(id) : given;
  if (record.isNull()) {
    if (maker.readsRecord) map.remove(id);
    return;
  }
  if (maker.endOnly && w.sceneNum != THE_END) return;
  if (w.entities.has(id)) return;
  quorant::Ref<Entity_Base> view = Entity_Base::create(quorant::ClassRegistry::findClass(maker.className));
  if (!view) {
    quorant::trace(quorant::cat("Warning: no entity class ", maker.className));
    return;
  }
  view->construct(std::string(maker.ownKind.empty() ? kind : maker.ownKind), map, std::string(id), record, &game, &w);
  w.entities.set(id, Dyn::instance(view));
}

// The record the pass makes for a balloon selected in the hotbar, under its hand key.
void holdBalloon(Game& game) {
  using B = BalloonRecord;
  World& w = *game.world;
  if (w.get_selectedInventoryItemType() != "bl") return;
  const std::string owner = w.player ? w.player->id : std::string();
  const std::string hand = quorant::cat("Hand", w.selectedInventoryItem, "Of", owner);
  if (w.balloons.has(hand) && !w.balloons.get(hand).isNull()) return;
  const ItemView held(w.inventoryItem(w.selectedInventoryItem));
  Dyn tableLife = BlockData::get("bl", BlockProp::LIFE);
  Dyn life = tableLife.isInt() ? Dyn(tableLife.asInt() - held.damage()) : Dyn(tableLife.asFloat() - held.damage());
  Dyn colour = held.extra(ItemExtra::TYPE);
  Dyn record = Dyn::record({
      {B::X, Dyn(w.worldX)},
      {B::Y, Dyn(w.worldY - 1)},
      {B::SPEED_X, Dyn(0)},
      {B::SPEED_Y, Dyn(-15)},
      {B::STRING_X, Dyn(w.worldX)},
      {B::STRING_Y, Dyn(w.worldY)},
      {B::STRING_SPEED_X, Dyn(0)},
      {B::STRING_SPEED_Y, Dyn(0)},
      {B::ATTACHED, Dyn::record({{B::ATTACHED_TYPE, Dyn(B::ATTACHED_TO_PLAYER)}, {B::ATTACHED_ID, Dyn(owner)}})},
      {B::LIFE, life},
      {B::TYPE, colour.isNull() ? Dyn(B::WHITE) : colour},
      {B::INVENTORY, Dyn::record({{B::INVENTORY_SLOT, Dyn(w.selectedInventoryItem)}, {B::INVENTORY_OF, Dyn(owner)}})},
  });
  w.balloons.set(hand, record);
  // The highest level present wins.
  for (int32_t level = 1; level <= 4; ++level)
    if (!held.extra(quorant::cat("unbreaking", level)).isNull()) record.set(B::UNBREAKING, Dyn(level));
}

// One key of a snapshot, with the place of its entry in the map then (none for a map that is
// no keyed map).
struct SnapshotKey {
  std::string key;
  size_t at = NOWHERE;
  uint32_t hash = 0;  // textKeyHash(key), as the map's entry keeps it
  static constexpr size_t NOWHERE = static_cast<size_t>(-1);
};

// The keys of a map as they are now, copied into the first entries of `into`, whose strings keep
// their room from frame to frame: once the maps have settled, the pass's snapshots allocate
// nothing. Returns how many there are.
size_t snapshotKeys(const Dyn& map, std::vector<SnapshotKey>& into) {
  const auto put = [&into](size_t n, const std::string& key, size_t at, uint32_t hash) {
    if (n == into.size()) into.emplace_back();
    into[n].key = key;
    into[n].at = at;
    into[n].hash = hash;
  };
  if (!map.isKeyed()) {
    const std::vector<std::string> keys = map.keys();
    for (size_t i = 0; i < keys.size(); ++i) put(i, keys[i], SnapshotKey::NOWHERE, quorant::textKeyHash(keys[i]));
    return keys.size();
  }
  const auto& entries = map.fields().rawEntries();
  size_t n = 0;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].alive) put(n++, entries[i].key, i, entries[i].hash);
  return n;
}

// The value of the snapshot's key in a keyed map, or null when it has none: found at the place the
// snapshot saw it while that entry still holds the key (a key lives in one entry at a time), else
// looked up.
const Dyn* valueOf(const Dyn& map, const SnapshotKey& key) {
  const auto& entries = map.fields().rawEntries();
  if (key.at < entries.size() && entries[key.at].alive && entries[key.at].key == key.key) return &entries[key.at].value;
  return map.fields().findHashed(key.key, key.hash);
}

// The buffer of the pass's key snapshots, one map at a time, kept from frame to frame; a pass run
// from within another (none is) takes one of its own.
class KeyScratch {
 public:
  explicit KeyScratch(KeyScratch* kept = nullptr) : kept_(kept && !kept->busy_ ? kept : nullptr) {
    if (kept_) kept_->busy_ = true;
  }
  ~KeyScratch() {
    if (kept_) kept_->busy_ = false;
  }
  KeyScratch(const KeyScratch&) = delete;
  KeyScratch& operator=(const KeyScratch&) = delete;
  std::vector<SnapshotKey>& keys() { return kept_ ? kept_->keys_ : keys_; }

 private:
  KeyScratch* kept_;
  bool busy_ = false;
  std::vector<SnapshotKey> keys_;
};

// Whether the record of a map that makes views, under the snapshot's key, has one already, so
// that its maker would stop at once: the record is there (a keyed one where the maker drops any
// other kind) and so is its view. The views were made in the order the maps are walked, and stay
// in it: the view is looked for first just after the last one found (`next`).
bool madeAlready(const World& w, const Dyn& map, const SnapshotKey& key, bool keyedOnly, size_t& next) {
  if (!map.isKeyed() || !w.entities.isKeyed()) return false;
  const Dyn* record = valueOf(map, key);
  if (!record || (keyedOnly ? !record->isKeyed() : record->isNull())) return false;
  const auto& views = w.entities.fields().rawEntries();
  if (next < views.size() && views[next].alive && views[next].key == key.key) {
    ++next;
    return true;
  }
  const int32_t at = w.entities.fields().indexOf(key.key, key.hash);
  if (at < 0) return false;
  next = static_cast<size_t>(at) + 1;
  return true;
}

// The view a held instance is, or null: dynamic_cast, remembered by the instance's own type (the
// pass asks it of every view, every frame, and the views are of a few dozen types).
Entity_Base* asEntity(quorant::Object& object) {
  enum class Cast : uint8_t { NONE, STATIC, DYNAMIC };
  // Found by the type's address in a small open table: a scan over a list of the types went
  // through a dozen of them for each view.
  constexpr size_t ROOM = 128;
  constexpr size_t MOST = ROOM / 2;
  struct Known {
    const std::type_info* type = nullptr;
    Cast cast = Cast::NONE;
  };
  static std::array<Known, ROOM> known{};
  static size_t count = 0;
  const std::type_info* type = &typeid(object);
  size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) % ROOM;
  for (; known[i].type; i = (i + 1) % ROOM)
    if (known[i].type == type) {
      const Cast cast = known[i].cast;
      if (cast == Cast::STATIC) return static_cast<Entity_Base*>(&object);
      return cast == Cast::NONE ? nullptr : dynamic_cast<Entity_Base*>(&object);
    }
  Entity_Base* view = dynamic_cast<Entity_Base*>(&object);
  // The plain downcast serves a type whose view is the instance's own Entity_Base. Past the
  // table's room (far more types than the game has) a type is cast each time.
  if (count < MOST) {
    known[i] = {type, !view ? Cast::NONE : view == static_cast<Entity_Base*>(&object) ? Cast::STATIC : Cast::DYNAMIC};
    ++count;
  }
  return view;
}

}  // namespace game_entities_detail

// The entity pass, once per unpaused frame: the record of a balloon selected in the hotbar, a
// view for every record of the world's maps that has none, then every view's run; views made in
// it run in the same frame, views added while they run from the next.
void Game::runWorldLogic() {
  using namespace game_entities_detail;
  World& w = *world;
  ranWorldLogicOnce = true;
  holdBalloon(*this);

  // Views: each map is walked over the keys it had when its turn came.
  struct Walked {
    Dyn World::*map;
    std::string_view kind;
  };
  static constexpr Walked THROUGH_ENTITY_LOGIC[] = {
      {&World::mobs, "mob"},           {&World::balloons, "balloon"},
      {&World::spears, "spear"},       {&World::arrows, "arrow"},
      {&World::snowballs, "snowball"}, {&World::shurikens, "shuriken"},
      {&World::fireballs, "fireball"}, {&World::flameballs, "flameball"},
      {&World::splashPotions, "splashPotion"}, {&World::carts, "cart"},
  };
  static KeyScratch kept;
  KeyScratch scratch(&kept);
  std::vector<SnapshotKey>& keys = scratch.keys();
  const auto walk = [&](const Dyn& map, const auto& visit) {
    const size_t n = snapshotKeys(map, keys);
    for (size_t i = 0; i < n; ++i) visit(keys[i]);
  };

  // A record that has its view already asks for nothing: its look-ups are made short here (its
  // maker would read the same record, find the view and stop). A mob's maker reads the world's
  // map of mobs, which is the walked one unless a view made on the way replaced it.
  size_t nextView = 0;
  for (const Walked& walked : THROUGH_ENTITY_LOGIC) {
    const Dyn map = w.*walked.map;
    walk(map, [&](const SnapshotKey& key) {
      if ((walked.map != &World::mobs || map.heap() == w.mobs.heap()) && madeAlready(w, map, key, true, nextView))
        return;
      entityLogic(walked.kind, map, key.key);
    });
  }
  walk(w.xpOrbs, [&](const SnapshotKey& key) {
    if (!madeAlready(w, w.xpOrbs, key, false, nextView)) entityLogicXpOrb(w.xpOrbs, key.key);
  });
  walk(w.drops, [&](const SnapshotKey& key) {
    if (!madeAlready(w, w.drops, key, false, nextView)) entityLogicDrop(w.drops, key.key);
  });
  walk(w.fallingBlocks, [&](const SnapshotKey& key) {
    if (!madeAlready(w, w.fallingBlocks, key, false, nextView)) entityLogicFallingBlock(w.fallingBlocks, key.key);
  });
  {
    const Dyn crystals = w.enderCrystals;
    walk(crystals, [&](const SnapshotKey& key) {
      const std::string& id = key.key;
      Dyn record = crystals.get(id);
      if (record.isNull()) {
        crystals.remove(id);
        return;
      }
      entityLogicEnderCrystal("enderCrystal", crystals, id, record);
    });
  }
  walk(w.rafts, [&](const SnapshotKey& key) {
    if (!madeAlready(w, w.rafts, key, false, nextView)) entityLogicRaft(w.rafts, key.key);
  });

  // Runs: a view removed by an earlier one's run is skipped, one added runs from the next frame.
  walk(w.entities, [&](const SnapshotKey& key) {
    const Dyn* found = nullptr;
    Dyn looked;
    if (w.entities.isKeyed()) {
      found = valueOf(w.entities, key);
    } else {
      looked = w.entities.get(key.key);
      found = &looked;
    }
    if (!found || !found->isInstance()) return;
    // The pass keeps the view alive while it runs: its run may remove it.
    Dyn held = *found;
    if (auto* view = asEntity(held.object())) view->run();
  });

  // Emptied for the next frame: a new map, unless this one is empty and no one else holds it.
  if (!(renamedBalloons.isMap() && renamedBalloons.size() == 0 && renamedBalloons.heap()->refCount() == 1))
    renamedBalloons = Dyn::map();
}

// Makes the view of the record `id` of a keyed kind's map, after dropping an entry that is no
// record; any other kind word makes nothing.
void Game::entityLogic(std::string_view kind, const Dyn& records, std::string_view id) {
  Dyn record = records.get(id);
  if (!record.isKeyed()) {
    // A save can hold anything under the id; no view could read it ("Invalid Cast").
    if (!record.isNull()) quorant::trace(quorant::cat("Warning: dropped the ", kind, " ", id, ": no record"));
    records.remove(id);
    return;
  }
  if (kind == "balloon") {
    entityLogicBalloon(kind, records, id, record);
  } else if (kind == "cart") {
    entityLogicCart(kind, records, id, record);
  } else if (kind == "flameball") {
    entityLogicFlameball(kind, records, id, record);
  } else if (kind == "mob") {
    entityLogicMob(id);
  } else if (kind == "arrow" || kind == "fireball" || kind == "shuriken" || kind == "snowball" || kind == "spear") {
    entityLogicProjectile(kind, records, id, record);
  } else if (kind == "splashPotion") {
    entityLogicSplashPotion(kind, records, id, record);
  }
}

// The makers of one kind's view: nothing when the id has a view already; otherwise the kind's
// class made by the registry and stored in `World::entities`. The keyed kinds take the record
// from their caller (the cart reads it again); the positional kinds read theirs and drop a null
// entry. Crystals get views only in the End. A mob gets the class its kind's definition names,
// none without a definition (its record stays).
void Game::entityLogicBalloon(std::string_view kind, const Dyn& records, std::string_view id, const Dyn& record) {
  game_entities_detail::makeView(*this, game_entities_detail::BALLOON, kind, records, id, record);
}
void Game::entityLogicCart(std::string_view kind, const Dyn& records, std::string_view id, const Dyn& record) {
  game_entities_detail::makeView(*this, game_entities_detail::CART, kind, records, id, record);
}
void Game::entityLogicFlameball(std::string_view kind, const Dyn& records, std::string_view id, const Dyn& record) {
  game_entities_detail::makeView(*this, game_entities_detail::FLAMEBALL, kind, records, id, record);
}
void Game::entityLogicProjectile(std::string_view kind, const Dyn& records, std::string_view id, const Dyn& record) {
  game_entities_detail::makeView(*this, game_entities_detail::PROJECTILE, kind, records, id, record);
}
void Game::entityLogicSplashPotion(std::string_view kind, const Dyn& records, std::string_view id,
                                   const Dyn& record) {
  game_entities_detail::makeView(*this, game_entities_detail::SPLASH_POTION, kind, records, id, record);
}
void Game::entityLogicEnderCrystal(std::string_view kind, const Dyn& records, std::string_view id,
                                   const Dyn& record) {
  game_entities_detail::makeView(*this, game_entities_detail::ENDER_CRYSTAL, kind, records, id, record);
}
void Game::entityLogicXpOrb(const Dyn& records, std::string_view id) {
  game_entities_detail::makeView(*this, game_entities_detail::XP_ORB, "", records, id, Dyn());
}
void Game::entityLogicDrop(const Dyn& records, std::string_view id) {
  game_entities_detail::makeView(*this, game_entities_detail::DROP, "", records, id, Dyn());
}
void Game::entityLogicFallingBlock(const Dyn& records, std::string_view id) {
  game_entities_detail::makeView(*this, game_entities_detail::FALLING_BLOCK, "", records, id, Dyn());
}
void Game::entityLogicRaft(const Dyn& records, std::string_view id) {
  game_entities_detail::makeView(*this, game_entities_detail::RAFT, "", records, id, Dyn());
}

void Game::entityLogicMob(std::string_view id) {
  World& w = *world;
  Dyn record = w.mobs.get(id);
  if (record.isNull()) {
    w.mobs.remove(id);
    return;
  }
  if (w.entities.has(id)) return;
  // A kind without a definition gets no view; its record stays as it is.
  const MobDefinition* def = w.mobData.find(MobRecord(record).type());
  if (!def || def->constructor.empty()) return;
  quorant::Ref<Entity_Base> made = Entity_Base::create(quorant::ClassRegistry::findClass(def->constructor));
  auto* mob = dynamic_cast<Entity_Mob*>(made.get());
  if (!mob) {
    quorant::trace(quorant::cat("Warning: no mob class ", def->constructor));
    return;
  }
  mob->construct(std::string(id), this, &w);
  w.entities.set(id, Dyn::instance(made));
}

// Deletes an entity: a splash potion bursts first (with or without a view), then it stops
// burning, its view goes through its own remove, and its record leaves the map.
void Game::removeEntity(std::string_view id, const Dyn& records) {
  // A splash potion bursts where it is when it goes: its view bursts in its own remove, a record
  // without one here, read through the same view so that both bursts agree (an absent or false
  // "showParticles" hides the particles).
  Dyn view = world->entities.get(id);
  const bool burstsItself = view.isInstance() && dynamic_cast<Entity_SplashPotion*>(&view.object());
  if (records.same(world->splashPotions) && !burstsItself) {
    Dyn potion = records.get(id);
    if (potion.isKeyed()) {
      const SplashPotionRecord r(potion);
      splashAPotion(r.x(), r.y(), r.getData(SplashPotionRecord::EFFECTS), r.showParticles());
    }
  }
  world->burningEntities.remove(id);
  if (view.isInstance()) {
    if (auto* live = dynamic_cast<Entity_Base*>(&view.object()))
      live->remove();
    else
      world->entities.remove(id);
  }
  records.remove(id);
}

// The mob view stored under the id, or null (no view made yet, or none of a mob).
quorant::Ref<Entity_Mob> Game::getMob(std::string_view id) {
  Dyn view = world->entities.get(id);
  if (!view.isInstance()) return nullptr;
  return quorant::Ref<Entity_Mob>(dynamic_cast<Entity_Mob*>(&view.object()));
}

// Wears a balloon of `World::balloons` down by up to `amount` points of life, each point with
// the chance 1 / (unbreaking^1.5 + 1); any other map, and a missing record, nothing.
void Game::damageEntity(const Dyn& records, std::string_view id, int32_t amount) {
  using B = BalloonRecord;
  if (!records.same(world->balloons) || amount < 1) return;
  for (int32_t i = 0; i < amount; ++i) {
    Dyn balloon = records.get(id);
    if (!balloon.isKeyed()) return;
    Dyn unbreaking = balloon.get(B::UNBREAKING);
    const double u = unbreaking.isNumber() ? unbreaking.asFloat() : 0;
    if (!(quorant::Random::uniform() < 1 / (std::pow(u, 1.5) + 1))) continue;
    Dyn life = balloon.get(B::LIFE);
    balloon.set(B::LIFE, life.isInt() ? Dyn(life.asInt() - 1) : Dyn(life.asFloat() - 1));
  }
}

// Experience orbs at (x, y) worth the amount and a random part of the bonus: one orb with
// `single`, else more the larger the amount (the last orb holds the rest as a float); none for
// a total of 0 or less or a negative amount. The dragon's orbs keep running off screen.
void Game::dropXP(double x, double y, int32_t amount, int32_t bonus, bool single, bool dragon) {
  World& w = *world;
  const double total = quorant::Random::uniform() * bonus + amount;
  if (!(total > 0)) return;
  int32_t count = 1;
  double share = std::floor(total);
  if (!single) {
    // A negative amount has no logarithm: no orb, whatever the bonus (std::max would make the
    // not-a-number one orb).
    const double orbs = std::log(static_cast<double>(amount)) / std::log(2.5);
    if (std::isnan(orbs)) return;
    count = static_cast<int32_t>(std::max(1.0, orbs));
    share = std::floor(total / count);
  }
  if (count < 1) return;
  const int32_t timeout = static_cast<int32_t>(std::trunc(get_fps())) * 300;
  double left = total;
  for (int32_t i = 0; i < count; ++i) {
    const std::string id = uniqueKey("xpOrb", [&w](const std::string& key) {
      return !w.xpOrbs.get(key).isNull() || w.entities.has(key);
    });
    const double xSpeed = (quorant::Random::uniform() * 6 - 3) * 0.5;
    const double ySpeed = (quorant::Random::uniform() * 6 - 3) * 0.5;
    // Every orb but the last holds the share; the last the rest, a float with the bonus's fraction.
    const Dyn held = i + 1 < count ? Dyn(quorant::Mathz::truncateToInt(share)) : Dyn(left);
    w.xpOrbs.set(id, XpOrbRecord::make(id, x, y, xSpeed, ySpeed, held, timeout));
    left -= share;
    entityLogicXpOrb(w.xpOrbs, id);
    Dyn view = w.entities.get(id);
    if (auto* orb = view.isInstance() ? dynamic_cast<Entity_XpOrb*>(&view.object()) : nullptr)
      orb->enderDragonOrb = dragon;
  }
}

std::string Game::uniqueID(const Dyn& container, std::string_view prefix) { return uniqueRecordKey(container, prefix); }

}  // namespace varnel
