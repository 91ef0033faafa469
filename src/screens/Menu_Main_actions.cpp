// The main menu's actions: what its pages hand to their buttons, fields, radio buttons, check
// boxes, filters and dialogs, and the methods they call. Each changes only the menu's fields or
// calls its methods (or the run's one settings screen). The actions that make, open or delete a
// world live with their pages (Menu_Main_worlds.cpp, Menu_Main_create.cpp).
#include <cmath>
#include <memory>
#include <utility>

#include "contract/AppShell.hpp"
#include "globalsave/GlobalSave.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldRestore.hpp"
#include "quorant/Color.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Settings.hpp"
#include "shader/BlockShader.hpp"
#include "skins/Skin.hpp"

namespace varnel {

// --- methods the actions call ---

void Menu_Main::settingsBackCallback() { gotoAndStop(1); }

void Menu_Main::runSettingsFrame() {
  if (shell && shell->settings) shell->settings->run();
}

void Menu_Main::resetSaveText() {
  size_t worlds = GlobalSave::worldList.isKeyed() ? GlobalSave::worldList.size() : 0;
  backupSaveText = quorant::cat("This will save your ", worlds, " world", worlds == 1 ? "" : "s",
                                " and current settings to a .VLWB file.");
}

void Menu_Main::resetLoadText() {
  if (loadBackupFrame == 1) backupLoadText = RESTORE_PROMPT;
}

void Menu_Main::setLookingAtLeaderboard(int32_t index) {
  lookingAtLeaderboard = index;
  createScavengerLeaderboardScroll();
  const auto& boards = ScavengerManager::completeLeaderboards;
  std::shared_ptr<Scavenger_CompleteLeaderboard> board;
  if (index >= 0 && static_cast<size_t>(index) < boards.size()) board = boards[static_cast<size_t>(index)];
  createScavengerLeaderboardItems(board);
  scavengerLeaderboardScrollPosition = 0;
}

// Made once and kept for the run: the scene the list's rows are drawn into, the entity that shows
// it on the page, and the pool of the rows' item pictures (in units of 16 pixels).
void Menu_Main::createScavengerLeaderboardScroll() {
  if (scavengerLeaderboardScrollScene) return;
  scavengerLeaderboardScrollScene =
      quorant::makeRef<quorant::Scene>(LEADERBOARD_SCROLL_WIDTH, LEADERBOARD_SCROLL_HEIGHT);
  scavengerLeaderboardScrollScene->setup2D(LEADERBOARD_SCROLL_WIDTH, LEADERBOARD_SCROLL_HEIGHT, quorant::Color::clear);
  auto view = quorant::makeRef<quorant::Image>();
  view->fromScene(*scavengerLeaderboardScrollScene);
  scavengerLeaderboardScrollEntity = view->toEntity();
  scavengerLeaderboardScrollEntity->isTransparent = true;
  scavengerLeaderboardScrollEntity->forceNoCulling = true;
  scavengerLeaderboardScrollEntity->layer = LEADERBOARD_SCROLL_LAYER;
  scavengerLeaderboardItemsEntity = quorant::makeRef<QuadPoolEntity_MatrixState>(
      Textures::blockTextures, std::nullopt, shader::BlockShader::getShader(),
      quorant::QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                            {"colorOffset", std::vector<double>(24, 0.0)}});
  scavengerLeaderboardItemsEntity->transform.scale2D(16);
  scavengerLeaderboardItemsEntity->isTransparent = true;
}

// The old pictures go in every case (a dropped picture would keep its quads in the pool). A null
// board (an index outside the list) shows no items. Row j is 29 pixels high; a found item k sits
// in column k, 16 pixels wide, from 162 pixels in and 6 below the row's top.
void Menu_Main::createScavengerLeaderboardItems(const std::shared_ptr<Scavenger_CompleteLeaderboard>& board) {
  for (const quorant::Ref<Item>& picture : scavengerLeaderboardItems)
    if (picture) picture->destroy();
  scavengerLeaderboardItems.clear();
  if (!board || !scavengerLeaderboardItemsEntity) return;
  for (size_t j = 0; j < board->entries.size(); ++j) {
    const std::vector<bool>& found = board->entries[j].itemsFound;
    for (size_t k = 0; k < found.size(); ++k) {
      if (!found[k] || k >= board->items.size() || !board->items[k]) continue;
      scavengerLeaderboardItems.push_back(
          quorant::makeRef<Item>(scavengerLeaderboardItemsEntity, (162 + 16.0 * static_cast<double>(k)) / 16,
                                 (29.0 * static_cast<double>(j) + 6) / 16, nullptr, board->items[k]->item));
    }
  }
}

const std::string& Menu_Main::set_scavengerSelectedTab(const std::string& tab) {
  scavengerTickSinceSwitchingSelectedTab = shell ? static_cast<int32_t>(shell->tick) : 0;
  scavengerSelectedTab = tab;
  return scavengerSelectedTab;
}

// --- title page ---

void Menu_Main::backToWorldList() {
  currentFrame = 2;
  updateWorldList();
  ScavengerManager::closeSocket();
}

void Menu_Main::openSettings() {
  currentFrame = 7;
  if (shell) {
    std::unique_ptr<Menu_Settings>& settings = shell->settings;
    if (settings)
      settings->updateRenderLayerBase(SETTINGS_LAYER_BASE);
    else
      settings = std::make_unique<Menu_Settings>(scene, SETTINGS_LAYER_BASE, shell);
    // The menu lives for the whole run, so the settings screen may hold it.
    settings->backCallback = [this] { settingsBackCallback(); };
    settings->gotoAndStop(1);
  }
  ScavengerManager::closeSocket();
}

// --- world list ---

void Menu_Main::worldsCreateWorld() { gotoAndStop(3); }

void Menu_Main::worldsGameTypeDropdown() { gameTypeDropdownOpen = true; }

void Menu_Main::worldListChosen(int32_t index, const std::string&) { selectedWorldListIndex = index; }

void Menu_Main::worldsBackups() {
  currentFrame = 9;
  resetSaveText();
  resetLoadText();
  ScavengerManager::closeSocket();
}

// --- create page ---

void Menu_Main::worldNameChanged(const std::string& text) { worldName = text; }

void Menu_Main::worldSeedChanged(const std::string& text) { worldSeed = text; }

void Menu_Main::chooseSurvival() {
  gameType = "survival";
  useCheats = false;
  cheatsEnabled = true;
}

void Menu_Main::chooseCreative() {
  gameType = "creative";
  useCheats = true;
  cheatsEnabled = true;
}

// No cheats in hardcore, and no changing that.
void Menu_Main::chooseHardcore() {
  gameType = "hardcore";
  useCheats = false;
  cheatsEnabled = false;
}

void Menu_Main::toggleCheats() { useCheats = !useCheats; }

void Menu_Main::toggleBonusChest() { useBonusChest = !useBonusChest; }

// --- backups page ---

// The backup reads the worlds listed now, whatever becomes of the list while it runs. Never
// while a restore runs: they share the counters.
void Menu_Main::backupsSave() {
  if (loadingBackup) return;
  loadBackupFrame = 1;
  savingBackup = true;
  finalData = quorant::Dyn::record({{WorldFile::BACKUP_SETTINGS, GlobalSave::createBackupObject()},
                                    {WorldFile::BACKUP_WORLDS, quorant::Dyn::record()}});
  updateWorldList();
  worldsToBackUp = orderedWorldList;
  totalWorlds = static_cast<int32_t>(worldsToBackUp.size());
  worldsBackedUp = 0;
  worldsFailed = 0;
  waitingForSave = false;
}

void Menu_Main::chooseAddDuplicates() { duplicateWorldOption = "add"; }

void Menu_Main::chooseSkipDuplicates() { duplicateWorldOption = "skip"; }

void Menu_Main::chooseReplaceDuplicates() { duplicateWorldOption = "replace"; }

void Menu_Main::toggleReplaceSettings() { replaceSettings = !replaceSettings; }

void Menu_Main::backupsLoadCancel() { loadBackupFrame = 1; }

// The settings are taken with the worlds, when the restore commits (WorldRestore), so a restore
// that fails changes none of them either.
void Menu_Main::backupsLoadRestore() {
  if (savingBackup || loadingBackup) return;
  worldRestore = std::make_shared<WorldRestore>(WORLDS_FOLDER);
  loadingBackup = true;
  loadBackupFrame = 1;
  waitingForSave = false;
}

// --- version button and dialogs ---

void Menu_Main::versionButton() { versionDialogFrame = 2; }

void Menu_Main::versionLetsGo() { versionDialogFrame = 1; }

void Menu_Main::updateContinueOldVersion() { versionDialogFrame = 1; }

void Menu_Main::closeMessageFromOrvath() { versionDialogFrame = 1; }

// --- skin cards ---

void Menu_Main::skinDownloaded() {
  if (!temporarySkin || !mainSkinEntity) return;
  skinCanBeReverted = true;
  const quorant::Ref<quorant::Image>& image = temporarySkin->image;
  if (!image) return;
  mainSkinEntity->setTextureBuffer("texture", image);
  mainSkinEntity->setUniform("texSize", {static_cast<double>(image->width), static_cast<double>(image->height)});
}

// --- Scavenger Hunt screen ---

void Menu_Main::partyCodeEntryChanged(const std::string& text) { scavengerTokenEntry = text; }

std::string Menu_Main::partyCodeFilter(const std::string& text) {
  std::string trimmed = quorant::Helpers::trim(std::string_view(text));
  // The start of the 7th code point from the end: continuation bytes are not counted.
  size_t start = trimmed.size();
  size_t kept = 0;
  while (start > 0 && kept < PARTY_CODE_LENGTH) {
    --start;
    if ((static_cast<unsigned char>(trimmed[start]) & 0xC0) != 0x80) ++kept;
  }
  std::string code = trimmed.substr(start);
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

void Menu_Main::showLobbyCodeButton() { scavengerTokenEntryRevealed = !scavengerTokenEntryRevealed; }

void Menu_Main::revealInviteCodeButton() { scavengerTokenRevealed = !scavengerTokenRevealed; }

void Menu_Main::chatInputChanged(const std::string& text) { chatInputValue = text; }

// Left is the next older game, right the next newer one.
void Menu_Main::leaderboardLeftButton() { setLookingAtLeaderboard(lookingAtLeaderboard + 1); }

void Menu_Main::leaderboardRightButton() { setLookingAtLeaderboard(lookingAtLeaderboard - 1); }

void Menu_Main::displayNameChanged(const std::string& text) { scavengerNewUsername = text; }

void Menu_Main::skinSearchChanged(const std::string& text) {
  searchEntry = text;
  const int32_t fps = shell ? shell->get_fps() : 0;
  searchDebounceTimer = static_cast<int32_t>(std::floor(fps / 3.0));
}

// --- comparisons ---

bool Menu_Main::sameInputField(const quorant::InputField* a, const void* b) {
  return a != nullptr && static_cast<const void*>(a) == b;
}

bool Menu_Main::sameText(const std::string* a, const std::string* b) { return a == b; }

}  // namespace varnel
