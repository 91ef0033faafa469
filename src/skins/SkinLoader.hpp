// The local player's skin and the operations that fill it.
//
// For now only what start-up needs: the player's skin object, the status message, and the two
// loads the settings store makes. They set the message as the real loads do; the pixels are not
// there yet, so nothing is decoded or drawn. Saving the skin list comes with the skins pages.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"
#include "skins/Skin.hpp"

namespace varnel {

class SkinLoader {
 public:
  static constexpr const char* DEFAULT_MESSAGE = "Default skin loaded!";
  static constexpr const char* SAVED_MESSAGE = "Saved skin loaded!";
  // The loaded image of the built-in default skin.
  static constexpr const char* DEFAULT_SKIN_IMAGE = "quibbet";

  // The last skin status message.
  static std::string msg;
  // The local player's skin, ready from the start.
  static quorant::Ref<Skin> frames;

  // Loads the built-in default skin into `skin`. Saving afterwards (noSave false) is not built
  // yet and raises std::logic_error.
  static void loadDefault(bool showMessage, Skin& skin, bool noSave = false);
  // Rebuilds `skin` from a saved skin form.
  static void loadFromData(const quorant::Dyn& data, Skin& skin);

  // The picture of the player's own skin (272 x 22, 17 poses of 16 x 22): that of `frames`,
  // which gets the generated default skin ("quibbet") while it has none. Null before the images
  // have loaded.
  static quorant::Ref<quorant::Image> playerSkinImage();

  // Where a skin picture's head is: (0, y, 16, 9), y from the first row (0 to 20) that has a
  // pixel of alpha above 16 in the first frame's columns (21 when none): floor(row x 15 / 22),
  // or 0 when that row is above the fourth.
  static quorant::Rectangle getMobHeadRect(const quorant::Image& image);

  // Tests: a fresh player's skin and the first message.
  static void reset();
};

}  // namespace varnel
