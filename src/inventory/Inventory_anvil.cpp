// The anvil's frame: from the item in "ai1", a second tool, a repair material or an enchanted
// book in "ai2" and the rename field it builds the result in "aoutput" (repaired, with the
// enchantments merged in, under the typed name) and prices it in levels; every anvil job on an
// item makes the next one dearer. Taking the result pays and may wear the anvil (ItemSlot).
//
// Recomputation runs on events only (a change of either input, of the typed name, the end of a
// take), in the order doAnvilyThings -> renameChange -> recalculateCost.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "contract/GameShared.hpp"
#include "inventory/Inventory.hpp"
#include "items/EnchantmentId.hpp"
#include "items/Enchantments.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Point;
using quorant::Vector3;

namespace inventory_anvil_detail {

constexpr int32_t PICTURE_LAYER = 16;
constexpr int32_t FIELD_TEXT_LAYER = 19;
constexpr int32_t CROSS_QUAD = 3;
constexpr int32_t NAME_LENGTH = 20;
// The rename field's class of characters: letters, digits, space and - = + | _ ! . , ( ) [ ] <
// > ' @ $ % ^ & * # ? /.
constexpr const char* NAME_CHARACTERS = R"(a-zA-Z0-9\-=+|_!.,()[\]<>'@\$%\^&\*#\?\/ )";
constexpr double WEAR_CHANCE = 0.12;
constexpr double POINTS_PER_LEVEL = 100;
constexpr int32_t MOST = std::numeric_limits<int32_t>::max();

// A material and the kinds of tool it mends: the first's type starts with the prefix.
struct Material {
  std::string_view material;
  std::string_view prefix;
};
constexpr Material MATERIALS[] = {
    {"wp", "Wood"},    {"cs", "Stone"},        {"ii", "Iron"},     {"gi", "Gold"},
    {"dm", "Diamond"}, {"leather", "Leather"}, {"dscl", "Dragon"},
};

bool mends(std::string_view material, std::string_view tool) {
  for (const Material& m : MATERIALS)
    if (m.material == material) return tool.substr(0, m.prefix.size()) == m.prefix;
  return false;
}

// The whole part of a price or a count, held within the whole numbers the game stores.
int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(
      std::clamp(v, static_cast<double>(std::numeric_limits<int32_t>::min()), static_cast<double>(MOST)));
}

// How often an item was on an anvil. Saves and commands may hold anything here: a whole number
// of at least 1, 1 for what is no number.
int32_t usesOf(const Dyn& extras) {
  const Dyn v = extras.isKeyed() ? extras.get(ItemExtra::ANVIL_USES) : Dyn();
  if (!v.isNumber()) return 1;
  const double whole = std::floor(v.asFloat());
  return std::isnan(whole) || whole < 1 ? 1 : saturate(whole);
}

int32_t nextUses(int32_t a, int32_t b) {
  const int32_t m = std::max(a, b);
  return m == MOST ? m : m + 1;
}

// The item's full durability; 0 when the table has none or no number.
double lifeOf(std::string_view type) {
  const Dyn life = BlockData::get(type, BlockProp::LIFE);
  return life.isNumber() && !std::isnan(life.asFloat()) ? life.asFloat() : 0;
}

// The extras record of an item value, made when it holds none.
Dyn recordOf(const Dyn& item) {
  const ItemView view(item);
  if (view.extrasRecord().isNull()) view.setExtras(Dyn::record());
  return view.extras();
}

bool conflicts(std::string_view a, std::string_view b) {
  return (a == "silkTouch" && b.starts_with("fortune")) || (b == "silkTouch" && a.starts_with("fortune"));
}

// Merges the second's enchantments into `out`: one of a family the first holds adds up the
// levels, capped at the family's highest; a new one comes when the first's kind may take it.
// Every enchantment merged or added is one level of work.
int32_t mergeEnchantments(std::string_view firstType, const Dyn& firstExtras, const Dyn& secondExtras, const Dyn& out) {
  int32_t worth = 0;
  if (!secondExtras.isKeyed()) return worth;
  const std::vector<std::string> mine = firstExtras.isKeyed() ? firstExtras.keys() : std::vector<std::string>{};
  for (const std::string& e : secondExtras.keys()) {
    if (!enchantments::names().has(e)) continue;
    const EnchantmentId given = EnchantmentId::parse(e);
    bool decided = false;
    for (const std::string& f : mine) {
      const EnchantmentId held = EnchantmentId::parse(f);
      if (held.family == given.family) {
        decided = true;
        if (!given.level || !held.level) break;
        for (int32_t n = *given.level + *held.level; n >= 1; --n) {
          const std::string id = std::string(given.family) + std::to_string(n);
          if (!enchantments::names().has(id)) continue;
          if (n >= *held.level) {
            ++worth;
            out.remove(f);
            out.set(id, Dyn(ItemExtra::ENCHANTED));
          }
          break;
        }
        break;
      }
      if (conflicts(e, f)) {
        decided = true;
        break;
      }
    }
    if (decided || !enchantments::fitsKind(firstType, e)) continue;
    out.set(e, Dyn(ItemExtra::ENCHANTED));
    ++worth;
  }
  return worth;
}

}  // namespace inventory_anvil_detail

// [SECTION] the result

void Inventory::resetAnvil() {
  anvilEcksVisible = false;
  anvilRenameTextVisible = false;
  anvilCombineWorth = 0;
  anvilChangeNameWorth = 0;
  anvilLevelsRequired = 0;
  anvilItemsToTake = 0;
  levelsText.clear();
}

void Inventory::doAnvilyThings(bool fillNameField) {
  using namespace inventory_anvil_detail;
  if (anvilGettingItem) return;
  resetAnvil();
  ItemSlot* first = slot("ai1");
  ItemSlot* second = slot("ai2");
  ItemSlot* output = slot("aoutput");
  // Only the anvil's frame has the three slots.
  if (!first || !second || !output) return;
  double worth = 0;
  auto finish = [&] {
    anvilCombineWorth = saturate(worth);
    renameChange();
  };

  const std::string type1 = first->get_type();
  const Dyn extras1 = first->get_extras();
  output->setItem(ItemView::make(type1, 1, Dyn(first->get_damage()), quorant::Helpers::clone(extras1)));
  anvilCantCombine = false;
  anvilWillCombine = false;
  if (first->empty) {
    anvilCantCombine = true;
    return finish();
  }
  const Dyn out = output->item->item;
  const ItemView outView(out);
  const std::string type2 = second->get_type();
  const Dyn extras2 = second->get_extras();
  const double life = lifeOf(type1);
  const double d1 = first->get_damage(), d2 = second->get_damage();

  // What the second input does to the result: nothing, a second tool or book, or a material.
  [&] {
    if (!first->get_isTool() && type1 != "ebook") {
      if (!second->empty) anvilCantCombine = true;
      return;
    }
    if (second->empty) return;
    if (type1 == type2 || type2 == "ebook") {
      if (type1 != "ebook" && type2 != "ebook") {
        if (life > 0) {
          outView.setDamageValue(std::max(0.0, 1.3 * d2 + (1.3 * d1 - 1.6 * life)));
          const double dOut = std::floor(outView.damageValue().asFloat());
          worth += std::max(1.0, std::floor(3 * (d1 - dOut) / life));
        } else {
          // A tool without a durability cannot be mended: the merge alone, and the first's wear.
          worth += 1;
        }
      }
      anvilItemsToTake = 1;
      worth += mergeEnchantments(type1, extras1, extras2, recordOf(out));
      anvilWillCombine = true;
      recordOf(out).set(ItemExtra::ANVIL_USES, Dyn(nextUses(usesOf(extras1), usesOf(extras2))));
      output->renderDamage();
      return;
    }
    if (d1 == 0 || life <= 0 || !mends(type2, type1)) {
      anvilCantCombine = true;
      output->renderDamage();
      return;
    }
    worth += mergeEnchantments(type1, extras1, extras2, recordOf(out));
    anvilWillCombine = true;
    const double c2 = second->get_count();
    outView.setDamageValue(std::max(0.0, d1 - c2 * (life / 3)));
    output->render();
    output->refetchItem();
    const double needed = std::min(std::ceil(3 * d1 / life), c2);
    worth += needed;
    anvilItemsToTake = saturate(needed);
    recordOf(out).set(ItemExtra::ANVIL_USES, Dyn(nextUses(usesOf(extras1), usesOf(extras2))));
    output->renderDamage();
  }();

  if (!anvilCantCombine) {
    anvilRenameTextVisible = true;
    if (fillNameField && inventoryAnvilInput) inventoryAnvilInput->set_text(game.getItemName(first->item->item));
  }
  if (second->empty) anvilWillCombine = false;
  finish();
}

void Inventory::renameChange() {
  using namespace inventory_anvil_detail;
  anvilChangeNameWorth = 0;
  ItemSlot* first = slot("ai1");
  ItemSlot* second = slot("ai2");
  ItemSlot* output = slot("aoutput");
  if (!first || !second || !output || first->empty) {
    anvilWillRename = false;
    return recalculateCost();
  }
  const std::string text = inventoryAnvilInput ? inventoryAnvilInput->get_text() : std::string();
  const Dyn extras1 = first->get_extras();
  if (!text.empty() && text != game.getItemName(first->item->item)) {
    if (output->empty)
      output->item->set_item(
          ItemView::make(first->get_type(), 1, Dyn(first->get_damage()), quorant::Helpers::clone(extras1)));
    const Dyn out = recordOf(output->item->item);
    out.set(ItemExtra::NAME_CHANGE, Dyn(text));
    out.set(ItemExtra::ANVIL_USES, Dyn(nextUses(usesOf(extras1), usesOf(second->get_extras()))));
    anvilChangeNameWorth = 1;
    anvilWillRename = true;
  } else {
    if (!output->empty) {
      const Dyn out = recordOf(output->item->item);
      if (extras1.has(ItemExtra::NAME_CHANGE))
        out.set(ItemExtra::NAME_CHANGE, extras1.get(ItemExtra::NAME_CHANGE));
      else
        out.remove(ItemExtra::NAME_CHANGE);
      if (anvilCombineWorth == 0) output->setItem(ItemView::emptyItem());
    }
    anvilWillRename = false;
  }
  output->setItem(output->item->item);
  recalculateCost();
}

void Inventory::recalculateCost() {
  using namespace inventory_anvil_detail;
  ItemSlot* first = slot("ai1");
  ItemSlot* second = slot("ai2");
  ItemSlot* output = slot("aoutput");
  const int32_t uses = std::max(first ? usesOf(first->get_extras()) : 1, second ? usesOf(second->get_extras()) : 1);
  const double base = static_cast<double>(anvilChangeNameWorth) + anvilCombineWorth;
  anvilLevelsRequired = saturate(base * uses);
  anvilCanAnvil = false;
  const std::string price = std::to_string(anvilLevelsRequired);
  if (anvilLevelsRequired != 0) {
    levelsText = "Levels cost: " + price;
    if (world.experience / POINTS_PER_LEVEL >= anvilLevelsRequired || world.gamemode == 1)
      anvilCanAnvil = true;
    else
      levelsText = "Not enough levels! Cost: " + price;
  } else {
    levelsText.clear();
  }
  const bool nothingToDo = anvilCantCombine || (!anvilWillCombine && !anvilWillRename);
  if (nothingToDo || !anvilCanAnvil) {
    // Only a lack of levels keeps its price text beside the cross.
    if (nothingToDo) levelsText.clear();
    anvilCanAnvil = false;
    anvilEcksVisible = true;
    if (output && !output->empty) output->setItem(ItemView::emptyItem());
  } else {
    anvilEcksVisible = false;
    if (output) output->setItem(output->item->item);
  }
  if (!first || first->empty) anvilRenameTextVisible = false;
}

// [SECTION] wear

void Inventory::damageAnvilMaybe() {
  using namespace inventory_anvil_detail;
  if (quorant::Random::uniform() >= WEAR_CHANCE) return;
  const std::optional<PositionKey> at = CellMap::parsePositionKey(dispenseName);
  if (!at) return;
  const Dyn wear = world.states.get(at->x, at->y);
  // An anvil that keeps no wear never wears; a wear that is no number counts as none.
  if (wear.isNull()) return;
  const double now = wear.isNumber() && !std::isnan(wear.asFloat()) ? wear.asFloat() : 0;
  world.states.set(at->x, at->y, wear.isFloat() ? Dyn(now + 1) : Dyn(saturate(now + 1)));
  // The anvil reads its wear when its object is made: made again, it shows the new wear and
  // breaks on its next frame once worn out.
  game.reloadBlock(at->x, at->y);
}

// [SECTION] layout

void Inventory::makeAnvilEntities() {
  using namespace inventory_anvil_detail;
  if (inventoryAnvilEntity) return;
  inventoryAnvilEntity = Textures::makeTintedPool(quorant::AssetManager::getImage("inventory_anvil"));
  inventoryAnvilEntity->layer = PICTURE_LAYER;
  // The hammer, the plus sign, the arrow and the cross over it (always quad 3), each its
  // sheet region enlarged.
  struct Cut {
    double x, y, cx, cy, cw, ch, grow;
  };
  static constexpr Cut CUTS[] = {{-147, -173, 0, 16, 16, 16, 3},
                                 {-40, -102, 16, 16, 16, 16, 1.5},
                                 {55, -102, 0, 32, 23, 15, 1.5},
                                 {60, -103, 16, 0, 16, 16, 1.5}};
  for (int32_t i = 0; i < 4; ++i) {
    const Cut& p = CUTS[i];
    inventoryAnvilEntity->updateQuad(i, Vector3(p.x, p.y, 0), Point(p.cx, p.cy), Point(p.cw, p.ch),
                                     Point(p.cw, p.ch).multiply(p.grow));
  }
  inventoryAnvilEntity->add9Slice(quorant::Rectangle(-90, -148, 235, 24), quorant::Rectangle(0, 0, 16, 16),
                                  quorant::Rectangle(3, 3, 10, 10));
  place("inventoryAnvilEntity");

  quorant::Ref<quorant::Image> frame = quorant::AssetManager::getImage("inventory_single");
  auto items = Textures::makeTintedPool(frame);
  items->layer = PICTURE_LAYER;
  const Point whole = frame ? Point(frame->width, frame->height) : Point(0, 0);
  for (const double x : {-90.0, -1.0, 110.0})
    items->addQuad(Vector3(x, -108, 0), Point(0, 0), whole, true, Point(35, 35));
  inventoryAnvilItemsEntity = items;
  place("inventoryAnvilItemsEntity");

  inventoryAnvilText = quorant::makeRef<quorant::BitmapFontEntity>(Fonts::get_volter(), "", quorant::Color::black,
                                                                   quorant::TextAlignment::LEFT);
  inventoryAnvilText->layer = FIELD_TEXT_LAYER;
  inventoryAnvilInput =
      std::make_unique<quorant::InputField>(inventoryAnvilText, Point(113, Fonts::get_volter()->height));
  inventoryAnvilInput->set_maxLength(NAME_LENGTH);
  inventoryAnvilInput->set_allowedCharacters(std::string(NAME_CHARACTERS));
  place("inventoryAnvilInput");
}

void Inventory::addAnvilTable() {
  SlotPositions& table = *slotPositions;
  table["ai1"] = {0, -71, -91, nullptr};
  table["ai2"] = {0, 18, -91, nullptr};
  table["aoutput"] = {0, 129, -91, nullptr};
}

// [SECTION] the frame's step

bool Inventory::updateAnvilFrame() {
  using namespace inventory_anvil_detail;
  if (!blockStillThere("anvil")) return false;
  slotPass();
  quorant::Scene& scene = *game.scene;
  const double cx = scene.get_width() * 0.5, cy = scene.get_height() * 0.5;
  auto text = [&](const char* key, const std::string& shown, Point at, uint32_t colour, quorant::TextAlignment align,
                  double bleed) {
    auto entity = TextCache::get(key, shown, at, Fonts::get_volter(), quorant::Color(colour), 1.7, align, bleed);
    entity->layer = PICTURE_LAYER;
    scene.draw(entity);
  };
  text("inventoryTitleInventory", "Inventory", Point(cx - 152, cy - 53), 0xFF000000, quorant::TextAlignment::LEFT, 0.7);
  text("inventoryTitleAnvil", "Anvil - Repair & Rename", Point(cx - 90, cy - 182), 0xFF000000,
       quorant::TextAlignment::LEFT, 0.7);
  text("inventoryAnvilResultShadow", levelsText, Point(cx + 146, cy - 73), 0x550000FF, quorant::TextAlignment::RIGHT,
       0.35);
  text("inventoryAnvilResult", levelsText, Point(cx + 145, cy - 74), 0xFF330000, quorant::TextAlignment::RIGHT, 0.35);

  if (inventoryAnvilEntity) {
    if (anvilEcksVisible)
      inventoryAnvilEntity->updateQuad(CROSS_QUAD, Vector3(60, -103, 0), Point(16, 0), Point(16, 16), Point(24, 24));
    else
      inventoryAnvilEntity->updateQuad(CROSS_QUAD, std::nullopt, std::nullopt, std::nullopt, Point(0, 0));
  }
  if (inventoryAnvilInput) {
    if (anvilRenameTextVisible)
      focusRule(*inventoryAnvilInput);
    else
      inventoryAnvilInput->set_focused(false);
  }
  queue(backgroundEntity);
  queue(inventoryEntity);
  queue(inventoryAnvilEntity);
  queue(inventoryAnvilItemsEntity);
  if (anvilRenameTextVisible && inventoryAnvilInput) {
    inventoryAnvilInput->update(&scene);
    if (lastAnvilText != inventoryAnvilText->text) {
      doAnvilyThings(false);
      lastAnvilText = inventoryAnvilText->text;
    }
  }
  if (world.gamemode == 1) {
    queue(inventoryTrashEntity);
    queue(inventoryTrashIcon);
  }
  queueSlotPools();
  return true;
}

}  // namespace varnel
