#include "entities/Entity_XpOrb.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_XpOrb, "entities.Entity_XpOrb");

Entity_XpOrb::Entity_XpOrb() : Entity_Base(classInfo()) {}

}  // namespace varnel
