#include "entities/Entity_Raft.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Raft, "entities.Entity_Raft");

Entity_Raft::Entity_Raft() : Entity_Base(classInfo()) {}

double Entity_Raft::get_x() const { return data.isArray() && data.get(X).isNumber() ? data.get(X).asFloat() : 0; }
double Entity_Raft::get_y() const { return data.isArray() && data.get(Y).isNumber() ? data.get(Y).asFloat() : 0; }

}  // namespace varnel
