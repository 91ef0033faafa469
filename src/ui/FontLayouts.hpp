// The cell layouts of the game's two fonts and their trim digits: one row of cells per line, one
// digit per character taken off the cell width to give its advance. The asset generator draws
// the sheets from the same texts, so a glyph cannot end up in a cell the game does not read.
#pragma once

namespace varnel::FontLayouts {

// 8 columns x 32 rows of 9 x 10 cells on a 72 x 320 sheet; proportional.
inline constexpr const char* VOLTER_LAYOUT =
    "ABCDEFGH\n"
    "IJKLMNOP\n"
    "QRSTUVWX\n"
    "YZ \n"
    "abcdefgh\n"
    "ijklmnop\n"
    "qrstuvwx\n"
    "yz\n"
    "01234567\n"
    "89\n"
    "~!@#$%^&\n"
    "*()_-+=[\n"
    "]{}|\\;:'\n"
    "\",.<>?/`\n"
    "™•\n"
    "\n"
    "ÄÁÀÃÂÅÆÇ\n"
    "ŒßËÉÈẼÊÏ\n"
    "ÍÌĨÎÑÖÓÒ\n"
    "ÕÔØÜÚÙŨÛ\n"
    "Ÿ\n"
    "äáàãâåæç\n"
    "ëéèẽêïíì\n"
    "ĩîñöóòõô\n"
    "øœüúùũûÿ";

inline constexpr const char* VOLTER_TRIMS =
    "33333333\n"
    "53332333\n"
    "23333313\n"
    "334\n"
    "33333433\n"
    "76471333\n"
    "34343313\n"
    "33\n"
    "36333333\n"
    "33\n"
    "37121152\n"
    "35524335\n"
    "54411667\n"
    "56644316\n"
    "14\n"
    "\n"
    "33333313\n"
    "13333335\n"
    "55553333\n"
    "33133333\n"
    "3\n"
    "33333313\n"
    "33333777\n"
    "66333333\n"
    "11333333";

// 8 columns x 32 rows of 8 x 14 cells on a 64 x 448 sheet; fixed width (every advance 7).
inline constexpr const char* BASIS33_LAYOUT =
    "ABCDEFGH\n"
    "IJKLMNOP\n"
    "QRSTUVWX\n"
    "YZ \n"
    "abcdefgh\n"
    "ijklmnop\n"
    "qrstuvwx\n"
    "yz\n"
    "01234567\n"
    "89\n"
    "~!@#$%^&\n"
    "*()_-+=[\n"
    "]{}|\\;:'\n"
    "\",.<>?/`\n"
    "\n"
    "\n"
    "ÄÁÀÃÂÅÆÇ\n"
    "ŒßËÉÈẼÊÏ\n"
    "ÍÌĨÎÑÖÓÒ\n"
    "ÕÔØÜÚÙŨÛ\n"
    "Ÿ\n"
    "äáàãâåæç\n"
    "ëéèẽêïíì\n"
    "ĩîñöóòõô\n"
    "øœüúùũûÿ";

inline constexpr const char* BASIS33_TRIMS =
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "111\n"
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "11\n"
    "11111111\n"
    "11\n"
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "\n"
    "\n"
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "1\n"
    "11111111\n"
    "11111111\n"
    "11111111\n"
    "11111111";

inline constexpr int FONT_ROWS = 32;
inline constexpr int FONT_COLUMNS = 8;

}  // namespace varnel::FontLayouts
