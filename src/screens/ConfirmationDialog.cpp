#include "screens/ConfirmationDialog.hpp"

#include <utility>

#include "quorant/Scene.hpp"

namespace varnel {

ConfirmationDialog::ConfirmationDialog(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {}

void ConfirmationDialog::prepareInteraction() {}

void ConfirmationDialog::run() {}

}  // namespace varnel
