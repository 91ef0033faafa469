// An enchantment table: its use counts the bookshelves round it, which set the levels the
// enchanting frame offers, and opens that frame.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_EnchantmentTable : public Block {
 public:
  // The shelves counted: columns x - REACH to x + REACH, the table's row and the ROWS_ABOVE above.
  static constexpr int32_t REACH = 3;
  static constexpr int32_t ROWS_ABOVE = 3;

  Block_EnchantmentTable();
  static const quorant::ClassInfo* classInfo();

  void useEvent() override;

  // The bookshelves ("books", and their backdrops "bdbooks") round the table.
  int32_t countBooks() const;
};

}  // namespace varnel
