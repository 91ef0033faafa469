/*
 * Converts recipes between their typed form and the keyed records seen by code that reads them by
 * name. The toDyn methods write each part, and the record functions read the same keys back, each
 * returning nothing when a field has the wrong kind. That failure travels upwards, so one bad
 * field makes readRecipeRecords reject the whole table instead of dropping a recipe. The input
 * type decides which of cells, boxId or ingredients is written and read, so both switches on it
 * must stay in step.
 */
#include "crafting/Recipe.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "crafting/RecipeRecord.hpp"

namespace varnel {

using quorant::Dyn;
using K = RecipeRecord;

// These spellings are the stored form, and recordInputType finds a type by comparing against them.
// Changing one makes records with the old spelling unreadable. The empty string is reached only by
// a value outside the enumeration.
std::string_view recipeInputName(RecipeInput type) {
  switch (type) {
    case RecipeInput::RELATIVE: return "relative";
    case RecipeInput::ABSOLUTE: return "absolute";
    case RecipeInput::KEEP_EXTRA: return "keepextra";
    case RecipeInput::LARGE_BOX: return "large box";
    case RecipeInput::CONTAINS: return "contains";
    case RecipeInput::DYE_KEEP_EXTRA: return "dyekeepextra";
    case RecipeInput::RAINBOW: return "rainbow";
    case RecipeInput::RAINBOW_CAP: return "rainbowcap";
    case RecipeInput::CARPET: return "carpet";
    case RecipeInput::FIX: return "fix";
  }
  return "";
}

// Without a type this gives an empty record, not null, so an extra that is present but empty
// survives a round trip.
Dyn RecipeExtra::toDyn() const {
  Dyn record = Dyn::record();
  if (type) record.set(K::TYPE, Dyn(*type));
  return record;
}

// Unset optional fields are left out instead of written as 0 or empty text, because a damage of 0
// is a real value and differs from no damage given.
Dyn RecipeCell::toDyn() const {
  Dyn record = Dyn::record({{K::X, Dyn(x)}, {K::Y, Dyn(y)}, {K::TY, Dyn(ty)}});
  if (ty2) record.set(K::TY2, Dyn(*ty2));
  if (damage) record.set(K::DAMAGE, Dyn(*damage));
  if (type) record.set(K::TYPE, Dyn(*type));
  if (damage2) record.set(K::DAMAGE2, Dyn(*damage2));
  if (type2) record.set(K::TYPE2, Dyn(*type2));
  return record;
}

// A plain ingredient becomes its bare id as text, and whatever its extra or exactExtras hold is
// not written. The other form is a record, even when ty is its only key.
Dyn RecipeIngredient::toDyn() const {
  if (plain) return Dyn(ty);
  Dyn record = Dyn::record({{K::TY, Dyn(ty)}});
  if (extra) record.set(K::EXTRA, extra->toDyn());
  if (exactExtras) record.set(K::EXACT_EXTRAS, Dyn(*exactExtras));
  return record;
}

// An item value is positional: type, count, damage, extras. The fourth place is null when the
// output has no extras, and the array is new on each call, so changing the item leaves the recipe
// alone.
Dyn RecipeOutput::item() const {
  return Dyn::array({Dyn(ty), Dyn(count), Dyn(damage), extra ? extra->toDyn() : Dyn()});
}

// Unlike item(), gives an empty record when there are no extras, so a caller can set keys on the
// result directly.
Dyn RecipeOutput::extrasCopy() const { return extra ? extra->toDyn() : Dyn::record(); }

Dyn RecipeOutput::toDyn() const {
  Dyn record = Dyn::record({{K::TY, Dyn(ty)}, {K::COUNT, Dyn(count)}, {K::DAMAGE, Dyn(damage)}});
  if (extra) record.set(K::EXTRA, extra->toDyn());
  return record;
}

// False both when there is no exclusion list and when the list is empty.
bool Recipe::excludes(std::string_view colour) const {
  return exclude && std::find(exclude->begin(), exclude->end(), colour) != exclude->end();
}

// Only the field that belongs to the input type is written; values left in the others are lost
// from the record.
Dyn Recipe::toDyn() const {
  Dyn input;
  switch (inputType) {
    case RecipeInput::RELATIVE:
    case RecipeInput::ABSOLUTE:
    case RecipeInput::KEEP_EXTRA:
      input = Dyn::array();
      for (const RecipeCell& cell : cells) input.push(cell.toDyn());
      break;
    case RecipeInput::LARGE_BOX: input = Dyn(boxId); break;
    case RecipeInput::CONTAINS:
    case RecipeInput::DYE_KEEP_EXTRA:
      input = Dyn::array();
      for (const RecipeIngredient& ingredient : ingredients) input.push(ingredient.toDyn());
      break;
    case RecipeInput::RAINBOW:
    case RecipeInput::RAINBOW_CAP:
    case RecipeInput::CARPET:
    // These types carry no input data of their own, but the reader still expects an array here.
    case RecipeInput::FIX: input = Dyn::array(); break;
  }
  Dyn record = Dyn::record(
      {{K::OUTPUT, output.toDyn()}, {K::INPUT_TYPE, Dyn(recipeInputName(inputType))}, {K::INPUT, input}});
  // Three states are kept apart: no key when there is no list, an empty array for an empty list,
  // and otherwise a record with each colour as a key set to true. Listing red and blue gives red:
  // true, blue: true, and a repeated colour collapses into one key.
  if (exclude) {
    if (exclude->empty()) {
      record.set(K::EXCLUDE, Dyn::array());
    } else {
      Dyn colours = Dyn::record();
      for (const std::string& colour : *exclude) colours.set(colour, Dyn(true));
      record.set(K::EXCLUDE, colours);
    }
  }
  return record;
}

// A table that was never built gives null, while a built table without recipes gives an empty
// array; readRecipeRecords relies on the difference.
Dyn recipeRecords(const std::optional<RecipeTable>& table) {
  if (!table) return Dyn();
  Dyn list = Dyn::array();
  for (const Recipe& recipe : *table) list.push(recipe.toDyn());
  return list;
}

namespace {

// Reads of the record form: a field of the wrong kind makes the whole record unreadable.
std::optional<std::string> recordText(const Dyn& v) {
  if (!v.isString()) return std::nullopt;
  return v.asString();
}

// Any number passes, fractions included; asInt makes the integer.
std::optional<int32_t> recordInteger(const Dyn& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}

// An optional field: absent (null) is fine, a value of another kind is not.
template <class T, class Read>
bool readOptionalField(const Dyn& v, Read read, std::optional<T>& out) {
  // Success with out left unset, so the caller cannot confuse an absent field with a failed read.
  if (v.isNull()) return true;
  auto value = read(v);
  if (!value) return false;
  out = std::move(*value);
  return true;
}

std::optional<RecipeExtra> recordExtra(const Dyn& v) {
  if (!v.isKeyed()) return std::nullopt;
  RecipeExtra extra;
  if (!readOptionalField(v.get(K::TYPE), recordText, extra.type)) return std::nullopt;
  return extra;
}

std::optional<bool> recordFlag(const Dyn& v) {
  if (!v.isBool()) return std::nullopt;
  return v.asBool();
}

// x, y and ty are required; the rest may be absent but not of a wrong kind.
std::optional<RecipeCell> recordCell(const Dyn& v) {
  RecipeCell cell;
  const std::optional<int32_t> x = recordInteger(v.get(K::X)), y = recordInteger(v.get(K::Y));
  const std::optional<std::string> ty = recordText(v.get(K::TY));
  if (!x || !y || !ty) return std::nullopt;
  cell.x = *x;
  cell.y = *y;
  cell.ty = *ty;
  if (!readOptionalField(v.get(K::TY2), recordText, cell.ty2) || !readOptionalField(v.get(K::DAMAGE), recordInteger, cell.damage) ||
      !readOptionalField(v.get(K::TYPE), recordText, cell.type) ||
      !readOptionalField(v.get(K::DAMAGE2), recordInteger, cell.damage2) ||
      !readOptionalField(v.get(K::TYPE2), recordText, cell.type2))
    return std::nullopt;
  return cell;
}

std::optional<RecipeIngredient> recordIngredient(const Dyn& v) {
  RecipeIngredient ingredient;
  if (v.isString()) {
    ingredient.ty = v.asString();
    return ingredient;
  }
  const std::optional<std::string> ty = recordText(v.get(K::TY));
  if (!ty) return std::nullopt;
  ingredient.ty = *ty;
  // Remembers that the ingredient came as a record, so toDyn writes a record again and keeps its
  // extra and exactExtras.
  ingredient.plain = false;
  if (!readOptionalField(v.get(K::EXTRA), recordExtra, ingredient.extra) ||
      !readOptionalField(v.get(K::EXACT_EXTRAS), recordFlag, ingredient.exactExtras))
    return std::nullopt;
  return ingredient;
}

std::optional<RecipeOutput> recordOutput(const Dyn& v) {
  RecipeOutput output;
  const std::optional<std::string> ty = recordText(v.get(K::TY));
  const std::optional<int32_t> count = recordInteger(v.get(K::COUNT)), damage = recordInteger(v.get(K::DAMAGE));
  if (!ty || !count || !damage) return std::nullopt;
  output.ty = *ty;
  output.count = *count;
  output.damage = *damage;
  if (!readOptionalField(v.get(K::EXTRA), recordExtra, output.extra)) return std::nullopt;
  return output;
}

// Searches by name, so the spellings live in recipeInputName alone. A new input type must be added
// to this list too, or its records will be rejected.
std::optional<RecipeInput> recordInputType(const Dyn& v) {
  for (RecipeInput type : {RecipeInput::RELATIVE, RecipeInput::ABSOLUTE, RecipeInput::KEEP_EXTRA,
                           RecipeInput::LARGE_BOX, RecipeInput::CONTAINS, RecipeInput::DYE_KEEP_EXTRA,
                           RecipeInput::RAINBOW, RecipeInput::RAINBOW_CAP, RecipeInput::CARPET, RecipeInput::FIX})
    if (v.isString() && v.asString() == recipeInputName(type)) return type;
  return std::nullopt;
}

// Each element of a list read by `read` into `out`; false when one is unreadable.
template <class T, class Read>
bool readRecordList(const Dyn& list, Read read, std::vector<T>& out) {
  // An empty list succeeds. On failure out may already hold the elements read so far, so callers
  // must discard it, as both callers here do.
  if (!list.isArray()) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    std::optional<T> element = read(list.get(static_cast<int32_t>(i)));
    if (!element) return false;
    out.push_back(std::move(*element));
  }
  return true;
}

// The input type is read before the input, since it decides whether a list of cells, a box id or a
// list of ingredients is expected.
std::optional<Recipe> recordRecipe(const Dyn& v) {
  if (!v.isKeyed()) return std::nullopt;
  Recipe recipe;
  std::optional<RecipeOutput> output = recordOutput(v.get(K::OUTPUT));
  const std::optional<RecipeInput> type = recordInputType(v.get(K::INPUT_TYPE));
  if (!output || !type) return std::nullopt;
  recipe.output = std::move(*output);
  recipe.inputType = *type;
  const Dyn input = v.get(K::INPUT);
  bool read = true;
  switch (recipe.inputType) {
    case RecipeInput::RELATIVE:
    case RecipeInput::ABSOLUTE:
    case RecipeInput::KEEP_EXTRA: read = readRecordList(input, recordCell, recipe.cells); break;
    case RecipeInput::LARGE_BOX:
      read = input.isString();
      recipe.boxId = input.asString();
      break;
    case RecipeInput::CONTAINS:
    case RecipeInput::DYE_KEEP_EXTRA: read = readRecordList(input, recordIngredient, recipe.ingredients); break;
    case RecipeInput::RAINBOW:
    case RecipeInput::RAINBOW_CAP:
    case RecipeInput::CARPET:
    // Only the kind is checked; any elements in the array are ignored and will not be written
    // back.
    case RecipeInput::FIX: read = input.isArray(); break;
  }
  if (!read) return std::nullopt;
  const Dyn exclude = v.get(K::EXCLUDE);
  if (exclude.isArray() && exclude.size() == 0) {
    recipe.exclude.emplace();
  } else if (exclude.isKeyed()) {
    // Only the keys count: a colour stored with the value false is still excluded.
    recipe.exclude = exclude.keys();
  } else if (!exclude.isNull()) {
    return std::nullopt;
  }
  return recipe;
}

}  // namespace

// The outer optional tells whether the records could be read, the inner one whether there is a
// table. Null gives a readable result without a table, an empty array gives a table of no recipes,
// and a single unreadable recipe gives an empty outer optional.
std::optional<std::optional<RecipeTable>> readRecipeRecords(const Dyn& records) {
  // The inner type is spelt out because returning nullopt here would mean unreadable instead of no
  // table.
  if (records.isNull()) return std::optional<RecipeTable>();
  RecipeTable table;
  if (!readRecordList(records, recordRecipe, table)) return std::nullopt;
  return std::optional<RecipeTable>(std::move(table));
}

}  // namespace varnel
