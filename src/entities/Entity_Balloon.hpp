// A balloon on a string: the view of one record of `World::balloons` (BalloonRecord), kept in
// `World::entities` under its id.
//
// The string's lower end is tied to the player's hand (the hand balloon, whose record the entity
// pass makes for a balloon item in the selected hotbar slot), to a mob or to a fence, or trails
// below a free balloon. Every frame, in view or not, the balloon rises against the blocks round
// it; a tied one more than 4 blocks from its string's end is drawn back and one more than 8
// blocks away snaps loose (a hand balloon then leaves the hotbar) and flies on under a new key.
// A free balloon pops after 30 seconds of open sky, any balloon when its life is spent (shots
// and explosions wear it). A hand balloon goes silently when its slot is no longer selected or no
// longer holds that balloon, and wears its item as its life goes.
//
// Colour balloons are tinted by the colour table from their "type" (one the table lacks, or none,
// is white); the "ghast" balloon is a small ghast with four swaying tentacles. The string is a
// curve on the world screen's vector layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/BalloonRecord.hpp"
#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "world/FieldPlaces.hpp"

namespace varnel {

class Entity_Balloon : public Entity_Base {
 public:
  // The most sub-steps of one frame's move: a saved speed can be any number.
  static constexpr int32_t MAX_SUB_STEPS = 1000;

  Entity_Balloon();
  // The registry entry "entities.Entity_Balloon".
  static const quorant::ClassInfo* classInfo();

  // The tint of a colour balloon.
  void init() override;
  // One frame of the balloon (see the file's opening).
  void run() override;
  // The balloon's five quads (a colour balloon uses the first; a ghast all five) and its string.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  double get_x() const override;
  double get_y() const override;

  // The record's fields (absent ones read as 0, null or the empty map's null).
  double set_x(double v);
  double set_y(double v);
  double get_stringX() const;
  double set_stringX(double v);
  double get_stringY() const;
  double set_stringY(double v);
  double get_speedX() const;
  double set_speedX(double v);
  double get_speedY() const;
  double set_speedY(double v);
  quorant::Dyn get_flightTimer() const;
  quorant::Dyn set_flightTimer(quorant::Dyn v);
  double get_rotation() const;
  double set_rotation(double v);
  quorant::Dyn get_attached() const;
  quorant::Dyn set_attached(quorant::Dyn v);
  quorant::Dyn get_inventory() const;
  quorant::Dyn set_inventory(quorant::Dyn v);
  int32_t get_life() const;
  // Null when absent.
  quorant::Dyn get_type() const;

  // The tint of a colour balloon; none for the ghast.
  std::optional<quorant::Color> color;
  // Balloon-relative blocks to scene pixels, for the string.
  quorant::Matrix4 entityMatrix;
  // Reused for each quad.
  quorant::Matrix4 balloonMatrix;

 private:
  // Step 1: false when the hand balloon no longer belongs in the hand (it is gone).
  bool stillInHand();
  // Step 3: the tied string's end and its pull p; false when the string snapped (it is gone).
  bool tie(double& px, double& py);
  // Step 7: the swept move; true when some sub-step met no ceiling.
  bool move(double px, double py);
  void pop();
  // The colour table's tint of the type: white for the ghast and for a type the table lacks.
  quorant::Dyn colourEntry() const;

  // The record's fields the balloon reads and writes many times a frame, through their places.
  enum Field : size_t {
    F_X,
    F_Y,
    F_SPEED_X,
    F_SPEED_Y,
    F_STRING_X,
    F_STRING_Y,
    F_FLIGHT_TIMER,
    F_ROTATION,
    F_ATTACHED,
    F_INVENTORY,
    F_LIFE,
    F_TYPE,
    F_COUNT
  };
  static constexpr std::array<std::string_view, F_COUNT> FIELD_KEYS{
      BalloonRecord::X,        BalloonRecord::Y,         BalloonRecord::SPEED_X,      BalloonRecord::SPEED_Y,
      BalloonRecord::STRING_X, BalloonRecord::STRING_Y,  BalloonRecord::FLIGHT_TIMER, BalloonRecord::ROTATION,
      BalloonRecord::ATTACHED, BalloonRecord::INVENTORY, BalloonRecord::LIFE,         BalloonRecord::TYPE};
  static constexpr std::array<uint32_t, F_COUNT> FIELD_HASHES = hashesOf(FIELD_KEYS);
  mutable RecordPlaces<F_COUNT> fields_{FIELD_KEYS, FIELD_HASHES};

  // The mob the balloon is tied to and the fields of its record the tie reads, through places
  // kept while the tie stays (found anew for another mob).
  quorant::Dyn tiedMob(const std::string& mobId);
  enum TiedField : size_t { T_X, T_Y, T_SPEED_X, T_SPEED_Y, T_DIRECTION, T_COUNT };
  static const std::array<std::string_view, T_COUNT> TIED_KEYS;
  static const std::array<uint32_t, T_COUNT> TIED_HASHES;
  std::string tiedId_;
  FieldPlaces<1> tiedPlace_;
  FieldPlaces<T_COUNT> tiedFields_;
};

}  // namespace varnel
