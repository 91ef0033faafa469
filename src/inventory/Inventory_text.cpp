// The inventory screen's text frames: J's greeting (7), which grows line by line and closes
// itself; the sign editor (8), three lines of up to 45 characters over the sign's picture, kept
// only when Close is pressed; and the chat line (12), which hands what is typed to the commands
// (or, in a Scavenger Hunt game, to the party) and steps through the last lines sent.
//
// Each frame's pictures and fields are made by its first layout and kept for the screen's life;
// every entry loads them afresh. The fields are never moved: the engine's focus points at them.
#include <algorithm>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "renderers/Textures.hpp"
#include "shader/OverlayBlend.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Color;
using quorant::Point;
using quorant::TextAlignment;

namespace inventory_text_detail {

constexpr int32_t ENTER_KEY = 13;
constexpr int32_t UP_KEY = 0x40000052;
constexpr int32_t DOWN_KEY = 0x40000051;

constexpr int32_t TEXT_LAYER = 16;
// A button's label one layer above its button: within a layer the scene groups its entities by
// program, which would put the text under the button's quads.
constexpr int32_t BUTTON_LABEL_LAYER = TEXT_LAYER + 1;

// J's lines, each shown from the frame count that starts it; the screen closes at CLOSE_AT.
// Counted in frames whatever the frame rate: 11.72 s at 50 fps.
struct JLine {
  int32_t from;
  const char* text;
};
constexpr JLine J_LINES[] = {
    {80, "Hello.\nI am J."},
    {208, "Hello.\nI am J.\nI am quite useless."},
    {382, "Hello.\nI am J.\nI am quite useless.\nFor now."},
    {482, "Hello.\nI am J.\nI am quite useless.\nFor now.\nStill!"},
};
constexpr const char* J_FIRST_LINE = "Hello.";
constexpr int32_t J_CLOSE_AT = 586;
constexpr double J_TEXT_SCALE = 2.8;

// The sign: three lines of 45 characters in all, 127 font pixels wide, drawn twice as large.
constexpr int32_t SIGN_LENGTH = 45;
constexpr int32_t SIGN_WIDTH = 127;
constexpr int32_t SIGN_LINES = 3;
constexpr uint32_t SIGN_LIGHT_TEXT = 0xFFD08636;
constexpr int32_t SIGN_PICTURE_LAYER = 16;
constexpr int32_t SIGN_LIGHT_TEXT_LAYER = 17;
constexpr int32_t SIGN_TEXT_LAYER = 18;

// The chat line: its limit in a Scavenger Hunt game (the server's) and otherwise.
constexpr int32_t CHAT_LENGTH_SCAVENGER = 128;
constexpr int32_t CHAT_LENGTH = 1024;
constexpr int32_t CHAT_BAND_LAYER = 16;
constexpr int32_t CHAT_TEXT_LAYER = 19;
constexpr const char* HELP_SCAVENGER = "Chat. Press enter to send.";
constexpr const char* HELP_COMMANDS = "Commands. Type /help for help.";

quorant::Quorant* engine() { return quorant::Quorant::instance; }

void caption(quorant::Scene& scene, const char* key, std::string_view text, Point at, Color colour, double scale,
             TextAlignment alignment, double bleed, int32_t layer = TEXT_LAYER) {
  auto entity = TextCache::get(key, text, at, Fonts::get_volter(), colour, scale, alignment, bleed);
  entity->layer = layer;
  scene.draw(entity);
}

}  // namespace inventory_text_detail

// [SECTION] layout

void Inventory::layoutJFrame() {
  jAnimation = 0;
  if (inventoryJBackgroundEntity) return;
  namespace shader = quorant::shader;
  inventoryJBackgroundEntity = quorant::makeRef<quorant::Entity>(
      std::vector<std::string>{}, quorant::Geom::createQuad(1, 1), shader::GradientRadial::getShader());
  // Translucent black in the middle, turning red towards the edges.
  shader::GradientRadial::setupEntity(
      *inventoryJBackgroundEntity, std::vector<double>(quorant::Geom::quadUVs.begin(), quorant::Geom::quadUVs.end()),
      Color(0xC3000000u), Color(0xFFFF0000u), quorant::Rectangle(0.5, 0.5, 0, 0.7));
  inventoryJBackgroundEntity->customBlendFunc = varnel::shader::OVERLAY_BLEND;
  inventoryJBackgroundEntity->isTransparent = true;
  place("inventoryJBackgroundEntity");
  inventoryJBackgroundEntity->layer = 15;
}

void Inventory::layoutSignFrame() {
  using namespace inventory_text_detail;
  if (!inventorySignEntity) {
    if (quorant::Ref<quorant::Image> picture = quorant::AssetManager::getImage("sign")) {
      inventorySignEntity = picture->toEntity();
      inventorySignEntity->isTransparent = true;
      inventorySignEntity->layer = SIGN_PICTURE_LAYER;
      place("inventorySignEntity");
    }
    const double lineHeight = Fonts::get_volter()->height;
    inventorySignTextBackground = quorant::makeRef<quorant::BitmapFontEntity>(
        Fonts::get_volter(), "", Color(SIGN_LIGHT_TEXT), TextAlignment::CENTER);
    inventorySignTextBackground->layer = SIGN_LIGHT_TEXT_LAYER;
    inventorySignTextBackground->setWordWrap(SIGN_WIDTH);
    place("inventorySignTextBackground");
    inventorySignTextBackground->set_mask(
        quorant::Rectangle(-(SIGN_WIDTH / 2), 0, SIGN_WIDTH, SIGN_LINES * lineHeight));
    inventorySignText = TextCache::get("inventorySignText", "", Point(), Fonts::get_volter(), Color::black, 2,
                                       TextAlignment::CENTER);
    inventorySignText->layer = SIGN_TEXT_LAYER;
    inventorySignInput =
        std::make_unique<quorant::InputField>(inventorySignText, Point(SIGN_WIDTH, SIGN_LINES * lineHeight), 2);
    inventorySignInput->set_maxLength(SIGN_LENGTH);
    inventorySignInput->set_multiline(true);
    inventorySignInput->set_wordWrap(true);
    place("inventorySignInput");
    inventorySignButtonEntity = Textures::makeTintedPool(quorant::AssetManager::getImage("ui"));
    inventorySignButtonEntity->layer = TEXT_LAYER;
  }
  if (!inventorySignInput) return;
  // A stored text that is not a text (an edited save) opens as its text form; the field cuts it.
  const std::optional<PositionKey> cell = CellMap::parsePositionKey(sign);
  const quorant::Dyn* stored = cell && cell->layer == 1 ? world.signs.find(cell->x, cell->y) : nullptr;
  inventorySignInput->set_text(stored ? ItemView::text(*stored) : std::string());
  inventorySignInput->set_focused(true);
}

void Inventory::layoutChatFrame() {
  using namespace inventory_text_detail;
  if (!inventoryCommandsEntity) {
    inventoryCommandsEntity = quorant::makeRef<quorant::QuadPoolEntity>(
        nullptr, std::nullopt, quorant::shader::BasicVertexColor::getShader(),
        quorant::QuadPoolEntity::AttribValues{{"color", std::vector<double>(24, 0.0)}});
    inventoryCommandsEntity->isTransparent = true;
    inventoryCommandsEntity->layer = CHAT_BAND_LAYER;
    inventoryCommandsEntity->customBlendFunc = shader::OVERLAY_BLEND;
    inventoryCommandsText = quorant::makeRef<quorant::BitmapFontEntity>(Fonts::get_basis33(), "", Color::black,
                                                                         TextAlignment::LEFT);
    inventoryCommandsText->layer = CHAT_TEXT_LAYER;
    inventoryCommandsInput = std::make_unique<quorant::InputField>(inventoryCommandsText, Point());
    // Fixed when the line is first made: a world that later becomes a Scavenger Hunt game keeps it.
    inventoryCommandsInput->set_maxLength(game.isScavenger ? CHAT_LENGTH_SCAVENGER : CHAT_LENGTH);
    place("inventoryCommandsInput");
    inventoryCommandsInput->set_leftScrollPadding(1);
    if (game.scene) placeChatBand(game.scene->get_width(), game.scene->get_height());
  }
  if (inventoryCommandsInput) {
    inventoryCommandsInput->set_focused(true);
    inventoryCommandsInput->set_text("");
  }
  currentCommandNumber = -1;
  lastSavedText.clear();
}

void Inventory::placeChatBand(double width, double height) {
  using quorant::Vector3;
  if (!inventoryCommandsEntity) return;
  const int32_t h = static_cast<int32_t>(height);
  const int32_t w = static_cast<int32_t>(width);
  // Transparent at the band's top edge, half-opaque dark blue at the scene's bottom.
  const std::vector<double> top = {0, 79 / 255.0, 114 / 255.0, 0};
  const std::vector<double> bottom = {0, 57 / 255.0, 79 / 255.0, 0.5};
  std::vector<double> band;
  for (const auto* v : {&top, &bottom, &top, &top, &bottom, &bottom}) band.insert(band.end(), v->begin(), v->end());
  auto paint = [&](int32_t index, Vector3 at, Point size, const std::vector<double>& colour) {
    quorant::QuadPoolEntity::AttribValues attribs{{"color", colour}};
    inventoryCommandsEntity->updateQuad(index, at, Point(0, 0), Point(1, 1), size, nullptr, nullptr, &attribs);
  };
  paint(0, Vector3(0, height * 0.7, 0), Point(width, height * 0.3), band);
  paint(1, Vector3(26, h - 101, 0), Point(w - 52, 21),
        quorant::Mathz::repeatArray(std::vector<double>{0, 0, 0, 1}, 6, false));
  paint(2, Vector3(27, h - 100, 0), Point(w - 54, 19),
        quorant::Mathz::repeatArray(std::vector<double>{1, 1, 1, 1}, 6, false));
  if (inventoryCommandsInput) inventoryCommandsInput->size.set(w - 58, Fonts::get_basis33()->height);
}

// [SECTION] what the fields share

void Inventory::focusRule(quorant::InputField& field) {
  quorant::Quorant* q = inventory_text_detail::engine();
  if (!q) return;
  const bool inside = field.containsPoint(q->mouse);
  if (inside && !field.get_focused()) {
    q->cursor = platform::MouseCursor::TEXT;
    if (q->mouseDown() == 1) {
      field.set_focused(true);
      field.mouseDownHandler(q->mouse.x, q->mouse.y, 0);
    }
  } else if (!inside && field.get_focused() && q->mouseDown() == 1) {
    field.set_focused(false);
  }
}

// [SECTION] J's greeting

bool Inventory::updateJFrame() {
  using namespace inventory_text_detail;
  quorant::Scene& scene = *game.scene;
  ++jAnimation;
  const char* text = J_FIRST_LINE;
  for (const JLine& line : J_LINES)
    if (jAnimation >= line.from) text = line.text;
  // Asked with its scale, the cache rebuilds the transform every frame: the lift below never adds up.
  auto entity = TextCache::get("inventoryJText", text, Point(scene.get_width() / 2, scene.get_height() / 2 - 7),
                               Fonts::get_volter(), Color::white, J_TEXT_SCALE, TextAlignment::CENTER, 0);
  if (jAnimation >= J_CLOSE_AT) requestClose();
  entity->transform.translate(0, 5 - entity->calculatedHeight * 0.5 * 3.5);
  entity->layer = TEXT_LAYER;
  scene.draw(entity);
  queue(inventoryJBackgroundEntity);
  return currentFrame == 7;
}

// [SECTION] the sign editor

bool Inventory::updateSignFrame() {
  using namespace inventory_text_detail;
  quorant::Scene& scene = *game.scene;
  const double cx = scene.get_width() / 2, cy = scene.get_height() / 2 - 7;
  caption(scene, "inventoryTitleSign", "Sign", Point(cx - 129, cy - 90), Color::white, 1.7, TextAlignment::LEFT, 0.7);
  bool held = false;
  if (inventorySignButtonEntity) {
    inventorySignButtonEntity->clearPool();
    Inventory* self = this;
    held = UI::addSimpleButton("close", *inventorySignButtonEntity, static_cast<int32_t>(cx + 76),
                               static_cast<int32_t>(cy + 12), 54, 22, 1, [self] { self->closeSign(); });
  }
  // Closed by the button: what it showed goes with the frame.
  if (currentFrame != 8) return false;
  const double push = held ? 1 : 0;
  caption(scene, "inventorySignCloseText", "Close", Point(cx + 104 + push, cy + 24 + push), Color::white, 1.5,
          TextAlignment::CENTER, 1.5, BUTTON_LABEL_LAYER);
  if (inventorySignInput) {
    focusRule(*inventorySignInput);
    if (inventorySignTextBackground) inventorySignTextBackground->setText(inventorySignInput->get_text());
  }
  queue(backgroundEntity);
  queue(inventorySignEntity);
  queue(inventorySignButtonEntity);
  queue(inventorySignTextBackground);
  if (inventorySignInput) inventorySignInput->update(&scene);
  return true;
}

void Inventory::closeSign() {
  if (inventorySignInput) {
    const std::optional<PositionKey> cell = CellMap::parsePositionKey(sign);
    // The field holds at most 45 characters: the text is stored as typed, bounded by it.
    if (cell && cell->layer == 1)
      world.signs.set(cell->x, cell->y, quorant::Dyn(inventorySignInput->get_text()));
    else
      quorant::trace("The sign at \"" + sign + "\" is not a cell: its text is not stored.");
  }
  gotoAndStop(1);
}

// [SECTION] the chat line

bool Inventory::updateChatFrame() {
  using namespace inventory_text_detail;
  quorant::Quorant* q = engine();
  quorant::InputField* input = inventoryCommandsInput.get();
  quorant::Scene& scene = *game.scene;
  if (!input) return true;
  // The release counts too: a press and release that both fall between two frames still send.
  if (q && (q->keyDown(ENTER_KEY) == 1 || q->keyUp(ENTER_KEY) == 1)) {
    input->set_focused(false);
    sendChatLine();
    gotoAndStop(1);
    return false;
  }
  browseHistory();
  focusRule(*input);
  const double h = scene.get_height();
  const char* help = game.isScavenger ? HELP_SCAVENGER : HELP_COMMANDS;
  caption(scene, "commandHelpTextShadow", help, Point(29, h - 77), Color(0xFF000000u), 2, TextAlignment::LEFT, 0.7);
  caption(scene, "commandHelpText", help, Point(28, h - 78), Color(0xFFFFFFFFu), 2, TextAlignment::LEFT, 0.5);
  queue(inventoryCommandsEntity);
  input->update(&scene);
  return true;
}

void Inventory::sendChatLine() {
  // An empty line only closes the frame.
  const std::string line = inventoryCommandsInput->get_text();
  if (line.empty()) return;
  // Handed over whole: the interpreter takes off one leading "/" or "\" itself.
  game.interpretCommand(line);
  lastCommand.insert(lastCommand.begin(), line);
  if (lastCommand.size() > HISTORY_LINES) lastCommand.resize(HISTORY_LINES);
  inventoryCommandsInput->set_text("");
}

void Inventory::browseHistory() {
  using namespace inventory_text_detail;
  quorant::Quorant* q = engine();
  if (!q) return;
  quorant::InputField& input = *inventoryCommandsInput;
  auto show = [&](const std::string& text) {
    // A line longer than the field's limit (kept from a game with a longer one) is cut to it.
    input.set_text(text);
    input.setSelection(input.get_length(), input.get_length());
  };
  if (q->keyDown(UP_KEY) == 1) {
    if (currentCommandNumber == -1) lastSavedText = input.get_text();
    const int32_t i = std::min<int32_t>(static_cast<int32_t>(HISTORY_LINES) - 1, currentCommandNumber + 1);
    if (i >= 0 && static_cast<size_t>(i) < lastCommand.size()) {
      currentCommandNumber = i;
      show(lastCommand[static_cast<size_t>(i)]);
    }
  }
  if (q->keyDown(DOWN_KEY) == 1) {
    currentCommandNumber = std::max(-1, currentCommandNumber - 1);
    const bool inHistory = currentCommandNumber > -1 && static_cast<size_t>(currentCommandNumber) < lastCommand.size();
    show(inHistory ? lastCommand[static_cast<size_t>(currentCommandNumber)] : lastSavedText);
  }
}

}  // namespace varnel
