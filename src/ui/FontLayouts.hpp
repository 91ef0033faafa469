// The cell layouts of the game's two fonts and their trim digits: one row of cells per line, one
// digit per character taken off the cell width to give its advance. The asset generator draws
// the sheets from the same texts, so a glyph cannot end up in a cell the game does not read.
#pragma once

#include <string>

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

// 8 columns x 32 rows of 8 x 14 cells on a 64 x 448 sheet; fixed width: the layout of "volter"
// without its trade mark sign and bullet, every trim digit 1 (every advance 7).
inline const std::string& basis33Layout() {
  static const std::string layout = [] {
    std::string s = VOLTER_LAYOUT;
    for (const char* gone : {"™", "•"}) s.erase(s.find(gone), std::char_traits<char>::length(gone));
    return s;
  }();
  return layout;
}

inline const std::string& basis33Trims() {
  static const std::string trims = [] {
    std::string out;
    const std::string& layout = basis33Layout();
    for (size_t i = 0; i < layout.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(layout[i]);
      if (c == '\n') {
        out += '\n';
      } else if ((c & 0xC0) != 0x80) {
        out += '1';  // one digit per character, not per byte
      }
    }
    return out;
  }();
  return trims;
}

inline constexpr int FONT_ROWS = 32;
inline constexpr int FONT_COLUMNS = 8;

}  // namespace varnel::FontLayouts
