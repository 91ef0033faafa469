// Members by name: every field of the world screen can be read and written given its name, and
// every method taken as a callable value, a closure, that keeps acting on its Game. Also the
// members whose whole behaviour is given as closures (forceCloseInventory, the pointer tests,
// renderVignette's neighbours and the three dynamic casts; getRandom and rightClickUp are
// their parts').
//
// A closure converts each argument to the parameter's type: numbers as the declared int or
// float, texts as texts, objects as the declared class or null; a missing or null argument of
// an optional parameter takes the method's default. A method with more than five parameters
// takes all of them as one list. The result comes back as a value (null for none).
//
// A method added to Game gets its row in `methodTable` below.
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "crafting/RecipeRecord.hpp"
#include "entities/Entity_Lightning.hpp"
#include "entities/Entity_Mob.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/RenderChunk.hpp"
#include "screens/Menu_Pause.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/Console.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Ref;

// [SECTION] members that exist as values

void Game::forceCloseInventory() {
  // Frame 1 is the closed inventory, so a second call does nothing. Otherwise the close is
  // requested first and the frame is then set to 1 directly, whatever the request left it at.
  if (inventario->currentFrame == 1) return;
  inventario->requestClose(true);
  inventario->gotoAndStop(1);
}

// Forwards to the world generator. It is a method of Game so that methodTable can bind it by name
// like the others; the two pointer tests below forward to the HUD for the same use.
double Game::getRandom() { return worldGen.getRandom(); }

bool Game::isMouseOverHotbar() const { return hud.isMouseOverHotbar(); }

bool Game::isMouseOverInventoryButton() const { return hud.isMouseOverInventoryButton(); }

// Only the hotbar counts here. The inventory button is not asked about, so a caller that must
// leave the button alone as well has to call isMouseOverInventoryButton itself.
bool Game::isMouseOverUI() const { return isMouseOverHotbar(); }

// A test rather than a conversion: a keyed value comes back as it is, and anything else, a list
// included, gives null.
Dyn Game::makeDynamicMap(const Dyn& value) { return value.isKeyed() ? value : Dyn(); }

// Arrays and lists both pass unchanged; a keyed value, a text or a number gives null. A caller
// that needs a real array even for a list wants makeArrayOfDynamicMaps below.
Dyn Game::makeDynamicArray(const Dyn& value) { return value.isArray() || value.isList() ? value : Dyn(); }

// An array is returned as it is, while a list is copied entry by entry into a new array, so
// pushing onto that result does not lengthen the list. The entries are passed on without a test of
// whether they are maps.
Dyn Game::makeArrayOfDynamicMaps(const Dyn& value) {
  if (value.isArray()) return value;
  if (!value.isList()) return Dyn();
  Dyn copy = Dyn::array();
  for (const Dyn& entry : value.items()) copy.push(entry);
  return copy;
}

namespace game_members_detail {

// --- values out ---

// The containers' conversions call one another: all are declared before any is defined.
template <class T>
Dyn toDyn(const std::optional<T>& v);
template <class T>
Dyn toDyn(const std::vector<T>& list);
template <class T, size_t N>
Dyn toDyn(const std::array<T, N>& list);

// The plain overloads from here on are chosen before the templates when both fit equally well.
// `field` and `bind` pick among them by the declared type of a member or result, so a type that
// fits none of them stops the build.
Dyn toDyn(bool v) { return Dyn(v); }
Dyn toDyn(int32_t v) { return Dyn(v); }
Dyn toDyn(double v) { return Dyn(v); }
Dyn toDyn(const std::string& v) { return Dyn(v); }
// Needed in its own right: without it a `const char*` would turn into a bool, because that
// built-in conversion is preferred to building a std::string, and a text would come out as true.
Dyn toDyn(const char* v) { return Dyn(v); }
Dyn toDyn(const std::optional<std::string>& v) { return v ? Dyn(*v) : Dyn(); }
// A member that already is a Dyn crosses without any conversion, whatever kind of value it holds.
Dyn toDyn(const Dyn& v) { return v; }
// The recipes read as their records; they are not replaced by name (only cleared, for a new build).
Dyn toDyn(const std::optional<RecipeTable>& table) { return recipeRecords(table); }
// Builds a new record at each read, so changing x in the result does not move the point in the
// game. The changed record has to be written back through setField. Rectangles and matrices behave
// the same way.
Dyn toDyn(const quorant::Point& p) { return Dyn::record({{"x", p.x}, {"y", p.y}}); }
Dyn toDyn(const quorant::Rectangle& r) {
  return Dyn::record({{"x", r.x}, {"y", r.y}, {"width", r.get_width()}, {"height", r.get_height()}});
}
Dyn toDyn(const quorant::Matrix4& m) {
  Dyn values = Dyn::array();
  // The values go out in their stored order, and the fromDyn for matrices reads them back in that
  // same order, so a matrix survives a round trip.
  for (double v : m.values) values.push(Dyn(v));
  return values;
}
// Dates cross as the value model's dates (milliseconds since 1970).
Dyn toDyn(const WallClockTime& t) { return t ? Dyn::date(*t) : Dyn(); }
Dyn toDyn(const BlockCell& c) { return Dyn::array({Dyn(c.x), Dyn(c.y)}); }
// A pointer target as its value form [x, y, fx, fy]; none as four nulls.
Dyn toDyn(const std::optional<BlockTarget>& t) {
  // Four nulls instead of one null keep the shape of a target, so a reader can still take element
  // 0. The matching fromDyn treats a null first element as no target, which lets this form be
  // written back.
  if (!t) return Dyn::array({Dyn(), Dyn(), Dyn(), Dyn()});
  return Dyn::array({Dyn(t->cell.x), Dyn(t->cell.y), Dyn(t->fx), Dyn(t->fy)});
}
Dyn toDyn(const ArmorOffset& o) {
  // The keys must stay the same as those the fromDyn for ArmorOffset reads, or an offset read by
  // name would lose that part when written back.
  return Dyn::record({{"matrix", toDyn(o.matrix)}, {"x", o.x}, {"y", o.y}, {"rotation", o.rotation}, {"hide", o.hide}});
}
Dyn toDyn(const std::function<void()>& task) {
  // The task is captured by value, so the callable does not depend on the member it was read from.
  // An empty task still gives a callable, one that does nothing, and arguments are ignored.
  return Dyn::function([task](std::span<const Dyn>) {
    if (task) task();
    return Dyn();
  });
}
template <class T>
requires std::is_base_of_v<quorant::Object, T> Dyn toDyn(const Ref<T>& object) {
  // The value refers to the same object, not to a copy, so what is changed through it is changed
  // in the game. A null reference gives null.
  return object ? Dyn::instance(Ref<quorant::Object>(object.get())) : Dyn();
}
// Objects that are no values of the model (sounds, the entity pools, the render chunks) read
// as null.
template <class T>
Dyn toDyn(const std::shared_ptr<T>&) {
  return Dyn();
}
template <class T>
Dyn toDyn(const std::optional<T>& v) {
  // A filled optional is converted by the overload for its content, an empty one gives null.
  // Optional texts and pointer targets have overloads of their own above, and those are preferred.
  return v ? toDyn(*v) : Dyn();
}
template <class T>
Dyn toDyn(const std::vector<T>& list) {
  // A new array with one entry per element, so its length is right even when the elements are no
  // values of the model: a vector of two shared pointers reads as [null, null].
  Dyn out = Dyn::array();
  for (const T& v : list) out.push(toDyn(v));
  return out;
}
template <class T, size_t N>
Dyn toDyn(const std::array<T, N>& list) {
  // A fixed array reads just like a vector. Its length matters only on the way back, where fromDyn
  // insists on exactly N entries.
  Dyn out = Dyn::array();
  for (const T& v : list) out.push(toDyn(v));
  return out;
}
template <class Map>
requires requires(const Map& m) { m.begin()->second; }
// The constraint asks only that the iterator leads to something with a `second`, so ordered and
// hashed maps both fit and vectors of plain values do not. The result is a new map whose values
// have gone through toDyn themselves.
Dyn toDyn(const Map& map) {
  Dyn out = Dyn::map();
  for (const auto& [key, value] : map) out.set(key, toDyn(value));
  return out;
}

// --- values in: false when the value cannot stand for the type ---

template <class T>
bool fromDyn(const Dyn& v, std::vector<T>& out);
template <class T, size_t N>
bool fromDyn(const Dyn& v, std::array<T, N>& out);

// Here and in each overload below, a refused value leaves `out` as it was, so setField can report
// false without having changed the field.
bool fromDyn(const Dyn& v, bool& out) {
  if (!v.isBool() && !v.isNumber() && !v.isNull()) return false;
  // A number counts as true unless it is 0, so 2 gives true. Null is let through as well and
  // becomes what asBool makes of it, while a text is refused.
  out = v.isNumber() ? v.asFloat() != 0 : v.asBool();
  return true;
}
// Strict about the kind, not about the size: flags and texts are refused, but a number with a
// fraction is accepted and goes through asInt.
bool fromDyn(const Dyn& v, int32_t& out) {
  if (!v.isNumber() && !v.isNull()) return false;
  out = v.asInt();
  return true;
}
bool fromDyn(const Dyn& v, double& out) {
  if (!v.isNumber() && !v.isNull()) return false;
  out = v.asFloat();
  return true;
}
// A number is not turned into a text here but refused. Null is accepted and goes through asString,
// so a plain text field has no separate state for "none"; the optional overload below does.
bool fromDyn(const Dyn& v, std::string& out) {
  if (!v.isString() && !v.isNull()) return false;
  out = v.asString();
  return true;
}
// Null empties the optional, a text fills it and any other kind is refused. An empty text is a
// value here, not the same as none.
bool fromDyn(const Dyn& v, std::optional<std::string>& out) {
  if (v.isNull())
    out.reset();
  else if (v.isString())
    out = v.asString();
  else
    return false;
  return true;
}
// The recipes by name: their list of records, or null, so that generateRecipes builds them anew.
bool fromDyn(const Dyn& v, std::optional<RecipeTable>& out) {
  // Two layers with different meanings: the outer optional tells whether the value could be read
  // at all, the inner one whether it holds a table. Null therefore has to arrive as a filled outer
  // one around an empty inner one.
  std::optional<std::optional<RecipeTable>> table = readRecipeRecords(v);
  if (!table) return false;
  out = std::move(*table);
  return true;
}
// Takes every kind of value, so writing a field declared as Dyn is never refused. Code that reads
// such a field has to test the kind itself.
bool fromDyn(const Dyn& v, Dyn& out) {
  out = v;
  return true;
}
// Accepts both {x, y} and [x, y]. A list that is not an array is refused, unlike for vectors
// below, and the elements themselves are not checked: a missing one goes through asFloat as null.
bool fromDyn(const Dyn& v, quorant::Point& out) {
  if (v.isKeyed())
    out.set(v.get("x").asFloat(), v.get("y").asFloat());
  else if (v.isArray())
    out.set(v.get(0).asFloat(), v.get(1).asFloat());
  else
    return false;
  return true;
}
// A pointer target from [x, y, fx, fy] (whole cells); null, or a list whose first element is
// null, is none.
bool fromDyn(const Dyn& v, std::optional<BlockTarget>& out) {
  if (v.isNull() || (v.isArray() && v.get(0).isNull())) {
    out.reset();
    return true;
  }
  // Only the cell is required. The two fractions fall back to 0, so [3, 5] is taken as cell (3, 5)
  // with fx and fy 0, while [3, null] is refused.
  if (!v.isArray() || !v.get(0).isNumber() || !v.get(1).isNumber()) return false;
  BlockTarget t;
  t.cell = BlockCell{v.get(0).asInt(), v.get(1).asInt()};
  t.fx = v.get(2).isNumber() ? v.get(2).asFloat() : 0;
  t.fy = v.get(3).isNumber() ? v.get(3).asFloat() : 0;
  out = t;
  return true;
}
// There is no general overload for optionals on this side, as toDyn has. A new field of another
// optional type needs its own fromDyn, or the build fails at its row.
bool fromDyn(const Dyn& v, std::optional<quorant::Point>& out) {
  if (v.isNull()) {
    out.reset();
    return true;
  }
  // Read into a local first, so a value that is no point leaves an existing point in place instead
  // of emptying it.
  quorant::Point p;
  if (!fromDyn(v, p)) return false;
  out = p;
  return true;
}
bool fromDyn(const Dyn& v, quorant::Rectangle& out) {
  // Only the keyed form is taken, with the same four keys that toDyn writes; an array of four
  // numbers is refused.
  if (!v.isKeyed()) return false;
  out = quorant::Rectangle(v.get("x").asFloat(), v.get("y").asFloat(), v.get("width").asFloat(),
                           v.get("height").asFloat());
  return true;
}
bool fromDyn(const Dyn& v, quorant::Matrix4& out) {
  // The length must be exactly 16, since the loop below fills all the values and a shorter array
  // would leave no number for some of them.
  if (!v.isArray() || v.size() != 16) return false;
  for (int32_t i = 0; i < 16; ++i) out.values[static_cast<size_t>(i)] = v.get(i).asFloat();
  return true;
}
// A plain number is taken just as a date is, as the same count of milliseconds, and null clears
// the time.
bool fromDyn(const Dyn& v, WallClockTime& out) {
  if (v.isNull())
    out.reset();
  else if (v.isDate() || v.isNumber())
    out = v.asFloat();
  else
    return false;
  return true;
}
bool fromDyn(const Dyn& v, ArmorOffset& out) {
  if (!v.isKeyed()) return false;
  ArmorOffset o;
  // A missing or null matrix is fine and leaves the one a new ArmorOffset starts with. A matrix
  // that is present but unreadable has the whole offset refused.
  if (!fromDyn(v.get("matrix"), o.matrix) && !v.get("matrix").isNull()) return false;
  o.x = v.get("x").asFloat();
  o.y = v.get("y").asFloat();
  o.rotation = v.get("rotation").asFloat();
  // Read by truthiness, so a record without this key gives an offset that is not hidden.
  o.hide = v.get("hide").truthy();
  out = o;
  return true;
}
bool fromDyn(const Dyn& v, std::function<void()>& out) {
  // Null is refused as well, so a task cannot be cleared by name, only replaced by another
  // function.
  if (!v.isFunction()) return false;
  // The function value is captured by copy, so the task can run long after the call that stored
  // it. It is called without arguments and its result is dropped.
  out = [v] { v.call(std::span<const Dyn>()); };
  return true;
}
template <class T>
requires std::is_base_of_v<quorant::Object, T>
bool fromDyn(const Dyn& v, Ref<T>& out) {
  if (v.isNull()) {
    out = nullptr;
    return true;
  }
  if (!v.isInstance()) return false;
  // The cast is made at run time, so an object of the declared class or of one derived from it is
  // accepted and any other instance is refused.
  T* object = dynamic_cast<T*>(&v.object());
  if (!object) return false;
  out = Ref<T>(object);
  return true;
}
// Such objects are not values of the model: only clearing them (null) is taken.
template <class T>
bool fromDyn(const Dyn& v, std::shared_ptr<T>& out) {
  // Inside a list or map the same holds for every element: nulls are taken and give null pointers,
  // and a single other value has the whole container refused.
  if (!v.isNull()) return false;
  out.reset();
  return true;
}
template <class T>
bool fromDyn(const Dyn& v, std::vector<T>& out) {
  if (!v.isArray() && !v.isList()) return false;
  // Filled aside and moved in only at the end, so the write is all or nothing: for a vector of
  // ints, [1, "a"] is refused and the old list stays complete.
  std::vector<T> list(v.size());
  for (size_t i = 0; i < list.size(); ++i)
    if (!fromDyn(v.get(static_cast<int32_t>(i)), list[i])) return false;
  out = std::move(list);
  return true;
}
template <class T, size_t N>
bool fromDyn(const Dyn& v, std::array<T, N>& out) {
  // The length must match exactly. A shorter list is not padded and a longer one is not cut off,
  // so code indexing the array can rely on all N elements having been given.
  if ((!v.isArray() && !v.isList()) || v.size() != N) return false;
  std::array<T, N> list{};
  for (size_t i = 0; i < N; ++i)
    if (!fromDyn(v.get(static_cast<int32_t>(i)), list[i])) return false;
  out = list;
  return true;
}
// Replaces the whole map and does not merge: keys missing from the value are gone afterwards. Keys
// arrive as texts, so the map's key type must be constructible from one.
template <class Map>
requires requires(Map& m) {
  m.begin()->second;
  m.clear();
}
bool fromDyn(const Dyn& v, Map& out) {
  if (!v.isKeyed()) return false;
  // Built aside like the lists. map[key] first makes a default entry, which fromDyn then fills; if
  // one entry is refused, the half-built map is thrown away and the field keeps its old content.
  Map map;
  for (const std::string& key : v.keys())
    if (!fromDyn(v.get(key), map[key])) return false;
  out = std::move(map);
  return true;
}

// --- fields ---

struct FieldEntry {
  // Points at a literal, the member's name made into text by the row macros. findField can
  // therefore use views of it as keys without copying.
  const char* name;
  // Converts at the moment of the call. For plain members the result is a snapshot that does not
  // follow later changes.
  std::function<Dyn(const Game&)> get;
  // Returns false when the value cannot stand for the field's type, and the field is then
  // unchanged.
  std::function<bool(Game&, const Dyn&)> set;
};

// A field of the screen's own or of the state its parts share.
template <class Owner, class T>
requires std::is_base_of_v<Owner, Game> FieldEntry field(const char* name, T Owner::*member) {
  // Owner is deduced separately because &Game::name has the type of the base class when the member
  // is inherited. The constraint lets such bases through and keeps out members of unrelated
  // classes.
  return {name, [member](const Game& g) { return toDyn(g.*member); },
          [member](Game& g, const Dyn& v) { return fromDyn(v, g.*member); }};
}
// A field of one of the screen's parts.
template <class Part, class T>
FieldEntry field(const char* name, Part Game::*part, T Part::*member) {
  // Goes through two member pointers, first to the part and then to the field in it: the row for
  // hotbarSlots reads g.hud.hotbarSlots. Part names do not appear in the field's name, so names
  // must be unique across all parts.
  return {name, [part, member](const Game& g) { return toDyn(g.*part.*member); },
          [part, member](Game& g, const Dyn& v) { return fromDyn(v, g.*part.*member); }};
}

FieldEntry pawsedEntry() {
  // Reads and writes through the accessors, so whatever set_pawsed does besides storing the flag
  // also happens when the field is set by name.
  return {"pawsed", [](const Game& g) { return Dyn(g.get_pawsed()); },
          [](Game& g, const Dyn& v) {
            bool value = false;
            // Converted before the setter is called, so a value of the wrong kind never reaches
            // set_pawsed.
            if (!fromDyn(v, value)) return false;
            g.set_pawsed(value);
            return true;
          }};
}

// The world is shared with the code that opened it: it is no value of the model and is not
// replaced by name.
FieldEntry worldEntry() {
  // The row exists although it gives nothing, so that the name is still reported as a field and
  // getMember finds it here instead of searching the methods.
  return {"world", [](const Game&) { return Dyn(); }, [](Game&, const Dyn&) { return false; }};
}

// Every field list of the world screen's own. A new list is added here; the checks below fail
// the build when one is missing.
#define GAME_FIELD_LISTS(X)     \
  VARNEL_GAME_PAUSE_FIELDS(X)   \
  VARNEL_GAME_VIEW_FIELDS(X)    \
  VARNEL_GAME_POOLS_FIELDS(X)   \
  VARNEL_GAME_POINTER_FIELDS(X) \
  VARNEL_GAME_REACH_FIELDS(X)   \
  VARNEL_GAME_SCREENS_FIELDS(X) \
  VARNEL_GAME_SOUNDS_FIELDS(X)  \
  VARNEL_GAME_TARGETS_FIELDS(X) \
  VARNEL_GAME_PLAYER_FIELDS(X)  \
  VARNEL_GAME_MODEL_FIELDS(X)   \
  VARNEL_GAME_DEFERRED_FIELDS(X)

// The screen's own lists and each part's list, every one expanded with its own row macro: a
// part added here takes a parameter, so no expansion below can leave it out.
#define GAME_ALL_FIELD_LISTS(OWN, WORLDGEN, HUD, TOOLTIPS, TUTORIAL_TOUCH, SKY, SCAVENGER_VIEW, SKINS, MOVEMENT,       \
                             MODEL, MOUSE, ITEM_USE, WEATHER, TABLES, WORLD_STEP, WORLD_VIEW)                          \
  GAME_FIELD_LISTS(OWN)                                                                                                \
  VARNEL_WORLDGEN_FIELDS(WORLDGEN) VARNEL_HUD_FIELDS(HUD) VARNEL_TOOLTIPS_FIELDS(TOOLTIPS)                             \
      VARNEL_TUTORIAL_TOUCH_FIELDS(TUTORIAL_TOUCH) VARNEL_SKY_FIELDS(SKY) VARNEL_SCAVENGER_VIEW_FIELDS(SCAVENGER_VIEW) \
          VARNEL_WORLD_SKINS_FIELDS(SKINS) VARNEL_PLAYER_MOVEMENT_FIELDS(MOVEMENT) VARNEL_PLAYER_MODEL_FIELDS(MODEL)   \
              VARNEL_MOUSE_BUTTONS_FIELDS(MOUSE) VARNEL_ITEM_USE_FIELDS(ITEM_USE) VARNEL_WEATHER_FIELDS(WEATHER)       \
                  VARNEL_CRAFTING_TABLES_FIELDS(TABLES) VARNEL_WORLD_STEP_FIELDS(WORLD_STEP)                           \
                      VARNEL_WORLD_VIEW_FIELDS(WORLD_VIEW)

// The rows of the lists, and the two fields without a row of their own: `pawsed` has no storage
// and `world` is no value.
constexpr std::string_view FIELD_ROWS[] = {
    GAME_ALL_FIELD_LISTS(QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME,
                         QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME,
                         QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME,
                         QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME, QUORANT_FIELD_NAME) "pawsed",
    "world"};

// The order in which fieldNames reports the fields: the world screen's declaration order as the
// system gives it, which interleaves the parts. Every row of the lists appears here exactly once.
constexpr std::string_view FIELD_ORDER[] = {"seed",
                                            "pawsed",
                                            "pawsedWasManuallySet",
                                            "showPauseScreenOnNextFrame",
                                            "loadWorld",
                                            "biome",
                                            "making",
                                            "generatingWorld",
                                            "defeatedEnder",
                                            "firstTime",
                                            "saveWarning",
                                            "world",
                                            "scene",
                                            "spawnskinTextureManager",
                                            "camera",
                                            "zoom",
                                            "darkness",
                                            "timeDarkness",
                                            "sessionDeaths",
                                            "ENDING",
                                            "musicCountdown",
                                            "renderChunks",
                                            "entityPools",
                                            "vectorRenderer",
                                            "worldGradientEntity",
                                            "vectorEntity",
                                            "particleEntity",
                                            "particles",
                                            "mouseWorldPosition",
                                            "lastSelectedBlock",
                                            "selectedBlockPoint",
                                            "canReach",
                                            "blockSelector",
                                            "miningCracks",
                                            "reticleLine",
                                            "reticlePlus",
                                            "inventario",
                                            "liquids",
                                            "cantMove",
                                            "caves",
                                            "closeRains",
                                            "placeDelay",
                                            "distanceX",
                                            "coalIronFrequency",
                                            "redstoneFrequency",
                                            "gravelFrequency",
                                            "diamondFrequency",
                                            "goldFrequency",
                                            "oddStoneFrequency",
                                            "topazFrequency",
                                            "reach",
                                            "lastWorldHeight",
                                            "slope",
                                            "currentY",
                                            "currentX",
                                            "atHeight",
                                            "noWater",
                                            "timeUntilNextBiome",
                                            "deepness",
                                            "hurtAnimation",
                                            "bonusChest",
                                            "lighting",
                                            "clouds",
                                            "console",
                                            "blackScreen",
                                            "takeScreenshot",
                                            "isScavenger",
                                            "scavengerPlayers",
                                            "scavengerPlayersScene",
                                            "scavengerPlayersEntity",
                                            "mouseCaptured",
                                            "effectIcons",
                                            "loadedEffectIcons",
                                            "effectIconLabels",
                                            "effectIconsEntity",
                                            "bottomTooltipEntity",
                                            "lastTooltipRecipeShown",
                                            "bottomTooltipCraftingEntitySmall",
                                            "bottomTooltipCraftingEntityBig",
                                            "bottomTooltipCraftingEntityFurnace",
                                            "bottomTooltipSlotsEntity",
                                            "bottomTooltipItemsEntity",
                                            "bottomTooltipItemNumbersEntity",
                                            "bottomTooltipSlotPositions",
                                            "bottomTooltipInventorySlots",
                                            "rightTooltipEntity",
                                            "lastRightTooltipItemsShown",
                                            "rightTooltipItems",
                                            "rightTooltipItemsEntity",
                                            "achievementsEntity",
                                            "achievementsEntityFrame",
                                            "achievementMessage",
                                            "bossBarEntity",
                                            "bossBarFrame",
                                            "signText",
                                            "signAlpha",
                                            "signLastShowed",
                                            "signEntity",
                                            "hudToggle",
                                            "soundCarousel",
                                            "closestMinableBlock",
                                            "rotAngle",
                                            "furthestEmptyBlock",
                                            "gCMTimer",
                                            "generateEnder",
                                            "generateNether",
                                            "finishedNether",
                                            "inRoom",
                                            "startBamboo",
                                            "numBamboo",
                                            "startPumpkinPatch",
                                            "numPumpkins",
                                            "largeSlope",
                                            "lastSlope",
                                            "lastPole",
                                            "waterHeight",
                                            "slopeNoMatterWhat",
                                            "snowyRegion",
                                            "itemUseAnimationTimer",
                                            "itemUseAnimationSelectedItem",
                                            "itemUseAnimationSelectedItemType",
                                            "eatingAnimation",
                                            "bowAnimation",
                                            "jumpTimer",
                                            "visibility",
                                            "rainVol",
                                            "rainPan",
                                            "airTimer",
                                            "suffocate",
                                            "upKey",
                                            "inWater",
                                            "falling",
                                            "leftKey",
                                            "rightKey",
                                            "sneaking",
                                            "leftable",
                                            "rightable",
                                            "wasFalling",
                                            "wasLeftable",
                                            "wasRightable",
                                            "transformMobs",
                                            "miningAnimation",
                                            "wasFallingSpeed",
                                            "startUnderwaterTimer",
                                            "wasFallingAndNotFalling",
                                            "playingRainSound",
                                            "screenTilter",
                                            "isShiftClickAndContinue",
                                            "waitTillMouseIsUp",
                                            "waitTillRightMouseIsUp",
                                            "stopMiningAnimation",
                                            "interactLock",
                                            "mouseBlock",
                                            "bowDrawbackFrame",
                                            "bowDrawbackPool",
                                            "bowDrawbackBowQuad",
                                            "bowDrawbackItemRenderer",
                                            "bowDrawbackX",
                                            "bowDrawbackY",
                                            "doThunder",
                                            "keysX",
                                            "leftSprinting",
                                            "rightSprinting",
                                            "wasSprinting",
                                            "blockX",
                                            "blockY",
                                            "blockAtFeet",
                                            "blockAtLegs",
                                            "blockAtHead",
                                            "standingOn1",
                                            "standingOn2",
                                            "characterPool",
                                            "characterItemPool",
                                            "characterHandItemRenderer",
                                            "characterQuad",
                                            "characterMatrix",
                                            "characterCurrentFrame",
                                            "characterXScale",
                                            "characterRotation",
                                            "characterFrameTimer",
                                            "characterFrameNumber",
                                            "characterWalkAnimation",
                                            "characterSkinVisible",
                                            "characterColorTransform",
                                            "charColor",
                                            "characterArmorRenderers",
                                            "armorOffsets",
                                            "animate",
                                            "renamedBalloons",
                                            "ranWorldLogicOnce",
                                            "currentlyMining",
                                            "currentlyMiningBlock",
                                            "itemMessageCountdown",
                                            "itemMessageText",
                                            "recipes",
                                            "potionData",
                                            "effectData",
                                            "enchantBookTypesList",
                                            "hotbarBounds",
                                            "inventoryButtonBounds",
                                            "touchControlsEntity",
                                            "touchControlsMatrix",
                                            "touchScale",
                                            "touchPadPosition",
                                            "touchButtonPosition1",
                                            "touchButtonPosition2",
                                            "touchButtonPosition3",
                                            "touchPad1Pressed",
                                            "touchPad2Pressed",
                                            "touchPad3Pressed",
                                            "touchPad4Pressed",
                                            "touchButtonPressed1",
                                            "touchButtonPressed2",
                                            "touchButtonPressed3",
                                            "hudEntity",
                                            "hotbarEntity",
                                            "hotbarSlotEntity",
                                            "hotbarSlots",
                                            "hotbarItemEntity",
                                            "hotbarNumberEntity",
                                            "wasMouseOverInventoryButton",
                                            "lastAirBarBubble",
                                            "popLastAirBarBubble",
                                            "scavengerUIBackdropEntity",
                                            "scavengerUIEntity",
                                            "scavengerUITopEntity",
                                            "scavengerItemsEntity",
                                            "scavengerStartAnimationEntity",
                                            "scavengerItems",
                                            "scavengerStartAnimationStartTime",
                                            "scavengerStartAnimationEndTime",
                                            "scavengerStartAnimationEnded",
                                            "scavengerIntroCountdownSeconds",
                                            "scavengerLastItemRevealed",
                                            "scavengerStartedEndSfx",
                                            "secondsSinceAnimationStart",
                                            "secondsUntilAnimationEnd",
                                            "secondsSinceEndOfAnimation",
                                            "scavengerWinTopTextBackdropEntity",
                                            "scavengerWinPlayerEntity",
                                            "scavengerSequenceFireworksSecond",
                                            "scavengerSequenceFireworksSecondOffset",
                                            "tutorialUIEntity",
                                            "tutorialFrame",
                                            "tutorialTimerIn",
                                            "tutorialTimerOut",
                                            "hasMoved",
                                            "hasJumped",
                                            "hasMined",
                                            "itemNumberTexture",
                                            "endOfFrameTasks",
                                            "portalling",
                                            "vignetteEntity",
                                            "skinLoadingCallbacks",
                                            "loadedSkinFrames",
                                            "background",
                                            "farGradient",
                                            "closeGradient",
                                            "sun",
                                            "moon",
                                            "stars",
                                            "backgroundLoop",
                                            "backgroundImage",
                                            "bgTreesImage",
                                            "sunAndMoonImage",
                                            "starsImage",
                                            "bgFrame",
                                            "bgPlaying",
                                            "shifting",
                                            "mouseD",
                                            "rMouseD",
                                            "treatingClickAsRightClick",
                                            "isDoubleClick",
                                            "isDoubleRightClick",
                                            "lastMouseDown",
                                            "lastRightMouseDown",
                                            "mouseWheelThing"};

template <size_t N, size_t M>
consteval size_t countIn(const std::string_view (&list)[N], const std::string_view (&other)[M], size_t i) {
  // Counts every appearance instead of stopping at the first, because the checks below have to
  // tell "once" from "twice".
  size_t count = 0;
  for (const std::string_view& name : other) count += name == list[i] ? 1 : 0;
  return count;
}
// The index of the first name of `list` that does not appear exactly once in `other`; N when
// every one does.
template <size_t N, size_t M>
consteval size_t firstNotOnceIn(const std::string_view (&list)[N], const std::string_view (&other)[M]) {
  // With the lists {a, b} and {a, b, b}, a is found once and b twice, so the result is 1. With {a,
  // b} in both it is 2, the length, which the assertions below read as success.
  for (size_t i = 0; i < N; ++i)
    if (countIn(list, other, i) != 1) return i;
  return N;
}
// This direction catches a field that was added to a list but not to FIELD_ORDER. Without it
// fieldTable would silently leave the field out, as it keeps only rows whose name it finds there.
static_assert(firstNotOnceIn(FIELD_ROWS, FIELD_ORDER) == std::size(FIELD_ROWS),
              "a field of a list is missing from FIELD_ORDER or appears there twice (the index is FIELD_ROWS')");
// The other direction catches a stale or misspelt name in FIELD_ORDER, and a name that two lists
// share. Together the two checks make the lists the same set, each name once.
static_assert(firstNotOnceIn(FIELD_ORDER, FIELD_ROWS) == std::size(FIELD_ORDER),
              "a name of FIELD_ORDER is no field of any list, or two lists hold it (the index is FIELD_ORDER's)");

// The type and any further arguments of a list entry are dropped, since `field` deduces the type
// from the member pointer. Each row ends with its own comma, which is why pawsedEntry() follows
// the expansion in fieldTable without one.
#define GAME_FIELD_ENTRY(type, name, ...) field(#name, &Game::name),
// From here on each macro names one part of the screen and its class. They are passed to
// GAME_ALL_FIELD_LISTS by position, so their order in fieldTable must follow that macro's
// parameters.
#define WORLDGEN_FIELD_ENTRY(type, name, ...) field(#name, &Game::worldGen, &WorldGenerator::name),
#define HUD_FIELD_ENTRY(type, name, ...) field(#name, &Game::hud, &Hud::name),
#define TOOLTIPS_FIELD_ENTRY(type, name, ...) field(#name, &Game::tooltips, &Tooltips::name),
#define TUTORIAL_TOUCH_FIELD_ENTRY(type, name, ...) field(#name, &Game::tutorialTouch, &TutorialAndTouch::name),
#define SKY_FIELD_ENTRY(type, name, ...) field(#name, &Game::sky, &Sky::name),
#define SCAVENGER_VIEW_FIELD_ENTRY(type, name, ...) field(#name, &Game::scavengerView, &ScavengerView::name),
#define SKINS_FIELD_ENTRY(type, name, ...) field(#name, &Game::skins, &WorldSkins::name),
#define MOVEMENT_FIELD_ENTRY(type, name, ...) field(#name, &Game::movement, &PlayerMovement::name),
#define MODEL_FIELD_ENTRY(type, name, ...) field(#name, &Game::model, &PlayerModel::name),
#define MOUSE_FIELD_ENTRY(type, name, ...) field(#name, &Game::mouse, &MouseButtons::name),
#define ITEM_USE_FIELD_ENTRY(type, name, ...) field(#name, &Game::itemUse, &ItemUse::name),
#define WEATHER_FIELD_ENTRY(type, name, ...) field(#name, &Game::weather, &Weather::name),
#define TABLES_FIELD_ENTRY(type, name, ...) field(#name, &Game::tables, &CraftingTables::name),
#define WORLD_STEP_FIELD_ENTRY(type, name, ...) field(#name, &Game::worldStep, &WorldStep::name),
#define WORLD_VIEW_FIELD_ENTRY(type, name, ...) field(#name, &Game::worldView, &WorldView::name),

const std::vector<FieldEntry>& fieldTable() {
  // Built once, at the first call, and not changed afterwards. findField keeps pointers into this
  // vector, so nothing may be added to it later.
  static const std::vector<FieldEntry> table = [] {
    // At this point the rows stand in the order of the lists, part after part, which is not the
    // order to be reported.
    std::vector<FieldEntry> rows = {
        GAME_ALL_FIELD_LISTS(GAME_FIELD_ENTRY, WORLDGEN_FIELD_ENTRY, HUD_FIELD_ENTRY, TOOLTIPS_FIELD_ENTRY,
                             TUTORIAL_TOUCH_FIELD_ENTRY, SKY_FIELD_ENTRY, SCAVENGER_VIEW_FIELD_ENTRY, SKINS_FIELD_ENTRY,
                             MOVEMENT_FIELD_ENTRY, MODEL_FIELD_ENTRY, MOUSE_FIELD_ENTRY, ITEM_USE_FIELD_ENTRY,
                             WEATHER_FIELD_ENTRY, TABLES_FIELD_ENTRY, WORLD_STEP_FIELD_ENTRY, WORLD_VIEW_FIELD_ENTRY)
            pawsedEntry(),
        worldEntry()};
    std::vector<FieldEntry> ordered;
    ordered.reserve(rows.size());
    // For each name the matching row is moved to the result. The scan covers all rows every time,
    // but runs only once. A moved row has lost its functions, yet it is not picked again, because
    // the assertions above allow each name only once.
    for (std::string_view name : FIELD_ORDER)
      for (FieldEntry& row : rows)
        if (name == row.name) ordered.push_back(std::move(row));
    return ordered;
  }();
  return table;
}

const FieldEntry* findField(std::string_view name) {
  // The keys are views of the rows' literals and the values point into the static table, so both
  // stay valid for as long as the index does.
  static const std::unordered_map<std::string_view, const FieldEntry*> index = [] {
    std::unordered_map<std::string_view, const FieldEntry*> m;
    for (const FieldEntry& e : fieldTable()) m.emplace(e.name, &e);
    return m;
  }();
  auto it = index.find(name);
  // Null is the answer for an unknown name; getField, setField and getMember each test for it.
  return it == index.end() ? nullptr : it->second;
}

// --- closures ---

// The storage of one converted argument: texts are read in place from the argument values,
// which live as long as the call.
template <class P>
using Stored = std::conditional_t<std::is_same_v<std::decay_t<P>, std::string_view>, std::string_view, std::decay_t<P>>;

// Converts an argument to a parameter's type. Unlike fromDyn it has no way to refuse: a value of
// the wrong kind still gives something, such as none or a default, and the method is called with
// that.
template <class T>
T argAs(const Dyn& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    // The same rule as when a flag field is written: any number but 0 is true.
    return v.isNumber() ? v.asFloat() != 0 : v.asBool();
  } else if constexpr (std::is_same_v<D, int32_t>) {
    return v.asInt();
  } else if constexpr (std::is_same_v<D, double>) {
    return v.asFloat();
  } else if constexpr (std::is_same_v<D, std::string_view> || std::is_same_v<D, std::string>) {
    // For a string_view this is a view into the argument's own text, not a copy. `v` must
    // therefore be a value that outlives the call, which convertArg takes care of.
    return D(v.asString());
  } else if constexpr (std::is_same_v<D, std::optional<std::string>>) {
    // For the optional types a value of another kind counts as not given: the number 5 passed for
    // an optional text gives none, not "5".
    return v.isString() ? D(v.asString()) : D();
  } else if constexpr (std::is_same_v<D, std::optional<int32_t>>) {
    return v.isNumber() ? D(v.asInt()) : D();
  } else if constexpr (std::is_same_v<D, std::optional<double>>) {
    return v.isNumber() ? D(v.asFloat()) : D();
  } else if constexpr (std::is_same_v<D, std::optional<std::string_view>>) {
    return v.isString() ? D(v.asString()) : D();
  } else if constexpr (std::is_same_v<D, Dyn>) {
    // Passed on untouched, so a method with a Dyn parameter has to check the kind itself.
    return v;
  } else if constexpr (std::is_same_v<D, quorant::Point>) {
    quorant::Point p;
    // The result is ignored on purpose of the rule above: a value that is neither keyed nor an
    // array leaves the point as it was constructed.
    fromDyn(v, p);
    return p;
  } else if constexpr (std::is_same_v<D, ParticleSpan>) {
    // Expects a record with `start` and `size`; no other form, such as a pair in an array, is
    // looked at.
    return ParticleSpan{v.get("start").asFloat(), v.get("size").asFloat()};
  } else if constexpr (std::is_same_v<D, RECIPE_TYPE>) {
    // By its number (0 none, 1 the small grid, 2 the big one); anything else is none.
    const int32_t n = v.isInt() ? v.asInt() : 0;
    // The range is tested before the cast, so no number outside the enumeration reaches a method:
    // 2 gives BIG_CRAFTING, while 3 and -1 give NONE.
    return n >= 0 && n <= static_cast<int32_t>(RECIPE_TYPE::BIG_CRAFTING) ? static_cast<RECIPE_TYPE>(n)
                                                                          : RECIPE_TYPE::NONE;
  } else {
    // The condition depends on D, so it fails only when a method with such a parameter is bound.
    // Object parameters end up here too, which is why wordWrap, with its font, has a row written
    // by hand.
    static_assert(sizeof(D) == 0, "no conversion from a value to this parameter type");
  }
}

struct MethodEntry {
  // Also the key in findMethod's index, so it must point at text that lives as long as the
  // program, as the literals from the macros do.
  const char* name;
  int32_t arity;  // -1: more than five, taken as one list
  bool isStatic;  // called on the class by name, not on a world screen
  // Takes the Game as a plain pointer. getMember passes its own, while getStatic passes null, so
  // the function of a row marked isStatic must not use it.
  std::function<Dyn(Game*, std::span<const Dyn>)> call;
};

template <size_t I, class P, size_t FirstDefault, class Defaults>
Stored<P> convertArg(std::span<const Dyn> args, const Defaults& defaults) {
  // Defaults belong to the last parameters. addToInventory has four parameters and three defaults,
  // so FirstDefault is 1, and a missing third argument (I = 2) takes the default at index 1, which
  // is 0.
  if constexpr (I >= FirstDefault) {
    // Null counts as missing only for parameters with a default. For the others it goes on to
    // argAs and is converted like any value.
    if (I >= args.size() || args[I].isNull()) return Stored<P>(std::get<I - FirstDefault>(defaults));
  }
  // Stands in for an argument that was not given. It is static because a string_view made from it
  // has to stay valid after this function returns; a local value would be gone by then.
  static const Dyn missing;
  return argAs<Stored<P>>(I < args.size() ? args[I] : missing);
}

// Wraps a callable into a row: the arguments are converted one by one, `invoke` is called with
// them, and its result goes back through toDyn. R and P are named by the caller, while the
// callable and the defaults are deduced.
template <class R, class... P, class Invoke, class... D>
MethodEntry bind(const char* name, bool isStatic, Invoke invoke, D... defaults) {
  static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
  constexpr size_t count = sizeof...(P);
  [[maybe_unused]] constexpr size_t firstDefault = count - sizeof...(D);
  auto defaultValues = std::make_tuple(defaults...);
  // Captures copies of the callable and the defaults, since the row outlives this call: it is
  // stored in the static method table.
  auto call = [invoke, defaultValues](Game* g, std::span<const Dyn> given) -> Dyn {
    std::span<const Dyn> args = given;
    if constexpr (count > 5) {
      // With more than five parameters only the first argument is looked at, and it must be a
      // list. Arguments passed one by one are all treated as missing, so defaults apply where
      // there are some and nulls are converted elsewhere.
      if (!given.empty() && (given[0].isArray() || given[0].isList())) {
        // The span points into the list itself, and text parameters are views into its elements,
        // so the list has to stay unchanged while the method runs.
        const std::vector<Dyn>& list = given[0].items();
        args = std::span<const Dyn>(list.data(), list.size());
      } else {
        args = {};
      }
    }
    auto values = [&]<size_t... I>(std::index_sequence<I...>) {
      // All arguments are converted and stored before the method is called. Arguments beyond the
      // last parameter are never looked at.
      return std::tuple<Stored<P>...>(convertArg<I, P, firstDefault>(args, defaultValues)...);
    }
    (std::index_sequence_for<P...>{});
    if constexpr (std::is_void_v<R>) {
      // The stored values are handed over as lvalues, so they also fit parameters taken by
      // reference. What a method writes to such a parameter changes this tuple only, not the
      // caller's value.
      std::apply([&](auto&... a) { invoke(g, a...); }, values);
      return Dyn();
    } else {
      // The method's return type selects the toDyn overload, so a method whose result has no
      // conversion cannot be given a row and fails to build.
      return std::apply([&](auto&... a) { return toDyn(invoke(g, a...)); }, values);
    }
  };
  // The arity counts every parameter, those with defaults included. The limit of five must match
  // the test inside `call`, or a closure would announce one form and expect the other.
  return {name, count > 5 ? -1 : static_cast<int32_t>(count), isStatic, call};
}

// Pointers to const and to non-const methods are different types, hence two overloads. The name
// must stand for one function in Game, because the parameter types are deduced from &Game::name.
template <class R, class... P, class... D>
MethodEntry method(const char* name, R (Game::*fn)(P...), D... defaults) {
  return bind<R, P...>(
      name, false, [fn](Game* g, auto&... a) -> R { return (g->*fn)(a...); }, defaults...);
}
template <class R, class... P, class... D>
MethodEntry method(const char* name, R (Game::*fn)(P...) const, D... defaults) {
  return bind<R, P...>(
      name, false, [fn](Game* g, auto&... a) -> R { return (g->*fn)(a...); }, defaults...);
}
// For functions without an object, which are plain function pointers. The Game is accepted and
// ignored so that the row has the same shape as a method's.
template <class R, class... P, class... D>
MethodEntry function(const char* name, bool isStatic, R (*fn)(P...), D... defaults) {
  return bind<R, P...>(
      name, isStatic, [fn](Game*, auto&... a) -> R { return fn(a...); }, defaults...);
}
// __VA_OPT__ adds the comma only when defaults follow, so a row can be written with the name
// alone.
#define GAME_METHOD(name, ...) method(#name, &Game::name __VA_OPT__(, ) __VA_ARGS__)
// Such a function needs no object but is offered only through a world screen:
// getMember("deepCompare") gives a closure, while getStatic("deepCompare") gives null.
#define GAME_FUNCTION(name, ...) function(#name, false, &Game::name __VA_OPT__(, ) __VA_ARGS__)
// Marks the row as static, so that getStatic and staticOperationNames find it and methodNames
// leaves it out.
#define GAME_STATIC(name, ...) function(#name, true, &Game::name __VA_OPT__(, ) __VA_ARGS__)

using std::nullopt;

const std::vector<MethodEntry>& methodTable() {
  // The defaults are repeated here because a function pointer does not carry them. When a default
  // argument changes in Game, its row must change too, or calls by name keep the old value. They
  // are listed for the last parameters, in order, and the rows' order is also the order of
  // methodNames.
  static const std::vector<MethodEntry> table = {
      // The frame, the logic step, achievements, travel, camera and pause, sounds.
      GAME_METHOD(run),
      GAME_METHOD(inGame),
      GAME_METHOD(inGame1),
      GAME_METHOD(unlockAchieve),
      GAME_METHOD(renderAchievementMessage),
      GAME_METHOD(initAchievementsMessage),
      GAME_METHOD(usePortalNether),
      GAME_METHOD(usePortalEnd),
      GAME_METHOD(usePortal, 1),
      GAME_METHOD(exit),
      GAME_METHOD(resetCamera),
      GAME_METHOD(resize),
      GAME_METHOD(get_pawsed),
      GAME_METHOD(set_pawsed),
      GAME_METHOD(requestSound, 0.0, 0.0, 1.0, 0.0, 1.0),
      GAME_METHOD(getVolumeToPlayer),
      GAME_FUNCTION(getPanToPlayer),
      GAME_METHOD(blockSound),
      // The members that exist as values.
      GAME_METHOD(forceCloseInventory),
      GAME_METHOD(getRandom),
      GAME_METHOD(isMouseOverHotbar),
      GAME_METHOD(isMouseOverInventoryButton),
      GAME_METHOD(isMouseOverUI),
      GAME_METHOD(renderVignette),
      GAME_METHOD(rightClickUp),
      // World and block updates. (The block snapshots and the render chunk lookup hand out
      // objects that are no values of the model: createBlockStateObject, applyBlockState and
      // getRenderChunk have no closures; tests/src/app/GameMemberNames.txt says so too.)
      GAME_METHOD(onCertainInterval),
      GAME_METHOD(newLightning),
      GAME_METHOD(getWater),
      GAME_METHOD(isFullWater),
      GAME_METHOD(ifDark),
      GAME_FUNCTION(isEmptyBlock),
      GAME_METHOD(getSnowRegion),
      GAME_METHOD(setSnowRegion),
      GAME_METHOD(getDifficultyNumber),
      GAME_METHOD(raycastSolidBlock),
      GAME_METHOD(runBlockEventsFrame),
      GAME_METHOD(updateAround),
      GAME_METHOD(reloadBlock),
      GAME_METHOD(makeBlock),
      GAME_METHOD(abortRedstoneTorchesAround),
      GAME_METHOD(removeFiresAround),
      GAME_METHOD(mineBlock, false, false),
      GAME_METHOD(requestRemove, false, false, false),
      // Sky, darkness and the world's drawing.
      GAME_METHOD(calculateDarkness),
      GAME_METHOD(initSky),
      GAME_METHOD(renderSky),
      GAME_METHOD(updateCelestialBodies),
      GAME_METHOD(updateFarGradient),
      GAME_METHOD(updateCloseGradient),
      GAME_METHOD(updateTrees),
      GAME_METHOD(renderWorld),
      GAME_METHOD(renderSelector),
      GAME_METHOD(renderCracks),
      GAME_METHOD(initVignette),
      GAME_METHOD(renderBlock),
      // The player.
      GAME_METHOD(doPlayerLogic),
      GAME_METHOD(mineAndPlaceCode),
      GAME_METHOD(getFurthestEmptyBlock2, false),
      GAME_METHOD(manageEffects),
      GAME_METHOD(initEffects),
      GAME_METHOD(addEffect, std::string_view("poison"), 10, 1.0, false, false, 1.0),
      GAME_METHOD(hasEffect),
      GAME_METHOD(initEffectsIcons),
      GAME_METHOD(resetEffectIcons),
      GAME_METHOD(renderEffectIcons),
      GAME_METHOD(splashAPotion, true),
      GAME_METHOD(isRiding),
      GAME_METHOD(setGamemode),
      GAME_METHOD(pickCombinedColor),
      GAME_METHOD(updateArmorRenderers),
      GAME_METHOD(renderPlayer),
      GAME_METHOD(renderArmor),
      GAME_METHOD(renderBowDrawback),
      GAME_METHOD(doFrostWalker),
      GAME_METHOD(selectedBlock),
      GAME_METHOD(ouch),
      GAME_METHOD(onKeyDown),
      GAME_METHOD(mD2),
      GAME_METHOD(mMC),
      GAME_METHOD(mU2),
      GAME_METHOD(rMD),
      GAME_METHOD(rMU),
      GAME_METHOD(mouseWheelHandler),
      GAME_METHOD(rightClickDown),
      GAME_METHOD(getRotAngle),
      GAME_METHOD(get_blockX),
      GAME_METHOD(get_blockY),
      GAME_METHOD(sneakingOrUsingItem),
      // Items and slots.
      GAME_FUNCTION(deepCompare),
      GAME_FUNCTION(sameExtras),
      GAME_FUNCTION(emptyPotion),
      GAME_METHOD(isEmpty, std::optional<int32_t>()),
      GAME_METHOD(addToInventory, 1, 0, Dyn()),
      GAME_METHOD(addToInventoryOrDrop, 1, 0, Dyn(), std::optional<double>(), std::optional<double>()),
      GAME_METHOD(findInInventory),
      GAME_METHOD(storeItem),
      GAME_METHOD(storeItemToData),
      GAME_METHOD(openInventario),
      GAME_METHOD(getItemName),
      GAME_METHOD(itemFromBlock),
      GAME_METHOD(blockMatchesItem),
      GAME_METHOD(showBottomTooltip, std::optional<std::string>(), RECIPE_TYPE::NONE, Dyn()),
      GAME_METHOD(showRightTooltip),
      GAME_METHOD(initBottomTooltip),
      GAME_METHOD(initTooltipRecipe),
      GAME_METHOD(initRightTooltip),
      GAME_METHOD(initRightTooltipItems),
      GAME_METHOD(updateSelectedInventoryItemStuff, true),
      GAME_METHOD(itemMessageChangeItem),
      GAME_METHOD(getEffectsTooltips),
      // World generation.
      GAME_METHOD(initializeWorldGen, std::optional<std::string>(), Dyn(true), 1, false, false),
      GAME_METHOD(ef2),
      GAME_METHOD(getBiome),
      GAME_FUNCTION(stringToSeed),
      GAME_METHOD(randomNumber),
      GAME_METHOD(rTA),
      GAME_METHOD(makeTree, false, false),
      GAME_METHOD(makeGiantMushroom, false),
      GAME_METHOD(makeMine, std::optional<std::string_view>(), false),
      GAME_METHOD(makeCavern),
      GAME_METHOD(makeEnderMine),
      GAME_METHOD(makeMobSpawner),
      GAME_METHOD(buildRoom),
      GAME_METHOD(buildHall),
      GAME_METHOD(buildLadder),
      GAME_METHOD(buildStaircase),
      GAME_METHOD(prizeChest, std::optional<std::string_view>()),
      // Entities and particles.
      GAME_METHOD(runWorldLogic),
      GAME_METHOD(entityLogic),
      GAME_METHOD(entityLogicBalloon),
      GAME_METHOD(entityLogicCart),
      GAME_METHOD(entityLogicFlameball),
      GAME_METHOD(entityLogicProjectile),
      GAME_METHOD(entityLogicSplashPotion),
      GAME_METHOD(entityLogicEnderCrystal),
      GAME_METHOD(entityLogicXpOrb),
      GAME_METHOD(entityLogicDrop),
      GAME_METHOD(entityLogicFallingBlock),
      GAME_METHOD(entityLogicRaft),
      GAME_METHOD(entityLogicMob),
      GAME_METHOD(damageEntity, 1),
      GAME_METHOD(getMob),
      GAME_METHOD(getClosestMob),
      GAME_METHOD(getBreedableMob),
      GAME_METHOD(getGrowableMob),
      GAME_METHOD(fallingBlockCollision),
      GAME_METHOD(dropXP, 0, false, false),
      GAME_METHOD(runParticles),
      GAME_METHOD(removeEntity),
      GAME_METHOD(addParticles, 0, 5, ParticleSpan{}, ParticleSpan{}, false, Dyn()),
      // Recipes and potions.
      GAME_METHOD(generateRecipes),
      GAME_METHOD(initPotionData),
      // The HUD.
      GAME_METHOD(generateItemNumberTexture),
      GAME_METHOD(initHUD),
      GAME_METHOD(renderHUD),
      GAME_METHOD(renderHotbar),
      GAME_METHOD(renderXPBar),
      GAME_METHOD(renderHealthBar),
      GAME_METHOD(renderHungerBar),
      GAME_METHOD(renderArmorBar),
      GAME_METHOD(renderAirBar),
      GAME_METHOD(renderItemMessage),
      GAME_METHOD(renderReticle),
      GAME_METHOD(renderTutorial),
      GAME_METHOD(initBossBar),
      GAME_METHOD(renderBossBar),
      GAME_METHOD(showSign),
      GAME_METHOD(initSign),
      GAME_METHOD(renderSign),
      GAME_METHOD(updateHotbarBounds),
      GAME_METHOD(renderTouchControls),
      // Menus, console, multiplayer, skins.
      GAME_METHOD(openPauseMenu),
      GAME_METHOD(interpretCommand, false),
      GAME_METHOD(getGameRule),
      GAME_METHOD(convertObjectToItem, true),
      GAME_METHOD(convertObjectToExtras),
      GAME_METHOD(parseCoordinate, std::string_view("x")),
      GAME_FUNCTION(parseSlashes),
      GAME_METHOD(checkForScavengerItem),
      GAME_METHOD(throwDirtBall),
      GAME_METHOD(removeDirtBall),
      GAME_METHOD(revealFinalItems),
      GAME_METHOD(initScavengerUI),
      GAME_METHOD(renderScavengerIntroSequence),
      GAME_METHOD(renderScavengerUI),
      GAME_METHOD(getScavengerItemScale),
      GAME_METHOD(getScavengerItemPosition, 0.0),
      GAME_METHOD(renderScavengerWinSequence),
      GAME_METHOD(getSkinObject),
      // Interface texts.
      GAME_FUNCTION(secondsToString),
      // The property rules.
      GAME_METHOD(getBlockColor),
      GAME_METHOD(canMineBlock),
      GAME_METHOD(startMiningBlock),
      GAME_METHOD(addDrop, 1, Dyn(), Dyn()),
      GAME_METHOD(damageTool),
      GAME_METHOD(damageArmor),
      GAME_METHOD(matchBlockDataPlaceOn),
      GAME_METHOD(matchCanPlaceOn),
      GAME_METHOD(matchCanPlaceOnDirect),
      GAME_METHOD(getClosestBlock, false),
      GAME_METHOD(getFurthestEmptyBlock, false, false),
      GAME_METHOD(useTargetBlock),
      GAME_METHOD(collision, true, true, false),
      GAME_METHOD(collisionWithLiquid, false),
      GAME_METHOD(canBeOnFire),
      GAME_METHOD(canCatchOnFire),
      GAME_METHOD(canFireExistAt),
      GAME_METHOD(extinguishBlock),
      GAME_METHOD(useBonemeal),
      GAME_METHOD(pushBlock, 12, false),
      GAME_METHOD(canEatFood),
      GAME_METHOD(startUseItem, 0),
      GAME_METHOD(useItemAnimation),
      GAME_METHOD(useItem),
      GAME_METHOD(resetUseItem),
      GAME_METHOD(useBed),
      GAME_METHOD(explode, false, true, std::string_view()),
      GAME_METHOD(igniteTNT),
      GAME_METHOD(useUpItem, std::optional<int32_t>()),
      GAME_METHOD(enchant, Dyn(), Dyn()),
      GAME_FUNCTION(pickRandomEnchant),
      GAME_FUNCTION(hasEnchantment),
      GAME_FUNCTION(enchantFitsKind),
      // What the lower subsystems reach of the parts above them. (playerControls hands out a
      // snapshot struct and weakScreen a weak handle, no values of the model: they have no
      // closures.)
      GAME_METHOD(inventoryOpen),
      GAME_METHOD(pauseScreenOpen),
      GAME_METHOD(setBossBarFrame),
      GAME_METHOD(rainNearThePlayer),
      GAME_METHOD(rainHitsMobs),
      GAME_METHOD(sendDirtBallThrow),
      // The static operations.
      GAME_STATIC(item, std::optional<int32_t>(), Dyn(), Dyn()),
      GAME_STATIC(emptyItem),
      GAME_STATIC(isEmptyItem),
      GAME_STATIC(hasExtras),
      GAME_STATIC(uniqueID),
      GAME_STATIC(migrateSpeed),
      GAME_STATIC(migrateDampening),
      GAME_STATIC(migrateAcc),
      GAME_STATIC(angleBetweenVectors),
      {"wordWrap", 4, true,
       [](Game*, std::span<const Dyn> args) -> Dyn {
         // The font is an object argument: without one there is nothing to measure with.
         Dyn font = args.size() > 1 ? args[1] : Dyn();
         // The class is checked as well: an object that is not a BitmapFont gives the same null
         // result as no font at all.
         auto* f = font.isInstance() ? dynamic_cast<quorant::BitmapFont*>(&font.object()) : nullptr;
         if (!f) return Dyn();
         int32_t maxLines = args.size() > 3 && !args[3].isNull() ? args[3].asInt() : 0;
         // The row bypasses convertArg, so it fills in missing arguments itself: an empty text, 0
         // for the third argument and 0 for maxLines, the last also when it is given as null.
         return Dyn(Game::wordWrap(args.empty() ? "" : args[0].asString(), *f, args.size() > 2 ? args[2].asInt() : 0,
                                   maxLines));
       }},
      GAME_STATIC(parseCommandObject),
      GAME_STATIC(makeDynamicMap),
      GAME_STATIC(makeDynamicArray),
      GAME_STATIC(makeArrayOfDynamicMaps),
  };
  return table;
}

const MethodEntry* findMethod(std::string_view name) {
  // Built once, like the field index, with pointers into the static table. emplace does not
  // overwrite, so if a name had two rows the first would be called, although the lists of names
  // would report both.
  static const std::unordered_map<std::string_view, const MethodEntry*> index = [] {
    std::unordered_map<std::string_view, const MethodEntry*> m;
    for (const MethodEntry& e : methodTable()) m.emplace(e.name, &e);
    return m;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

// Makes a new array at each call, so a caller that changes the result does not change the
// constants behind it.
Dyn stringList(std::span<const char* const> values) {
  Dyn out = Dyn::array();
  for (const char* v : values) out.push(Dyn(v));
  return out;
}

}  // namespace game_members_detail

// [SECTION] members by name
//
// Every field can be read and written by its name, and every method taken as a callable value.
// Values cross as the value model has them: numbers, flags and texts as themselves, points as
// {x, y}, rectangles as {x, y, width, height}, matrices as their 16 values, lists and maps as new
// arrays and maps, engine and game objects as instances. Objects that are no values of the model
// (the world, the entity pools, the render chunks) read as null and can only be cleared by name;
// the world, shared with the code that opened it, cannot be replaced at all.

// The 277 field names in the system's declaration order (FIELD_ORDER), `pawsed` second.
const std::vector<std::string>& Game::fieldNames() {
  // Taken from the ordered table, so the names and the rows cannot drift apart. The list is made
  // once and the returned reference stays valid for the rest of the run.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& e : game_members_detail::fieldTable()) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

// Null for a name that is no field.
Dyn Game::getField(std::string_view name) const {
  const auto* entry = game_members_detail::findField(name);
  // Null is returned for an unknown name and also for a field whose value reads as null, so the
  // result alone does not tell the two apart; fieldNames does.
  return entry ? entry->get(*this) : Dyn();
}

// False when there is no such field or it cannot take the value's kind.
bool Game::setField(std::string_view name, const Dyn& value) {
  const auto* entry = game_members_detail::findField(name);
  // Without a row the setter is not called. With one, the result is the setter's own: for example
  // "world" is a known field, yet the answer is always false.
  return entry && entry->set(*this, value);
}

// The value of a field, or a closure of a method bound to this Game, or a static operation; null
// for an unknown name. A method's closure shares the ownership of this Game, so this Game must be
// owned by a shared pointer.
Dyn Game::getMember(std::string_view name) {
  // Fields are looked up first, so a field would hide a method of the same name. The value is read
  // now and does not follow the field afterwards.
  if (const auto* field = game_members_detail::findField(name)) return field->get(*this);
  const auto* entry = game_members_detail::findMethod(name);
  // A name without a row may still be one of the constant lists, such as "biomes", which only
  // getStatic knows.
  if (!entry) return getStatic(name);
  // Decided before ownership is taken below, so static operations can be had from a Game that no
  // shared pointer owns. For a method, shared_from_this throws std::bad_weak_ptr in that case.
  if (entry->isStatic) return getStatic(name);
  // The closure shares the ownership of this Game: it keeps acting on it after another world
  // has been opened.
  std::shared_ptr<Game> self = shared_from_this();
  // The function is copied into the closure next to the owning pointer, so calling it needs no
  // second lookup by name.
  auto call = entry->call;
  return Dyn::function([self, call](std::span<const Dyn> args) { return call(self.get(), args); });
}

// The static values and operations by name; null for an unknown name.
Dyn Game::getStatic(std::string_view name) {
  using namespace game_members_detail;
  // The constants are tested before the method table. The first three are built as new arrays at
  // each call, while the two enchantment values are returned as they are.
  if (name == "newgroundsAchievementNames") return stringList(newgroundsAchievementNames);
  if (name == "achievements") return stringList(achievements);
  if (name == "biomes") return stringList(biomes);
  if (name == "enchantTypes") return enchantTypes;
  if (name == "enchantmentNames") return enchantmentNames;
  const auto* entry = findMethod(name);
  // A method that needs a world screen gives null here just like an unknown name, because there is
  // no Game to call it on.
  if (!entry || !entry->isStatic) return Dyn();
  auto call = entry->call;
  // Passes null for the Game, which is why only rows marked isStatic may get this far.
  return Dyn::function([call](std::span<const Dyn> args) { return call(nullptr, args); });
}

// The names of the methods and of the static operations that closures can be taken of.
std::vector<std::string> Game::methodNames() {
  // Built anew at each call, in the order of the table. Functions listed with GAME_FUNCTION are
  // included, as they are reached through a Game even though they need none.
  std::vector<std::string> out;
  for (const auto& e : game_members_detail::methodTable())
    if (!e.isStatic) out.emplace_back(e.name);
  return out;
}

// Names only what can be called. The constant lists that getStatic also answers for, such as
// "achievements", are not among them.
std::vector<std::string> Game::staticOperationNames() {
  std::vector<std::string> out;
  for (const auto& e : game_members_detail::methodTable())
    if (e.isStatic) out.emplace_back(e.name);
  return out;
}

// A method's number of parameters as its closure counts them: 0 to 5, or -1 for a method with
// more, whose closure takes all its arguments as one list. -2 for an unknown name.
int32_t Game::closureArity(std::string_view name) {
  const auto* entry = game_members_detail::findMethod(name);
  // For example "item" gives 4 with its three defaulted parameters counted, and
  // addToInventoryOrDrop, which has six, gives -1. The name of a field gives -2, since only the
  // method table is searched.
  return entry ? entry->arity : -2;
}

}  // namespace varnel
