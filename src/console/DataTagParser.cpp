/*
 * Turns a text of data tags into nested Dyn records and arrays, one code point at a time. run()
 * feeds each code point to step(), which acts by state_ and returns false once fail() has filled
 * result_. Characters gather in pending_ until a delimiter ends them; they then become name_ or go
 * through store() into the innermost open container. openers_ and containers_ grow in open() and
 * shrink in close() together, and closing the outermost record ends the run. The position and
 * stacks are not reset, so parse() makes a new Reader for each text.
 */
#include "console/DataTagParser.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quorant/Text.hpp"

namespace varnel {

using quorant::Dyn;

namespace data_tag_parser_detail {

// VALUE_TYPE waits for the value after a member's colon, VALUE for an array element; OBJECT and
// ARRAY wait for the comma or closing sign after a finished value. NAME, COLON and OBJECT thus
// occur only inside a record, VALUE and ARRAY only inside an array.
enum class State { START, NAME, COLON, VALUE_TYPE, NUMBER, VALUE, OBJECT, ARRAY, STRING_SINGLE, STRING_DOUBLE };

bool isNameStart(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char32_t c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-'; }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
char32_t lowerAscii(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

std::string quoted(std::string_view before, char32_t c, std::string_view after) {
  std::string out(before);
  out.push_back('\'');
  quorant::utf8Append(out, c);
  out.push_back('\'');
  out.append(after);
  return out;
}

Dyn failure(std::string_view message) { return Dyn::array({Dyn(-1), Dyn(message)}); }

// The reading of one text: the state, the position and the two stacks of the notation.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(quorant::utf8Codepoints(text)) {}

  Dyn run() {
    Dyn root = Dyn::record();
    // The outermost record is pushed before its brace is read, so openers_ is never empty while
    // step() runs and START needs no push. An empty text therefore ends as an unbalanced record.
    // Members are set through the stack while root is returned, so the two must share their
    // content.
    openers_.push_back('{');
    containers_.push_back(root);
    for (pos_ = 0; pos_ < text_.size(); ++pos_) {
      if (!step(text_[pos_])) return result_;
      // Tested after each step, so nothing behind the closing brace is looked at: {} closes at
      // pos_ 1 and gives index 2.
      if (closed_) return Dyn::array({Dyn(static_cast<int32_t>(pos_ + 1)), root});
    }
    // The innermost open container picks the message: {a:[1 ends with '[' on top, {a:'x with '{'.
    return failure(openers_.back() == '[' ? DataTagParser::UNBALANCED_ARRAY : DataTagParser::UNBALANCED_RECORD);
  }

 private:
  bool inArray() const { return openers_.back() == '['; }

  bool fail(std::string_view message) {
    result_ = failure(message);
    return false;
  }
  bool fail(const std::string& message) { return fail(std::string_view(message)); }

  // name_ must still hold the member's name here. A nested container is therefore stored when it
  // opens, before its own member names overwrite name_.
  void store(Dyn value) {
    if (inArray())
      containers_.back().push(std::move(value));
    else
      containers_.back().set(name_, std::move(value));
  }

  // A string or a boolean is in: wait for what follows it.
  void afterValue() { state_ = inArray() ? State::ARRAY : State::OBJECT; }

  bool open(char32_t c) {
    if (openers_.size() >= DataTagParser::MAX_DEPTH) return fail(DataTagParser::TOO_DEEP);
    Dyn container = c == '[' ? Dyn::array() : Dyn::record();
    // Stored while the parent is still on top; after the pushes below, store() would put the
    // container into itself.
    store(container);
    openers_.push_back(c);
    containers_.push_back(std::move(container));
    state_ = c == '[' ? State::VALUE : State::NAME;
    return true;
  }

  void close() {
    openers_.pop_back();
    containers_.pop_back();
    if (openers_.empty()) {
      closed_ = true;
      return;
    }
    // The pops come first, so the next state follows from the container around the closed one.
    afterValue();
  }

  void storeNumber() {
    // Whole numbers that fit an int are ints, as every other reader of numbers gives them.
    double v = DataTagParser::readNumber(pending_);
    // The range is tested before the cast, which is undefined for a double outside int32_t. 3.0 is
    // stored as the int 3; 2147483648 stays a double, and so does -0, whose sign an int would
    // lose. NaN, as from a lone minus, fails the first comparison and is stored as a double.
    bool whole = v == std::trunc(v) && v >= -2147483648.0 && v <= 2147483647.0 && !(v == 0 && std::signbit(v));
    store(whole ? Dyn(static_cast<int32_t>(v)) : Dyn(v));
    pending_.clear();
  }

  // true or false at the position, the word's letters in any case; on a match the position
  // moves to its last letter.
  bool word(char32_t c) {
    std::string_view wanted = lowerAscii(c) == 't' ? "true" : "false";
    for (size_t i = 0; i < wanted.size(); ++i) {
      size_t at = pos_ + i;
      if (at >= text_.size() || lowerAscii(text_[at]) != static_cast<char32_t>(wanted[i]))
        return fail(quoted("unexpected ", c, ""));
    }
    // run() itself steps past the last letter. What follows is judged in the next state, so truex
    // fails there for want of a comma or closing sign.
    pos_ += wanted.size() - 1;
    store(Dyn(wanted.size() == 4));
    afterValue();
    return true;
  }

  // The start of a value: of a member in `value type`, of an array element in `value`.
  bool value(char32_t c, std::string_view noValue) {
    if (c == ' ') return true;
    if (c == '\'') {
      // pending_ is already empty here, because names, numbers and strings clear it when they end.
      state_ = State::STRING_SINGLE;
      return true;
    }
    if (c == '"') {
      state_ = State::STRING_DOUBLE;
      return true;
    }
    if (lowerAscii(c) == 't' || lowerAscii(c) == 'f') return word(c);
    if (isDigit(c) || c == '-') {
      pending_.clear();
      quorant::utf8Append(pending_, c);
      state_ = State::NUMBER;
      return true;
    }
    if (c == '[' || c == '{') return open(c);
    return fail(noValue);
  }

  bool string(char32_t quote) {
    char32_t c = text_[pos_];
    if (c == quote) {
      store(Dyn(std::move(pending_)));
      pending_.clear();
      afterValue();
      return true;
    }
    if (c == '\\' && pos_ + 1 < text_.size()) {
      char32_t next = text_[pos_ + 1];
      // A backslash escapes just the two quotes and itself; before another character it stays, so
      // \n is kept as two characters. The extra ++pos_ keeps an escaped quote from ending the
      // string.
      if (next == '\'' || next == '"' || next == '\\') {
        quorant::utf8Append(pending_, next);
        ++pos_;
        return true;
      }
    }
    quorant::utf8Append(pending_, c);
    return true;
  }

  bool step(char32_t c) {
    switch (state_) {
      case State::START:
        if (c == ' ') return true;
        if (c == '{') {
          state_ = State::NAME;
          return true;
        }
        return fail(DataTagParser::INVALID_OBJECT);
      case State::NAME:
        if (pending_.empty()) {
          if (c == ' ') return true;
          // A brace is taken wherever a name could start, so both {} and {a:1,} close here.
          if (c == '}') {
            close();
            return true;
          }
          if (isNameStart(c)) {
            quorant::utf8Append(pending_, c);
            return true;
          }
          return fail(quoted("name can not start with ", c, ""));
        }
        if (c == ' ' || c == ':') {
          name_ = std::move(pending_);
          pending_.clear();
          state_ = c == ' ' ? State::COLON : State::VALUE_TYPE;
          return true;
        }
        if (isNameChar(c)) {
          quorant::utf8Append(pending_, c);
          return true;
        }
        return fail(quoted("unexpected ", c, " in name"));
      case State::COLON:
        if (c == ' ') return true;
        if (c == ':') {
          state_ = State::VALUE_TYPE;
          return true;
        }
        return fail(DataTagParser::EXPECTED_COLON);
      case State::VALUE_TYPE:
        return value(c, DataTagParser::EXPECTED_MEMBER_VALUE);
      case State::VALUE:
        return value(c, DataTagParser::EXPECTED_ELEMENT);
      case State::NUMBER:
        if (c == ' ') {
          storeNumber();
          afterValue();
          return true;
        }
        if (c == ',') {
          storeNumber();
          state_ = inArray() ? State::VALUE : State::NAME;
          return true;
        }
        if (c == ']') {
          // A closing sign of the wrong kind fails before the number is stored.
          if (!inArray()) return fail(DataTagParser::BRACKET_IN_NUMBER);
          storeNumber();
          close();
          return true;
        }
        if (c == '}') {
          if (inArray()) return fail(DataTagParser::BRACE_IN_NUMBER);
          storeNumber();
          close();
          return true;
        }
        if (isDigit(c) || c == '.') {
          // A digit or a point fits one char, so the cast loses nothing. Points are not counted:
          // 1.2.3 gathers whole, and readNumber() takes 1.2 of it.
          pending_.push_back(static_cast<char>(c));
          return true;
        }
        return fail(quoted("unexpected ", c, " in number"));
      case State::OBJECT:
        if (c == ' ') return true;
        if (c == ',') {
          state_ = State::NAME;
          return true;
        }
        if (c == '}') {
          close();
          return true;
        }
        return fail(DataTagParser::EXPECTED_COMMA_OR_BRACE);
      case State::ARRAY:
        if (c == ' ') return true;
        if (c == ',') {
          state_ = State::VALUE;
          return true;
        }
        if (c == ']') {
          close();
          return true;
        }
        return fail(DataTagParser::EXPECTED_COMMA_OR_BRACKET);
      case State::STRING_SINGLE:
        return string('\'');
      case State::STRING_DOUBLE:
        return string('"');
    }
    // Each case above returns, so this is reached only if state_ holds no named state.
    return fail(DataTagParser::INVALID_OBJECT);
  }

  std::vector<char32_t> text_;
  size_t pos_ = 0;
  State state_ = State::START;
  std::string pending_;
  std::string name_;
  std::vector<char32_t> openers_;
  std::vector<Dyn> containers_;
  bool closed_ = false;
  Dyn result_;
};

}  // namespace data_tag_parser_detail

Dyn DataTagParser::parse(std::string_view text) { return data_tag_parser_detail::Reader(text).run(); }

double DataTagParser::readNumber(std::string_view text) {
  size_t end = text.starts_with('-') ? 1 : 0;
  bool digit = false;
  auto digits = [&] {
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      ++end;
      digit = true;
    }
  };
  digits();
  if (end < text.size() && text[end] == '.') {
    ++end;
    digits();
  }
  // A digit on either side of the point is enough: 5. and .5 are numbers, a lone minus or point is
  // not.
  if (!digit) return std::numeric_limits<double>::quiet_NaN();
  return quorant::decimalToDouble(text.substr(0, end));
}

}  // namespace varnel
