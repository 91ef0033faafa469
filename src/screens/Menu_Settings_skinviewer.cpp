// The skins area's animated viewer, the quads cut to a window that the upload previews draw, and
// the capitalisation of skin and author names.
#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "contract/AppShell.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Vector3.hpp"
#include "screens/Menu_Settings.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_settings_viewer_detail {

using Animation = Menu_Settings::SkinViewerAnimation;

// A viewer's frame indexes one of these lists, not the poses themselves: frame 1 of SNEAK is pose
// 7, read 7 x 16 pixels right of the texture position.
constexpr int32_t IDLE[] = {0};
constexpr int32_t MOVE[] = {1, 2, 3, 4, 5};
constexpr int32_t SNEAK[] = {6, 7};
constexpr int32_t JUMP[] = {8};
constexpr int32_t MINE[] = {9, 10, 11, 12, 13};
constexpr int32_t HURT[] = {14};
constexpr int32_t SIT[] = {15};
constexpr int32_t CART[] = {16};

// A time of 0 holds the pose still and makes the button say "Frame: " instead of "Animation: ".
// Move shows five poses for 6 ticks each, so it repeats every 30.
constexpr Animation ANIMATIONS[] = {
    {"Idle", IDLE, 0}, {"Move", MOVE, 6}, {"Sneak", SNEAK, 16}, {"Jump", JUMP, 0},
    {"Mine", MINE, 6}, {"Hurt", HURT, 0}, {"Sit", SIT, 0},      {"Cart", CART, 0},
};
static_assert(std::size(ANIMATIONS) == Menu_Settings::SKIN_VIEWER_ANIMATIONS, "one row per viewer animation");

// The box: its width over its height, and its checker (a 2 x 2 cell of the "ui" sheet repeated).
constexpr double BOX_ASPECT = 0.7325102880658436;
const quorant::Point CHECKER(73, 176);
const quorant::Point CHECKER_SIZE(2, 2);
// The uv pairs of two triangles. They run past 1 to repeat the cell, 10.5 times across and 10.5 /
// BOX_ASPECT = 14.33 times down, which keeps the checks square; a new aspect needs a new second
// number.
const std::vector<double> CHECKER_UVS = {0,    0, 0, 14.334269662921349, 10.5, 0,
                                         10.5, 0, 0, 14.334269662921349, 10.5, 14.334269662921349};
// The skin inside: inset size / 14, each pose size x 6.4125 / 114.8 per pixel.
constexpr double SKIN_INSET = 14;
constexpr double SKIN_PIXEL = 6.4125 / 114.8;
constexpr double POSE_WIDTH = 16;
constexpr double POSE_HEIGHT = 22;
// The button under the box: size x 2.9 / 17.8 high, a bevelled strip per state.
constexpr double BUTTON_HEIGHT = 2.9 / 17.8;
const quorant::Rectangle BUTTON_CENTRE(1, 1, 1, 29);
constexpr double BUTTON_STRIP_Y = 176;
constexpr double BUTTON_STRIP_WIDTH = 3;
constexpr double BUTTON_STRIP_HEIGHT = 31;
constexpr uint32_t BUTTON_TEXT = 0xFF333333;
constexpr double BUTTON_TEXT_SCALE = 1.3 / 114.8;

// Words that stay lower case inside a title.
constexpr std::string_view SMALL_WORDS[] = {"the",  "an",  "a",  "to",  "for", "and", "by",
                                            "with", "but", "on", "off", "of",  "from"};
struct Replacement {
  std::string_view from;
  std::string_view to;
};
// Applied after capitalisation, so the left sides are spelt as that step leaves them: "steve's" is
// "Steve'S" by then. Entries without blanks also match inside longer words, so "Youtuber" becomes
// "YouTuber".
constexpr Replacement FIXED_SPELLINGS[] = {
    {"Spiderman", "Spider-Man"}, {"Youtube", "YouTube"}, {"Fnaf", "FNaF"}, {"Ironman", "Iron Man"},
    {"Creper", "Creeper"},       {" XD ", " xD "},       {"'S ", "'s "},
};
// Whole words only (the blanks around them stay): the game's and its maker's names misspelt.
constexpr Replacement OUR_NAMES[] = {
    {" Varnell ", " Varnel "}, {" Varnal ", " Varnel "}, {" Vernel ", " Varnel "},  {" Vranel ", " Varnel "},
    {" Varnle ", " Varnel "},  {" Varenl ", " Varnel "}, {" Orvat ", " Orvath "},   {" Orvth ", " Orvath "},
    {" Orveth ", " Orvath "},  {" Ovrath ", " Orvath "}, {" Orvathh ", " Orvath "},
};

// The search goes on behind the inserted text, so a replacement containing `from` is not replaced
// again, but three blanks halved pairwise leave two. `from` must not be empty: it would match
// everywhere and the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The dot belongs to the word, so "mr.fox" becomes "Mr.fox".
bool isWordCharacter(unsigned char c) { return std::isalnum(c) || c == '.'; }

// The bytes of the character starting at `at` (a whole UTF-8 sequence).
size_t characterLength(const std::string& text, size_t at) {
  size_t n = 1;
  // A byte from 0x80 up takes the continuation bytes behind it along, stopping at the end of the
  // text: C3 A9 gives 2.
  if (static_cast<unsigned char>(text[at]) >= 0x80)
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace menu_settings_viewer_detail

const std::span<const Menu_Settings::SkinViewerAnimation, Menu_Settings::SKIN_VIEWER_ANIMATIONS>
    Menu_Settings::skinViewerFrames{menu_settings_viewer_detail::ANIMATIONS};

// Adds the checker and the button to `buttonEntity` and the skin to the caller's `pool`. `size` is
// the box's width, and the heights follow from it. `texturePosition` is the top left corner of
// pose 0. Animation and frame are kept per `id`, so viewers with the same id share them.
void Menu_Settings::drawSkinViewer(const std::string& id, quorant::QuadPoolEntity& pool,
                                   const quorant::Point& texturePosition, int32_t x, int32_t y, int32_t size,
                                   bool showButton) {
  using namespace menu_settings_viewer_detail;
  SkinViewerState& state = viewerCache[id];
  const SkinViewerAnimation& animation = skinViewerFrames[static_cast<size_t>(state.animation)];
  const double boxHeight = size / BOX_ASPECT;

  buttonEntity->addQuad(quorant::Vector3(x, y, 0), CHECKER, CHECKER_SIZE, true, quorant::Point(size, boxHeight),
                        nullptr, &CHECKER_UVS);

  if (showButton) {
    const double buttonY = y + boxHeight;
    // At size 100 and y 0 the button is drawn from 136.52 and is 16.29 high; its press area is cut
    // to whole numbers, from 136 and 16 high.
    const double buttonHeight = size * BUTTON_HEIGHT;
    const int32_t look = UI::buttonBehavior(id, false, x, static_cast<int32_t>(buttonY), size,
                                            static_cast<int32_t>(buttonHeight), [this, id] {
                                              // Looked up again by the copied id, so the callback
                                              // holds no reference into the cache or to the
                                              // caller's string.
                                              SkinViewerState& s = viewerCache[id];
                                              // Frame 0 exists in every row, while an old frame
                                              // may not: Move's frame 4 has no place in Sneak.
                                              // After Cart, the last row, the animation wraps to
                                              // Idle.
                                              s.frame = 0;
                                              s.animation = (s.animation + 1) % SKIN_VIEWER_ANIMATIONS;
                                            });
    buttonEntity->add9Slice(
        quorant::Rectangle(x, buttonY, size, buttonHeight),
        quorant::Rectangle(BUTTON_STRIP_WIDTH * look, BUTTON_STRIP_Y, BUTTON_STRIP_WIDTH, BUTTON_STRIP_HEIGHT),
        BUTTON_CENTRE);
    const std::string label =
        std::string(animation.time == 0 ? "Frame: " : "Animation: ") + std::string(animation.name);
    text("skinViewerBtn" + id, label, x + size / 2.0, buttonY + buttonHeight / 2, size * BUTTON_TEXT_SCALE,
         quorant::TextAlignment::CENTER, 1.5, BUTTON_TEXT);
  }

  // Every viewer steps on the same ticks: a multiple of the animation's time.
  if (animation.time != 0 && shell && shell->tick % static_cast<uint32_t>(animation.time) == 0) {
    // Time 0 is ruled out before the remainder, which would divide by zero. Tick 12 steps the
    // animations of time 6 only, tick 48 those of time 16 too.
    ++state.frame;
    if (static_cast<size_t>(state.frame) >= animation.frames.size()) state.frame = 0;
  }

  // A frame left from another animation shows the first pose until the next press.
  const int32_t pose = static_cast<size_t>(state.frame) < animation.frames.size()
                           ? animation.frames[static_cast<size_t>(state.frame)]
                           : 0;
  // At size 112 the inset is 8 on both axes and the pose is 100.1 x 137.6, in a box 152.9 high.
  const double inset = size / SKIN_INSET;
  pool.addQuad(quorant::Vector3(x + inset, y + inset, 0),
               quorant::Point(texturePosition.x + POSE_WIDTH * pose, texturePosition.y),
               quorant::Point(POSE_WIDTH, POSE_HEIGHT), true,
               quorant::Point(size * POSE_WIDTH * SKIN_PIXEL, size * POSE_HEIGHT * SKIN_PIXEL));
}

// `rect` is relative to the corner of `area`, and `clip` is the texture part for the whole `rect`.
// Both lose the same share, so the picture is cropped, not squeezed: with an area from x 100 to
// 140, a rect at x -10 of width 20 and a clip from 0 to 16, the quad spans 100 to 110 and reads
// texels 8 to 16. A quad is added even when nothing shows.
void Menu_Settings::addClippedQuad(quorant::QuadPoolEntity& pool, const quorant::Rectangle& rect,
                                   const quorant::Rectangle& clip, const quorant::Rectangle& area,
                                   const quorant::QuadPoolEntity::AttribValues& attributes, bool flip) {
  const quorant::Rectangle placed(area.x + rect.x, area.y + rect.y, rect.get_width(), rect.get_height());
  const quorant::Rectangle shown = placed.intersection(area);
  // A rectangle without area shows nothing of its clip (and divides by nothing).
  quorant::Point clipAt(clip.x, clip.y);
  quorant::Point clipSize(0, 0);
  if (rect.get_width() != 0 && rect.get_height() != 0) {
    clipAt = quorant::Point(clip.x + clip.get_width() * (shown.x - placed.x) / rect.get_width(),
                            clip.y + clip.get_height() * (shown.y - placed.y) / rect.get_height());
    clipSize = quorant::Point(clip.get_width() * shown.get_width() / rect.get_width(),
                              clip.get_height() * shown.get_height() / rect.get_height());
  }
  // A flipped quad starts at its right edge with a negative width: 100 to 110 becomes 110 with
  // -10, the same place mirrored.
  const quorant::Vector3 at(flip ? shown.x + shown.get_width() : shown.x, shown.y, 0);
  const quorant::Point drawn(flip ? -shown.get_width() : shown.get_width(), shown.get_height());
  pool.addQuad(at, clipAt, clipSize, true, drawn, nullptr, nullptr, attributes.empty() ? nullptr : &attributes);
}

std::string Menu_Settings::autocap(const std::string& input) {
  using namespace menu_settings_viewer_detail;
  std::string text = input;
  // Starting one too high makes the body run at least once. One pass only shortens a run of
  // blanks: five become three, then two, then one.
  for (size_t before = text.size() + 1; before != text.size();) {
    before = text.size();
    replaceAll(text, "  ", " ");
  }
  // Some table entries begin or end with a blank, so words at the ends of the text need one too;
  // the trim removes them again.
  text = " " + text + " ";

  // Words and separators in turn, starting and ending with a word that may be empty: " a-b " gives
  // "", " ", "a", "-", "b", " ", "".
  std::vector<std::string> pieces(1);
  bool anyLower = false;
  for (size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80 && isWordCharacter(c)) {
      anyLower = anyLower || std::islower(c);
      pieces.back() += text[at++];
      continue;
    }
    const size_t n = characterLength(text, at);
    pieces.push_back(text.substr(at, n));
    pieces.emplace_back();
    at += n;
  }

  std::string out;
  for (std::string& piece : pieces) {
    // Text without an ASCII lower case letter is lowered first, which lets the small words match:
    // "LORD OF WAR" becomes "Lord of War". Otherwise inner capitals are kept, as in "PvP Arena".
    if (!anyLower)
      for (char& c : piece) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool small = false;
    for (std::string_view word : SMALL_WORDS) small = small || piece == word;
    if (!small && !piece.empty()) piece[0] = upper(piece[0]);
    out += piece;
  }

  for (const Replacement& r : FIXED_SPELLINGS) replaceAll(out, r.from, r.to);
  // Twice: neighbouring names share the blank between them.
  for (int pass = 0; pass < 2; ++pass)
    for (const Replacement& r : OUR_NAMES) replaceAll(out, r.from, r.to);

  out = quorant::Helpers::trim(std::string_view(out));
  // A small word in front was left alone above, so "the end" gets its first capital here. Blank
  // input is empty by now.
  if (!out.empty()) out[0] = upper(out[0]);
  return out;
}

}  // namespace varnel
