/*
 * Turns the words of a command line into a dropped stack, a written block or a group of skinned
 * mobs. The commands go through their words from left to right and stop at the first bad one, so
 * the world changes only after the words have passed. Positions typed by the player count y upward
 * while worldY counts it downward, so spawnskin flips the sign; setblock hands the grid the typed
 * direction as it is.
 */
#include "console/ItemCommands.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "console/CommandInput.hpp"
#include "console/CommandWords.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "items/Enchantments.hpp"
#include "quorant/Text.hpp"
#include "world/BlockState.hpp"
#include "world/CellCoords.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace item_commands_detail {

constexpr std::string_view GIVE_USAGE = "[INFO] give itemname [quantity] [damage] [data_tags]";
constexpr std::string_view SETBLOCK_USAGE = "[INFO] setblock block_type [~]x [~]y [replace|keep|destroy]";
constexpr std::string_view SETBLOCK_USAGE_2 = "       [data_tags]";
constexpr std::string_view SPAWNSKIN_USAGE = "[INFO] spawnskin skin_id_number [amount] [[~]x [~]y]";
constexpr std::string_view ENCHANTED_BOOK = " enchanted_book";

// True for one or more characters from 0 to 9. The empty word, "+5", "-1" and "5.0" fail, whatever
// number they would read as.
bool asciiDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace item_commands_detail

// Drops one stack at the player's position. The optional words are found by place, so data tags
// need a quantity and a damage before them.
void ItemCommands::give(CommandInput& in) {
  using namespace item_commands_detail;
  if (in.count() < 2) {
    in.reply(GIVE_USAGE);
    return;
  }
  std::optional<std::string> id = CommandInput::idOf(in.word(1));
  if (!id) {
    in.reply(CommandInput::notAnItem(in.word(1)));
    return;
  }
  int32_t count = 1;
  Dyn damage;
  Dyn extras = Dyn::record();
  if (in.count() >= 3) {
    const std::optional<double> v = CommandWords::wholeNumber(in.word(2));
    // Written as a negated "less than", so a NaN would be refused too; 9999 passes and 10000 does
    // not.
    if (!v || !(*v < GIVE_LIMIT)) {
      in.reply("[INFO] Invalid quantity.");
      return;
    }
    // No lower bound: "give torch -5" passes and drops nothing.
    count = CommandWords::integerValue(in.word(2));
  }
  if (in.count() >= 4) {
    const std::optional<double> v = CommandWords::wholeNumber(in.word(3));
    // The word must be a whole number for every item, but only a tool uses it; for other items
    // damage stays null.
    if (!v) {
      in.reply("[INFO] Invalid damage value.");
      return;
    }
    if (BlockTraits::isTrue(*id, BlockProp::TOOL)) {
      // A tool's damage counts up towards its life: -10 leaves ten uses.
      const double life = BlockData::get(*id, BlockProp::LIFE).asFloat();
      // With a life of 60, "-10" gives 60 - 10 = 50, while "10" is taken as it stands.
      damage = Dyn(*v < 0 ? CommandWords::saturate(life - std::abs(*v)) : CommandWords::integerValue(in.word(3)));
    }
  }
  if (in.count() >= 5) {
    std::optional<Dyn> tags = in.tags(4);
    if (!tags) return;
    extras = in.game.convertObjectToExtras(*id, *tags);
    // An enchanted book is given under another id: the word is replaced here, while the extras
    // stay those converted for "book".
    if (enchantments::hasEnchantment(extras) && *id == "book") in.words[1] = std::string(ENCHANTED_BOOK);
  }
  // Looked up again because the word may just have been replaced; when it names no item, nothing
  // is dropped.
  id = CommandInput::idOf(in.word(1));
  if (!id) return;
  in.game.addDrop(*id, in.world.worldX, in.world.worldY, count, damage, extras);
  in.confirm(quorant::cat("[INFO] Gave ", count, " \"", BlockData::get(*id, BlockProp::NAME).toString(), "\"."));
}

// Writes one block into the cell that the position falls in. Tags are converted before the old
// block is touched, so tags that can't be read leave the cell as it was.
void ItemCommands::setblock(CommandInput& in) {
  using namespace item_commands_detail;
  if (in.count() < 4) {
    in.reply(SETBLOCK_USAGE);
    in.reply(SETBLOCK_USAGE_2);
    return;
  }
  const std::optional<std::string> id = CommandInput::idOf(in.word(1));
  if (!id) {
    in.reply(CommandInput::notAnItem(in.word(1)));
    return;
  }
  // Some ids put another id into the grid. Having one is enough to pass without being placeable,
  // and "air" passes by name, which lets the command empty a cell.
  const Dyn different = BlockData::get(*id, "placeDifferent");
  if (!BlockTraits::isTrue(*id, BlockProp::PLACEABLE) && different.isNull() && in.word(1) != "air") {
    in.reply(
        quorant::cat("[INFO] \"", BlockData::get(*id, BlockProp::NAME).toString(), "\" is not a placeable block."));
    return;
  }
  const std::optional<quorant::Point> at = in.place(2);
  if (!at) {
    in.reply("[INFO] x and y should be valid coordinates.");
    return;
  }
  const int32_t x = CellCoords::floor(at->x);
  const int32_t y = CellCoords::floor(at->y);
  // The words now hold the cell's whole numbers, so code that reads them later finds neither a
  // fraction nor a "~".
  in.words[2] = CommandWords::format(x);
  in.words[3] = CommandWords::format(y);
  const std::string handling = in.has(4) ? in.word(4) : std::string("replace");
  if (handling != "replace" && handling != "keep" && handling != "destroy") {
    in.reply("[INFO] Unknown oldBlockHandling value.");
    in.reply("[INFO] Expected [replace|keep|destroy].");
    return;
  }
  int32_t count = 0;
  // With "keep", an occupied cell skips this whole branch: its tags are not even read and the
  // report says 0 blocks.
  if (handling != "keep" || BlockTraits::isEmptyId(in.world.getFG(x, y))) {
    const std::string placed = different.isString() ? different.asString() : *id;
    std::optional<BlockState> state;
    if (in.count() >= 6) {
      std::optional<Dyn> tags = in.tags(5);
      if (!tags) return;
      state = in.game.convertObjectToBlockState(placed, *tags);
    }
    // The old block has to go before setFG writes the new id, or the removal would hit the new
    // block.
    if (handling == "destroy")
      in.game.mineBlock(x, y);
    else
      in.game.requestRemove(x, y, true, false);
    in.world.setFG(x, y, placed);
    // Works on the id that setFG has just written; a null state stands for a line without tags.
    in.game.applyBlockState(x, y, state ? &*state : nullptr);
    in.game.makeBlock(x, y);
    count = 1;
  }
  in.confirm(quorant::cat("[INFO] ", count, " block", CommandInput::plural(count), " set."));
}

void ItemCommands::spawnskin(CommandInput& in) {
  using namespace item_commands_detail;
  if (in.count() < 2) {
    in.reply(SPAWNSKIN_USAGE);
    return;
  }
  // The word itself becomes the mobs' skin id, which the skins put into an address and a cache
  // key: only plain digits pass ("5/../x" reads as the number 5 but is no id).
  const std::string& skin = in.word(1);
  const std::optional<double> skinNumber = CommandWords::number(skin);
  // The digits alone are not enough: "000" passes asciiDigits but reads as 0 and is refused. "007"
  // passes and is stored as that text.
  if (!asciiDigits(skin) || !skinNumber || !(*skinNumber >= 1)) {
    in.reply("[INFO] skin_id_number must be a number.");
    in.reply("[INFO] You can find it at the end of each skin link.");
    return;
  }
  int32_t amount = 1;
  double x = in.world.worldX;
  double y = in.world.worldY;
  if (in.count() >= 3) {
    const std::optional<double> v = CommandWords::number(in.word(2));
    if (!v || !(*v >= 1 && *v <= MAX_SPAWNS)) {
      in.reply("[INFO] Amount must be a number from 1-20.");
      return;
    }
    amount = CommandWords::integerValue(in.word(2));
  }
  if (in.count() >= 4) {
    const std::optional<quorant::Point> at = in.place(3);
    if (!at) {
      in.reply("[INFO] Invalid location.");
      return;
    }
    x = at->x;
    y = -at->y;
  }
  for (int32_t i = 0; i < amount; ++i) {
    // The counter stops at the largest int32_t, since a signed overflow would be undefined.
    if (in.world.spawnskinNum < std::numeric_limits<int32_t>::max()) ++in.world.spawnskinNum;
    const std::string mobId = Entity_Mob::nextMobID(in.game);
    const Dyn record = Entity_Mob::prepareMobData(in.game, "spawnskin", mobId, x, y, SPAWNSKIN_HEALTH, "");
    in.world.mobs.set(mobId, record);
    MobRecord(record).set(MobRecord::SKIN, Dyn(skin));
  }
}

}  // namespace varnel
