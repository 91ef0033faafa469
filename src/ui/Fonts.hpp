// The game's two interface fonts, each made on first use from its sheet: "volter", the
// proportional font of nearly every label, and "basis33", the fixed-width font of the message
// overlay and the chat line. A font's sheet is the image the asset cache holds under its id
// (start-up loads both), or the embedded file decoded on the spot when the cache has none yet.
#pragma once

#include "quorant/BitmapFont.hpp"

namespace varnel {

class Fonts {
 public:
  static constexpr const char* VOLTER_ID = "font_volter";
  static constexpr const char* VOLTER_PATH = "assets/fonts/volter.png";
  static constexpr const char* BASIS33_ID = "font_basis33";
  static constexpr const char* BASIS33_PATH = "assets/fonts/basis33.png";

  static quorant::Ref<quorant::BitmapFont> volter;
  static quorant::Ref<quorant::BitmapFont> basis33;

  static quorant::Ref<quorant::BitmapFont> get_volter();
  static quorant::Ref<quorant::BitmapFont> get_basis33();

  // Forgets both fonts (for tests).
  static void resetStatics();
};

}  // namespace varnel
