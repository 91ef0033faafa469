// The one cache of interface text: every label, caption, HUD number and tooltip is a text entity
// asked for by an id of the caller's choosing, every frame it is shown.
//
// The first request of an id makes the entity; later requests bring it up to date and do only
// the work their changes need: the glyphs are laid out again only when the text differs, the
// transform is rebuilt only when the scale or the point changes, and the program is switched
// only when the scale crosses between whole and fractional values (whole scales draw with the
// engine's bitmap-font program, fractional ones with the smoothing text program). An unchanged
// request compares and changes nothing.
//
// The cache queues nothing: the caller draws the returned entity into its scene each frame. The
// id alone is the key, so one id is one entity for every caller and scene, and the last request
// of a frame decides what all queued draws of it show. Entries are never freed; callers keep
// their ids bounded (fixed names, or a fixed prefix and a per-frame counter).
//
// Entities own GL buffers of the context they were drawn on: the cache empties itself with the
// shader caches when that context goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/TextAlignment.hpp"

namespace varnel {

class TextCache {
 public:
  static constexpr double DEFAULT_ALIAS_BLEED = 1.5;

  // What the cache remembers of one id.
  struct Entry {
    // Made on the first request, never replaced; it keeps its first font.
    quorant::Ref<quorant::BitmapFontEntity> entity;
    // The colour last applied.
    quorant::Color color;
    // The smoothing program's alias bleed; the uniform gets half of it, and only when the entity
    // switches to that program.
    double aliasBleed = DEFAULT_ALIAS_BLEED;
    // The scale last applied; none until a request passes one.
    std::optional<double> scale;
  };

  using Map = std::unordered_map<std::string, Entry, quorant::TransparentStringHash, std::equal_to<>>;

  // One entry per id ever requested.
  static Map entityCache;

  // The entity of `id`, made or brought up to date, showing `text` (lines split at "\n").
  // Looks left out keep what the entity has; on creation they are black, `Fonts::volter` and an
  // alias bleed of 1.5. `font` counts only on creation. The alignment is LEFT when left out.
  //
  // With a scale the transform is rebuilt at that scale, at the point (or where the entity
  // stood), and then moved by the alignment offset in scene pixels: CENTER up by half the scaled
  // height (the entity centres each line on x 0 itself), RIGHT left by the scaled width. Without
  // a new scale a point moves the entity only when it stands elsewhere; the offset then uses the
  // scale argument, 0 when there is none. A text change re-applies the offset to the transform.
  // A new alignment shows in the glyph layout only after the next text change.
  static quorant::Ref<quorant::BitmapFontEntity> get(std::string_view id, std::string_view text,
                                                     const std::optional<quorant::Point>& point = std::nullopt,
                                                     const quorant::Ref<quorant::BitmapFont>& font = nullptr,
                                                     const std::optional<quorant::Color>& color = std::nullopt,
                                                     std::optional<double> scale = std::nullopt,
                                                     std::optional<quorant::TextAlignment> alignment = std::nullopt,
                                                     std::optional<double> aliasBleed = std::nullopt);

  // Forgets every entry (for tests, and when the GL context goes).
  static void resetStatics();
};

}  // namespace varnel
