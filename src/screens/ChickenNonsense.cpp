#include "screens/ChickenNonsense.hpp"

#include "quorant/Scene.hpp"

namespace varnel {

ChickenNonsense::ChickenNonsense(const quorant::Point& start) : firstEgg(start) {}

void ChickenNonsense::prepareInteraction() {}

void ChickenNonsense::updateAndRender(const quorant::Ref<quorant::Scene>&) {}

}  // namespace varnel
