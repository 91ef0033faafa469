/*
 * Builds the tables of items offered per tab at compile time and turns their entries into item
 * values at run time. Each table is filled run by run through one small builder, and assertions
 * tie the number of entries written to the declared size, so a changed list and its size must be
 * edited together. The tab list refers to those tables, and `tabs()` hands it out without copying.
 * An entry is only a compact description: `namingItem()` expands it into an item array, and
 * `item()` adds a potion's effects from the data passed in. A list shows either one tab's entries
 * or a set of found entries by pointer.
 */
#include "inventory/CreativeCatalogue.hpp"

#include <initializer_list>
#include <string>
#include <utility>

#include "crafting/PotionRecord.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"

namespace varnel {

namespace {

using quorant::Dyn;
using Entry = CreativeEntry;
using Names = std::initializer_list<std::string_view>;

// The order every coloured run of the catalogue follows.
constexpr std::array<std::string_view, 16> COLOURS{"white",  "lightgray", "gray",   "black",      "brown", "purple",
                                                   "magenta", "red",      "orange", "pink",       "yellow",
                                                   "lightgreen", "green", "cyan",   "lightblue",  "blue"};
// The potions of the Brewing tab; all but water come in a splash form too.
constexpr std::array<std::string_view, 14> POTIONS{"water",        "healing",        "harming", "swiftness",
                                                   "slowness",     "poison",         "regeneration", "strength",
                                                   "weakness",     "fireresistance", "waterbreathing", "leaping",
                                                   "invisibility", "nightvision"};
// The mobs that have a spawn egg in the library.
constexpr std::array<std::string_view, 21> EGG_MOBS{
    "pig",    "sheep",   "wolf",     "chicken", "cow",   "mooshroom", "cowctus",      "zombie", "skeleton", "creeper", "spider",
    "enderman", "nethereye", "blaze", "slime", "magmacube", "rabbit", "squid", "zombiepigman", "ghast", "bat"};

// One tab's entries, filled run by run at compile time; a run past the end does not compile.
template <size_t N>
struct Runs {
  // Slots not yet written hold default entries, so a table declared too large would end in blank
  // ones; the assertions on `n` below catch that.
  std::array<Entry, N> items{};
  // The next free slot while filling, and the number of entries written once the table is done.
  size_t n = 0;

  // The list's own storage ends with the call, but the entries copy the views, and those point at
  // string literals that last for the whole run.
  constexpr Runs& ids(Names list) {
    for (std::string_view id : list) items[n++] = Entry{Entry::Kind::ID, id, {}, {}, 0};
    return *this;
  }
  constexpr Runs& variant(std::string_view id, std::string_view text) {
    items[n++] = Entry{Entry::Kind::TEXT, id, text, {}, 0};
    return *this;
  }
  // Adds one TEXT entry per text in the array's order, leaving out those named in `except`. A name
  // in `except` that matches no text is ignored, and the count then comes out larger than
  // intended.
  template <size_t M>
  constexpr Runs& variants(std::string_view id, const std::array<std::string_view, M>& texts, Names except = {}) {
    for (std::string_view text : texts) {
      bool skipped = false;
      for (std::string_view e : except) skipped = skipped || e == text;
      if (!skipped) variant(id, text);
    }
    return *this;
  }
  // Starts at index 1 to pass over water, so water must stay first in `POTIONS`. These entries
  // need two extras, type and category, so they are RECORD entries with a field count of 2; the 14
  // potions give 13 of them.
  constexpr Runs& splashPotions() {
    for (size_t i = 1; i < POTIONS.size(); ++i)
      items[n++] = Entry{Entry::Kind::RECORD, "potion", {}, {{{ItemExtra::TYPE, POTIONS[i]}, {ItemExtra::CATEGORY, ItemExtra::SPLASH}}}, 2};
    return *this;
  }
};

// 65 plain ids, 17 cloths, 17 of `gs` and 24 more ids make the 123 declared.
constexpr auto BUILDING = [] {
  Runs<123> t;
  t.ids({"r",          "cs",        "sb",        "ms",        "ob",        "br",        "dt",        "dtg",
         "cdt",        "farm",      "myc",       "gdt",       "wd",        "wd1",       "wp",        "b",
         "clore",      "in",        "gd",        "dmore",     "rs",        "os",        "lap",       "to",
         "egem",       "tob",       "ib",        "gb",        "db",        "lapb",      "clb",       "sd",
         "ss",         "cy1",       "brick",     "bricks",    "snowblock", "ice",       "fice",      "gv",
         "books",      "staircs",   "stairr",    "stairn",    "stairbrick", "stairwp",  "stairsb",   "stairib",
         "stairgb",    "stairdb",   "stairob",   "stairbr",   "stairbbb",  "halfcs",    "halfr",     "halfn",
         "halfbrick",  "halfwp",    "halfsb",    "halfib",    "halfgb",    "halfdb",    "halfob",    "halfbr",
         "halfbbb"});
  t.variants("cloth", COLOURS).variant("cloth", "rainbow");
  // The plain `gs` comes first as an ID entry without a type, then its 16 coloured forms.
  t.ids({"gs"}).variants("gs", COLOURS);
  t.ids({"portalstone", "n", "nb", "rnb", "glow", "magma", "nwb", "ssd", "boneb", "es", "pf", "dsb", "hcl", "bbb",
         "bdob", "bddt", "bdwp", "bdr", "bdcs", "bdbricks", "bdnb", "bdsb", "bdbooks", "bdbbb"});
  return t;
}();

// 8 ids, 1 bed, 46 ids and 17 carpets make 72.
constexpr auto DECORATIONS = [] {
  Runs<72> t;
  t.ids({"craft", "oven", "chest", "echest", "cmp", "enchant", "anvil", "tag"});
  t.variant("bed", "red");
  t.ids({"dr",   "idr",  "bbdr", "td1", "sign", "sl",     "lv",   "lv1",   "lv2",   "lv3",  "lv4",  "st",
         "ladder", "fnc", "fncg", "nfnc", "nfncg", "ibar",  "th",   "degg",  "lgr",   "shrub", "ds",  "fw1",
         "fw2",  "ms1",  "ms2",  "msb1", "msb2", "msb3",   "msb4", "bb",    "ct",    "sw",   "lp",   "coral",
         "lant", "bk",   "wbk",  "lbk",  "abk",  "web",    "rp",   "mobSpawner", "moss", "ortorch"});
  t.variants("carpet", COLOURS).variant("carpet", "rainbow");
  return t;
}();

constexpr auto TOOLS = [] {
  Runs<60> t;
  t.ids({"WoodenPickaxe", "StonePickaxe", "IronPickaxe",  "GoldPickaxe",  "DiamondPickaxe", "WoodenShovel",
         "StoneShovel",   "IronShovel",   "GoldShovel",   "DiamondShovel", "WoodenAxe",     "StoneAxe",
         "IronAxe",       "GoldAxe",      "DiamondAxe",   "WoodenHoe",    "StoneHoe",       "IronHoe",
         "GoldHoe",       "DiamondHoe",   "WoodenSword",  "StoneSword",   "IronSword",      "GoldSword",
         "DiamondSword",  "bow",          "arrow",        "spear",        "bshur",          "Shear",
         "fas",           "fr",           "coas",         "clock",        "compass",        "LeatherCap",
         "LeatherShirt",  "LeatherPants", "LeatherShoes", "IronCap",      "IronShirt",      "IronPants",
         "IronShoes",     "GoldCap",      "GoldShirt",    "GoldPants",    "GoldShoes",      "DiamondCap",
         "DiamondShirt",  "DiamondPants", "DiamondShoes", "DragonCap",    "DragonShirt",    "DragonPants",
         "DragonShoes",   "SnowCap",      "AfroCap",      "PartyCap",     "ShadesCap",      "MustacheCap"});
  return t;
}();

constexpr auto FOOD = [] {
  Runs<68> t;
  t.ids({"egg",    "fireegg", "or",      "lemon",  "lemonb", "ap",       "gap",     "gasd",   "capple", "crml",
         "sc",     "sugar",   "cake",    "ccake",  "icec",   "cegg",     "ppotato", "bseed",  "beet",   "wseed",
         "mel",    "mels",    "gmels",   "jl",     "pseed",  "lade",     "apade",   "orade",  "mbk",    "pk",
         "pkp",    "carrot",  "gcarrot", "wheat",  "hay",    "bread",    "ccb",     "cookie", "ccane",  "potato",
         "bpotato", "seed",   "pork",    "cpork",  "bacon",  "cbacon",   "beef",    "cbeef",  "chicken", "cchicken",
         "nugget", "mutton",  "cmutton", "rabbit", "crabbit", "fi",      "cfi",     "salmon", "csalmon", "clown",
         "puff",   "se",      "fse",     "rf",     "bowl",   "soup",     "rabbitsoup", "beetsoup"});
  return t;
}();

constexpr auto REDSTONE = [] {
  Runs<13> t;
  t.ids({"rsd", "rstorch", "button", "wpp", "pp", "lever", "piston", "spiston", "dispense", "dropper", "light", "note",
         "TNT"});
  return t;
}();

constexpr auto TRANSPORT = [] {
  Runs<10> t;
  t.ids({"raft", "cart", "cartTNT", "cartoven", "cartchest", "rail", "raila", "raild", "railp", "saddle"});
  return t;
}();

// 3 ids, the empty potion, 1 id, 14 potions and 13 splash potions make 32. A potion added to
// `POTIONS` after water adds two entries here, so the size, the assertion and the catalogue's
// total all change with it.
constexpr auto BREWING = [] {
  Runs<32> t;
  t.ids({"brew", "cauldron", "bp"}).variant("potion", "empty").ids({"boe"});
  t.variants("potion", POTIONS).splashPotions();
  return t;
}();

// 35 ids, 21 eggs, 12 dyes, 2 ids, 17 of `bl` and 5 of `mh` make 92.
constexpr auto MISCELLANEOUS = [] {
  Runs<92> t;
  t.ids({"dm",   "ii",   "ironn", "gi",      "goldn", "cl",        "cl2",    "oddrock", "topaz", "egemd", "cy",   "snowb",
         "gss",  "nbr",  "yellowdust", "nw", "bone",  "bonem",     "paper",  "book",    "ep",    "eoe",   "blazer",
         "dscl", "slimeball", "slimeb", "magmac", "gt", "fiber",     "gp",     "flint",   "feather", "leather",
         "rleather", "rfoot"});
  t.variants("megg", EGG_MOBS);
  // Four of the 16 colours are left out, and the other 12 keep the shared order.
  t.variants("dye", COLOURS, {"white", "black", "brown", "blue"});
  t.ids({"ll", "ink"});
  t.variants("bl", COLOURS).variant("bl", "ghast");
  t.variant("mh", "zombie").variant("mh", "skeleton").variant("mh", "creeper").variant("mh", "enderdragon");
  // The type is the text "1", not the number, and reaches the item as a string.
  t.variant("mh", "1");
  return t;
}();

static_assert(BUILDING.n == 123 && DECORATIONS.n == 72 && TOOLS.n == 60 && FOOD.n == 68);
static_assert(REDSTONE.n == 13 && TRANSPORT.n == 10 && BREWING.n == 32 && MISCELLANEOUS.n == 92);

constexpr std::array<CreativeTab, CreativeCatalogue::TABS> TAB_LIST{{
    {"Building Blocks", "wp", "", BUILDING.items},
    {"Decorations", "shrub", "", DECORATIONS.items},
    {"Tools and Armor", "DiamondPickaxe", "", TOOLS.items},
    {"Food and Crops", "bread", "", FOOD.items},
    {"Redstone", "rsd", "", REDSTONE.items},
    {"Transportation", "railp", "", TRANSPORT.items},
    {"Brewing", "potion", "healing", BREWING.items},
    {"Miscellaneous Items", "megg", "chicken", MISCELLANEOUS.items},
}};

// Sums the tabs at compile time: 123 + 72 + 60 + 68 + 13 + 10 + 32 + 92 = 470, which the
// catalogue's declared total must equal.
constexpr size_t countEntries() {
  size_t n = 0;
  for (const CreativeTab& tab : TAB_LIST) n += tab.items.size();
  return n;
}
// The array takes its size from `TABS`, and missing initialisers would compile as blank tabs.
// Raising the constant alone therefore stops here.
static_assert(TAB_LIST.size() == 8);
static_assert(countEntries() == CreativeCatalogue::ENTRIES);

constexpr std::string_view POTION = "potion";

// An item is a four-element array with the extras last. Callers here pass a record even when there
// are no extras.
Dyn makeItem(std::string_view id, Dyn extras) {
  return Dyn::array({Dyn(id), Dyn(1), Dyn(0), std::move(extras)});
}

}  // namespace

// An ID entry gets an empty extras record, a TEXT entry its type, and a RECORD entry its listed
// fields. Splash healing, for instance, gets the type "healing" and the splash category.
Dyn CreativeEntry::namingItem() const {
  Dyn extras = Dyn::record();
  if (kind == Kind::TEXT) extras.set(ItemExtra::TYPE, Dyn(text));
  for (uint8_t i = 0; i < fieldCount; ++i) extras.set(fields[i].key, Dyn(fields[i].value));
  return makeItem(id, extras);
}

// Potion effects are looked up by the type that `namingItem()` has just set, so that call must
// come first. They are cloned, so changing the made item does not alter `potionData`. If no potion
// is found, the item keeps only its naming extras.
Dyn CreativeEntry::item(const Dyn& potionData) const {
  Dyn made = namingItem();
  if (kind != Kind::ID && id == POTION) {
    ItemView view(made);
    PotionRecord potion = PotionRecord::of(potionData, view.extra(ItemExtra::TYPE));
    // A potion without effects of its own (water) still gets the key, holding nothing.
    if (potion.exists()) view.setExtra(ItemExtra::EFFECTS, quorant::Helpers::clone(potion.get(PotionRecord::EFFECTS)));
  }
  return made;
}

// Fields are compared position by position, so the same fields in another order count as
// different. Checking the counts first lets one bound serve both entries.
bool CreativeEntry::operator==(const CreativeEntry& other) const {
  if (kind != other.kind || id != other.id || text != other.text || fieldCount != other.fieldCount) return false;
  for (uint8_t i = 0; i < fieldCount; ++i)
    if (fields[i].key != other.fields[i].key || fields[i].value != other.fields[i].value) return false;
  return true;
}

// Built like an entry's naming item, with at most a type: the Brewing icon is a healing potion
// without effects.
Dyn CreativeTab::icon() const {
  Dyn extras = Dyn::record();
  if (!iconType.empty()) extras.set(ItemExtra::TYPE, Dyn(iconType));
  return makeItem(iconId, extras);
}

std::span<const CreativeTab, CreativeCatalogue::TABS> CreativeCatalogue::tabs() { return TAB_LIST; }

CreativeList CreativeList::ofTab(const CreativeTab& tab) {
  CreativeList list;
  list.tab_ = tab.items;
  return list;
}

// The flag is set whatever the vector holds, so an empty result is still marked as results. Only
// pointers are kept, so the entries must outlive the list.
CreativeList CreativeList::ofResults(std::vector<const CreativeEntry*> results) {
  CreativeList list;
  list.results_ = true;
  list.found_ = std::move(results);
  return list;
}

}  // namespace varnel
