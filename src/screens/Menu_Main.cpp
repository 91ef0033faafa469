#include "screens/Menu_Main.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/Main.hpp"
#include "console/Console.hpp"
#include "items/Item.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/BasicTexture.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/ChickenNonsense.hpp"
#include "screens/Menu_Settings.hpp"
#include "shader/BlockShader.hpp"
#include "skins/Skin.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/TooltipPlace.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace menu_main_detail {

using quorant::QuadPoolEntity;
using quorant::Ref;

// Colour by source alpha, alpha added: the pools and pictures that draw over other pictures.
const std::vector<int32_t> MENU_OVERLAY_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
// The click effect adds its light onto what is beneath it.
const std::vector<int32_t> PICK_CRACK_BLEND = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};

// A pool on the "ui" sheet (or another picture), every vertex white with no offset until a
// widget says otherwise.
Ref<QuadPoolEntity> interfacePool(const char* image = "ui") { return UI::interfacePool(image); }

// A plain pool on a picture, with the engine's textured program.
Ref<QuadPoolEntity> plainPool(const char* image) {
  auto pool = quorant::makeRef<QuadPoolEntity>(quorant::AssetManager::getImage(image));
  pool->isTransparent = true;
  return pool;
}

// The click effect's two quads: the crack and the pickaxe.
constexpr int32_t CRACK_QUAD = 0;
constexpr int32_t PICKAXE_QUAD = 1;
const quorant::Point CRACK_CLIP(0, 0);
const quorant::Point CRACK_SIZE(75, 32);
const quorant::Point PICKAXE_CLIP(76, 0);
const quorant::Point PICKAXE_SIZE(16, 16);
// The bottom tooltip's box on the ui sheet.
const quorant::Rectangle TOOLTIP_CLIP(19, 112, 19, 8);
const quorant::Rectangle TOOLTIP_CENTRE(2, 5, 1, 1);
constexpr uint32_t NEWS_COLOR = 0xFFDCDCDC;
constexpr uint32_t NEWS_SHADOW_COLOR = 0xFF000000;

// The entity of a picture, transparent; none without the picture.
Ref<quorant::Entity> pictureEntity(const Ref<quorant::Image>& image,
                                   std::optional<quorant::Rectangle> clip = std::nullopt) {
  if (!image) return nullptr;
  Ref<quorant::Entity> entity = image->toEntity(clip);
  entity->isTransparent = true;
  return entity;
}

}  // namespace menu_main_detail

Menu_Main::Menu_Main(quorant::Ref<quorant::Scene> s, Main* app) : scene(std::move(s)), shell(app) {
  using namespace menu_main_detail;
  using quorant::AssetManager;
  using quorant::Color;

  // The logo keeps its proportions at the title height. A picture that is not there (or has no
  // height) gives a logo of no width rather than a division by zero.
  titleImage = AssetManager::getImage("title_logo");
  const double logoHeight = titleImage ? titleImage->height : 0;
  const double logoWidth = titleImage ? titleImage->width : 0;
  titleWidth = logoHeight > 0 ? static_cast<int32_t>(std::trunc(logoWidth * TITLE_HEIGHT / logoHeight)) : 0;

  // The shadow: the logo in black at 80 % with room around it for the blur, drawn and blurred
  // once. The picture is a decoded file, top row first: draw2DFlipped (without its flip) keeps it
  // upright in the scene, as draw2D would for a scene's own bottom-first picture.
  titleDropShadow =
      quorant::makeRef<quorant::Scene>(titleWidth + 2 * TITLE_SHADOW_MARGIN, titleHeight + 2 * TITLE_SHADOW_MARGIN);
  titleDropShadow->setup2D(titleWidth + 2 * TITLE_SHADOW_MARGIN, titleHeight + 2 * TITLE_SHADOW_MARGIN, Color::clear);
  if (titleImage && logoHeight > 0)
    titleDropShadow->draw2DFlipped(titleImage, quorant::Point(TITLE_SHADOW_MARGIN, TITLE_SHADOW_MARGIN), std::nullopt,
                                   std::nullopt, Color(TITLE_SHADOW_COLOR), std::nullopt, TITLE_HEIGHT / logoHeight);
  titleDropShadowImage = quorant::makeRef<quorant::Image>();
  titleDropShadowImage->fromScene(*titleDropShadow);
  titleDropShadowImage = titleDropShadowImage->blurFilter(TITLE_SHADOW_BLUR, TITLE_SHADOW_BLUR);
  titleDropShadowImageEntity = pictureEntity(titleDropShadowImage);
  titleImageEntity = pictureEntity(titleImage);

  mainMenuButtonEntity = interfacePool();
  mainMenuButtonShadow = plainPool("ui");
  // Nine quads reserved now; the pages lay them out.
  blackBoxWithRadius = interfacePool();
  blackBoxWithRadius->add9Slice(quorant::Rectangle(0, 0, 0, 0), quorant::Rectangle(0, 0, 0, 0),
                                quorant::Rectangle(0, 0, 0, 0));
  thingsToOtherPlacesEntity = interfacePool("things_to_other_places");
  orvathLogo = AssetManager::getImage("orvath_title");
  orvathLogoEntity = pictureEntity(orvathLogo);
  // The first of the strip's three frames.
  spinningDiamondImage = AssetManager::getImage("spinning_diamond");
  if (spinningDiamondImage) {
    spinningDiamondEntity = pictureEntity(
        spinningDiamondImage,
        quorant::Rectangle(0, 0, std::floor(spinningDiamondImage->width / 3.0), spinningDiamondImage->height));
    spinningDiamondEntity->layer = SPINNING_DIAMOND_LAYER;
  }
  scrollingBackground = AssetManager::getImage("main_menu_bg");
  scrollingBackgroundEntity = pictureEntity(scrollingBackground);
  if (scrollingBackgroundEntity) {
    scrollingBackgroundEntity->setUniform("color", {1, 1, 1, 0.5});
    scrollingBackgroundEntity->setUniform("colorOffset", {0.0625, 0.0625, 0.0625, 0});
  }

  setJumpTexts(std::nullopt);
  auto makeJumper = [&](Ref<quorant::BitmapFontEntity>& text, Ref<quorant::Scene>& jumperScene,
                        Ref<quorant::Image>& blurImage, Ref<quorant::Entity>& blurred) {
    text = quorant::makeRef<quorant::BitmapFontEntity>(Fonts::get_volter(), std::string(), Color(JUMPER_TEXT_COLOR));
    jumperScene = quorant::makeRef<quorant::Scene>(JUMPER_SCENE_WIDTH, JUMPER_SCENE_HEIGHT);
    jumperScene->setup2D(JUMPER_SCENE_WIDTH, JUMPER_SCENE_HEIGHT, Color(JUMPER_SCENE_BACKGROUND));
    blurImage = quorant::makeRef<quorant::Image>();
    blurImage->fromScene(*jumperScene);
    blurred = blurImage->toEntity();
    // Drawn with the page's other see-through layers, after the half-clear background: an opaque
    // entity would sort first and the background would dim it.
    blurred->isTransparent = true;
    blurred->customBlendFunc = MENU_OVERLAY_BLEND;
  };
  makeJumper(jumper1, jumper1Scene, jumper1BlurImage, blurredJumper1Entity);
  resetJumper1();
  makeJumper(jumper2, jumper2Scene, jumper2BlurImage, blurredJumper2Entity);
  resetJumper2();

  pickCrackEntity = plainPool("pick_crack");
  pickCrackEntity->layer = PICK_CRACK_LAYER;
  pickCrackEntity->customBlendFunc = PICK_CRACK_BLEND;

  buttonEntity = interfacePool();
  topLayerUIEntity = interfacePool();
  topLayerUIEntity->layer = TOP_LAYER_UI_LAYER;
  dialog = interfacePool();
  dialog->layer = DIALOG_LAYER;
  dialog->customBlendFunc = MENU_OVERLAY_BLEND;
}

Menu_Main::~Menu_Main() = default;

void Menu_Main::prepare() {
  prepareMusic();
  depthTestLayers(currentFrame != 1);
  // The background scrolls left one texel every 5 ticks; the picture wraps.
  if (scrollingBackgroundEntity && scrollingBackground && scrollingBackground->height > 0 && scene) {
    const double w = scrollingBackground->width;
    const double h = scrollingBackground->height;
    const double t = shell ? static_cast<double>(shell->tick) : 0;
    const double scale = (scene->get_height() + 10) / h;
    scrollingBackgroundEntity->transform.reset().translate(w / 2, h / 2, 0).scale2D(scale);
    scrollingBackgroundEntity->setAttrib("texClip",
                                         quorant::Mathz::repeatArray(std::vector<double>{t / 5, 0, w, h}, 6, false));
    // At a whole-number scale, with the picture's corners on whole pixels, every pixel centre
    // stays at least a tenth of a pixel from each texel edge wherever the scroll (in fifths of a
    // texel) has got to: there the texel place worked out per vertex samples the texels the
    // general program samples, for less work a pixel.
    const bool whole = scale == std::floor(scale) && std::fmod(w, 2) == 0 && std::fmod(h, 2) == 0;
    scrollingBackgroundEntity->shaderProgram =
        whole ? quorant::shader::BasicTexture::getQuadShader() : quorant::shader::BasicTexture::getShader();
    scene->draw(scrollingBackgroundEntity);
  }
  buttonEntity->clearPool();
  topLayerUIEntity->clearPool();
  if (chickenNonsense) chickenNonsense->prepareInteraction();
  prepareVersionDialog();
}

// Every layer of the title page lies at depth 0 and is drawn in the queue's order, so there the
// depth test can hide nothing; without it the rasteriser skips a depth read and write for every
// pixel of the page's large layers (the background alone covers the page). The other pages keep
// it: they show screens of their own over these layers, drawn as those screens choose.
void Menu_Main::depthTestLayers(bool on) {
  const std::initializer_list<quorant::Entity*> layers = {scrollingBackgroundEntity.get(),
                                                          titleDropShadowImageEntity.get(),
                                                          titleImageEntity.get(),
                                                          newsLoaderBG.get(),
                                                          newsLoader.get(),
                                                          blackBoxWithRadius.get(),
                                                          mainMenuButtonShadow.get(),
                                                          mainMenuButtonEntity.get(),
                                                          spinningDiamondEntity.get(),
                                                          thingsToOtherPlacesEntity.get(),
                                                          orvathLogoEntity.get(),
                                                          blurredJumper1Entity.get(),
                                                          blurredJumper2Entity.get()};
  for (quorant::Entity* e : layers)
    if (e) e->depthTested = on;
}

// Started on the first menu frame once the settings are in, and again on the first menu frame
// after anything stopped it (leaving a world stops all music).
void Menu_Main::prepareMusic() {
  if (!GlobalSave::loaded) return;
  std::shared_ptr<quorant::Sound> song = quorant::AssetManager::getSound("mainSong_0");
  if (!song || !song->buffer || quorant::Audio::musicChannel.contains(song.get())) return;
  song->play(1, 0, 0, MENU_SONG_SECONDS, MENU_SONG_LOOPS);
}

void Menu_Main::run() {
  textInstance = 0;
  finishImport();
  switch (currentFrame) {
    case 1:
      runMainFrame();
      break;
    case 2:
      runWorldsFrame();
      break;
    case 3:
      runGenerateFrame();
      break;
    case 5:
      runCreditsFrame();
      break;
    case 6:
      runFAQFrame();
      break;
    case 7:
      runSettingsFrame();
      break;
    case 8:
      runScavengerFrame();
      break;
    case 9:
      runBackupsFrame();
      break;
    default:
      break;
  }
  buttonEntity->resetUnusedQuads();
  topLayerUIEntity->resetUnusedQuads();
  if (scene) {
    scene->draw(buttonEntity);
    scene->draw(topLayerUIEntity);
  }
  renderVersion();
  renderVersionDialog();
  if (chickenNonsense) chickenNonsense->updateAndRender(scene);
  renderMouseEffect();
}

void Menu_Main::resize() {
  if (!newsLoader || !newsLoaderBG || !scene) return;
  const double W = scene->get_width();
  newsLoaderBG->transform.reset().scale2D(2).translate(W / 2 - newsLoaderBG->calculatedWidth, 108, 0);
  newsLoader->transform.reset().scale2D(2).translate(W / 2 - newsLoader->calculatedWidth, 106, 0);
}

void Menu_Main::gotoAndStop(int32_t frame) {
  currentFrame = frame;
  switch (frame) {
    case 2:
      updateWorldList();
      break;
    case 3: {
      worldName = "New World";
      worldSeed = std::to_string(static_cast<int64_t>(std::floor(quorant::Random::uniform() * 1000000)));
      showInField("worldName", worldName);
      showInField("worldSeed", worldSeed);
      gameType = "survival";
      useCheats = false;
      cheatsEnabled = true;
      useBonusChest = false;
      break;
    }
    case 6:
      faqScrollPosition = 0;
      break;
    case 7: {
      if (!shell) break;
      std::unique_ptr<Menu_Settings>& settings = shell->settings;
      if (settings)
        settings->updateRenderLayerBase(SETTINGS_LAYER_BASE);
      else
        settings = std::make_unique<Menu_Settings>(scene, SETTINGS_LAYER_BASE, shell);
      settings->backCallback = [this] { settingsBackCallback(); };
      settings->gotoAndStop(1);
      break;
    }
    // The Scavenger Hunt screen keeps its connection.
    case 8:
      gotoScavengerFrame(ScavengerFrames::LOBBY);
      return;
    case 9:
      resetSaveText();
      resetLoadText();
      break;
    default:
      break;
  }
  ScavengerManager::closeSocket();
}

void Menu_Main::renderTitle(double scale, double x, double y, double shadowX, double shadowY) {
  if (!scene) return;
  if (titleDropShadowImageEntity && titleDropShadowImage) {
    titleDropShadowImageEntity->transform.reset()
        .translate(titleDropShadowImage->width / 2.0, titleDropShadowImage->height / 2.0, 0)
        .scale2D(scale)
        .translate(x - shadowX, y - shadowY, 0);
    scene->draw(titleDropShadowImageEntity);
  }
  if (titleImageEntity && titleImage && titleImage->height > 0) {
    titleImageEntity->transform.reset()
        .translate(titleImage->width / 2.0, titleImage->height / 2.0, 0)
        .scale2D(titleHeight * scale / titleImage->height)
        .translate(x, y, 0);
    scene->draw(titleImageEntity);
  }
}

void Menu_Main::renderMouseEffect() {
  using namespace menu_main_detail;
  if (!shell || !scene) return;
  Main& app = *shell;
  if (app.mouseDown() == 1) mouseAnimation = 1;
  if (app.mouseUp() == 1) mouseAnimation = 2;
  if (mouseAnimation < 1) return;
  QuadPoolEntity& pool = *pickCrackEntity;
  pool.setColor(quorant::Color().fromRGB(1, 1, 1, std::max(1, 18 - mouseAnimation) / 16.0));
  const quorant::Point& mouse = app.mouse;
  quorant::Matrix4 m;
  if (mouseAnimation == 1) {
    // Held: the raised pickaxe, and no system pointer this frame.
    app.cursor = platform::MouseCursor::HIDDEN;
    pool.updateQuad(CRACK_QUAD, quorant::Vector3(0, 0, 0), quorant::Point(0, 0), quorant::Point(0, 0),
                    quorant::Point(0, 0));
    m.reset().translate(-7, -8, 0).rotate2D(-M_PI / 12).scale2D(2).translate(mouse.x + 18.95, mouse.y - 13.85, 0);
    std::vector<double> pick = quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 16, 16), m);
    pool.updateQuad(PICKAXE_QUAD, std::nullopt, PICKAXE_CLIP, PICKAXE_SIZE, std::nullopt, &pick);
  } else {
    if (mouseAnimation == 2) pickCrackPosition = mouse;
    m.reset().translate(-33, -15, 0).scale2D(0.5).translate(pickCrackPosition.x, pickCrackPosition.y, 0);
    std::vector<double> crack = quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 75, 32), m);
    pool.updateQuad(CRACK_QUAD, std::nullopt, CRACK_CLIP, CRACK_SIZE, std::nullopt, &crack);
    m.reset()
        .translate(-7, -8, 0)
        .rotate2D(M_PI * 0.04055555555555555)
        .scale2D(2)
        .translate(mouse.x + 12.3, mouse.y - 8.05, 0);
    std::vector<double> pick = quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 16, 16), m);
    pool.updateQuad(PICKAXE_QUAD, std::nullopt, PICKAXE_CLIP, PICKAXE_SIZE, std::nullopt, &pick);
    mouseAnimation += 1;
  }
  if (mouseAnimation > 16) mouseAnimation = 0;
  scene->draw(pickCrackEntity);
}

quorant::Ref<quorant::BitmapFontEntity> Menu_Main::text(const std::string& words, double x, double y, double scale,
                                                        quorant::TextAlignment alignment,
                                                        std::optional<quorant::Color> color,
                                                        const quorant::Ref<quorant::Scene>& on,
                                                        const std::optional<std::string>& id) {
  textInstance += 1;
  const std::string key = id ? *id : quorant::cat("menuTextFrame", currentFrame, "Text", textInstance);
  quorant::Ref<quorant::BitmapFont> font = Fonts::get_volter();
  if (alignment == quorant::TextAlignment::CENTER && font) y += scale * font->height / 2.0;
  auto entity = TextCache::get(key, words, quorant::Point(x, y), font, color.value_or(quorant::Color::white), scale,
                               alignment, TextCache::DEFAULT_ALIAS_BLEED);
  entity->isTransparent = true;
  entity->layer = TEXT_LAYER;
  if (const quorant::Ref<quorant::Scene>& target = on ? on : scene) target->draw(entity);
  return entity;
}

void Menu_Main::initBottomTooltip() {
  using namespace menu_main_detail;
  if (bottomTooltipEntity) return;
  bottomTooltipEntity = interfacePool();
  bottomTooltipEntity->layer = TOOLTIP_LAYER;
  bottomTooltipEntity->customBlendFunc = MENU_OVERLAY_BLEND;
}

void Menu_Main::showBottomTooltip(const std::string& title, const std::string& subtitle,
                                  const quorant::Point& position) {
  using namespace menu_main_detail;
  if (!scene) return;
  initBottomTooltip();
  // Sizes in half pixels: the box is drawn at twice its size.
  auto titleText = TextCache::get("bottomTooltip", title, quorant::Point(0, 0), Fonts::get_volter(),
                                  quorant::Color::white, 2, quorant::TextAlignment::LEFT, 1);
  titleText->layer = TOOLTIP_TEXT_LAYER;
  const double ch = titleText->calculatedHeight;
  double w = std::max(19.0, titleText->calculatedWidth + 8.0);
  double h = ch + 8;
  quorant::Ref<quorant::BitmapFontEntity> subtitleText;
  if (!subtitle.empty()) {
    subtitleText = TextCache::get("bottomTooltipSmall", subtitle, quorant::Point(0, 0), Fonts::get_volter(),
                                  quorant::Color::white, 1, quorant::TextAlignment::LEFT, 1);
    subtitleText->layer = TOOLTIP_TEXT_LAYER;
    w = std::max(w, subtitleText->calculatedWidth / 2.0 + 8);
    h = h + subtitleText->calculatedHeight / 2.0 + 4;
  }
  // The box ends 28 pixels right of the position, which stays 16 pixels inside the scene; the
  // whole box stays within the scene (at the bottom it goes above the position).
  const quorant::Point at =
      tooltip_place::inside(quorant::Point(std::min(position.x, scene->get_width() - 16.0) - 2 * w + 28, position.y),
                            quorant::Point(2 * w, 2 * h), quorant::Point(scene->get_width(), scene->get_height()),
                            position.y);
  const double x0 = at.x;
  const double y0 = at.y;
  bottomTooltipEntity->update9Slice(0, quorant::Rectangle(0, 0, w, h), TOOLTIP_CLIP, TOOLTIP_CENTRE);
  bottomTooltipEntity->transform.reset().scale2D(2).translate(x0, y0, 0);
  scene->draw(bottomTooltipEntity);
  titleText->transform.reset().scale2D(2).translate(x0 + 8, y0 + 12, 0);
  scene->draw(titleText);
  if (subtitleText) {
    subtitleText->transform.reset().translate(x0 + 8, y0 + 12 + 2 * ch + 4, 0);
    scene->draw(subtitleText);
  }
}

void Menu_Main::setNews(const std::string& news, const std::string& url) {
  using namespace menu_main_detail;
  newsURL = url;
  auto line = [&](uint32_t color) {
    auto e = quorant::makeRef<quorant::BitmapFontEntity>(Fonts::get_volter(), news, quorant::Color(color));
    e->layer = TEXT_LAYER;
    return e;
  };
  newsLoaderBG = line(NEWS_SHADOW_COLOR);
  newsLoader = line(NEWS_COLOR);
  resize();
}

// --- pages of other issues ---

}  // namespace varnel
