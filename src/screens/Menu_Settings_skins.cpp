// The skins area (page 3): its frame (title, status line, the ways back), the skins menu, the
// skin database's header, list and details, and the page switches and small actions behind
// their buttons. The skin viewer is Menu_Settings_skinviewer.cpp, skin files and "Use this
// skin!" Menu_Settings_skinfiles.cpp.
//
// Positions are pixels of the scene from its centred 552 x 414 frame (PX, PY) or its centre
// line CX, read afresh every frame; hit rectangles are cut to whole pixels, texts and quads keep
// their fractions.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Geom.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/Web.hpp"
#include "renderers/Textures.hpp"
#include "screens/LinkButtons.hpp"
#include "screens/Menu_Settings.hpp"
#include "screens/Menu_Settings_skinSheet.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinSearchManager.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_settings_skins_detail {

using namespace menu_settings_skin_sheet;
using quorant::Point;
using quorant::Rectangle;

constexpr int32_t ENTER_KEY = 13;
constexpr uint32_t STATUS_COLOR = 0xFFFFFF00;
constexpr int32_t STATUS_WRAP = 318;
constexpr uint32_t LINK_HOVER_COLOR = 0xFFCCCCCC;
constexpr uint32_t HEADER_COLOR = 0xFFC6C6C6;
constexpr uint32_t PLACEHOLDER_COLOR = 0xFF444444;
constexpr uint32_t ERROR_COLOR = 0xFFFF8800;

// The "ui" sheet: the panel and the arrows.
const Rectangle PANEL(0, 16, 16, 16);
// Counted from PANEL's own corner, not from the sheet's: borders of 6 on either side of a centre
// of 4 make up the panel's 16.
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
// The left edge of the arrow's first picture. Its other looks follow 16 pixels apart, so look 1
// starts at 75 + 16 = 91.
constexpr double ARROW_X = 75;
constexpr double ARROW_Y = 176;
const Point ARROW_SIZE(16, 20);
// Turns the one arrow picture into the right-hand arrow. It is a vector because addQuad takes a
// pointer to one, and it stays alive between frames.
const std::vector<double> MIRRORED_UVS(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());

// The list: four cards 108 apart, their "View" buttons under them.
constexpr int32_t CARD_SIZE = 82;
constexpr double CARD_STEP = 108;
// The card's width divided by its width-to-height ratio, about 111.94, so the "View" buttons start
// some 112 pixels below the top of the cards.
constexpr double CARD_HEIGHT = 82 / 0.7325102880658436;

// The five CATEGORY arrays are read with the same index, so an entry must be added or moved in all
// of them, and the loop that draws them counts to 3.
const char* const CATEGORY_IDS[] = {"skinCategory1", "skinCategory2", "skinCategory3"};
const char* const CATEGORY_VALUES[] = {"featured", "new", "best"};
const char* const CATEGORY_LABELS[] = {"Featured", "New", "Best"};
constexpr double CATEGORY_X[] = {73, 165, 222};
constexpr int32_t CATEGORY_HIT[] = {82, 50, 50};

// An opaque grey for addQuad's attributes: four numbers for each of a quad's six corners, 24 in
// all. For example, 0.8 gives 0.8, 0.8, 0.8, 1 six times over.
quorant::QuadPoolEntity::AttribValues tint(double v) {
  std::vector<double> color;
  for (int i = 0; i < 6; ++i) color.insert(color.end(), {v, v, v, 1});
  return {{"color", color}};
}

}  // namespace menu_settings_skins_detail

// [SECTION] the frame

void Menu_Settings::runSkinsFrame() {
  using namespace menu_settings_skins_detail;
  const double W = scene->get_width();
  const double H = scene->get_height();
  const double CX = W / 2;
  const double PX = W / 2 - 276;
  const double PY = H / 2 - 207;

  if (!skinSearchManager) {
    skinSearchManager = std::make_shared<SkinSearchManager>(nullptr);
    // The preview pool draws from the texture that the search manager's viewer fills with database
    // skins, the main pool from the image of the skin in use.
    skinPreviewEntity = Textures::makeTintedPool(skinSearchManager->viewer->skinTexture);
    mainSkinEntity = Textures::makeTintedPool(SkinLoader::frames->image);
    for (const auto& pool : {skinPreviewEntity, mainSkinEntity}) {
      pool->visible = true;
      pool->isTransparent = true;
      pool->layer = renderLayerBase + TEXT_LAYER;
    }
  }

  scene->draw(blackBoxWithRadius);
  text("skinsText", "Skins", CX, PY + 52, 3, quorant::TextAlignment::CENTER, NO_BLEED);
  // These two pools are shared by everything on the page: the page methods only add quads, and the
  // two are finished and drawn once at the end of this method. The main skin's pool is not among
  // them, as the menu page empties and draws it itself.
  buttonEntity->clearPool();
  skinPreviewEntity->clearPool();

  // skinFrame is read anew before each page. If an action changes it while the menu is being
  // drawn, the database or upload page follows in this same frame; a change back to the menu shows
  // in the next one.
  if (skinFrame == SKINS_MENU) skinsMenuPage(PX, PY, CX);
  if (skinFrame == SKINS_DATABASE) skinDatabasePage(PX, PY, CX);
  if (skinFrame == SKINS_UPLOAD) skinUploadPage(PX, PY, CX);

  // SkinLoader::msg is the one status line for the whole area. The file pickers and "Use this
  // skin!" write it, and it is shown whichever page is open.
  auto status = TextCache::get("skinsStatus", SkinLoader::msg, Point(CX - 207, PY + 306), nullptr,
                               quorant::Color(STATUS_COLOR), 1.3, quorant::TextAlignment::LEFT, BLEED);
  status->setWordWrap(STATUS_WRAP);
  status->isTransparent = true;
  status->layer = renderLayerBase + TEXT_LAYER;
  scene->draw(status);

  button("settingsBackToSettings", "Settings", whole(CX + 68), whole(PY + 359), 132, 30, CX + 135, PY + 375, 1.7, BLEED,
         HELD_SHIFT, [this] { gotoAndStop(1); });
  backToMenuButton();

  buttonEntity->resetUnusedQuads();
  skinPreviewEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
  scene->draw(skinPreviewEntity);
}

// [SECTION] the skins menu

void Menu_Settings::skinsMenuPage(double PX, double PY, double /*CX*/) {
  using namespace menu_settings_skins_detail;
  button("skinsDatabase", "Skin database", whole(PX + 250), whole(PY + 111), 196, 32, PX + 349, PY + 128, 2, NO_BLEED,
         HELD_SHIFT, [this] { gotoSkinFrame(SKINS_DATABASE); });
  const bool uploadHeld = button("skinsUpload", "Upload skin", whole(PX + 276), whole(PY + 147), 144, 32, PX + 361,
                                 PY + 164, 1.6, BLEED, HELD_SHIFT, [this] { skinsUploadAction(); });
  // The icon is a quad apart from the button's label, so it gets the same shift by hand; otherwise
  // it would stand still while the held button moves.
  const double iconShift = uploadHeld ? HELD_SHIFT : 0;
  buttonEntity->addQuad(quorant::Vector3(PX + 288 + iconShift, PY + 154 + iconShift, 0), UPLOAD_ICON, ICON_CLIP, true,
                        ICON_SIZE);
  button("skinsDefault", "Use default skin", whole(PX + 276), whole(PY + 215), 144, 32, PX + 349, PY + 232, 1.6, BLEED,
         HELD_SHIFT, [this] { useDefaultSkinAction(); });

  downloadDefaultLink(PX + 349, PY + 260, 1.3, PY + 252, PY + 266);

  // Emptied, filled and drawn here, as this pool belongs to this page alone and runSkinsFrame does
  // not finish it.
  mainSkinEntity->clearPool();
  drawSkinViewer("main", *mainSkinEntity, Point(0, 0), whole(PX + 98), whole(PY + 98), 114);
  mainSkinEntity->resetUnusedQuads();
  scene->draw(mainSkinEntity);
}

// x is the middle of the words; the tops of the hit area and of the underline are given
// separately. The skins menu passes y = PY + 260 with a hit area from PY + 252 to PY + 268 and the
// line at PY + 266.
void Menu_Settings::downloadDefaultLink(double x, double y, double scale, double hitY, double lineY) {
  using namespace menu_settings_skins_detail;
  // The link: its text, a hit area as wide, and an underline, all greyer while the pointer is on it.
  // Made centred: an alignment given later shows only after the text changes.
  auto link = TextCache::get("skinsDownloadDefault", "Download default skin", Point(x, y), nullptr, std::nullopt, scale,
                             quorant::TextAlignment::CENTER, BLEED);
  // The cached text measures itself unscaled. If it were 100 wide, a scale of 1.3 would give 130
  // and a left edge at x - 66. The width has to be known before the hit test, and the hit test
  // before the text is drawn, since it decides the colour.
  const double width = scale * link->calculatedWidth;
  const double left = x - 1 - width / 2;
  const int32_t look = Main::buttonBehavior("skinsDownloadDefault", false, whole(left), whole(hitY), whole(width), 16,
                                            [this] { LinkButtons::follow(shell, "skinsDownloadDefault"); });
  text("skinsDownloadDefault", "Download default skin", x, y, scale, quorant::TextAlignment::CENTER, BLEED,
       look == 0 ? 0xFFFFFFFF : LINK_HOVER_COLOR);
  // 0.8 of 255 is 204, or 0xCC, so the underline turns the same grey as the words in
  // LINK_HOVER_COLOR.
  const quorant::QuadPoolEntity::AttribValues grey = tint(0.8);
  buttonEntity->addQuad(quorant::Vector3(left, lineY, 0), WHITE_TEXEL, Point(1, 1), true, Point(width, 1), nullptr,
                        nullptr, look == 0 ? nullptr : &grey);
}

void Menu_Settings::spinner(double x, double y, double scale) {
  using namespace menu_settings_skins_detail;
  // A twelfth of a turn every five frames, about its centre.
  const uint32_t tick = shell ? shell->tick : 0;
  // The order matters: the middle of the 32 x 32 square goes to the origin first, so it turns and
  // scales about itself, and the move to (x, y) comes last, unscaled. So x and y name the
  // spinner's centre. Ticks 0 to 4 show it unturned, 5 to 9 one step on, and 60 frames make a full
  // turn.
  quorant::Matrix4 turn;
  turn.translate(-16, -16)
      .rotate2D(-std::numbers::pi / 6 * static_cast<double>(tick / 5))
      .scale2D(scale)
      .translate(x, y);
  // The corners already hold the final place, so addQuad gets neither a position nor a shown size.
  const std::vector<double> corners = quorant::Geom::quadMatrixHelper(Rectangle(0, 0, 32, 32), turn);
  buttonEntity->addQuad(std::nullopt, SPINNER, SPINNER_SIZE, true, std::nullopt, &corners);
}

// [SECTION] the skin database

void Menu_Settings::loadSkinPage() {
  // Only the callback is passed, so the manager's category, search and page must be set before
  // this is called. The answer ends in loadSkinCallback, which picks what the page shows.
  skinSearchManager->loadPublicSkins([this](bool ok) { loadSkinCallback(ok); });
}

void Menu_Settings::skinDatabasePage(double PX, double PY, double CX) {
  using namespace menu_settings_skins_detail;
  SkinSearchManager& query = *skinSearchManager;
  button("skinsBackToSkins", "Back to skin menu", whole(PX + 65), whole(PY + 278), 146, 22, PX + 139, PY + 290, 1.4,
         BLEED, HELD_SHIFT, [this] { gotoSkinFrame(SKINS_MENU); });

  // A copy, not a reference: the radio buttons' action writes query.category, and the comparison
  // below needs the value from before. With "best" shown and "new" pressed, the two differ and the
  // list is loaded again.
  const std::string shownCategory = query.category;
  for (int i = 0; i < 3; ++i) {
    const char* value = CATEGORY_VALUES[i];
    // The action keeps the pointer by value, which is sound because it points into the constant
    // array and outlives the loop.
    UI::radio(
        *buttonEntity, CATEGORY_IDS[i], query.category, value, whole(PX + CATEGORY_X[i]), whole(PY + 87),
        [this, value] { skinSearchManager->category = value; }, false, CATEGORY_HIT[i]);
    text(CATEGORY_IDS[i], CATEGORY_LABELS[i], PX + CATEGORY_X[i] + 18, PY + 88, 1.45, quorant::TextAlignment::LEFT,
         BLEED);
  }
  UI::textfield(
      *buttonEntity, "skinSearch", searchEntry, whole(PX + 325), whole(PY + 83), 153, 1.45,
      [this](const std::string& typed) { searchEntry = typed; }, -1);
  if (searchEntry.empty())
    text("skinSearchPlaceholder", "Search", PX + 329, PY + 87, 1.45, quorant::TextAlignment::LEFT, BLEED,
         PLACEHOLDER_COLOR);

  if (query.category != shownCategory) {
    // A page number counts within one category, so a new one starts from its first page.
    query.page = 1;
    loadSkinPage();
  }
  // Enter submits the search wherever the focus is; the same search again sends nothing.
  if (shell && shell->keyUp(ENTER_KEY) == 1) {
    // "search" is a category with no radio button of its own. After a search for "cat" turned to
    // page 3, Enter on "cat" leaves page 3 in place, while "dog" starts at page 1. From "best",
    // Enter counts as a new search even with an empty entry.
    if (query.category != "search" || query.search != searchEntry) {
      query.category = "search";
      query.search = searchEntry;
      query.page = 1;
      loadSkinPage();
    }
  }

  switch (skinPreviewerFrame) {
    case DATABASE_LOADING: {
      buttonEntity->add9Slice(Rectangle(CX - 147, PY + 126, 294, 126), PANEL, PANEL_CENTRE);
      spinner(PX + 198, PY + 170, 1);
      text("skinLoading", "Loading...", PX + 227, PY + 156, 3, quorant::TextAlignment::LEFT, NO_BLEED);
      text("skinLoadingSubtext", skinDatabaseLoadingText(), CX, PY + 218, 1.4, quorant::TextAlignment::CENTER, BLEED);
      break;
    }
    case DATABASE_FAILED:
      text("skinError", skinDatabaseErrorText(), CX, PY + 200, 1.6, quorant::TextAlignment::CENTER, BLEED, ERROR_COLOR);
      break;
    case DATABASE_LIST:
      skinDatabaseList(PX, PY, CX);
      break;
    case DATABASE_DETAILS:
      // A later page of fewer results can leave the selection behind: the list shows then.
      if (!query.hasSkinAtIndex(selectedNum)) {
        // The state is changed as well as the list drawn, so this frame is not left blank and the
        // details do not reopen by themselves once a later page fills that index.
        skinPreviewerFrame = DATABASE_LIST;
        skinDatabaseList(PX, PY, CX);
      } else {
        skinDetailsPage(PX, PY, CX);
      }
      break;
    default:
      break;
  }
}

void Menu_Settings::skinDatabaseList(double PX, double PY, double CX) {
  using namespace menu_settings_skins_detail;
  SkinSearchManager& query = *skinSearchManager;
  for (int32_t i = 0; i < SkinSearchManager::RESULTS_PER_PAGE; ++i) {
    // A card's place follows from its index, so a missing result leaves its own gap and the others
    // do not close up: cards start at PX + 70, 178, 286 and 394.
    if (!query.hasSkinAtIndex(i)) continue;
    const double x = PX + 70 + CARD_STEP * i;
    // The name stands for the place in the row, not for the skin in it, so the skins of the next
    // page are drawn under the same names.
    drawSkinViewer(quorant::cat("list", i), *skinPreviewEntity, query.getSkinPositionByIndex(i), whole(x),
                   whole(PY + 116), CARD_SIZE, false);
    const double y = PY + 116 + CARD_HEIGHT;
    // The label is placed from the cut corner, not from x and y, so it sits the same way inside
    // its button whatever fraction the frame's position has.
    button(quorant::cat("skinListView", i), "View", whole(x), whole(y), CARD_SIZE, 22, whole(x) + 42, whole(y) + 11,
           1.7, BLEED, HELD_SHIFT, [this, i] { viewSkinAction(i); });
  }

  buttonEntity->add9Slice(Rectangle(CX - 61, PY + 257, 122, 37), PANEL, PANEL_CENTRE);
  // The arrows are drawn on every page of results; skinsPreviousPage and skinsNextPage themselves
  // do nothing at either end.
  const int32_t left = Main::buttonBehavior("skinLeftArrow", false, whole(CX - 50), whole(PY + 265), 16, 20,
                                            [this] { skinsPreviousPage(); });
  buttonEntity->addQuad(quorant::Vector3(CX - 50, PY + 265, 0), Point(ARROW_X + 16 * left, ARROW_Y), ARROW_SIZE);
  const int32_t right = Main::buttonBehavior("skinRightArrow", false, whole(CX + 34), whole(PY + 265), 16, 20,
                                             [this] { skinsNextPage(); });
  buttonEntity->addQuad(quorant::Vector3(CX + 34, PY + 265, 0), Point(ARROW_X + 16 * right, ARROW_Y), ARROW_SIZE, true,
                        std::nullopt, nullptr, &MIRRORED_UVS);
  text("skinPage", quorant::cat("Page ", query.page), CX + 1, PY + 276, 1.3, quorant::TextAlignment::CENTER, BLEED);
}

// Needs a result at selectedNum; skinDatabasePage checks that before each call.
void Menu_Settings::skinDetailsPage(double PX, double PY, double CX) {
  using namespace menu_settings_skins_detail;
  const quorant::Dyn result = skinSearchManager->currentResults.get(selectedNum);
  const std::string id = result.get(SkinSearchManager::RESULT_ID).toString();
  auto field = [&](const char* key) { return result.get(key).toString(); };

  buttonEntity->add9Slice(Rectangle(CX - 195, PY + 107, 390, 167), PANEL, PANEL_CENTRE);
  // The slot's corner tells the viewer where this skin lies in the texture shared by the database
  // skins.
  const SkinSlot& slot = skinSearchManager->viewer->getTextureSlot(id);
  drawSkinViewer("details", *skinPreviewEntity, slot.rect.get_position(), whole(PX + 89), whole(PY + 115), 98);

  auto header = [&](const char* key, const char* words, double x, double y) {
    text(key, words, x, y, 1.2, quorant::TextAlignment::LEFT, BLEED, HEADER_COLOR);
  };
  header("skinNameHeader", "Skin name:", PX + 200, PY + 115);
  UI::dynamicText(*buttonEntity, "skinName", field(SkinSearchManager::RESULT_NAME), whole(PX + 199), whole(PY + 126),
                  260, 2);
  header("skinAuthorHeader", "Author:", PX + 200, PY + 150);
  UI::dynamicText(*buttonEntity, "skinAuthor", field(SkinSearchManager::RESULT_AUTHOR), whole(PX + 199),
                  whole(PY + 161), 260, 2);
  header("skinIDHeader", "Skin ID:", PX + 200, PY + 183);
  UI::dynamicText(*buttonEntity, "skinID", id, whole(PX + 199), whole(PY + 194), 95, 2);
  header("skinDateHeader", "Upload date:", PX + 305, PY + 183);
  UI::dynamicText(*buttonEntity, "skinDate", field(SkinSearchManager::RESULT_DATE), whole(PX + 304), whole(PY + 194),
                  155, 2);

  // This action and the download read selectedNum again when pressed, rather than using the result
  // fetched above.
  button("skinUse", "Use this skin!", whole(PX + 200), whole(PY + 218), 128, 26, PX + 264, PY + 232, 1.7, BLEED,
         HELD_SHIFT, [this] { useSelectedSkin(); });
  button("skinDownload", "Download/View", whole(PX + 332), whole(PY + 218), 128, 26, PX + 397, PY + 232, 1.55, BLEED,
         HELD_SHIFT, [this] { downloadSelectedSkin(); });
  // Only the view changes: the results, page and search are kept, so nothing is loaded again.
  button("skinBackToList", "Back to skin list", whole(PX + 270), whole(PY + 248), 120, 20, PX + 331, PY + 259, 1.3,
         BLEED, HELD_SHIFT, [this] { skinPreviewerFrame = DATABASE_LIST; });
}

// [SECTION] page switches and actions

void Menu_Settings::gotoSkinFrame(int32_t frame) {
  // Asking for the page already open changes nothing, so its search or entries are not reset.
  if (frame == skinFrame) return;
  viewerCache.clear();
  if (frame == SKINS_DATABASE) {
    // The page is made when first drawn; a switch before that makes it now.
    if (!skinSearchManager) skinSearchManager = std::make_shared<SkinSearchManager>(nullptr);
    // All of the query is set before the load below, which reads it. The load has to be started
    // here, because the database page only notices a category that changes while it draws its
    // radio buttons.
    skinSearchManager->page = 1;
    skinSearchManager->category = "best";
    skinSearchManager->search.clear();
    searchEntry.clear();
    loadSkinPage();
    skinFrame = SKINS_DATABASE;
    return;
  }
  if (frame == SKINS_UPLOAD) gotoSkinUploadFrame(1);
  skinFrame = frame;
}

// Step 1 starts the form afresh; step 2 makes the pools of the preview scenes the first time it is
// reached. Other steps only change the number.
void Menu_Settings::gotoSkinUploadFrame(int32_t frame) {
  skinUploadFrame = frame;
  if (frame == 1) {
    skinNameEntry.clear();
    authorEntry.clear();
    // The input fields hold text of their own, so emptying the two strings is not enough. Before
    // the fields have first been made there is nothing to empty, hence the lookups.
    auto author = UI::fields.find("authorNameEntry");
    auto name = UI::fields.find("skinNameEntry");
    if (author != UI::fields.end() && name != UI::fields.end()) {
      if (author->second.input) author->second.input->set_text("");
      if (name->second.input) name->second.input->set_text("");
    }
    skinNameCapitalization = true;
    authorCapitalization = true;
  } else if (frame == 2 && !skinUploadBlocksClip) {
    skinUploadBlocksClip = Textures::makeAtlasPool();
    // The preview image must exist by now: loadSkinForDatabase makes and fills it before it goes
    // to step 2. Later picks are copied into that same image, so the pool can be kept.
    skinUploadSkinClip = Textures::makeTintedPool(skinForDatabasePreview);
    // The scenes show the poses and the pig mirrored, with negative widths. That reverses the
    // order of a quad's corners, and culling would drop them as seen from behind.
    skinUploadSkinClip->forceNoCulling = true;
    if (quorant::Ref<quorant::Image> mobs = quorant::AssetManager::getImage("mobs"))
      skinUploadPig = mobs->toEntity(quorant::Rectangle(0, 63, 20, 15));
    if (skinUploadPig) skinUploadPig->forceNoCulling = true;
    for (const quorant::Ref<quorant::Entity>& e : {quorant::Ref<quorant::Entity>(skinUploadBlocksClip),
                                                   quorant::Ref<quorant::Entity>(skinUploadSkinClip), skinUploadPig}) {
      // The pig is null when the "mobs" image is not there; the scenes then leave it out.
      if (!e) continue;
      e->isTransparent = true;
      e->layer = renderLayerBase + TEXT_LAYER;
    }
  }
}

// Replaces whatever the database page was showing, the details included.
void Menu_Settings::loadSkinCallback(bool succeeded) {
  skinPreviewerFrame = succeeded ? DATABASE_LIST : DATABASE_FAILED;
}

// Has the same effect as gotoSkinFrame(SKINS_UPLOAD): pressed on the upload page itself, it does
// not wipe what was typed.
void Menu_Settings::skinsUploadAction() {
  if (skinFrame == SKINS_UPLOAD) return;
  viewerCache.clear();
  gotoSkinUploadFrame(1);
  skinFrame = SKINS_UPLOAD;
}

void Menu_Settings::useDefaultSkinAction() { SkinLoader::loadDefault(true, *SkinLoader::frames); }

std::string Menu_Settings::skinDatabaseLoadingText() {
  // Asked first, so a host is named only where one is configured. The line breaks are set by hand
  // to suit the panel.
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE))
    return "This copy of Varnel has\nno skin database configured.";
  return "If this takes a long time,\nyou may have no connection\nto " + ServiceAddresses::siteHost() + ".";
}

std::string Menu_Settings::skinDatabaseErrorText() {
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE))
    return "No skin database!\n\nThis copy of Varnel has\nno skin database configured.";
  return "Couldn't connect to skin database!\n\nCheck your internet connection\nand that " +
         ServiceAddresses::siteHost() + " can be reached.";
}

void Menu_Settings::downloadSelectedSkin() {
  // Without a manager the result is a null value, so the one null check below covers that case
  // too.
  const quorant::Dyn result = skinSearchManager ? skinSearchManager->currentResults.get(selectedNum) : quorant::Dyn();
  // The results come from the skin database's site: without one there are none.
  if (result.isNull() || !ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE)) return;
  // The ID is encoded because it becomes part of the path: a slash or question mark in it would
  // otherwise change which address is opened.
  quorant::Web::open(ServiceAddresses::siteUrl() + "/1/skin/" +
                     quorant::Web::urlEncode(result.get(SkinSearchManager::RESULT_ID).toString()));
}

void Menu_Settings::skinsPreviousPage() {
  // Pages count from 1, so page 2 is the lowest that can go back.
  if (skinSearchManager->page < 2) return;
  --skinSearchManager->page;
  loadSkinPage();
}

void Menu_Settings::skinsNextPage() {
  if (!skinSearchManager->hasMorePages) return;
  ++skinSearchManager->page;
  loadSkinPage();
}

void Menu_Settings::viewSkinAction(int32_t index) {
  // The index is the place on the current page, not in the whole database: the second card of page
  // 3 gives 1.
  selectedNum = index;
  skinPreviewerFrame = DATABASE_DETAILS;
  // A new result opens on the first animation; its frame count is kept.
  if (auto it = viewerCache.find("details"); it != viewerCache.end()) it->second.animation = 0;
}

void Menu_Settings::anonymousAction() {
  // A toggle on the exact word: any other name is replaced by "Anonymous", and a second press
  // leaves the entry empty instead of bringing that name back.
  authorEntry = authorEntry == "Anonymous" ? "" : "Anonymous";
  if (auto it = UI::fields.find("authorNameEntry"); it != UI::fields.end() && it->second.input)
    it->second.input->set_text(authorEntry);
}

}  // namespace varnel
