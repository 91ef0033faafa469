// One command line as the commands read it: its lower-cased words, the trimmed line as typed (the
// source of data tags and of the say command's text), the feedback flag read before the command
// ran, and the open world screen it acts on. Replies go through it: errors and usage lines
// always show, confirmations only with feedback on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class GameShared;
class World;

class CommandInput {
 public:
  CommandInput(GameShared& game, World& world, std::vector<std::string> words, std::string_view typed,
               std::string_view lowered, bool feedback);

  GameShared& game;
  World& world;
  // Word 0 is the command's name. A command may overwrite a word (give swaps in the enchanted
  // book's identifier).
  std::vector<std::string> words;
  std::string_view typed;
  std::string_view lowered;
  bool feedback;

  size_t count() const { return words.size(); }
  bool has(size_t i) const { return i < words.size(); }
  // The word, or the empty text past the end.
  const std::string& word(size_t i) const;
  // Word i as a coordinate on the axis ("x" or "y"); NaN when absent or unreadable.
  double coordinate(size_t i, std::string_view axis) const;
  // Words i and i + 1 as a place in block coordinates (x, y upward); none unless both are
  // coordinates.
  std::optional<quorant::Point> place(size_t i) const;

  // An error or usage line: always shown.
  void reply(std::string_view text) const;
  // A success: shown only with feedback on.
  void confirm(std::string_view text) const;

  // The data tags that word i opens: the record, or none after the reply that says why
  // (`notTags` when the word does not begin with "{", the parse error otherwise).
  std::optional<quorant::Dyn> tags(size_t i, std::string_view notTags = "[INFO] Invalid data_tags value.") const;

  // The block table's id of an item or block identifier; none when it names nothing.
  static std::optional<std::string> idOf(std::string_view identifier);
  // The "[INFO] "word" is not a proper item ID." line.
  static std::string notAnItem(std::string_view word);
  // "s" unless the count is 1.
  static std::string_view plural(double count) { return count == 1 ? "" : "s"; }
};

}  // namespace varnel
