/*
 * Registers the enumerations first, then the row and entity classes, and finally looks up each row
 * class by index. The lookup comes last because it relies on what the earlier steps registered.
 */
#include "app/ClassStartup.hpp"

#include <stdexcept>

#include "blockdata/BlockRowClasses.hpp"
#include "entities/EntityClasses.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Event.hpp"
#include "quorant/shader/BlendFormula.hpp"

namespace varnel {

std::vector<ClassStartup::EnumEntry> ClassStartup::enumerations() {
  // A constant's place in the list must equal its enum value, so the loop casts each index from 0
  // to EVENT_COUNT - 1 in turn.
  std::vector<std::string> events;
  for (int32_t i = 0; i < quorant::EVENT_COUNT; ++i)
    events.emplace_back(quorant::eventName(static_cast<quorant::Event>(i)));
  // The game's blend modes carry the engine's names in the engine's order.
  std::vector<std::string> blendModes(quorant::shader::BlendFormula::NAMES.begin(),
                                      quorant::shader::BlendFormula::NAMES.end());
  return {
      {"quorant.Event", std::move(events)},
      {"quorant.shader.BlendMode", blendModes},
      {"quorant.shader.Quality", {"LOW", "MEDIUM", "HIGH"}},
      {"shader.BlendMode", blendModes},
      {"quorant.CameraType", {"PERSPECTIVE", "ORTHOGRAPHIC"}},
      {"quorant.TextAlignment", {"LEFT", "CENTER", "RIGHT"}},
      {"quorant.AudioTag", {"SFX", "MUSIC", "AMBIENCE"}},
      {"TextureLoadingState", {"DONE", "INIT", "LOADING_IMAGES", "PROCESSING"}},
  };
}

void ClassStartup::bootAllClasses() {
  for (EnumEntry& e : enumerations()) {
    const quorant::ClassInfo* known = quorant::ClassRegistry::findEnum(e.name);
    // An entry whose constants already match is left alone; an unknown name or a differing list is
    // registered. The comparison must come before the move, which gives the list away.
    if (!known || known->constructors != e.constants)
      quorant::ClassRegistry::registerEnum(e.name, std::move(e.constants));
  }
  blockrows::registerRowClasses();
  entity_classes::registerEntityClasses();
  for (size_t i = 0; i < blockrows::ROW_CLASSES.size(); ++i) {
    const quorant::ClassInfo* info = blockrows::rowClassInfo(i);
    // An entry without a factory counts as missing too, since nothing could be made from it. The
    // first such class throws, so later ones go unreported.
    if (!info || !info->factory) {
      throw std::logic_error("Class " + std::string(blockrows::ROW_CLASSES[i].name) + " is not registered");
    }
  }
}

}  // namespace varnel
