#include "screens/Menu_Main.hpp"

#include <cmath>
#include <utility>

#include "console/Console.hpp"
#include "items/Item.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Color.hpp"
#include "quorant/Scene.hpp"
#include "screens/ChickenNonsense.hpp"
#include "shader/BlockShader.hpp"
#include "skins/Skin.hpp"
#include "ui/Fonts.hpp"

namespace varnel {

namespace menu_main_detail {

using quorant::QuadPoolEntity;
using quorant::Ref;

// Colour by source alpha, alpha added: the pools and pictures that draw over other pictures.
const std::vector<int32_t> MENU_OVERLAY_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
// The click effect adds its light onto what is beneath it.
const std::vector<int32_t> PICK_CRACK_BLEND = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};

// A pool on the "ui" sheet (or another picture) drawn by the block shader, every vertex white
// with no offset until a widget says otherwise.
Ref<QuadPoolEntity> interfacePool(const char* image = "ui") {
  auto pool = quorant::makeRef<QuadPoolEntity>(
      quorant::AssetManager::getImage(image), std::nullopt, shader::BlockShader::getShader(shader::BlendMode::NORMAL),
      QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 1.0)},
                                   {"colorOffset", std::vector<double>(24, 0.0)}});
  pool->isTransparent = true;
  return pool;
}

// A plain pool on a picture, with the engine's textured program.
Ref<QuadPoolEntity> plainPool(const char* image) {
  auto pool = quorant::makeRef<QuadPoolEntity>(quorant::AssetManager::getImage(image));
  pool->isTransparent = true;
  return pool;
}

// The entity of a picture, transparent; none without the picture.
Ref<quorant::Entity> pictureEntity(const Ref<quorant::Image>& image,
                                   std::optional<quorant::Rectangle> clip = std::nullopt) {
  if (!image) return nullptr;
  Ref<quorant::Entity> entity = image->toEntity(clip);
  entity->isTransparent = true;
  return entity;
}

}  // namespace menu_main_detail

Menu_Main::Menu_Main(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {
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
  titleDropShadow = quorant::makeRef<quorant::Scene>(titleWidth + 2 * TITLE_SHADOW_MARGIN,
                                                     titleHeight + 2 * TITLE_SHADOW_MARGIN);
  titleDropShadow->setup2D(titleWidth + 2 * TITLE_SHADOW_MARGIN, titleHeight + 2 * TITLE_SHADOW_MARGIN, Color::clear);
  if (titleImage && logoHeight > 0)
    titleDropShadow->draw2DFlipped(titleImage, quorant::Point(TITLE_SHADOW_MARGIN, TITLE_SHADOW_MARGIN),
                                   std::nullopt, std::nullopt, Color(TITLE_SHADOW_COLOR), std::nullopt,
                                   TITLE_HEIGHT / logoHeight);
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
  // The menu music: started on the first menu frame once the settings are in, and again on the
  // first menu frame after anything stopped it. The title background comes with the menus.
  if (!GlobalSave::loaded) return;
  std::shared_ptr<quorant::Sound> song = quorant::AssetManager::getSound("mainSong_0");
  if (!song->buffer || quorant::Audio::musicChannel.contains(song.get())) return;
  song->play(1, 0, 0, MENU_SONG_SECONDS, MENU_SONG_LOOPS);
}

void Menu_Main::run() {}

void Menu_Main::resize() {}

void Menu_Main::gotoAndStop(int32_t frame) { currentFrame = frame; }

// The date lists and the built-in list come with the title page: for now no list.
void Menu_Main::setJumpTexts(std::optional<std::vector<std::string>> texts) {
  jumpTexts = texts ? std::move(*texts) : std::vector<std::string>();
}

// With no texts to pick from there is nothing to show; the jump comes with the title page.
void Menu_Main::resetJumper1() {}

void Menu_Main::resetJumper2() {}

}  // namespace varnel
