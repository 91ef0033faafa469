// Save versions and the upgrade of older saves: every save carries the version of the format
// that wrote it ("worldVer"); loading brings an older one to the current format through a fixed
// chain of steps, each named by the version that changed the format, on the save map (the
// loader's own deep copy, so steps may edit it in place).
//
// Steps that remove or replace entries of a map walk a list of its keys taken first. Shapes that
// no save of the game holds (gameRules or "chests1" not a map, a mob without its lists, a record
// where an array is expected or the reverse) are passed over and left as they are: the world
// still opens, and nothing is lost.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "globalsave/SaveReading.hpp"
#include "persistence/SaveKeys.hpp"
#include "quorant/FormatError.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_upgrade_detail {

using save_reading::leadingInteger;
using save_reading::printed;
using save_reading::toNumber;

constexpr double PI = 3.141592653589793;

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}
int64_t saturatingMul(int64_t a, int64_t b) {
  int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out))
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return out;
}

std::vector<std::string> splitAt(std::string_view text, char at) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(at, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "element i is true": the value true or the number 1.
bool isTrue(const Dyn& v) { return (v.isBool() && v.asBool()) || (v.isNumber() && v.asFloat() == 1.0); }

// The integer read from an element's text (a missing element is "null": 0), hexadecimal too.
int32_t intFromText(const Dyn& v) { return save_reading::saturate32(leadingInteger(printed(v), true).value_or(0)); }

// "text of element i": no text (null) for a missing element.
Dyn textOrNull(const Dyn& v) { return v.isNull() ? Dyn() : Dyn(printed(v)); }

Dyn item(std::string_view type, int32_t count, int32_t damage = 0) {
  return World::itemArr(Dyn(type), count, damage);
}

// The maps stored under base + n for every scene number 0 to the last, that hold a map.
template <class F>
void eachSceneMap(const Dyn& save, int32_t scenes, std::string_view base, F&& f) {
  for (int32_t n = 0; n <= scenes; ++n) {
    Dyn map = World::dG(save, quorant::cat(base, n));
    if (map.isKeyed()) f(map, n);
  }
}

// Every array entry of a map, converted to what `convert` makes of it, under the same key.
template <class F>
void convertArrays(const Dyn& map, F&& convert) {
  for (const std::string& k : map.keys()) {
    Dyn a = map.get(k);
    if (a.isArray()) map.set(k, convert(a));
  }
}

void divideAt(const Dyn& a, std::initializer_list<int32_t> at, double by) {
  for (int32_t i : at) a.set(i, Dyn(toNumber(a.get(i)) / by));
}
void scaleAt(const Dyn& a, std::initializer_list<int32_t> at, double by) {
  for (int32_t i : at) a.set(i, Dyn(toNumber(a.get(i)) * by));
}
void divideFields(const Dyn& r, std::initializer_list<const char*> names, double by) {
  for (const char* f : names) r.set(f, Dyn(toNumber(r.get(f)) / by));
}
void scaleFields(const Dyn& r, std::initializer_list<const char*> names, double by) {
  for (const char* f : names) r.set(f, Dyn(toNumber(r.get(f)) * by));
}

// The old achievement count as the list of flags it stood for.
Dyn achievementsOf(int64_t count) {
  const std::vector<int32_t> r9{1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1};
  std::vector<int32_t> flags;
  auto r9Then = [&](int32_t zeros, int32_t ones) {
    flags = r9;
    flags.insert(flags.end(), static_cast<size_t>(zeros), 0);
    flags.insert(flags.end(), static_cast<size_t>(ones), 1);
  };
  switch (count) {
    case 1: flags = {1}; break;
    case 2: flags = {1, 0, 1}; break;
    case 3: flags = {1, 0, 1, 1}; break;
    case 4: flags = {1, 1, 1, 1}; break;
    case 5: flags = {1, 1, 1, 1, 1}; break;
    case 6: flags = {1, 1, 1, 1, 1, 0, 0, 0, 0, 1}; break;
    case 7: flags = {1, 1, 1, 1, 1, 1, 0, 0, 0, 1}; break;
    case 8: flags = {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1}; break;
    case 9: flags = r9; break;
    default:
      // A count below 1 stood for no achievement at all: nothing unlocked.
      if (count < 1) flags = {0};
      else if (count <= 11) r9Then(20, 1);
      else if (count == 12) r9Then(20, 2);
      else if (count <= 15) r9Then(19, 3);
      else if (count == 16) r9Then(19, 5);
      else if (count == 17) r9Then(19, 6);
      else flags = {0};
  }
  Dyn list = Dyn::array();
  for (int32_t f : flags) list.push(Dyn(f));
  return list;
}

void step127(const Dyn& save, int32_t scenes) {
  Dyn achieve = World::dG(save, "achieve");
  double count = achieve.asFloat();
  if (achieve.isNumber() && std::isfinite(count) && std::trunc(count) == count)
    World::dS(save, "achieve",
              achievementsOf(count >= 9.2e18 ? std::numeric_limits<int64_t>::max()
                                             : count <= -9.2e18 ? std::numeric_limits<int64_t>::min()
                                                                : static_cast<int64_t>(count)));
  if (World::dE(save, "keepInventory")) {
    Dyn rules = World::dG(save, "gameRules");
    if (rules.isKeyed()) {
      rules.set("keepinventory", World::dG(save, "keepInventory"));
      rules.set("dodaylightcycle", World::dG(save, "doDaylightCycle"));
      rules.set("dofiretick", World::dG(save, "doFireTick"));
    }
  }
  if (!World::dE(save, "firstTimes1") && World::dE(save, "firstTimes")) {
    World::dS(save, "firstTimes1", World::dG(save, "firstTimes"));
    save.remove("firstTimes");
  }
  eachSceneMap(save, scenes, "drops", [](const Dyn& drops, int32_t) {
    for (const std::string& id : drops.keys())
      if (leadingInteger(printed(drops.get(id).get(2)), true)) drops.remove(id);
  });
}

void step128(const Dyn& save, int32_t scenes) {
  auto rotation = [](const Dyn& degrees) { return Dyn((toNumber(degrees) + 90) / 180 * PI); };
  auto itemOf = [](const Dyn& type, const Dyn& count) {
    return World::itemArr(textOrNull(type), save_reading::toInt(count));
  };
  for (int32_t n = 0; n <= scenes; ++n) {
    auto convert = [&](std::string_view base, auto make) {
      Dyn map = World::dG(save, quorant::cat(base, n));
      if (map.isKeyed()) convertArrays(map, make);
    };
    convert("toSmelt", [&](const Dyn& a) {
      return FurnaceRecord::make(itemOf(a.get(0), a.get(1)), itemOf(a.get(2), a.get(3)), a.get(4), a.get(4), a.get(8),
                                 itemOf(a.get(5), a.get(6)));
    });
    convert("spears", [&](const Dyn& a) {
      return Dyn::map({{"x", a.get(1)},
                       {"y", a.get(2)},
                       {"speedX", a.get(4)},
                       {"speedY", a.get(5)},
                       {"rotation", rotation(a.get(3))},
                       {"shotBy", a.get(7)},
                       {"timer", Dyn(0)}});
    });
    convert("arrows", [&](const Dyn& a) {
      return Dyn::map({{"x", a.get(1)},
                       {"y", a.get(2)},
                       {"speedX", a.get(3)},
                       {"speedY", a.get(4)},
                       {"rotation", rotation(a.get(5))},
                       {"shotBy", a.get(7)},
                       {"punch", a.get(8)},
                       {"power", a.get(9)},
                       {"flame", a.get(10)},
                       {"infinity", a.get(11)}});
    });
    convert("shurikens", [&](const Dyn& a) {
      return Dyn::map({{"x", a.get(1)},
                       {"y", a.get(2)},
                       {"speedX", a.get(3)},
                       {"speedY", a.get(4)},
                       {"rotation", Dyn(0)},
                       {"shotBy", a.get(6)},
                       {"type", Dyn("bone")},
                       {"timer", Dyn(0)}});
    });
    convert("fireballs", [&](const Dyn& a) {
      return Dyn::map(
          {{"x", a.get(1)}, {"y", a.get(2)}, {"speedX", a.get(3)}, {"speedY", a.get(4)}, {"shotBy", a.get(5)}});
    });
  }
}

// An old mob array as a mob record: a new mob's fields, then what the array keeps, in the map
// form of the save object being upgraded (every keyed value in it is a map).
Dyn mobRecordOf(const Dyn& a, const std::string& playerId) {
  Dyn r = quorant::Helpers::mappifyObjectsInMap(
      MobRecord::fresh(a.get(0), a.get(1), a.get(2), Dyn(), a.get(3), a.get(4), a.get(7)));
  r.set("speedX", Dyn(intFromText(a.get(5))));
  r.set("speedY", Dyn(intFromText(a.get(6))));
  Dyn keys = r.get("keys");
  keys.set("left", a.get(8));
  keys.set("right", a.get(9));
  keys.set("up", a.get(10));
  auto el = [&a](int32_t i) { return a.get(i); };
  auto aim = [&](int32_t i) {
    r.set("focus", el(i));
    r.set("target", el(i));
  };
  auto named = [&](int32_t i) { r.set("name", el(i)); };
  auto hold = [&](std::string_view type, int32_t damage = 0) { r.get("handItems").set(0, item(type, 1, damage)); };
  const std::string kind = r.get("type").isString() ? r.get("type").asString() : std::string();
  if (kind == "chicken") {
    r.set("target", el(11));
    named(12);
    if (isTrue(el(13))) {
      r.get("armor").set(0, item("ShadesCap", 1));
      r.get("armorDropChances").set(0, Dyn(1));
    }
  } else if (kind == "cow") {
    aim(11);
    named(12);
    if (isTrue(el(10))) r.set("variant", Dyn("mooshroom"));
  } else if (kind == "creeper") {
    r.set("fuse", el(11));
    aim(12);
    named(13);
    r.set("charged", Dyn(false));
  } else if (kind == "dummy") {
    aim(11);
    r.set("skin", el(12));
    named(13);
    r.set("type", Dyn("spawnskin"));
  } else if (kind == "enderdragon") {
    aim(11);
    r.set("nextSpotX", el(12));
    r.set("nextSpotY", el(13));
    r.set("official", el(14));
    r.set("endTimer", el(15));
    r.set("endingX", el(16));
    r.set("endingY", el(17));
    named(18);
    r.set("flyBob", Dyn(0));
    r.set("flameBallThread", Dyn(0));
    r.set("flameBallDelay", Dyn(0));
  } else if (kind == "enderman") {
    aim(11);
    named(14);
    r.set("teleportDistance", Dyn(10));
    // The carried block: element 13 names it, when the old enderman held one.
    std::string carried = el(13).isString() ? el(13).asString() : std::string();
    if (isTrue(el(12)) && !carried.empty()) hold(carried);
  } else if (kind == "netherwalker") {
    aim(11);
    named(12);
    r.set("type", Dyn("nethereye"));
  } else if (kind == "pig") {
    r.set("riddenBy", el(12));
    aim(13);
    named(14);
    if (isTrue(el(11))) r.set("saddleItem", item("saddle", 1));
  } else if (kind == "rabbit") {
    aim(11);
    r.set("rabbitType", el(12));
    named(13);
  } else if (kind == "sheep") {
    r.set("color", el(11));
    r.set("sheared", el(12));
    aim(13);
    named(14);
    r.set("eating", Dyn(false));
  } else if (kind == "skeleton") {
    aim(11);
    named(12);
    hold("bow", static_cast<int32_t>(std::floor(quorant::Random::uniform() * 50 + 10)));
  } else if (kind == "magmacube" || kind == "slime") {
    aim(11);
    named(13);
    // 15 gives 1, 30 gives 2, 60 gives 3; a size that is no number would draw nothing: 1.
    double size = std::log(toNumber(el(12)) / 15) / std::log(2.0) + 1;
    r.set("size", Dyn(std::isfinite(size) ? size : 1.0));
  } else if (kind == "squid") {
    aim(11);
    named(12);
    r.set("actualRotation", el(13));
    r.set("rotationDirection", el(14));
    r.set("cooldownSpeed", el(15));
    r.set("actualSpeed", el(16));
    r.set("movementCooldown", el(17));
    r.set("rotationSpeed", el(18));
  } else if (kind == "wolf") {
    aim(11);
    r.set("sitting", el(13));
    named(14);
    r.set("collarColor", el(15));
    r.set("tameable", Dyn(true));
    r.set("tamed", Dyn(isTrue(el(12))));
    r.set("tamedBy", r.get("tamed").asBool() ? Dyn(playerId) : Dyn());
  } else if (kind == "blaze" || kind == "ghast" || kind == "snowgolem" || kind == "spider" || kind == "zombie") {
    aim(11);
    named(12);
  } else if (kind == "zombiepigman") {
    aim(11);
    named(12);
    r.set("aggressiveness", el(14));
    // The sword a zombie pigman holds when the mob code makes one.
    if (isTrue(el(13))) hold("GoldSword");
  }
  return r;
}

Dyn cartRecordOf(const Dyn& a) {
  return Dyn::map({{"id", Dyn(quorant::cat("cart", printed(a.get(0))))},
                   {"x", a.get(1)},
                   {"y", a.get(2)},
                   {"speedX", a.get(3)},
                   {"speedY", a.get(4)},
                   {"riddenBy", a.get(5)},
                   {"onActivator", a.get(6)},
                   {"type", a.get(7)},
                   {"health", Dyn(3)},
                   {"tilt", Dyn(0)},
                   {"onRail", Dyn(0)}});
}

// [275 - x, 200 - y]: the old coordinate frame into the new one.
Dyn reframed(const Dyn& point) {
  return Dyn::array({Dyn(275 - toNumber(point.get(0))), Dyn(200 - toNumber(point.get(1)))});
}

void step129(World& world, const Dyn& save, int32_t scenes) {
  // The player's view is always made for this record (World::makePlayer).
  const std::string playerId(MobRecord::PLAYER_ID);
  eachSceneMap(save, scenes, "mobs", [&](const Dyn& mobs, int32_t) {
    convertArrays(mobs, [&](const Dyn& a) { return mobRecordOf(a, playerId); });
  });
  Dyn chests1 = World::dG(save, "chests1");
  if (World::dE(chests1, "ender")) {
    World::dS(save, "enderChests", Dyn::map({{playerId, chests1.get("ender")}}));
    chests1.remove("ender");
  }
  World::dS(save, "worldX", Dyn(275 - toNumber(World::dG(save, "worldX"))));
  World::dS(save, "worldY", Dyn(200 - toNumber(World::dG(save, "worldY"))));
  for (int32_t n = 0; n <= scenes; ++n) {
    std::string spawnKey = quorant::cat("spawnPoint", n);
    if (World::dE(save, spawnKey)) World::dS(save, spawnKey, reframed(World::dG(save, spawnKey)));
    std::string cartsKey = quorant::cat("carts", n);
    if (World::dE(save, cartsKey)) {
      Dyn old = World::dG(save, cartsKey);
      Dyn carts = Dyn::map();
      if (old.isKeyed())
        old.fields().forEach([&](const std::string& k, const Dyn& v) {
          if (!v.isArray()) {
            carts.set(k, v);  // not of the old form: kept as it is
            return;
          }
          Dyn cart = cartRecordOf(v);
          carts.set(cart.get("id").asString(), cart);
        });
      World::dS(save, cartsKey, carts);
    }
  }
  if (World::dE(save, "portalCoords")) World::dS(save, "portalCoords", reframed(World::dG(save, "portalCoords")));
  world.migrateItems(save, {{"bed", "bed", false, "red", World::RenameRule::ITEM},
                            {"bed1", "bed1", false, "red", World::RenameRule::BLOCK},
                            {"bed2", "bed2", false, "red", World::RenameRule::BLOCK}});
  World::dS(save, "gamemode", Dyn(isTrue(World::dG(save, "creative")) ? 1 : 0));
  World::dS(save, "spawnskinNum", World::dG(save, "dummyNum"));
}

void step1291(const Dyn& save, int32_t scenes) {
  eachSceneMap(save, scenes, "mobs", [](const Dyn& mobs, int32_t) {
    mobs.fields().forEach([](const std::string&, const Dyn& mob) {
      if (!mob.isKeyed() || mob.get("type").asString() != "chicken") return;
      Dyn hands = mob.get("handItems");
      Dyn armor = mob.get("armor");
      Dyn chances = mob.get("armorDropChances");
      if (!hands.isArray() || hands.size() == 0 || !armor.isArray() || !chances.isArray()) return;
      Dyn first = hands.get(0);
      if (!first.isArray() || first.get(0).asString() != "ShadesCap" || !first.get(0).isString()) return;
      armor.set(0, item("ShadesCap", 1));
      chances.set(0, Dyn(1));
      hands.items().erase(hands.items().begin());
    });
  });
}

void step130(const Dyn& save, int32_t scenes) {
  eachSceneMap(save, scenes, "onFire", [&save](const Dyn& onFire, int32_t n) {
    Dyn grid = World::dG(save, quorant::cat("scene", n));
    for (const std::string& key : onFire.keys()) {
      if (key.compare(0, 6, "blockX") != 0) continue;
      std::vector<std::string> byX = splitAt(key, 'X');
      std::vector<std::string> byY = splitAt(byX.size() > 1 ? byX[1] : std::string(), 'Y');
      int64_t x = leadingInteger(byY[0]).value_or(0);
      int64_t y = leadingInteger(byY.size() > 1 ? byY[1] : std::string()).value_or(0);
      // The position comes from the key: only a cell inside the stored grid is looked at.
      if (grid.isArray() && x >= 0 && x < static_cast<int64_t>(grid.size())) {
        Dyn column = grid.get(static_cast<int32_t>(x));
        if (column.isArray() && y >= 0 && y < static_cast<int64_t>(column.size())) {
          Dyn cell = column.get(static_cast<int32_t>(y));
          if (cell.isString() && !BlockData::get(cell.asString(), BlockProp::FLAM_RATE).isNull())
            column.set(static_cast<int32_t>(y), Dyn("fire"));
        }
      }
      onFire.remove(key);
    }
  });
}

void step20(const Dyn& save, int32_t scenes) {
  constexpr double PIXELS = 30;
  constexpr double SPEED = 0.5;
  auto records = [](const Dyn& map, auto f) {
    map.fields().forEach([&](const std::string&, const Dyn& r) {
      if (r.isKeyed()) f(r);
    });
  };
  auto arrays = [](const Dyn& map, auto f) {
    map.fields().forEach([&](const std::string&, const Dyn& a) {
      if (a.isArray()) f(a);
    });
  };
  for (int32_t n = 0; n <= scenes; ++n) {
    auto mapOf = [&](std::string_view base) {
      Dyn m = World::dG(save, quorant::cat(base, n));
      return m.isKeyed() ? m : Dyn::map();
    };
    records(mapOf("balloons"), [&](const Dyn& r) {
      divideFields(r, {"x", "y", "stringX", "stringY"}, PIXELS);
      scaleFields(r, {"speedX", "speedY", "stringSpeedX", "stringSpeedY"}, SPEED);
    });
    arrays(mapOf("drops"), [&](const Dyn& a) { divideAt(a, {0, 1}, PIXELS); });
    arrays(mapOf("xpOrbs"), [&](const Dyn& a) { divideAt(a, {1, 2}, PIXELS); });
    arrays(mapOf("fallingBlocks"), [&](const Dyn& a) { divideAt(a, {2, 3}, PIXELS); });
    std::string spawnKey = quorant::cat("spawnPoint", n);
    if (World::dE(save, spawnKey)) {
      Dyn p = World::dG(save, spawnKey);
      World::dS(save, spawnKey,
                Dyn::array({Dyn(toNumber(p.get(0)) / PIXELS), Dyn(toNumber(p.get(1)) / PIXELS)}));
    }
    arrays(mapOf("rafts"), [&](const Dyn& a) {
      divideAt(a, {1, 2}, PIXELS);
      scaleAt(a, {3, 4}, SPEED);
    });
    convertArrays(mapOf("flameballs"), [&](const Dyn& a) {
      std::string by = printed(a.get(5));
      return Dyn::map({{"x", Dyn(toNumber(a.get(1)) / PIXELS)},
                       {"y", Dyn(toNumber(a.get(2)) / PIXELS)},
                       {"speedX", Dyn(toNumber(a.get(3)) * SPEED)},
                       {"speedY", Dyn(toNumber(a.get(4)) * SPEED)},
                       {"shotBy", by.compare(0, 3, "new") == 0 ? Dyn(by.substr(3)) : a.get(5)}});
    });
    for (const char* base : {"arrows", "spears", "shurikens", "splashPotions", "carts", "mobs"})
      records(mapOf(base), [&](const Dyn& r) {
        divideFields(r, {"x", "y"}, PIXELS);
        scaleFields(r, {"speedX", "speedY"}, SPEED);
      });
  }
  if (World::dE(save, "portalCoords")) {
    Dyn p = World::dG(save, "portalCoords");
    World::dS(save, "portalCoords", Dyn::array({Dyn(toNumber(p.get(0)) / PIXELS), Dyn(toNumber(p.get(1)) / PIXELS)}));
  }
  for (const char* key : {"worldX", "worldY"})
    if (World::dE(save, key)) World::dS(save, key, Dyn(toNumber(World::dG(save, key)) / PIXELS));
}

}  // namespace world_upgrade_detail

int64_t World::versionToNumber(std::optional<std::string_view> version) {
  using namespace world_upgrade_detail;
  std::vector<std::string> parts = splitAt(version.value_or(""), '.');
  while (parts.size() < 4) parts.emplace_back("0");
  auto valueOf = [&parts](size_t i) { return leadingInteger(parts[i], true); };
  if (parts[0] == "1") {
    std::optional<int64_t> second = valueOf(1);
    std::optional<int64_t> third = valueOf(2);
    if (!second || *second > 30 || (*second == 30 && third && *third > 3)) parts[0] = "2";
  }
  int64_t sum = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    int64_t weight = 1;
    for (size_t k = i + 1; k < parts.size(); ++k) weight = saturatingMul(weight, 1000);
    sum = saturatingAdd(sum, saturatingMul(valueOf(i).value_or(0), weight));
  }
  return sum;
}

bool World::isVersionText(std::string_view version) {
  // One to four parts, each a whole number in decimal digits.
  std::vector<std::string> parts = world_upgrade_detail::splitAt(version, '.');
  if (parts.size() > 4) return false;
  for (const std::string& part : parts)
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
  return true;
}

void World::keepBeforeUpgrade(const std::optional<std::string>& version) {
  // A damaged version text would run steps on a save that never needed them (a current world
  // moved out of its ground, creative turned into survival): such a save is not opened at all.
  if (version && !isVersionText(*version))
    throw quorant::FormatError(quorant::cat("its version \"", *version, "\" is no version number"));
  if (!saveStorage) return;
  // The stored text as it was, beside the world: one copy per version, never replaced, under a
  // name the world list never shows. A copy that cannot be made stops the upgrade (and the
  // write over the original).
  saveStorage->keepCopy(quorant::cat(BEFORE_UPGRADE_MARK, version.value_or("unversioned")));
}

void World::upgradeStep(std::string_view step, const Dyn& saveMap) {
  using namespace world_upgrade_detail;
  if (step == "1.27") step127(saveMap, numberOfScenes);
  else if (step == "1.28") {
    migrateItems(saveMap, {{"cloth", "cloth", true, std::nullopt, RenameRule::BOTH},
                           {"dye", "dye", true, std::nullopt, RenameRule::ITEM}});
    step128(saveMap, numberOfScenes);
  } else if (step == "1.29") step129(*this, saveMap, numberOfScenes);
  else if (step == "1.29.1") step1291(saveMap, numberOfScenes);
  else if (step == "1.30") step130(saveMap, numberOfScenes);
  else if (step == "2.0") step20(saveMap, numberOfScenes);
  else if (step == "1.30.4")
    migrateItems(saveMap, {{"cl", "clore", false, std::nullopt, RenameRule::BLOCK},
                           {"dm", "dmore", false, std::nullopt, RenameRule::BLOCK},
                           {"cy", "cy1", false, std::nullopt, RenameRule::BLOCK}});
}

void World::updateWorldVersion(const Dyn& saveMap) {
  // worldVer stays the stored version throughout: every step is compared with it.
  const int64_t stored = versionToNumber(worldVer);
  for (std::string_view step : {"1.27", "1.28", "1.29", "1.29.1", "1.30", "2.0", "1.30.4"})
    if (stored < versionToNumber(step)) upgradeStep(step, saveMap);
  dS(saveMap, SaveKey::VERSION, Dyn(CURRENT_VERSION));
  worldVer = std::string(CURRENT_VERSION);
}

}  // namespace varnel
