// What the data tags of a command become: the state of a placed block, an item, an item's
// extras.
//
// The conversions are forgiving. Member names are compared in lower case and each member is
// handled on its own; one that does not apply to the block or item, or whose value has the wrong
// kind, is skipped without a word; numbers are clamped to their ranges. When two members differ
// only in letter case, both are applied in the record's order, so the later one wins.
//
// The tables they read that live on the world screen or the mob table come in DataTagTables;
// the block table and the colour table are read directly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "world/BlockState.hpp"

namespace varnel {

struct DataTagTables {
  // Enchantment id ("sharpness2", "silkTouch") -> display name ("Sharpness II"), in table order.
  quorant::Dyn enchantmentNames;
  // Potion id ("swiftness2") -> potion record; its "effects" go on a potion item.
  quorant::Dyn potionData;
  // The mob kind a typed name stands for, and the kind or variant a spawn egg is to hold.
  std::function<std::optional<std::string>(std::string_view)> matchMobID;
  std::function<std::optional<std::string>(std::string_view)> matchMobVariant;
};

class DataTagConverter {
 public:
  // Longest container name and sign text kept, in characters.
  static constexpr size_t NAME_LENGTH = 20;
  static constexpr size_t SIGN_LENGTH = 45;
  // What a custom name (of an item or a container) may hold, as a character-class body: the
  // anvil's rename field allows the same.
  static constexpr std::string_view NAME_CHARACTERS = R"(a-zA-Z0-9\-=+|_!.,()\[\]<>'@$%\^&*#?/ )";
  // What a sign's text may hold.
  static constexpr std::string_view SIGN_CHARACTERS =
      "A-Za-z0-9 .,'\"@$#%\\^=+&*<>()\\[\\]{}|~!?/\\\\\\-_:;"
      "ÄäÖöÜüßÁáÉéÍíÓóÚúÀàÈèÌìÒòÙùçÇÃãẼẽĨĩÕõŨũÂâÊêÎîÔôÛûŸÿØøŒœÑñÏïËëÅåÆæ";
  // Slots of a chest, a dispenser or a dropper filled from data tags.
  static constexpr int32_t CONTAINER_SLOTS = 27;

  explicit DataTagConverter(DataTagTables tables);

  // The state of block `id` placed with `tags` (a parsed data-tags record). Item records nested
  // in the tags lose their "id", "quantity" and "damage" on the way.
  BlockState toBlockState(std::string_view id, const quorant::Dyn& tags) const;
  // The item value an item record describes ({id:"diamond_sword", damage:-10, name:"Edge"});
  // the empty item when it names none. Consumes the record's "id", "quantity" and "damage".
  quorant::Dyn toItem(const quorant::Dyn& record, bool trimId = true) const;
  // The extras record of an item of `type` from the tags (only read).
  quorant::Dyn toExtras(std::string_view type, const quorant::Dyn& tags) const;

  // A value as the conversions read whole numbers: its text form read as a decimal integer
  // (blanks, a sign, digits, stopping at anything else) or, after "0x", as hexadecimal; never
  // octal. Saturates to 32 bits; 0 when no digit can be read.
  static int32_t integerReading(const quorant::Dyn& value);
  // The value's text form, cleaned to `allowed` and cut to `length` characters.
  static std::string cleanText(const std::string& text, std::string_view allowed, size_t length);

 private:
  DataTagTables tables_;
};

}  // namespace varnel
