// What the skins pages of the settings screen share: the "ui" sheet's clips they draw, the
// caption styles, and how hit rectangles are cut to whole pixels.
#pragma once

#include <cmath>
#include <cstdint>

#include "quorant/Point.hpp"
#include "screens/Menu_Settings.hpp"

namespace varnel::menu_settings_skin_sheet {

// A held button's caption (and icon) moves down and right by its border.
constexpr double HELD_SHIFT = Menu_Settings::BUTTON_BORDER_SCALE;
constexpr double BLEED = 1.5;
constexpr double NO_BLEED = 0;

inline const quorant::Point WHITE_TEXEL(96, 0);
// The upload icon and the open-image icon below it, drawn smaller than their clips.
inline const quorant::Point UPLOAD_ICON(9, 176);
inline const quorant::Point OPEN_ICON(9, 202);
inline const quorant::Point ICON_CLIP(32, 26);
inline const quorant::Point ICON_SIZE(19.6, 16.2);
inline const quorant::Point SPINNER(41, 176);
inline const quorant::Point SPINNER_SIZE(32, 32);

inline int32_t whole(double v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace varnel::menu_settings_skin_sheet
