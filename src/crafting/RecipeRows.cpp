// The recipe table: every crafting recipe of the game, one row a line, in the order the grid
// tries them (the first recipe the grid satisfies gives the result).
#include "crafting/RecipeRows.hpp"

#include <array>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "blockdata/Colors.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {
namespace {

// These short names keep a row of the table on one line and say, in its third column, how `parse`
// must read the fourth. They are plain constants of the enum, so the `switch` in `parse` sees the
// same values under their full names. A row marked with the wrong letter is still valid C++, and
// it fails only if its input breaks the rules of the type it names: a nine-cell pattern marked as
// relative would parse, just with other coordinates.
constexpr RecipeInput R = RecipeInput::RELATIVE;
constexpr RecipeInput A = RecipeInput::ABSOLUTE;
constexpr RecipeInput K = RecipeInput::KEEP_EXTRA;
constexpr RecipeInput L = RecipeInput::LARGE_BOX;
constexpr RecipeInput C = RecipeInput::CONTAINS;
constexpr RecipeInput D = RecipeInput::DYE_KEEP_EXTRA;
// The last four types go by whole words, because they are used in one row each. The enumerators
// are scoped, so a constant may bear the same name as its enumerator without a clash. Rows of
// these types must have an empty input string, which `parse` checks.
constexpr RecipeInput RAINBOW = RecipeInput::RAINBOW;
constexpr RecipeInput RAINBOW_CAP = RecipeInput::RAINBOW_CAP;
constexpr RecipeInput CARPET = RecipeInput::CARPET;
constexpr RecipeInput FIX = RecipeInput::FIX;
// An output without any extras record.
constexpr const char* NO_EXTRAS = nullptr;

// clang-format off
constexpr RecipeRow ROWS[] = {
    // Wood, tools and the first blocks
    {"wp", 4, R, "wd"},
    {"st", 4, R, "wp | wp"},
    {"th", 4, R, "cl/cl2 | st/bb"},
    {"craft", 1, R, "wp wp | wp wp"},
    {"WoodenPickaxe", 1, A, "wp wp wp | . st/bb . | . st/bb ."},
    {"StonePickaxe", 1, A, "cs cs cs | . st/bb . | . st/bb ."},
    {"IronPickaxe", 1, A, "ii ii ii | . st/bb . | . st/bb ."},
    {"GoldPickaxe", 1, A, "gi gi gi | . st/bb . | . st/bb ."},
    {"DiamondPickaxe", 1, A, "dm dm dm | . st/bb . | . st/bb ."},
    {"WoodenAxe", 1, R, "wp wp | st/bb wp | st/bb ."},
    {"WoodenAxe", 1, R, "wp wp | wp st/bb | . st/bb"},
    {"StoneAxe", 1, R, "cs cs | st/bb cs | st/bb ."},
    {"StoneAxe", 1, R, "cs cs | cs st/bb | . st/bb"},
    {"IronAxe", 1, R, "ii ii | st/bb ii | st/bb ."},
    {"IronAxe", 1, R, "ii ii | ii st/bb | . st/bb"},
    {"GoldAxe", 1, R, "gi gi | st/bb gi | st/bb ."},
    {"GoldAxe", 1, R, "gi gi | gi st/bb | . st/bb"},
    {"DiamondAxe", 1, R, "dm dm | st/bb dm | st/bb ."},
    {"DiamondAxe", 1, R, "dm dm | dm st/bb | . st/bb"},
    {"WoodenShovel", 1, R, "wp | st/bb | st/bb"},
    {"StoneShovel", 1, R, "cs | st/bb | st/bb"},
    {"IronShovel", 1, R, "ii | st/bb | st/bb"},
    {"GoldShovel", 1, R, "gi | st/bb | st/bb"},
    {"DiamondShovel", 1, R, "dm | st/bb | st/bb"},
    {"WoodenSword", 1, R, "wp | wp | st/bb"},
    {"StoneSword", 1, R, "cs | cs | st/bb"},
    {"IronSword", 1, R, "ii | ii | st/bb"},
    {"GoldSword", 1, R, "gi | gi | st/bb"},
    {"DiamondSword", 1, R, "dm | dm | st/bb"},
    {"WoodenHoe", 1, R, "wp wp | st/bb . | st/bb ."},
    {"WoodenHoe", 1, R, "wp wp | . st/bb | . st/bb"},
    {"StoneHoe", 1, R, "cs cs | st/bb . | st/bb ."},
    {"StoneHoe", 1, R, "cs cs | . st/bb | . st/bb"},
    {"IronHoe", 1, R, "ii ii | st/bb . | st/bb ."},
    {"IronHoe", 1, R, "ii ii | . st/bb | . st/bb"},
    {"GoldHoe", 1, R, "gi gi | st/bb . | st/bb ."},
    {"GoldHoe", 1, R, "gi gi | . st/bb | . st/bb"},
    {"DiamondHoe", 1, R, "dm dm | st/bb . | st/bb ."},
    {"DiamondHoe", 1, R, "dm dm | . st/bb | . st/bb"},
    {"dr", 1, R, "wp wp | wp wp | wp wp"},
    {"bbdr", 1, R, "bbb bbb | bbb bbb | bbb bbb"},
    {"idr", 1, R, "ii ii | ii ii | ii ii"},
    {"td1", 2, R, "wp wp wp | wp wp wp"},
    {"oven", 1, A, "cs cs cs | cs . cs | cs cs cs"},
    {"jl", 1, R, "pk | th"},
    {"ladder", 3, A, "st/bb . st/bb | st/bb st/bb st/bb | st/bb . st/bb"},
    {"chest", 1, A, "wp wp wp | wp . wp | wp wp wp"},
    // Storage blocks and back
    {"ib", 1, L, "ii"},
    {"gb", 1, L, "gi"},
    {"db", 1, L, "dm"},
    {"lapb", 1, L, "ll"},
    {"clb", 1, L, "cl"},
    {"lemonb", 1, L, "lemon"},
    {"slimeb", 1, L, "slimeball"},
    {"ii", 9, R, "ib"},
    {"gi", 9, R, "gb"},
    {"dm", 9, R, "db"},
    {"ll", 9, R, "lapb"},
    {"cl", 9, R, "clb"},
    {"cy1", 1, R, "cy cy | cy cy"},
    {"lemon", 9, R, "lemonb"},
    {"slimeball", 9, R, "slimeb"},
    {"gs", 1, R, "gss gss | gss gss"},
    {"gs", 1, R, "gss gss | gss gss"},  // the same as the row above, so never used
    {"bk", 1, R, "ii . ii | . ii ."},
    {"bowl", 1, R, "wp . wp | . wp ."},
    {"snowblock", 1, R, "snowb snowb | snowb snowb"},
    {"ice", 1, R, "snowblock snowblock | snowblock snowblock"},
    {"fiber", 3, R, "web"},
    // Beds
    {"bed", 1, R, "cloth~* cloth~* cloth~* | wp wp wp", "*"},
    {"bed", 1, D, "bed{white}", "", "white"},
    // Mechanisms, tools and things
    {"TNT", 2, A, "gp sd gp | sd gp sd | gp sd gp"},
    {"rp", 1, R, "fiber | fiber | fiber"},
    {"fiber", 3, R, "rp"},
    {"Shear", 1, R, "ii . | . ii"},
    {"Shear", 1, R, ". ii | ii ."},
    {"bricks", 1, R, "brick brick | brick brick"},
    {"clock", 1, A, ". gi . | gi rsd gi | . gi ."},
    {"compass", 1, A, ". ii . | ii rsd ii | . ii ."},
    {"fas", 1, R, "ii . | . flint"},
    {"fas", 1, R, ". ii | flint ."},
    {"fas", 1, R, "flint . | . ii"},
    {"fas", 1, R, ". flint | ii ."},
    {"rstorch", 2, R, "rsd | st/bb"},
    {"button", 1, R, "r | r"},
    {"lever", 1, R, "st/bb | cs"},
    {"pp", 1, R, "r r"},
    {"wpp", 1, R, "wp wp"},
    {"light", 1, A, ". rsd . | rsd glow rsd | . rsd ."},
    {"mobSpawner", 1, A, "ibar ibar ibar | ibar bone ibar | ibar ibar ibar"},
    {"ortorch", 2, R, "oddrock | st/bb"},
    {"portalstone", 1, A, "ob ob ob | ob egemd ob | ob ob ob"},
    {"glow", 1, R, "yellowdust yellowdust | yellowdust yellowdust"},
    {"note", 1, A, "wp wp wp | wp rsd wp | wp wp wp"},
    {"piston", 1, A, "wp wp wp | cs ii cs | cs rsd cs"},
    {"nugget", 4, R, "cchicken"},
    {"ss", 1, R, "sd sd | sd sd"},
    {"bow", 1, A, ". st/bb fiber | st/bb . fiber | . st/bb fiber"},
    {"bow", 1, A, "fiber st/bb . | fiber . st/bb | fiber st/bb ."},
    {"arrow", 4, R, "flint | st/bb | feather"},
    {"spear", 4, R, ". . flint | . st/bb . | st/bb . ."},
    // Food
    {"soup", 1, C, "bowl ms1 ms2"},
    {"bread", 1, R, "wheat wheat wheat"},
    {"gap", 1, A, "gi gi gi | gi ap gi | gi gi gi"},
    // Nether bricks, stone bricks, signs and sweets
    {"nb", 1, R, "nbr nbr | nbr nbr"},
    {"rnb", 1, R, "nbr nw | nw nbr"},
    {"rnb", 1, R, "nw nbr | nbr nw"},
    {"sb", 4, R, "r r | r r"},
    {"sign", 3, A, "wp wp wp | wp wp wp | . st/bb ."},
    {"gasd", 1, R, "gap"},
    {"sugar", 1, R, "sc"},
    {"cake", 1, A, "mbk mbk mbk | sugar egg sugar | wheat wheat wheat"},
    {"paper", 3, R, "sc sc sc"},
    {"book", 1, C, "paper paper paper leather"},
    {"books", 1, A, "wp wp wp | book book book | wp wp wp"},
    // Wool and dyes
    {"cloth", 1, R, "fiber fiber | fiber fiber", "white"},
    {"cloth", 1, R, "cloth ct", "green"},
    {"dye", 2, R, "fw1", "yellow"},
    {"dye", 2, R, "fw2", "red"},
    {"dye", 2, C, "dye{red} dye{yellow}", "orange"},
    {"cloth", 1, C, "cloth{white} dye{yellow}", "yellow"},
    {"cloth", 1, C, "cloth{white} dye{red}", "red"},
    {"cloth", 1, C, "cloth{white} dye{orange}", "orange"},
    {"cloth", 1, C, "cloth{red} dye{yellow}", "orange"},
    {"cloth", 1, C, "cloth{yellow} dye{red}", "orange"},
    {"cloth", 1, C, "cloth{white} ll", "blue"},
    {"cloth", 1, C, "cloth{white} ccb", "brown"},
    {"cloth", 1, C, "cloth{white} dye{green}", "green"},
    {"dye", 2, C, "dye{green} bonem", "lightgreen"},
    {"cloth", 1, C, "cloth{white} dye{lightgreen}", "lightgreen"},
    {"cloth", 1, C, "cloth{green} bonem", "lightgreen"},
    {"dye", 2, C, "ll bonem", "lightblue"},
    {"cloth", 1, C, "cloth{white} dye{lightblue}", "lightblue"},
    {"cloth", 1, C, "cloth{blue} bonem", "lightblue"},
    {"dye", 2, C, "dye{red} ll", "purple"},
    {"cloth", 1, C, "cloth{white} dye{purple}", "purple"},
    {"cloth", 1, C, "cloth{red} ll", "purple"},
    {"cloth", 1, C, "cloth{blue} dye{red}", "purple"},
    {"dye", 2, C, "dye{green} ll", "cyan"},
    {"cloth", 1, C, "cloth{white} dye{cyan}", "cyan"},
    {"cloth", 1, C, "cloth{green} ll", "cyan"},
    {"cloth", 1, C, "cloth{blue} dye{green}", "cyan"},
    {"cloth", 1, C, "ccb cloth{white}", "brown"},  // the brown wool above in another order, so never used
    {"dye", 2, C, "dye{purple} dye{pink}", "magenta"},
    {"dye", 2, C, "dye{red} bonem", "pink"},
    {"cloth", 1, C, "cloth{white} dye{pink}", "pink"},
    {"cloth", 1, C, "cloth{red} bonem", "pink"},
    {"cloth", 1, C, "cloth{white} dye{magenta}", "magenta"},
    {"cloth", 1, C, "cloth{purple} dye{pink}", "magenta"},
    {"cloth", 1, C, "cloth{pink} dye{purple}", "magenta"},
    {"dye", 2, C, "ink bonem", "gray"},
    {"dye", 2, C, "dye{gray} bonem", "lightgray"},
    {"dye", 2, C, "bonem ink ink", "lightgray"},
    {"cloth", 1, C, "cloth{white} dye{gray}", "gray"},
    {"cloth", 1, C, "cloth{white} dye{lightgray}", "lightgray"},
    {"cloth", 1, C, "cloth{white} ink", "black"},
    // Stained glass
    {"gs", 1, C, "gs{} dye{red}", "red"},
    {"gs", 1, C, "gs{} dye{yellow}", "yellow"},
    {"gs", 1, C, "gs{} dye{orange}", "orange"},
    {"gs", 1, C, "gs{} ll", "blue"},
    {"gs", 1, C, "gs{} dye{lightblue}", "lightblue"},
    {"gs", 1, C, "gs{} dye{green}", "green"},
    {"gs", 1, C, "gs{} dye{lightgreen}", "lightgreen"},
    {"gs", 1, C, "gs{} dye{cyan}", "cyan"},
    {"gs", 1, C, "gs{} dye{magenta}", "magenta"},
    {"gs", 1, C, "gs{} dye{pink}", "pink"},
    {"gs", 1, C, "gs{} dye{purple}", "purple"},
    {"gs", 1, C, "gs{} ccb", "brown"},
    {"gs", 1, C, "gs{} bonem", "white"},
    {"gs", 1, C, "gs{} dye{gray}", "gray"},
    {"gs", 1, C, "gs{} dye{lightgray}", "lightgray"},
    {"gs", 1, C, "gs{} ink", "black"},
    // Backdrops, and the blocks back from them
    {"bdwp", 1, R, "wp"},
    {"bdbooks", 1, R, "books"},
    {"bdcs", 1, R, "cs"},
    {"bdr", 1, R, "r"},
    {"bdbricks", 1, R, "bricks"},
    {"bdsb", 1, R, "sb"},
    {"bdnb", 1, R, "nb"},
    {"bddt", 1, R, "dt"},
    {"bdob", 1, R, "ob"},
    {"bdgs", 1, K, "gs"},
    {"bdcloth", 1, K, "cloth"},
    {"bdbbb", 1, R, "bbb"},
    {"wp", 1, R, "bdwp"},
    {"books", 1, R, "bdbooks"},
    {"cs", 1, R, "bdcs"},
    {"r", 1, R, "bdr"},
    {"bricks", 1, R, "bdbricks"},
    {"sb", 1, R, "bdsb"},
    {"nb", 1, R, "bdnb"},
    {"dt", 1, R, "bddt"},
    {"ob", 1, R, "bdob"},
    {"gs", 1, K, "bdgs"},
    {"cloth", 1, K, "bdcloth"},
    {"bbb", 1, R, "bdbbb"},
    // Armour and hats
    {"LeatherCap", 1, R, "leather leather leather | leather . leather"},
    {"LeatherShirt", 1, R, "leather . leather | leather leather leather | leather leather leather"},
    {"LeatherPants", 1, R, "leather leather leather | leather . leather | leather . leather"},
    {"LeatherShoes", 1, R, "leather . leather | leather . leather"},
    {"IronCap", 1, R, "ii ii ii | ii . ii"},
    {"IronShirt", 1, R, "ii . ii | ii ii ii | ii ii ii"},
    {"IronPants", 1, R, "ii ii ii | ii . ii | ii . ii"},
    {"IronShoes", 1, R, "ii . ii | ii . ii"},
    {"GoldCap", 1, R, "gi gi gi | gi . gi"},
    {"GoldShirt", 1, R, "gi . gi | gi gi gi | gi gi gi"},
    {"GoldPants", 1, R, "gi gi gi | gi . gi | gi . gi"},
    {"GoldShoes", 1, R, "gi . gi | gi . gi"},
    {"DiamondCap", 1, R, "dm dm dm | dm . dm"},
    {"DiamondShirt", 1, R, "dm . dm | dm dm dm | dm dm dm"},
    {"DiamondPants", 1, R, "dm dm dm | dm . dm | dm . dm"},
    {"DiamondShoes", 1, R, "dm . dm | dm . dm"},
    {"DragonCap", 1, R, "dscl dscl dscl | dscl . dscl"},
    {"DragonShirt", 1, R, "dscl . dscl | dscl dscl dscl | dscl dscl dscl"},
    {"DragonPants", 1, R, "dscl dscl dscl | dscl . dscl | dscl . dscl"},
    {"DragonShoes", 1, R, "dscl . dscl | dscl . dscl"},
    {"SnowCap", 1, R, ". cloth | cloth cloth cloth"},
    {"AfroCap", 1, R, "cloth cloth cloth | cloth . cloth"},
    // Bones, blaze, rafts and nuggets
    {"bonem", 3, R, "bone"},
    {"cookie", 16, R, "wheat ccb wheat"},
    {"bp", 2, R, "blazer"},
    {"eoe", 1, C, "ep bp"},
    {"raft", 1, R, "wp . wp | wp wp wp"},
    {"goldn", 9, R, "gi"},
    {"gi", 1, L, "goldn"},
    {"ironn", 9, R, "ii"},
    {"ii", 1, L, "ironn"},
    {"gcarrot", 1, A, "goldn goldn goldn | goldn carrot goldn | goldn goldn goldn"},
    {"capple", 1, A, ". crml . | crml ap crml | . st/bb ."},
    {"hcl", 1, A, "gs gs gs | gs gt gs | gs gs gs"},
    {"boneb", 1, R, "bone bone | bone bone"},
    {"bone", 4, R, "boneb"},
    {"bshur", 8, R, ". bone . | bone . bone | . bone ."},
    {"bbb", 1, R, "bb bb | bb bb"},
    {"bb", 4, R, "bbb"},  // the bamboo backdrop above takes the same grid, so never used
    {"ccane", 2, R, "sugar sugar | . sugar | . sugar"},
    {"ccane", 2, R, "sugar sugar | sugar . | sugar ."},
    {"ms", 1, A, ". moss . | moss cs moss | . moss ."},
    {"fr", 1, A, ". . st/bb | . st/bb fiber | st/bb . fiber"},
    {"coas", 1, R, "fr#0 . | . carrot"},
    // Slabs and stairs
    {"halfcs", 6, R, "cs cs cs"},
    {"halfr", 6, R, "r r r"},
    {"halfbrick", 6, R, "bricks bricks bricks"},
    {"halfn", 6, R, "nb nb nb"},
    {"halfwp", 6, R, "wp wp wp"},
    {"halfsb", 6, R, "sb sb sb"},
    {"halfib", 6, R, "ib ib ib"},
    {"halfgb", 6, R, "gb gb gb"},
    {"halfdb", 6, R, "db db db"},
    {"halfob", 6, R, "ob ob ob"},
    {"halfbr", 6, R, "br br br"},
    {"halfbbb", 6, R, "bbb bbb bbb"},
    {"staircs", 4, A, "cs . . | cs cs . | cs cs cs"},
    {"staircs", 4, A, ". . cs | . cs cs | cs cs cs"},
    {"stairr", 4, A, "r . . | r r . | r r r"},
    {"stairr", 4, A, ". . r | . r r | r r r"},
    {"stairbrick", 4, A, "bricks . . | bricks bricks . | bricks bricks bricks"},
    {"stairbrick", 4, A, ". . bricks | . bricks bricks | bricks bricks bricks"},
    {"stairn", 4, A, "nb . . | nb nb . | nb nb nb"},
    {"stairn", 4, A, ". . nb | . nb nb | nb nb nb"},
    {"stairwp", 4, A, "wp . . | wp wp . | wp wp wp"},
    {"stairwp", 4, A, ". . wp | . wp wp | wp wp wp"},
    {"stairsb", 4, A, "sb . . | sb sb . | sb sb sb"},
    {"stairsb", 4, A, ". . sb | . sb sb | sb sb sb"},
    {"stairib", 4, A, "ib . . | ib ib . | ib ib ib"},
    {"stairib", 4, A, ". . ib | . ib ib | ib ib ib"},
    {"stairgb", 4, A, "gb . . | gb gb . | gb gb gb"},
    {"stairgb", 4, A, ". . gb | . gb gb | gb gb gb"},
    {"stairdb", 4, A, "db . . | db db . | db db db"},
    {"stairdb", 4, A, ". . db | . db db | db db db"},
    {"stairob", 4, A, "ob . . | ob ob . | ob ob ob"},
    {"stairob", 4, A, ". . ob | . ob ob | ob ob ob"},
    {"stairbr", 4, A, "br . . | br br . | br br br"},
    {"stairbr", 4, A, ". . br | . br br | br br br"},
    {"stairbbb", 4, A, "bbb . . | bbb bbb . | bbb bbb bbb"},
    {"stairbbb", 4, A, ". . bbb | . bbb bbb | bbb bbb bbb"},
    // Enchanting, redstone machines, carts and rails
    {"enchant", 1, A, ". book . | dm ob dm | ob ob ob"},
    {"dispense", 1, A, "cs cs cs | cs bow#0 cs | cs rsd cs"},
    {"dropper", 1, A, "cs cs cs | cs . cs | cs rsd cs"},
    {"spiston", 1, R, "slimeball | piston"},
    {"cart", 1, R, "ii . ii | ii ii ii"},
    {"cartTNT", 1, R, "ii TNT ii | ii ii ii"},
    {"cartTNT", 1, R, "TNT | cart"},
    {"cartchest", 1, R, "ii chest ii | ii ii ii"},
    {"cartchest", 1, C, "chest cart"},
    {"cartoven", 1, R, "ii oven ii | ii ii ii"},
    {"cartoven", 1, C, "oven cart"},
    {"rail", 16, A, "ii . ii | ii st/bb ii | ii . ii"},
    {"railp", 8, A, "gi . gi | gi st/bb gi | gi rsd gi"},
    {"raila", 8, A, "ii st/bb ii | ii rstorch ii | ii st/bb ii"},
    {"raild", 8, A, "ii . ii | ii pp ii | ii rsd ii"},
    {"lant", 1, A, "coral coral coral | coral th coral | coral coral coral"},
    // Treats, special cloth and the party cap, potions and drinks
    {"ccake", 1, C, "cake ct"},
    {"cloth", 1, RAINBOW, "", "rainbow"},
    {"magmac", 1, C, "slimeball bp"},
    {"icec", 1, C, "bowl snowb sugar"},
    {"PartyCap", 1, RAINBOW_CAP, ""},
    {"potion", 3, R, "gs . gs | . gs .", NO_EXTRAS},
    {"lade", 1, C, "potion{water} lemon sugar"},
    {"orade", 1, C, "potion{water} or sugar"},
    {"apade", 1, C, "potion{water} ap sugar"},
    // Farm blocks, seeds and pies
    {"hay", 1, L, "wheat"},
    {"mel", 1, L, "mels"},
    {"wheat", 9, C, "hay"},
    {"wseed", 1, C, "mels"},
    {"pseed", 1, C, "pk"},
    {"fse", 1, C, "se ms1 sugar"},
    {"pkp", 1, C, "pk sugar egg"},
    {"gmels", 1, A, "goldn goldn goldn | goldn mels goldn | goldn goldn goldn"},
    {"tob", 1, L, "topaz"},
    {"topaz", 9, C, "tob"},
    {"echest", 1, A, "ob ob ob | ob eoe ob | ob ob ob"},
    {"beetsoup", 1, A, "beet beet beet | beet beet beet | . bowl ."},
    // Dirt, fences, bars, carpet and the nether's blocks
    {"cdt", 4, R, "dt gv | gv dt"},
    {"cdt", 4, R, "gv dt | dt gv"},
    {"fnc", 3, R, "wp st/bb wp | wp st/bb wp"},
    {"nfnc", 6, R, "nb nb nb | nb nb nb"},
    {"fncg", 1, R, "st/bb wp st/bb | st/bb wp st/bb"},
    {"nfncg", 1, R, "nbr nb nbr | nbr nb nbr"},
    {"ibar", 16, R, "ii ii ii | ii ii ii"},
    {"carpet", 3, CARPET, ""},
    {"ssd", 2, C, "sd n"},
    {"magma", 1, R, "magmac magmac | magmac magmac"},
    {"rabbitsoup", 1, C, "bowl crabbit carrot bpotato ms1"},
    {"rabbitsoup", 1, C, "bowl crabbit carrot bpotato ms2"},
    {"leather", 1, R, "rleather rleather | rleather rleather"},
    {"dsb", 1, R, "dscl dscl | dscl dscl"},
    {"dscl", 4, C, "dsb"},
    {"anvil", 1, A, "ib ib ib | . ii . | ii ii ii"},
    // Repairs, balloons and recolouring
    {"TOOL", 1, FIX, ""},
    {"bl", 1, R, "slimeball | fiber | fiber", "white"},
    {"bl", 1, D, "bl{white}", "", "white"},
    {"bl", 1, C, "bl{} gt", "ghast"},
    {"LeatherShoes", 1, D, "LeatherShoes{}", "", ""},
    {"LeatherPants", 1, D, "LeatherPants{}", "", ""},
    {"LeatherShirt", 1, D, "LeatherShirt{}", "", ""},
    {"LeatherCap", 1, D, "LeatherCap{}", "", ""},
    // Brewing and the last blocks
    {"cauldron", 1, A, "ii . ii | ii . ii | ii ii ii"},
    {"nwb", 1, L, "nw"},
    {"nw", 9, R, "nwb"},
    {"brew", 1, R, ". blazer . | cs cs cs"},
    {"gdt", 1, A, "goldn goldn goldn | goldn dt goldn | goldn goldn goldn"},
    {"cmp", 1, A, "st/bb . st/bb | st/bb . st/bb | wp wp wp"},
    // Scavenger Hunt games only
    {"dtb", 8, A, ". dt . | dt dt dt | . dt ."},
};
// clang-format on

static_assert(std::size(ROWS) == RecipeRows::COUNT, "a recipe row is missing or one too many");

// Ends the reading of a row by throwing, so callers need no return after it. The input is part of
// the message because an output id alone does not tell rows apart: "cloth" and "dye", for
// instance, are made by many rows. Nothing in this file catches the exception, so one bad row
// stops the whole of `build`.
[[noreturn]] void badRow(const RecipeRow& row, std::string_view why) {
  throw std::logic_error("recipe row for " + std::string(row.ty) + " (" + std::string(row.input) +
                         "): " + std::string(why));
}

// Cuts the text at each separator and keeps empty parts, so the result has one part more than the
// text has separators: "a|b" gives two, "a|" gives "a" and an empty part, and an empty text gives
// one empty part. The parts are views into the caller's text and are valid only as long as that
// text is; for the table these are string literals, which last as long as the program.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(by, start);
    // The last part has no separator after it, so it runs to the end of the text. It is stored
    // before the loop is left, otherwise the final part would be lost.
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Like `split` on blanks, but without the empty parts, so leading, trailing and doubled blanks
// make no difference. The blanks around '|' in a pattern rely on this: "wp | wp" is first split
// into "wp " and " wp", and each then gives the one word "wp". An empty text gives an empty list,
// which callers use to tell that there is no input.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::string_view part : split(text, ' '))
    if (!part.empty()) out.push_back(part);
  return out;
}

// Replaces a value that is exactly "*" by the colour and passes anything else through. `parse`
// uses it for the output and `parseCell` for a cell, so in the bed row both get the same colour.
// With the default empty colour, "*" becomes an empty string.
std::string_view filled(std::string_view colour, std::string_view value) {
  return value == "*" ? colour : value;
}

// "id", "id/id2", "id#0", "id~colour".
RecipeCell parseCell(const RecipeRow& row, std::string_view token, std::string_view colour) {
  // Takes the token apart from its right end: first "~colour", then "#n", then "/id2", and what is
  // left is the id. Each step shortens the token, so the suffixes have to be written in the order
  // id, /id2, #n, ~colour. In "st/bb" only the last step applies, giving `ty` "st" and `ty2` "bb".
  // `damage2` and `type2` have no notation and stay unset.
  RecipeCell cell;
  const size_t tilde = token.find('~');
  if (tilde != std::string_view::npos) {
    // The type is copied into the cell as a string of its own, so the finished recipe does not
    // depend on the row or on the colour passed in. For "cloth~*" with the colour "red" the cell
    // gets the type "red", and the token goes on as "cloth".
    cell.type = std::string(filled(colour, token.substr(tilde + 1)));
    token = token.substr(0, tilde);
  }
  const size_t hash = token.find('#');
  if (hash != std::string_view::npos) {
    // `from_chars` reports failure through its error code instead of throwing, so a missing number
    // or one too large for int32_t ends in `badRow`.
    int32_t damage = 0;
    const std::string_view digits = token.substr(hash + 1);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), damage).ec != std::errc())
      badRow(row, "a damage that is no number");
    // An optional is needed because zero is a real demand: "fr#0" asks for damage 0 exactly, while
    // "fr" without the suffix leaves `damage` unset and sets no condition.
    cell.damage = damage;
    token = token.substr(0, hash);
  }
  const size_t slash = token.find('/');
  if (slash != std::string_view::npos) {
    cell.ty2 = std::string(token.substr(slash + 1));
    token = token.substr(0, slash);
  }
  // This check has to wait until all suffixes are off, since only then is the bare id known. It
  // refuses tokens such as "#0" or "/bb", which have no first id, and "st/", whose second id is
  // empty.
  if (token.empty() || (cell.ty2 && cell.ty2->empty())) badRow(row, "a cell without an id");
  cell.ty = std::string(token);
  return cell;
}

// Turns a pattern into the list of its filled cells, in reading order; empty cells leave no entry.
// `relative` chooses what the coordinates are counted from: the first filled cell, or the top left
// corner of the pattern. The colour is only handed on to `parseCell`.
std::vector<RecipeCell> parsePattern(const RecipeRow& row, bool relative, std::string_view colour) {
  std::vector<RecipeCell> cells;
  const std::vector<std::string_view> lines = split(row.input, '|');
  // Together with the limit of three cells a row below, this keeps the pattern within the 3 x 3
  // grid, so absolute coordinates run from 0 to 2.
  if (lines.size() > 3) badRow(row, "more than three rows");
  int32_t anchorX = 0, anchorY = 0;
  for (size_t y = 0; y < lines.size(); ++y) {
    const std::vector<std::string_view> tokens = words(lines[y]);
    // A grid row that is empty must still be written with a '.', because a blank one between two
    // '|' is refused here. The same test catches an empty input, which `split` returns as one
    // blank line. Rows need not be equally long.
    if (tokens.empty() || tokens.size() > 3) badRow(row, "a row of no cells or more than three");
    for (size_t x = 0; x < tokens.size(); ++x) {
      // An empty cell is skipped but still counts as a column, since x is the word's place in its
      // row. In ". st/bb ." the item is therefore in column 1. Dots after the last item of a row
      // change nothing in the result.
      if (tokens[x] == ".") continue;
      RecipeCell cell = parseCell(row, tokens[x], colour);
      // The list is empty only until the first filled cell is stored, so the anchor is set once,
      // by that cell, and before its own coordinates are worked out. That cell therefore gets (0,
      // 0).
      if (relative && cells.empty()) {
        anchorX = static_cast<int32_t>(x);
        anchorY = static_cast<int32_t>(y);
      }
      // In a relative pattern x can be negative, because a later row may begin to the left of the
      // anchor. For ". ii | flint ." the anchor is column 1, row 0, so "ii" is at (0, 0) and
      // "flint" at (-1, 1). y is never negative, as the anchor is in the topmost row that has an
      // item. The indexes are cast before subtracting, since size_t cannot hold a negative result.
      cell.x = static_cast<int32_t>(x) - (relative ? anchorX : 0);
      cell.y = static_cast<int32_t>(y) - (relative ? anchorY : 0);
      cells.push_back(std::move(cell));
    }
  }
  // A pattern of dots alone passes the tests on its rows but would give a recipe that asks for no
  // item, so it is refused here.
  if (cells.empty()) badRow(row, "a pattern without cells");
  return cells;
}

// "id", "id{}", "id{colour}".
std::vector<RecipeIngredient> parseIngredients(const RecipeRow& row) {
  // Reads each word as one ingredient and keeps repeats as separate entries: "paper paper paper
  // leather" gives a list of four. No colour is passed in, so a "*" inside braces is not filled in
  // but taken literally. `exactExtras` is not set here, as the notation has no sign for it.
  std::vector<RecipeIngredient> list;
  for (std::string_view token : words(row.input)) {
    RecipeIngredient ingredient;
    const size_t brace = token.find('{');
    if (brace != std::string_view::npos) {
      // The closing brace must be the last character. As it then stands somewhere after the
      // opening one, the token has at least two characters from the opening brace on, and the
      // length worked out below cannot drop under zero.
      if (token.back() != '}') badRow(row, "an ingredient record without its closing brace");
      ingredient.plain = false;
      // The text between the braces: in "dye{red}" the brace is at 3 and the size is 8, so 8 - 3 -
      // 2 = 3 characters are taken from place 4, which is "red". In "gs{}" the length is 0.
      const std::string_view type = token.substr(brace + 1, token.size() - brace - 2);
      // Empty braces still set `extra`, to a record without a type, and `plain` is already false.
      // So "gs{}" stays distinct from the plain "gs", although neither names a colour.
      ingredient.extra = RecipeExtra{type.empty() ? std::nullopt : std::optional<std::string>(type)};
      token = token.substr(0, brace);
    }
    if (token.empty()) badRow(row, "an ingredient without an id");
    ingredient.ty = std::string(token);
    list.push_back(std::move(ingredient));
  }
  if (list.empty()) badRow(row, "no ingredients");
  return list;
}

}  // namespace

// Gives the rows as written, before anything is parsed: the coloured bed is a single row with its
// "*" signs, and the Scavenger Hunt row is included. The span refers to a constant array, so it
// stays valid for the whole run.
std::span<const RecipeRow> RecipeRows::rows() { return ROWS; }

// Builds one recipe in three steps: the output, the input by its type, then the exclusions. Only
// the member that fits the input type is filled (`cells`, `ingredients` or `boxId`) and the others
// stay empty. The texts are copied, so the recipe owns all it holds. The output's damage keeps its
// default of 0, as a row has no column for it.
Recipe RecipeRows::parse(const RecipeRow& row, std::string_view colour) {
  Recipe recipe;
  recipe.output.ty = row.ty;
  recipe.output.count = row.count;
  // Three cases are kept apart here. A null pointer, as in the potion row, leaves `extra` unset;
  // an empty string, which is what a row gets when it leaves the column out, makes a record
  // without a type; a colour makes a record with that type. The test is on the pointer and not on
  // the text, so "" counts as present.
  if (row.extra) {
    const std::string_view extra = filled(colour, row.extra);
    recipe.output.extra = RecipeExtra{extra.empty() ? std::nullopt : std::optional<std::string>(extra)};
  }
  recipe.inputType = row.type;
  // The view is made from a C string and needs a real pointer, so a row without input must give ""
  // and not null.
  const std::string_view input = row.input;
  switch (row.type) {
    case RecipeInput::RELATIVE:
    case RecipeInput::ABSOLUTE:
      recipe.cells = parsePattern(row, row.type == RecipeInput::RELATIVE, colour);
      break;
    case RecipeInput::KEEP_EXTRA:
      // The single item is read as a relative pattern, so its cell is at (0, 0) wherever a dot may
      // have pushed it in the text.
      recipe.cells = parsePattern(row, true, colour);
      if (recipe.cells.size() != 1) badRow(row, "keeping extras takes one item");
      break;
    case RecipeInput::LARGE_BOX:
      // An empty input fails this test too, so taking the first word below is valid.
      if (words(input).size() != 1) badRow(row, "a box of more than one id");
      // The word is taken whole and not passed through `parseCell`, so "/", "#" and "~" have no
      // special meaning in a box row and would become part of the id.
      recipe.boxId = std::string(words(input)[0]);
      break;
    case RecipeInput::CONTAINS:
    case RecipeInput::DYE_KEEP_EXTRA: recipe.ingredients = parseIngredients(row); break;
    case RecipeInput::RAINBOW:
    case RecipeInput::RAINBOW_CAP:
    case RecipeInput::CARPET:
    case RecipeInput::FIX:
      // These four types carry their rule in the type itself, so any word in the input would be
      // ignored later. Refusing it makes such a mistake show.
      if (!words(input).empty()) badRow(row, "a special rule takes no input");
      break;
  }
  // The two sides must agree, so this catches both mistakes: a recolouring row that leaves the
  // last column out, and a row of another type that fills it. A recolouring row with nothing to
  // exclude must say so with "".
  if ((row.type == RecipeInput::DYE_KEEP_EXTRA) != (row.exclude != nullptr))
    badRow(row, "exclusions belong to the recolouring rows, and they need them");
  if (row.exclude) {
    // The list is created before it is filled, so "" gives a list that is present and empty, while
    // rows of other types keep none at all. The colour names are copied as written and are not
    // compared with the colour table.
    recipe.exclude.emplace();
    for (std::string_view colourId : words(row.exclude)) recipe.exclude->emplace_back(colourId);
  }
  return recipe;
}

// Parses the rows afresh on each call and returns a table that shares nothing with an earlier one.
// Recipes are appended in row order and must stay so, because the first match wins. With n colours
// besides "rainbow", the result has 342 + n recipes in an ordinary game and 343 + n in a Scavenger
// Hunt.
RecipeTable RecipeRows::build(bool scavenger) {
  RecipeTable table;
  // Only saves reallocation while the table grows; the number of recipes does not depend on it.
  table.reserve(COUNT + 15);
  // Counts from 1 to match the two row numbers in the header, hence the `number - 1` for the
  // array. Those numbers are positions: a row added or removed above the coloured bed shifts it,
  // and `PER_COLOUR_ROW` must move along with `SCAVENGER_ROW` and `COUNT`. The compile-time check
  // compares only the count and does not notice a wrong position.
  for (size_t number = 1; number <= COUNT; ++number) {
    const RecipeRow& row = ROWS[number - 1];
    if (number == SCAVENGER_ROW && !scavenger) continue;
    if (number != PER_COLOUR_ROW) {
      // No colour is given here, which suits rows without "*". A "*" row that came this way would
      // be parsed once, with an empty colour in its cells and no type in its output.
      table.push_back(parse(row));
      continue;
    }
    // The beds of all colours land next to each other at the place of their one row, so the rows
    // after it keep their order. For "red" the row asks for three red cloths over three "wp" and
    // gives a bed of type "red".
    for (const std::string& colour : Colors::colors.keys())
      if (colour != "rainbow") table.push_back(parse(row, colour));
  }
  return table;
}

}  // namespace varnel
