// A compiled regular expression over UTF-8 text (PCRE2 in UTF mode, PCRE syntax).
//
// Compiling never raises: a pattern that does not compile gives none and the reason. Shared
// between copies; the compiled code is read-only once made.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorant {

class Regex {
 public:
  // None when the pattern does not compile; `error` then receives PCRE2's reason and offset.
  static std::optional<Regex> compile(std::string_view pattern, std::string* error = nullptr);

  const std::string& pattern() const { return pattern_; }
  // The text with every match removed, left to right, as a global replace by nothing does (an
  // empty match removes nothing and the search goes on one character later). None when the text
  // is not valid UTF-8, which the matcher refuses.
  std::optional<std::string> removeAll(std::string_view text) const;

 private:
  struct Code;
  Regex(std::string pattern, std::shared_ptr<const Code> code);

  std::string pattern_;
  std::shared_ptr<const Code> code_;
};

}  // namespace quorant
