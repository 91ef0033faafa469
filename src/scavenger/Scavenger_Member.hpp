// One member of a Scavenger Hunt party, the player's own included: who it is, its skin in the
// party's shared skin texture, its finds, score and rank in the running game (with the rank's
// glide for the leaderboard), the item in its hand, and the state it last reported, from which
// its figure in the world is drawn.
//
// Made by the party's replies and events (ScavengerManager); main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"
#include "quorant/Rectangle.hpp"
#include "scavenger/ScavengerWire.hpp"

namespace varnel {

class Entity_Mob_Scavenger;
class Item;
class Scavenger_Item_Found;
struct SkinSlot;

class Scavenger_Member {
 public:
  // What the member last reported of itself, shaped as a mob record (positions and speeds in
  // blocks, y downward; the player's animation state; the scene; the death count) and the arrival
  // tick of the report (0 before the first). "falling", "wasFalling" and "keys" are the fields
  // every mob record carries.
  struct Keys {
    double left = 0, right = 0, up = 0, down = 0;
  };
  struct MobData {
    double falling = 0;
    double wasFalling = 0;
    Keys keys;
    double x = 0;
    double y = 0;
    double xSpeed = 0;
    double ySpeed = 0;
    double characterCurrentFrame = 1;
    double characterFrameNumber = 0;
    double characterFrameTimer = 0;
    bool sneaking = false;
    bool wasSprinting = false;
    double dead = 0;
    double dimension = 1;
    uint32_t lastTick = 0;
    double collideY = 0;
  };
  // The mark of `mobData.x` and `y` while this client shows no figure of the member.
  static constexpr double HIDDEN = -1000;
  // A skin on the wire: the 272 x 22 picture's pixels as alpha, red, green, blue.
  static constexpr size_t SKIN_BYTES = 272 * 22 * 4;

  // `skin` is the skin's Base64 text; a text that is not a whole skin gives the built-in default
  // skin, so that the figure still shows. The member's skin takes a slot of the party's skin
  // texture, which is made here when nothing has made it yet.
  Scavenger_Member(std::string id, std::string username, bool isSpectator, std::string_view skin,
                   bool joinedGame = true);
  ~Scavenger_Member();
  Scavenger_Member(const Scavenger_Member&) = delete;
  Scavenger_Member& operator=(const Scavenger_Member&) = delete;

  // A member from the server's record, its finds added (their client times 0, their points added
  // to the score).
  static std::shared_ptr<Scavenger_Member> fromPacket(const ScavengerWire::MemberRecord& record);
  // Records a find: kept in order and by index, the player's medals, the find's sound.
  std::shared_ptr<Scavenger_Item_Found> addItemFromPacket(const ScavengerWire::FoundRecord& record);
  // A new rank; the drawn rank glides from the old one with `interpolation` as the glide's
  // start (0: a one-second glide, 1: at once, below 0: a wait of that many seconds first).
  void setPlacement(int32_t placement, double interpolation = 0);
  double getSmoothPlacement() const;
  // One frame of the glide.
  void incrementSmoothPlacement();
  // A new skin text: the picture, its slot and the head's place redrawn.
  void updateSkin(std::string_view skin);

  // --- fields, in declaration order ---
  std::string id;
  std::string username;
  bool joinedGame;
  // 272 x 22.
  quorant::Ref<quorant::Image> skin;
  // The member's slot in ScavengerManager::playerSkinsTexture (the texture's records never move).
  const SkinSlot* skinSlot = nullptr;
  bool isSpectator;
  quorant::Rectangle mobHeadRect;
  std::vector<std::shared_ptr<Scavenger_Item_Found>> itemsFound;
  // By item index: the find, or null where the member has not found that item.
  std::vector<std::shared_ptr<Scavenger_Item_Found>> isItemFound;
  // The leaderboard's picture of the member's latest find (made by the hunt display).
  quorant::Ref<Item> latestItemForLeaderboard;
  // The member left while a game ran: kept for the scores until the game ends.
  bool removeOnGameOver = false;
  // The member's figure in the open world; null while there is none.
  quorant::Ref<Entity_Mob_Scavenger> entity;
  int32_t score = 0;
  // 1 = first.
  int32_t placement = 1;
  double smoothPlacementInterpolation = 1.0;
  double smoothPlacementStart = 1.0;
  // The lobby's head spin, 0 to 1 (1: at rest).
  double headRotation = 1.0;
  // The item value in its hand; [] for an empty hand.
  quorant::Dyn handItem = quorant::Dyn::array();
  MobData mobData;

 private:
  // Writes a skin text over the picture (the default skin for one that is no skin).
  void decodeSkin(std::string_view text);
};

}  // namespace varnel
