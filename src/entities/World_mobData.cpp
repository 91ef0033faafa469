// The mob definition table of the World.
#include <array>
#include <string_view>

#include "entities/Entity_Mob.hpp"
#include "world/World.hpp"

namespace varnel {

namespace world_mob_data_detail {

struct MobNameRow {
  std::string_view kind;
  std::string_view name;
};

// The kinds in the table's order with their display names.
constexpr std::array<MobNameRow, 22> MOB_NAME_ROWS{{
    {"zombie", "Zombie"},
    {"skeleton", "Skeleton"},
    {"pig", "Pig"},
    {"snowgolem", "Snow Golem"},
    {"sheep", "Sheep"},
    {"spider", "Spider"},
    {"nethereye", "Nethereye"},
    {"bat", "Bat"},
    {"cow", "Cow"},
    {"chicken", "Chicken"},
    {"creeper", "Creeper"},
    {"rabbit", "Rabbit"},
    {"wolf", "Wolf"},
    {"slime", "Slime"},
    {"magmacube", "Magma Cube"},
    {"ghast", "Ghast"},
    {"squid", "Squid"},
    {"blaze", "Blaze"},
    {"zombiepigman", "Zombie Pigman"},
    {"enderman", "Enderman"},
    {"spawnskin", "Spawn Skin"},
    {"enderdragon", "Ender Dragon"},
}};

}  // namespace world_mob_data_detail

// For now each kind's record holds only its display name (and the cow its named variants); the
// rest of the definitions come with the mob table.
void World::setMobData() {
  mobData = quorant::Dyn::map();
  for (const auto& row : world_mob_data_detail::MOB_NAME_ROWS) {
    quorant::Dyn record = quorant::Dyn::record({{Entity_Mob::DEF_NAME, quorant::Dyn(row.name)}});
    if (row.kind == "cow")
      record.set(Entity_Mob::DEF_VARIANTS, quorant::Dyn::record({{"mooshroom", quorant::Dyn("Mooshroom")},
                                                                 {"cowctus", quorant::Dyn("Cowctus")}}));
    mobData.set(row.kind, record);
  }
}

}  // namespace varnel
