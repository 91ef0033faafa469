// The local player's skin and every operation that fills, keys, measures, copies, saves and
// restores a skin picture (272 x 22, 17 poses of 16 x 22; see skins/Skin.hpp).
//
// Keying: a skin drawn without transparency marks its background with the colour of its pixel
// (1, 1); keying turns every pixel of that colour, the figure's own included, into transparent
// black. The magentas 0xFF00FF and 0xFF01FF count as one key. A picture that already has any
// pixel with alpha below 255 is never keyed.
//
// The saved form: 272 columns, each an array of the 22 pixels top to bottom as 0xAARRGGBB held
// as a signed 32-bit integer (opaque white is -1). The settings key "skins" keeps the last five
// saved forms, newest first; only entry 0, the player's current skin, is ever read back.
//
// The player's skin `frames` lives for the whole run and is only ever changed in place: its
// `Image` stays the same object, so every pool bound to it shows each change.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"
#include "quorant/Rectangle.hpp"
#include "skins/Skin.hpp"

namespace varnel {

class SkinLoader {
 public:
  static constexpr const char* DEFAULT_MESSAGE = "Default skin loaded!";
  static constexpr const char* SAVED_MESSAGE = "Saved skin loaded!";
  // The loaded image of the built-in default skin.
  static constexpr const char* DEFAULT_SKIN_IMAGE = "quibbet";
  // Saved forms kept in the settings, newest first.
  static constexpr int32_t SAVED_SKINS = 5;

  // The last skin status message.
  static std::string msg;
  // The local player's skin, ready from the start (a transparent picture until a load fills it).
  static quorant::Ref<Skin> frames;

  // Keys an opaque skin picture (see above): true when it keyed, false (nothing changed) when
  // the picture already had a pixel with alpha below 255.
  static bool addTransparencyToImage(quorant::Image& image);
  static bool addTransparency(Skin& skin);
  // Where a skin picture's head is: (0, y, 16, 9), y from the first row (0 to 20) that has a
  // pixel of alpha above 16 in the first frame's columns (21 when none): floor(row x 15 / 22),
  // or 0 when that row is 0 to 3.
  static quorant::Rectangle getMobHeadRect(const quorant::Image& image);
  // Clears `to`'s picture, then copies the 272 x 22 pixels of `from`'s into it, alpha included.
  static void copySkinData(Skin& from, Skin& to);
  // Writes the picture into `data` (an array) as a saved form: entries 0 to 271 replaced by new
  // column arrays, any entry beyond left as it is.
  static void saveSkinDataTo(const quorant::Image& image, const quorant::Dyn& data);
  // Rebuilds `skin`'s picture from a saved form. A short or ragged form leaves the pixels it
  // lacks transparent, as does a value that is no number; columns and rows past the picture are
  // ignored. For the player's skin the message becomes "Saved skin loaded!".
  static void loadFromData(const quorant::Dyn& data, Skin& skin);
  // Stores the player's skin as entry 0 of the saved list (the older ones moved down, at most
  // five kept) and saves the settings.
  static void saveSkinData();
  // Copies the built-in default skin into the player's skin (whatever `skin` is: every caller
  // passes the player's), marks it loaded, saves it unless `noSave`, and with `showMessage` and
  // the player's skin sets the message "Default skin loaded!".
  static void loadDefault(bool showMessage, Skin& skin, bool noSave = false);

  using OnLoad = std::function<void(Skin&)>;
  using OnError = std::function<void()>;
  // Starts loading a skin picture from a web address into `skin`: the flags become loading; the
  // picture keeps what it showed until the load ends. Later, on the main thread, a 272 x 22 PNG
  // becomes the skin's picture (the same `Image` takes its pixels), keyed, `loading` cleared and
  // `onLoad` called; anything else (no address, not http or https, no answer, an error status,
  // not a PNG, another size, more than the reply cap) sets `failed` and calls `onError`. Only
  // the newest load into a skin reports: an older one that ends after it started is dropped.
  // Without an address the failure comes at once, before this returns.
  static void getSkinFrom(const std::string& url, const quorant::Ref<Skin>& skin, OnLoad onLoad = nullptr,
                          OnError onError = nullptr);
  // The skin database's address of a skin picture: the site + "/1/skins/" + the id as one
  // percent-encoded path segment + ".png"; empty without a site address.
  static std::string skinAddress(std::string_view id);

  // The picture of the player's own skin, for the player's drawing: that of `frames`.
  static quorant::Ref<quorant::Image> playerSkinImage();

  // Tests: a fresh player's skin and the first message.
  static void reset();
};

}  // namespace varnel
