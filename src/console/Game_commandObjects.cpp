// The data tags of commands: the parser and the conversions, with the tables of the open world.
#include "app/Game.hpp"
#include "console/DataTagConverter.hpp"
#include "console/DataTagParser.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTable.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_command_objects_detail {

DataTagConverter converterOf(const Game& game) {
  // Without an open world no kind lists a variant: a typed name spawns its kind.
  static const MobTable noTable;
  const MobTable* mobData = game.world ? &game.world->mobData : &noTable;
  return DataTagConverter(DataTagTables{
      Game::enchantmentNames, game.tables.potionData, [](std::string_view typed) { return Entity_Mob::matchMobID(typed); },
      [mobData](std::string_view typed) { return Entity_Mob::matchMobVariant(typed, *mobData); }});
}

}  // namespace game_command_objects_detail

quorant::Dyn Game::parseCommandObject(std::string_view text) { return DataTagParser::parse(text); }

BlockState Game::convertObjectToBlockState(std::string_view id, const quorant::Dyn& tags) const {
  return game_command_objects_detail::converterOf(*this).toBlockState(id, tags);
}

quorant::Dyn Game::convertObjectToItem(const quorant::Dyn& record, bool trimId) const {
  return game_command_objects_detail::converterOf(*this).toItem(record, trimId);
}

quorant::Dyn Game::convertObjectToExtras(std::string_view type, const quorant::Dyn& tags) const {
  return game_command_objects_detail::converterOf(*this).toExtras(type, tags);
}

}  // namespace varnel
