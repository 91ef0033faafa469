/*
 * Compiles patterns with PCRE2 and removes their matches by copying the text between them. The
 * compiled code is freed with the last `Regex` that shares it.
 */
#include "quorant/Regex.hpp"

// PCRE2's header needs the code unit width defined before it is included.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

#include "quorant/Text.hpp"

namespace quorant {

// Sole owner of the PCRE2 code; a copy would free it twice.
struct Regex::Code {
  pcre2_code* code = nullptr;
  explicit Code(pcre2_code* c) : code(c) {}
  Code(const Code&) = delete;
  Code& operator=(const Code&) = delete;
  ~Code() { pcre2_code_free(code); }
};

Regex::Regex(std::string pattern, std::shared_ptr<const Code> code)
    : pattern_(std::move(pattern)), code_(std::move(code)) {}

std::optional<Regex> Regex::compile(std::string_view pattern, std::string* error) {
  int err = 0;
  PCRE2_SIZE errOffset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &err, &errOffset, nullptr);
  if (!code) {
    if (error) {
      PCRE2_UCHAR msg[256];
      pcre2_get_error_message(err, msg, sizeof msg);
      *error = cat(reinterpret_cast<const char*>(msg), " at offset ", static_cast<int64_t>(errOffset));
    }
    return std::nullopt;
  }
  return Regex(std::string(pattern), std::make_shared<const Code>(code));
}

std::optional<std::string> Regex::removeAll(std::string_view text) const {
  if (!utf8IsValid(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code_->code, nullptr);
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  size_t pos = 0;
  while (pos <= text.size()) {
    // The whole text is passed with a start offset, so lookbehinds and anchors still see what
    // precedes `pos`. The UTF check can be skipped because the text was validated above.
    const int rc = pcre2_match(code_->code, subject, text.size(), pos, PCRE2_NO_UTF_CHECK, md, nullptr);
    // No match and a matching error both end the search; the rest of the text is kept.
    if (rc < 0) break;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    out.append(text.substr(pos, ov[0] - pos));
    pos = ov[1];
    if (ov[1] == ov[0]) {
      // An empty match: the character after it stays, and the search resumes past it.
      if (pos >= text.size()) break;
      // Removing `a*` from "baac" keeps "b" after an empty match at 0, drops "aa", keeps "c" and
      // gives "bc".
      size_t next = pos;
      utf8Next(text, next);
      out.append(text.substr(pos, next - pos));
      pos = next;
    }
  }
  if (pos < text.size()) out.append(text.substr(pos));
  pcre2_match_data_free(md);
  return out;
}

}  // namespace quorant
