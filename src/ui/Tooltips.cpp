// The world screen's tooltip boxes. For now no box is drawn; the slot interaction builds them.
#include "ui/Tooltips.hpp"

#include <utility>

#include "quorant/QuadPoolEntity.hpp"

namespace varnel {

Tooltips::Tooltips(Game& game) : game_(game) {}

Tooltips::~Tooltips() = default;

void Tooltips::showBottomTooltip(std::string_view, std::optional<std::string>, quorant::Dyn, quorant::Dyn) {}

}  // namespace varnel
