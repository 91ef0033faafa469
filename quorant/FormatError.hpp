// The error of the type-tagged text format: malformed text, a value that cannot be written, a
// class or enum name that is not registered, or a storage name that is not safe to use.
#pragma once

#include <stdexcept>
#include <string>

#include "quorant/Dyn.hpp"

namespace quorant {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& what) : std::runtime_error(what) {}
  // An error that the text itself carried ("x"): the message is the carried value's text.
  FormatError(const std::string& what, Dyn carried) : std::runtime_error(what), value(std::move(carried)) {}

  Dyn value;  // the carried value; null for every other error
};

}  // namespace quorant
