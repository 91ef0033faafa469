// The create page: the form (name, seed, game type, cheats, bonus chest) and "Create world!",
// which opens the world screen on the world and registers it in the settings: a new world is
// generated from the form and listed once its first save is on the disk; a world already stored
// under the id is opened as it was stored, and listed at once.
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "contract/AppShell.hpp"
#include "contract/GameOptions.hpp"
#include "globalsave/GlobalSave.hpp"
#include "globalsave/WorldListRecord.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Console.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel {

namespace menu_main_create_detail {

// Characters a file name cannot hold on some system, and the space.
constexpr std::string_view UNSAFE_NAME_CHARACTERS = "\\/<>:\"|?* ";
constexpr int32_t NAME_MAX_LENGTH = 50;
constexpr int32_t SEED_MAX_LENGTH = 30;
constexpr int32_t GAME_TYPE_HIT_WIDTH = 85;
constexpr uint32_t LOCKED_LABEL = 0xFF999999;

struct GameTypeRow {
  const char* radio;
  const char* value;
  const char* label;
  const char* labelId;
  double x;
  void (Menu_Main::*choose)();
};

// The world-list record a created world gets.
quorant::Dyn createdRecord(const std::string& seed, const std::string& name, const std::string& id) {
  return WorldListRecord::make(seed, std::string(Menu_Main::WORLD_VERSION), name, id,
                               quorant::WallClock::millisSince1970());
}

void ensureWorldList() {
  if (!GlobalSave::worldList.isKeyed()) GlobalSave::worldList = quorant::Dyn::map();
}

}  // namespace menu_main_create_detail

void Menu_Main::showInField(const char* id, const std::string& text) {
  auto record = UI::fields.find(std::string_view(id));
  if (record != UI::fields.end() && record->second.input) record->second.input->set_text(text);
}

void Menu_Main::runGenerateFrame() {
  using namespace menu_main_create_detail;
  using quorant::Point;
  using quorant::Rectangle;
  using quorant::TextAlignment;
  if (!scene) return;
  const double W = scene->get_width();
  const Point corner = beginPage({Rectangle(54, 78, 444, 300), Rectangle(70, 154, 412, 102)});
  const double X0 = corner.x;
  const double Y0 = corner.y;
  auto px = &Menu_Main::pixel;
  text("Create new world", W / 2, Y0 + 89, 2, TextAlignment::CENTER);

  pageText("worldCreationNameLabel", "World name:", X0 + 77, Y0 + 124, TEXT_SCALE_BIG, TextAlignment::LEFT);
  UI::textfield(*buttonEntity, "worldName", worldName, px(X0 + 194), px(Y0 + 119), 282, 2,
                [this](const std::string& t) { worldNameChanged(t); }, NAME_MAX_LENGTH);
  pageText("worldCreationSeedLabel", "Seed:", X0 + 186, Y0 + 168, TEXT_SCALE_SMALL, TextAlignment::RIGHT);
  UI::textfield(*buttonEntity, "worldSeed", worldSeed, px(X0 + 194), px(Y0 + 162), 180, 1.8,
                [this](const std::string& t) { worldSeedChanged(t); }, SEED_MAX_LENGTH);

  static const GameTypeRow rows[] = {
      {"gameType1", "survival", "Survival", "gameTypeSurvival", 196, &Menu_Main::chooseSurvival},
      {"gameType2", "creative", "Creative", "gameTypeCreative", 286, &Menu_Main::chooseCreative},
      {"gameType3", "hardcore", "Hardcore", "gameTypeHardcore", 376, &Menu_Main::chooseHardcore},
  };
  for (const GameTypeRow& row : rows) {
    UI::radio(*buttonEntity, row.radio, std::string_view(gameType), std::string_view(row.value), px(X0 + row.x),
              px(Y0 + 192), [this, choose = row.choose] { (this->*choose)(); }, false, GAME_TYPE_HIT_WIDTH);
    pageText(row.labelId, row.label, X0 + row.x + 20, Y0 + 194, TEXT_SCALE_SMALL, TextAlignment::LEFT);
  }

  pageText("worldCreationCheatsLabel", "Cheats:", X0 + 186, Y0 + 213, TEXT_SCALE_SMALL, TextAlignment::RIGHT,
           cheatsEnabled ? 0xFFFFFFFF : LOCKED_LABEL);
  UI::checkbox(*buttonEntity, "cheats", useCheats, px(X0 + 196), px(Y0 + 212), [this] { toggleCheats(); },
               !cheatsEnabled);
  pageText("worldCreationBonusChestLabel", "Bonus chest:", X0 + 186, Y0 + 234, TEXT_SCALE_SMALL, TextAlignment::RIGHT);
  UI::checkbox(*buttonEntity, "bonusChest", useBonusChest, px(X0 + 196), px(Y0 + 233), [this] { toggleBonusChest(); });

  pageButton("createWorldCreate", "Create world!", px(W / 2 - 84), px(Y0 + 274), 168, 50, [this] { createWorld(); },
             Point(W / 2 + 1, Y0 + 301), TEXT_SCALE_BIG);
  pageButton("createWorldBack", "Cancel", px(W / 2 - 84), px(Y0 + 335), 168, 26, [this] { backToWorldList(); },
             Point(W / 2 + 1, Y0 + 349), TEXT_SCALE_SMALL);
}

std::string Menu_Main::worldIdFor(const std::string& name) {
  using menu_main_create_detail::UNSAFE_NAME_CHARACTERS;
  std::string id = quorant::Helpers::trim(std::string_view(name));
  for (char& c : id)
    if (UNSAFE_NAME_CHARACTERS.find(c) != std::string_view::npos || c == '\0') c = '_';
  // Names the storage cannot hold as a file: the world would never be saved.
  if (id == ".") return "_";
  if (id == "..") return "__";
  try {
    quorant::LocalStorage::checkName(id);
  } catch (const std::exception&) {
    // Only the form of a save's temporary is left ("w.tmp-1-2"); one more character breaks it.
    id += "_";
  }
  return id;
}

void Menu_Main::createWorld() {
  using namespace menu_main_create_detail;
  if (quorant::Helpers::trim(std::string_view(worldName)).empty()) {
    worldName = "New World";
    showInField("worldName", worldName);
    return;
  }
  const std::string id = worldIdFor(worldName);
  ensureWorldList();
  if (GlobalSave::worldList.has(id)) {
    // Each further click adds one more, until the id is free.
    worldName += "_";
    showInField("worldName", worldName);
    return;
  }
  World::OpenOptions options;
  options.name = worldName;
  World::openStored(
      id, [this, id](const std::shared_ptr<World>& stored) { startStoredWorld(id, stored); },
      [this, id](const std::shared_ptr<World>& fresh) { startNewWorld(id, fresh); }, options);
}

void Menu_Main::startNewWorld(const std::string& id, const std::shared_ptr<World>& opened) {
  using namespace menu_main_create_detail;
  std::shared_ptr<World> world = opened;
  if (opened->opened != World::Opened::NEW) {
    // The file under the id is no world this game can open: a new world takes the entry, and its
    // first write keeps that file aside (".unreadable-N") instead of writing over it.
    world = std::make_shared<World>();
    try {
      std::string whyUnreadable;
      quorant::Ref<quorant::LocalStorage> entry =
          quorant::LocalStorage::openOrStartEmpty(id, WORLDS_FOLDER, nullptr, whyUnreadable);
      entry->removeSaveOnExitListener();
      if (entry->hadFile()) entry->markUnreadable();
      world->saveStorage = entry;
    } catch (const std::exception& e) {
      quorant::trace(quorant::cat("Warning: the new world \"", id, "\" has no storage entry: ", e.what()));
    }
  }
  world->fileName = worldName;
  // The world is listed once its generated ground is on the disk (its first save, when
  // generation ends): a kill or a full disk before that leaves no record of a world that would
  // open as an empty void.
  world->whenFirstWritten([id, record = createdRecord(worldSeed, worldName, id)] {
    ensureWorldList();
    GlobalSave::worldList.set(id, record);
    step("record");
    GlobalSave::save();
    step("save");
  });
  currentFrame = 1;
  ScavengerManager::closeSocket();
  Console::clearAll();
  step("clearAll");
  if (shell) {
    shell->set_frame("game");
    step("frame game");
    GameOptions options;
    options.generate = true;
    options.seedText = worldSeed;
    options.cheats = quorant::Dyn(useCheats);
    options.gamemode = gameType == "creative" ? 1 : 0;
    options.hardcore = gameType == "hardcore";
    options.bonusChest = useBonusChest;
    shell->openWorld(world, options);
    step("game");
  }
  quorant::Audio::stopAll();
  step("stopAll");
}

void Menu_Main::startStoredWorld(const std::string& id, const std::shared_ptr<World>& world) {
  using namespace menu_main_create_detail;
  ensureWorldList();
  GlobalSave::worldList.set(id, createdRecord(world->seedNum, worldName, id));
  step("record");
  currentFrame = 1;
  ScavengerManager::closeSocket();
  if (shell) {
    shell->set_frame("game");
    step("frame game");
    shell->openWorld(world, GameOptions{});
    step("game");
  }
  Console::clearAll();
  step("clearAll");
  quorant::Audio::stopAll();
  step("stopAll");
  GlobalSave::save();
  step("save");
}

}  // namespace varnel
