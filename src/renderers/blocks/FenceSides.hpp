// Which sides a fence or a gate reaches to: a solid neighbour holds it, a fence or gate of its
// own kind (its "blockAttach" list) joins it, anything the aim passes through leaves that side
// free. Shared by the fence and the gate renderers.
//
// Both are drawn again every frame from the cells beside them, and nearly always find what they
// found the frame before. So the kind's row, its clip and each side's join are read again only
// when the kind, the atlas or that neighbour changes, and the one quad is rewritten (and
// uploaded) only when what it shows differs from what the slot already holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"

namespace quorant {
class QuadPoolEntity;
}

namespace varnel {

class Q_Base;

class FenceSides {
 public:
  bool attachLeft = true;
  bool attachRight = true;
  quorant::Dyn gateConnects;  // the kind's "blockAttach" list

 protected:
  // How the one quad shows the clip.
  enum class Form : uint8_t { PART, WHOLE, MIRRORED };

  // The neighbours of (x, y) in the world the renderer draws in (air outside one).
  void joinNeighbours(const Q_Base& renderer, std::string_view type, int32_t x, int32_t y);
  // Joined on both sides: an item, which never reads the world.
  void joinBoth(std::string_view type);
  // Q_Base::setTexture for a block of the kind in the state, the looked-up texture kept until the
  // kind, the state or the atlas changes.
  void blockTexture(Q_Base& renderer, std::string_view type, std::optional<std::string_view> state = std::nullopt);
  // Writes the renderer's one quad (slot 0; a PART from `left` to 1 - `right` of the cell),
  // unless the slot holds that very quad already. `fresh`: the quad was reserved by this update.
  void writeOnce(Q_Base& renderer, bool fresh, Form form, const quorant::Rectangle& clip, double left = 0,
                 double right = 0);

 private:
  struct Join {
    bool known = false;
    std::string neighbour;
    bool joins = false;
  };
  bool joinFor(Join& side, std::string_view type, std::string_view neighbour);

  // The kind the row values (gateConnects, the joins) were read for.
  bool kindKnown_ = false;
  std::string kind_;
  Join left_, right_;

  struct Texture {
    bool known = false;
    uint64_t generation = 0;
    std::string kind;
    std::optional<std::string> state;
    quorant::Dyn id;
    std::optional<quorant::Rectangle> clip;
  };
  Texture texture_;

  struct Written {
    bool known = false;
    const quorant::QuadPoolEntity* pool = nullptr;
    int32_t slot = -1;
    quorant::Vector3 at;
    Form form = Form::PART;
    quorant::Rectangle clip;
    double left = 0;
    double right = 0;
  };
  Written written_;
};

}  // namespace varnel
