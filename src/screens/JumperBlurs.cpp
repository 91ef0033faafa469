#include "screens/JumperBlurs.hpp"

#include "quorant/shader/Quality.hpp"

namespace varnel {

quorant::Ref<quorant::Image> JumperBlurs::blurred(quorant::Scene& source, double radius) {
  Kept* spare = nullptr;
  for (Kept& k : kept_) {
    if (k.current && k.radius == radius) return k.result;
    if (!k.current && !spare) spare = &k;
  }
  if (!spare) {
    spare = &kept_.emplace_back();
    spare->view = quorant::makeRef<quorant::Image>();
    spare->view->fromScene(source);
  }
  // Each view blurs into targets of its own, so the kept results stay apart.
  spare->result = spare->view->blurFilter(radius, radius, quorant::shader::Quality::LOW, true);
  spare->result->smoothing = true;
  spare->radius = radius;
  spare->current = true;
  ++blursMade_;
  return spare->result;
}

void JumperBlurs::forget() {
  for (Kept& k : kept_) k.current = false;
}

}  // namespace varnel
