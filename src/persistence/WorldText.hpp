// The text encoding of world files and backups: every character code shifted by an amount that
// depends on its position alone.
//
// Not built yet: both directions hand the text back unchanged, so world file text is plain JSON
// until the world file's encoding replaces these two (with its step, period and offset).
#pragma once

#include <string>
#include <string_view>

namespace varnel {

std::string encodeWorldText(std::string_view text);
std::string decodeWorldText(std::string_view text);

}  // namespace varnel
