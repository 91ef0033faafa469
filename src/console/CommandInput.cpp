/*
 * Wraps one split command line so that commands can read arguments by position and answer through
 * the console. Reading past the last word is allowed and gives an empty or absent value, so a
 * command can check the result instead of the count. Parsing of coordinates and data tags is
 * passed on to the game and the tag parser.
 */
#include "console/CommandInput.hpp"

#include <cmath>

#include "blockdata/BlockData.hpp"
#include "console/CommandWords.hpp"
#include "console/DataTagParser.hpp"
#include "contract/GameShared.hpp"
#include "quorant/Text.hpp"
#include "ui/Console.hpp"

namespace varnel {

// The words are owned, but both texts are only views: the caller's strings must outlive this
// object.
CommandInput::CommandInput(GameShared& game, World& world, std::vector<std::string> words, std::string_view typed,
                           std::string_view lowered, bool feedback)
    : game(game), world(world), words(std::move(words)), typed(typed), lowered(lowered), feedback(feedback) {}

const std::string& CommandInput::word(size_t i) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return i < words.size() ? words[i] : none;
}

double CommandInput::coordinate(size_t i, std::string_view axis) const {
  if (!has(i)) return NAN;
  return game.parseCoordinate(quorant::Dyn(words[i]), axis);
}

std::optional<quorant::Point> CommandInput::place(size_t i) const {
  const double x = coordinate(i, "x");
  const double y = coordinate(i + 1, "y");
  if (std::isnan(x) || std::isnan(y)) return std::nullopt;
  return quorant::Point(x, y);
}

void CommandInput::reply(std::string_view text) const { Console::newLine(text); }

void CommandInput::confirm(std::string_view text) const {
  if (feedback) Console::newLine(text);
}

std::optional<quorant::Dyn> CommandInput::tags(size_t i, std::string_view notTags) const {
  if (!word(i).starts_with('{')) {
    reply(notTags);
    return std::nullopt;
  }
  // [index after the record, the record], or [-1, the message].
  constexpr int32_t STATUS = 0;
  constexpr int32_t VALUE = 1;
  // Word i only shows that tags begin there. The text parsed runs from the first brace of the
  // whole line, as splitting at spaces may have cut the tags into several words.
  const quorant::Dyn parsed = DataTagParser::parse(CommandWords::tagText(typed, lowered));
  if (parsed.get(STATUS).isNumber() && parsed.get(STATUS).asFloat() == -1) {
    reply(quorant::cat("[INFO] data_tags parse error: ", parsed.get(VALUE).toString()));
    return std::nullopt;
  }
  return parsed.get(VALUE);
}

std::optional<std::string> CommandInput::idOf(std::string_view identifier) {
  const quorant::Dyn id = BlockData::identifierToID.get(identifier);
  if (!id.isString()) return std::nullopt;
  return id.asString();
}

std::string CommandInput::notAnItem(std::string_view word) {
  return quorant::cat("[INFO] \"", word, "\" is not a proper item ID.");
}

}  // namespace varnel
