#pragma once
// The blurred pictures of one jumping text, kept for the jump: a jump rises and falls through the
// same few blur radii, so each radius is blurred once per text and reused on the way down instead
// of blurring the picture again on every frame.
#include <cstdint>
#include <vector>

#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"

namespace varnel {

class JumperBlurs {
 public:
  // `source`'s picture blurred by `radius` both ways (quality LOW, clamped edges, smoothed): made
  // on the first ask for that radius since the last `forget`, the kept picture after that.
  quorant::Ref<quorant::Image> blurred(quorant::Scene& source, double radius);
  // The source's picture changed (a new text): every kept blur is stale. The images and their
  // targets stay for the next text's blurs.
  void forget();
  // Blurs made since construction.
  int64_t blursMade() const { return blursMade_; }

 private:
  struct Kept {
    double radius = 0;
    bool current = false;
    quorant::Ref<quorant::Image> view;  // a view of the source scene, owning its blur targets
    quorant::Ref<quorant::Image> result;
  };
  std::vector<Kept> kept_;
  int64_t blursMade_ = 0;
};

}  // namespace varnel
