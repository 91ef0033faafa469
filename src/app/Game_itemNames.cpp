// The display name of an item: the block table's name, a custom name from the anvil, or a name
// built from the colour, mob or potion kind in its extras.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "crafting/PotionRecord.hpp"
#include "entities/Entity_Mob.hpp"
#include "items/ItemView.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_item_names_detail {

constexpr std::string_view NOTHING = "Nothing";

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
  for (std::string_view t : types)
    if (type == t) return true;
  return false;
}

// The colour's display word, or none when the table does not know the id.
std::optional<std::string> colourName(const Dyn& id) {
  std::string key = ItemView::text(id);
  if (!Colors::colors.has(key)) return std::nullopt;
  return ItemView::text(Colors::colors.get(key).get(Colors::KEY_NAME));
}

}  // namespace game_item_names_detail

// The display name of an item; an item without extras gets an empty
// record in place.
std::string Game::getItemName(const Dyn& item) {
  using namespace game_item_names_detail;
  if (!item.isArray()) return std::string(NOTHING);
  ItemView view(item);
  std::string type = view.type();
  Dyn tableName = BlockData::get(type, BlockProp::NAME);
  std::string name = tableName.isNull() ? std::string(NOTHING) : ItemView::text(tableName);
  Dyn extras = view.completeExtras();

  // A custom name wins; a null one (generated chests carry the key without a value) is none.
  std::string custom = ItemView::text(extras.get(ItemExtra::NAME_CHANGE));
  if (extras.has(ItemExtra::NAME_CHANGE) && !custom.empty()) return custom;

  bool hasVariant = extras.has(ItemExtra::TYPE);
  Dyn variant = extras.get(ItemExtra::TYPE);
  std::string variantText = ItemView::text(variant);

  if (isOneOf(type, {"LeatherCap", "LeatherPants", "LeatherShirt", "LeatherShoes", "bdgs", "gs"})) {
    // Leather and glass come in no rainbow.
    std::optional<std::string> colour = hasVariant ? colourName(variant) : std::nullopt;
    return colour && variantText != "rainbow" ? *colour + " " + name : name;
  }
  if (isOneOf(type, {"bdcloth", "carpet", "cloth", "dye"})) {
    std::optional<std::string> colour = hasVariant ? colourName(variant) : std::nullopt;
    return colour ? *colour + " " + name : name;
  }
  if (type == "bl") {
    if (!hasVariant) return name;
    if (variantText == "ghast") return "Ghast " + name;
    std::optional<std::string> colour = colourName(variant);
    return colour ? *colour + " " + name : name;
  }
  if (type == "megg") {
    std::optional<std::string> mob;
    if (hasVariant && Entity_Mob::matchMobID(variantText))
      mob = world ? Entity_Mob::getMobName(variantText, world->mobData) : std::nullopt;
    return mob ? *mob + " Egg" : std::string("Unknown Spawn Egg");
  }
  if (type == "mh") {
    if (!isOneOf(variantText, {"creeper", "enderdragon", "skeleton", "zombie"})) return "Mob Head";
    const MobDefinition* def = world ? world->mobData.find(variantText) : nullptr;
    return std::string(def ? def->name : std::string_view()) + " Head";
  }
  if (type == "potion") {
    PotionRecord potion = PotionRecord::of(tables.potionData, hasVariant ? Dyn(variantText) : Dyn());
    if (!potion.exists()) return name;
    std::string potionName = ItemView::text(potion.nameValue());
    return ItemView::text(extras.get(ItemExtra::CATEGORY)) == ItemExtra::SPLASH ? "Splash " + potionName : potionName;
  }
  return name;
}

}  // namespace varnel
