// One player skin held in memory: its picture and what its last load did.
//
// The picture is 272 x 22 pixels, 17 poses of 16 x 22 side by side (the pose of a column x is
// floor(x / 16)). A skin is shared by reference: every drawer, slot and head of one id shows the
// same object, and a load writes into the same `image`, so they all follow it.
//
// States (loading, loaded, failed): blank (false, false, false) when made without a picture;
// ready (false, true, false) around a given picture, or the player's skin with the default;
// loading (true, false, false) while `SkinLoader::getSkinFrom` runs; finished (false, false,
// false) when it ended well; failed (false, false, true), the picture then as it was. Restoring,
// copying and `resetFrames` change the pixels only.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class Skin : public quorant::Object {
 public:
  static constexpr int32_t WIDTH = 272;
  static constexpr int32_t HEIGHT = 22;
  // One pose, and the corners of the standing and the jumping pose in the picture.
  static constexpr quorant::Point frameSize{16, 22};
  static constexpr quorant::Point idle{0, 0};
  static constexpr quorant::Point jump{128, 0};

  // Without a picture: a new transparent 272 x 22 one, `loaded` false. With one: that picture
  // itself (shared, not copied), `loaded` true.
  explicit Skin(quorant::Ref<quorant::Image> picture = nullptr);

  bool loading = false;
  bool loaded = false;
  bool failed = false;
  // Never null.
  quorant::Ref<quorant::Image> image;

  // Clears the picture to transparent black at its size; the object and the flags stay.
  void resetFrames();

  // Counts the loads started into this skin: a load whose result arrives after a newer one
  // started is dropped, so the newest pick is what shows (`SkinLoader::getSkinFrom`).
  uint32_t loadsStarted = 0;
};

}  // namespace varnel
