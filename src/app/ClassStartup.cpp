#include "app/ClassStartup.hpp"

#include <stdexcept>

#include "blockdata/BlockRowClasses.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Event.hpp"

namespace varnel {

std::vector<ClassStartup::EnumEntry> ClassStartup::enumerations() {
  std::vector<std::string> events;
  for (int32_t i = 0; i < quorant::EVENT_COUNT; ++i)
    events.emplace_back(quorant::eventName(static_cast<quorant::Event>(i)));
  return {
      {"quorant.Event", std::move(events)},
      {"quorant.shader.BlendMode",
       {"NORMAL", "ADD", "MULTIPLY", "SUBTRACT", "DARKEN", "COLOR_BURN", "LINEAR_BURN", "LIGHTEN", "SCREEN",
        "COLOR_DODGE", "OVERLAY", "SOFT_LIGHT", "HARD_LIGHT", "VIVID_LIGHT", "LINEAR_LIGHT", "PIN_LIGHT", "DIFFERENCE",
        "EXCLUSION"}},
      {"quorant.CameraType", {"PERSPECTIVE", "ORTHOGRAPHIC"}},
      {"quorant.TextAlignment", {"LEFT", "CENTER", "RIGHT"}},
      {"quorant.AudioTag", {"SFX", "MUSIC", "AMBIENCE"}},
      {"TextureLoadingState", {"DONE", "INIT", "LOADING_IMAGES", "PROCESSING"}},
  };
}

void ClassStartup::bootAllClasses() {
  for (EnumEntry& e : enumerations()) {
    const quorant::ClassInfo* known = quorant::ClassRegistry::findEnum(e.name);
    if (!known || known->constructors != e.constants)
      quorant::ClassRegistry::registerEnum(e.name, std::move(e.constants));
  }
  blockrows::registerRowClasses();
  for (size_t i = 0; i < blockrows::ROW_CLASSES.size(); ++i) {
    const quorant::ClassInfo* info = blockrows::rowClassInfo(i);
    if (!info || !info->factory) {
      throw std::logic_error("Class " + std::string(blockrows::ROW_CLASSES[i].name) + " is not registered");
    }
  }
}

}  // namespace varnel
