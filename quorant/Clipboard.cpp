/*
 * Hands both calls straight to the platform's clipboard and returns its answers unchanged.
 */
#include "quorant/Clipboard.hpp"

#include "platform/Clipboard.hpp"

namespace quorant {

std::optional<std::string> Clipboard::get_text() { return platform::Clipboard::get_text(); }

bool Clipboard::set_text(const std::string& text) { return platform::Clipboard::set_text(text); }

}  // namespace quorant
