// The mob table of one World: one definition per mob kind and the player's box entry, in the
// table's order, built by World::setMobData at the end of the World's constructor and never
// changed afterwards. A kind key reaches its definition in one lookup.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "world/MobDefinition.hpp"

namespace varnel {

class World;

// The registry names of the mob kinds' classes ("entities.Entity_Mob_Zombie" ...), in the
// table's order (src/entities/World_mobData.cpp).
std::vector<std::string_view> mobKindConstructors();

class MobTable {
 public:
  MobTable() = default;
  // The hooks of a table act on the World that built it: a table is never copied to another.
  MobTable(const MobTable&) = delete;
  MobTable& operator=(const MobTable&) = delete;

  // The definition of a kind key ("zombie", "player" ...); null for any other key, and before
  // the table is built.
  const MobDefinition* find(std::string_view key) const {
    std::optional<MobKind> kind = mobKindOf(key);
    return kind && built_ ? &entries_[static_cast<size_t>(*kind)] : nullptr;
  }
  const MobDefinition& operator[](MobKind kind) const { return entries_[static_cast<size_t>(kind)]; }
  // Every entry in the table's order, the player's last; empty before the table is built.
  std::span<const MobDefinition> entries() const {
    return built_ ? std::span<const MobDefinition>(entries_) : std::span<const MobDefinition>();
  }
  bool built() const { return built_; }

 private:
  friend class World;

// The registry names of the mob kinds' classes ("entities.Entity_Mob_Zombie" ...), in the
// table's order (src/entities/World_mobData.cpp).
std::vector<std::string_view> mobKindConstructors();
  std::array<MobDefinition, MOB_TABLE_SIZE> entries_;
  bool built_ = false;
};

}  // namespace varnel
