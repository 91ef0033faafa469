/*
 * Replaces the slot's item and does nothing else; the flag is unread.
 */
#include "items/ItemSlot.hpp"

namespace varnel {

void ItemSlot::setItem(const quorant::Dyn& value, bool) { item = value; }

}  // namespace varnel
