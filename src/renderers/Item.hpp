// A drawn item: the picture of one item value in a quad pool, drawn by the renderer that the
// block table names for the item's kind, with a moving glint laid over enchanted items.
//
// The item owns neither the pool nor its transform: its owner (a slot, a dropped item, a held
// item) makes it on a pool, places and scales the pool and draws it. The item keeps a private
// deep copy of every value it is given, so the giver may go on changing its own.
//
// Quads: the renderer's and, while enchanted, one glint quad after them. They stay in the pool
// until `destroy` (dropping the object does not give them back: a pool that is cleared and
// rebuilt every frame relies on that). `render` rewrites them in place.
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Q_Base;
class WorldAccess;

class Item : public quorant::Object {
 public:
  // The picture of `item` at (x, y) in the pool's units; drawn at once when there is a pool.
  // `access` is the view of the open world (null in menus): it gives the glint its clock and the
  // renderer the world it draws in.
  Item(quorant::Ref<quorant::QuadPoolEntity> entity, double x, double y, WorldAccess* access, const quorant::Dyn& item);

  // The glint's window: a seventh of its texture, sliding by one whole texture width every
  // fps x 520 / 25 frames.
  static constexpr double GLINT_WINDOW = 1.0 / 7.0;
  static constexpr int32_t GLINT_PERIOD_TWENTY_FIFTHS = 520;

  // --- the item value, read from the kept copy at every call ---
  std::string get_type() const;
  int32_t get_count() const;
  int32_t get_damage() const;
  // The extras record; extras that are not string-keyed (null, a number, a text, a list) are
  // first replaced in the kept copy by a new empty record.
  quorant::Dyn get_extras();
  // The kind is a tool ("tool" is true).
  bool get_isTool() const;
  quorant::Dyn getBlockData(std::string_view property) const;
  // The glint's clock: the open world's tick, else the engine's frame counter.
  int64_t getTick() const;

  double get_x() const { return x; }
  double get_y() const { return y; }
  // Moves the picture; a renderer that is elsewhere is moved and redrawn. Returns v.
  double set_x(double v);
  double set_y(double v);
  // Moves the picture with at most one redraw (none with redraw false: the next render shows
  // the new place).
  void setPosition(double x, double y, bool redraw = true);
  // Keeps a deep copy of the value (null, or a null type: the empty item) and redraws; another
  // type gives up the old renderer and its quads first. Returns the kept copy.
  const quorant::Dyn& set_item(const quorant::Dyn& value);
  const quorant::Dyn& get_item() const { return item; }

  // Whether the extras hold a key of the enchantment names (their values play no part).
  void setIsEnchanted();
  // Draws or redraws the picture and the glint.
  void render();
  // Makes the renderer of the kind's class on (entity, x, y) and gives it the item.
  void renderInit(const quorant::Ref<quorant::QuadPoolEntity>& entity, double x, double y);
  // Takes the quads out of the pool; the renderer stays, so a later render draws again.
  void destroy();

  // The glint's texture offsets at a tick: the window starts at u0 = tick / (int(fps x 520) /
  // 25.0), handed to the pool as its fraction (the shader repeats the clip, so the picture is
  // the same, and 32-bit vertex floats keep their precision on a long-running world).
  static double glintStart(int64_t tick, double fps);

  double x = 0;
  double y = 0;
  quorant::Dyn item;
  bool isEnchanted = false;
  quorant::Ref<quorant::QuadPoolEntity> entity;  // shared with its owner and other items
  quorant::Ref<Q_Base> renderer;
  int32_t enchantmentGlintQuad = -1;
  quorant::Rectangle enchantmentGlintTexture;
  WorldAccess* access = nullptr;  // not owned

 private:
  void removeGlint();
};

}  // namespace varnel
