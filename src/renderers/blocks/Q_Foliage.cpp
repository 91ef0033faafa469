#include "renderers/blocks/Q_Foliage.hpp"

namespace varnel {

// The plant's own drawing (its update) comes with the other plant renderers; until then it draws
// the base picture, so the class stays marked as not built.
QUORANT_REGISTER_CLASS(Q_Foliage, "renderers.blocks.Q_Foliage", false);

Q_Foliage::Q_Foliage() : Q_Base(classInfo()) {}
Q_Foliage::Q_Foliage(const quorant::ClassInfo* cls) : Q_Base(cls) {}

Q_Base& Q_Foliage::fromItem(const quorant::Dyn& item) {
  isItem = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
