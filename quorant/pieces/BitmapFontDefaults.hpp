// The built-in layout of a bitmap font and its width digits: 14 rows of 8 cells (capitals, small
// letters and digits, each group padded with spaces to whole rows, then 32 punctuation marks).
// The asset generator draws the default sheet from the same texts.
#pragma once

namespace quorant::pieces {

inline constexpr const char* DEFAULT_FONT_LAYOUT =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ      "
    "abcdefghijklmnopqrstuvwxyz      "
    "0123456789      "
    "~!@#$%^&*()_-+=[]{}|\\;:'\",.<>?/`";

inline constexpr const char* DEFAULT_FONT_WIDTHS =
    "3343443343442333333432244455555544444444664524444544442444555555444344343355555516322443455344455446456646644345";

}  // namespace quorant::pieces
