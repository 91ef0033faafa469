/*
 * Keeps a party member's skin, finds and placement in step with what the server sends.
 * `fromPacket` builds a member and replays its recorded finds through `addItemFromPacket`, which
 * also picks sounds and medals by comparing the member with the manager's `userMember`. The skin
 * texture is shared by the members through ScavengerManager, each holding a slot in it. Placement
 * changes are drawn as a glide, advanced by `incrementSmoothPlacement` and read by
 * `getSmoothPlacement`.
 */
#include "scavenger/Scavenger_Member.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Base64.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/Item.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinTextureManager.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

namespace scavenger_member_detail {

// The player's medals for finds: at this many own finds, and for every item of the game.
struct FindMedal {
  size_t finds;
  const char* name;
};
constexpr FindMedal FIND_MEDALS[] = {{7, "Scavenge 7 Items"}, {8, "Scavenge 8 Items"}, {9, "Scavenge 9 Items"}};
constexpr const char* ALL_FOUND_MEDAL = "Become a True Scavenger";

void unlockMedal(const char* name) {
  if (AppShell* app = ScavengerManager::shell) app->unlockNewgroundsMedal(name);
}

}  // namespace scavenger_member_detail

Scavenger_Member::Scavenger_Member(std::string memberId, std::string name, bool spectator, std::string_view skinText,
                                   bool joined)
    : id(std::move(memberId)),
      username(std::move(name)),
      joinedGame(joined),
      skin(quorant::makeRef<quorant::Image>(272, 22)),
      isSpectator(spectator) {
  // The pixels must be decoded first: the texture slot and the head's rectangle below are both
  // taken from them.
  decodeSkin(skinText);
  if (!ScavengerManager::playerSkinsTexture)
    ScavengerManager::playerSkinsTexture = quorant::makeRef<SkinTextureManager>(nullptr);
  // The slot's address is kept for `updateSkin`, so the slot must stay in place while the member
  // uses it.
  skinSlot = &ScavengerManager::playerSkinsTexture->getTextureSlot(id, skin.get());
  mobHeadRect = SkinLoader::getMobHeadRect(*skin);
}

Scavenger_Member::~Scavenger_Member() = default;

void Scavenger_Member::decodeSkin(std::string_view text) {
  std::vector<uint8_t> bytes;
  // Text that does not decode, or decodes to the wrong number of bytes, falls through to the
  // default skin.
  if (quorant::Base64::decode(text, bytes) && bytes.size() == SKIN_BYTES) {
    skin->setPixels(bytes);
    return;
  }
  // Cleared first, so the skin is blank rather than stale if the default image is not available.
  skin->clear();
  quorant::Ref<quorant::Image> fallback = quorant::AssetManager::getImage(SkinLoader::DEFAULT_SKIN_IMAGE);
  if (fallback && fallback->data) skin->copyPixels(*fallback, std::nullopt, std::nullopt, nullptr, std::nullopt, false);
  skin->markPixelsChanged();
}

std::shared_ptr<Scavenger_Member> Scavenger_Member::fromPacket(const ScavengerWire::MemberRecord& record) {
  auto member = std::make_shared<Scavenger_Member>(record.id, record.username, record.isSpectator, record.skin,
                                                   record.joinedGame);
  for (const ScavengerWire::FoundRecord& find : record.finds) {
    // The new member cannot be `userMember` yet, so restored finds unlock no medals.
    std::shared_ptr<Scavenger_Item_Found> found = member->addItemFromPacket(find);
    found->collectionTimeClient = 0;
    // `addItemFromPacket` leaves the score alone, so it is summed here. The sum is truncated after
    // each find: 1.5 and 1.5 give 1, then 2.
    member->score = quorant::Mathz::truncateToInt(member->score + find.score.value_or(0));
  }
  member->removeOnGameOver = record.removeOnGameOver;
  return member;
}

std::shared_ptr<Scavenger_Item_Found> Scavenger_Member::addItemFromPacket(const ScavengerWire::FoundRecord& record) {
  using namespace scavenger_member_detail;
  auto found = std::make_shared<Scavenger_Item_Found>(record.index, true, record.score, record.collectionTime);
  const auto& items = ScavengerManager::items;
  const size_t at = static_cast<size_t>(record.index);
  const bool secret = at >= items.size() || !items[at];
  itemsFound.push_back(found);
  // Index 5 on an empty list grows it to six entries; the skipped ones stay empty.
  if (isItemFound.size() <= at) isItemFound.resize(at + 1);
  isItemFound[at] = found;
  if (ScavengerManager::userMember.get() == this) {
    // Tested for equality, so a medal is unlocked on reaching its count and not again on later
    // finds.
    for (const FindMedal& medal : FIND_MEDALS)
      if (itemsFound.size() == medal.finds) unlockMedal(medal.name);
    if (itemsFound.size() == items.size()) {
      unlockMedal(ALL_FOUND_MEDAL);
      ScavengerManager::playPartySound("scavengerWin", 1, 0);
    } else {
      ScavengerManager::playPartySound(secret ? "scavengerFindItemSecret" : "scavengerFindItem", 0.6);
    }
  } else {
    ScavengerManager::playPartySound(secret ? "scavengerOtherFindItemSecret" : "scavengerOtherFindItem", 1);
  }
  return found;
}

void Scavenger_Member::setPlacement(int32_t p, double interpolation) {
  // The old placement must be saved before it is overwritten, as the glide starts from it.
  smoothPlacementStart = placement;
  placement = p;
  smoothPlacementInterpolation = interpolation;
}

double Scavenger_Member::getSmoothPlacement() const {
  const double s = quorant::Mathz::interpolateSmootherstep(smoothPlacementInterpolation);
  // Gliding from 3 to 1, halfway gives 3 + 0.5 * (1 - 3) = 2.
  return smoothPlacementStart + s * (placement - smoothPlacementStart);
}

void Scavenger_Member::incrementSmoothPlacement() {
  if (smoothPlacementInterpolation >= 1) return;
  // At a frame rate of 60 a full glide takes about sixty calls; the cap at 1 lets the test above
  // end it.
  smoothPlacementInterpolation =
      std::min(1.0, smoothPlacementInterpolation + 1.0 / static_cast<double>(FrameRate::whole(FrameRate::get())));
}

void Scavenger_Member::updateSkin(std::string_view text) {
  decodeSkin(text);
  if (ScavengerManager::playerSkinsTexture && skinSlot)
    ScavengerManager::playerSkinsTexture->updateTextureSlot(*skinSlot, *skin);
  mobHeadRect = SkinLoader::getMobHeadRect(*skin);
}

}  // namespace varnel
