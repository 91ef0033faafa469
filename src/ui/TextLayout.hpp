// Text layout of the interface: a remaining time as minutes and seconds, and word wrapping by a
// font's glyph advances (the message overlay, the console, the effect icons' labels). They read
// no state; the world screen's secondsToString and wordWrap are these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorant {
class BitmapFont;
}

namespace varnel::text_layout {

// A remaining time as minutes and two-digit seconds, "0:05", "1:05", "60:00": no hours.
// Meant for 0 seconds or more; below that the remainders keep their sign (-65 gives "-1:0-5").
std::string secondsToString(int32_t seconds);
// The text broken into lines ("\n") no wider than `width` font pixels, measured as the sum of
// the glyph advances (a character the font cannot draw adds nothing). The text's own lines end
// with "\r"; an empty one yields no line. A line breaks before the last run of spaces that lets
// it fit, dropping one space, or else one character before the first that does not fit; every
// line holds at least one character, however narrow the width. With `maxLines` above 0 no more
// lines than that are made.
std::string wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width, int32_t maxLines = 0);

}  // namespace varnel::text_layout
