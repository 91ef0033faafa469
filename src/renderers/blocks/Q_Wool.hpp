// Wool and dye: one quad of a grey picture multiplied by a colour of the colour table, chosen per
// placed block (its position's state) or per item (its extras' "type"). Rainbow is animated: its
// colour follows the world tick and the block's world position, so an area of rainbow blocks
// shows a travelling wave. Carpet, the wool backdrop and the balloon are built on it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "quorant/Point.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Wool : public Q_Base {
 public:
  Q_Wool();
  static const quorant::ClassInfo* classInfo();

  // The first call adds the quad; every later one is the frame event.
  void update() override;
  // The colour of the position's state, when it names one; its world cell.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The colour of the item's extras' "type", when it names one.
  Q_Base& fromItem(const quorant::Dyn& item) override;
  // Rewrites the quad in the current colour (a rainbow's anew on every call). Before the quad
  // exists it adds it, as the first update does, instead of writing a slot it does not hold.
  virtual void frameEvent();

  // The animated colour's name.
  static constexpr std::string_view RAINBOW = "rainbow";

  std::string color;             // a key of the colour table; "" for no tint
  quorant::Point worldLocation;  // a placed block's world cell (y upward); (0, 0) for an item

  // The rainbow's (r, g, b) at a world cell on a world tick.
  static std::array<double, 3> rainbow(quorant::Point cell, double tick);

 protected:
  explicit Q_Wool(const quorant::ClassInfo* cls);

  // Where the quad goes and which part of the clip it shows.
  struct Placement {
    quorant::Vector3 position;
    quorant::Point clipAt, clipSize, size;
  };
  // The whole clip over the cell.
  virtual Placement placement() const;
  // The "color" values of the quad, none for no tint; `adding`: the write that adds the quad.
  virtual std::optional<quorant::QuadPoolEntity::AttribValues> tint(bool adding) const;
  // Takes the colour a stored value names (a rainbow asks for frame events); keeps the colour
  // when it names none.
  void takeColor(const quorant::Dyn& value);
  // The rainbow's colour of this renderer now: the open world's tick (0 with no world open).
  std::array<double, 3> rainbowNow() const;

 private:
  void addTheQuad();
};

}  // namespace varnel
