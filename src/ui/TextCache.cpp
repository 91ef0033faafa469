#include "ui/TextCache.hpp"

#include <cmath>

#include "quorant/shader/BasicFont.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "shader/ScaledText.hpp"
#include "ui/Fonts.hpp"

namespace varnel {

using quorant::BitmapFontEntity;
using quorant::Ref;
using quorant::TextAlignment;

TextCache::Map TextCache::entityCache;

namespace text_cache_detail {

// The entities hold buffers of the context that drew them; they go with the shader programs.
const quorant::shader::ShaderCaches::Registration dropWithTheContext(&TextCache::resetStatics);

bool isWhole(double v) { return std::floor(v) == v; }

// Moves the text by its alignment offset in scene pixels, after the scale.
void applyOffset(BitmapFontEntity& entity, TextAlignment alignment, double scale) {
  switch (alignment) {
    case TextAlignment::CENTER:
      entity.transform.translate(0, -scale * entity.calculatedHeight * 0.5, 0);
      break;
    case TextAlignment::RIGHT:
      entity.transform.translate(-scale * entity.calculatedWidth, 0, 0);
      break;
    case TextAlignment::LEFT:
      break;
  }
}

// Whole scales draw with the engine's bitmap-font program, fractional ones with the smoothing
// program, which takes half the entry's alias bleed.
void switchProgram(TextCache::Entry& entry, double scale) {
  BitmapFontEntity& entity = *entry.entity;
  if (isWhole(scale)) {
    entity.shaderProgram = quorant::shader::BasicFont::getShader(quorant::shader::BlendMode::NORMAL);
  } else {
    entity.shaderProgram = shader::ScaledText::getShader();
    entity.setUniform("aliasBleed", entry.aliasBleed * 0.5);
  }
  entity.updateShaderAttribs();
}

}  // namespace text_cache_detail

Ref<BitmapFontEntity> TextCache::get(std::string_view id, std::string_view text,
                                     const std::optional<quorant::Point>& point, const Ref<quorant::BitmapFont>& font,
                                     const std::optional<quorant::Color>& color, std::optional<double> scale,
                                     std::optional<TextAlignment> alignmentArg, std::optional<double> aliasBleed) {
  using namespace text_cache_detail;
  const TextAlignment alignment = alignmentArg.value_or(TextAlignment::LEFT);
  bool textChanged = false;

  auto found = entityCache.find(id);
  if (found != entityCache.end()) {
    BitmapFontEntity& entity = *found->second.entity;
    // A plain assignment: the lines keep their layout until the text changes.
    entity.textAlignment = alignment;
    textChanged = entity.text != text;
    if (textChanged) entity.setText(std::string(text));
    if (color && !color->equals(found->second.color)) {
      entity.setColor(*color);
      found->second.color = *color;
    }
  } else {
    const quorant::Color made = color.value_or(quorant::Color(0xFF000000u));
    Entry entry;
    entry.entity =
        quorant::makeRef<BitmapFontEntity>(font ? font : Fonts::get_volter(), std::string(text), made, alignment);
    entry.color = made;
    found = entityCache.emplace(std::string(id), std::move(entry)).first;
  }

  Entry& entry = found->second;
  BitmapFontEntity& entity = *entry.entity;
  quorant::Matrix4& transform = entity.transform;

  if (aliasBleed && *aliasBleed != entry.aliasBleed) entry.aliasBleed = *aliasBleed;

  if (scale && (!entry.scale || *entry.scale != *scale)) {
    const double s = *scale;
    const double x = point ? point->x : transform.getX();
    const double y = point ? point->y : transform.getY();
    const double z = transform.getZ();
    transform.reset().scale(s, s, s).setPosition(x, y, z);
    if (!entry.scale || isWhole(*entry.scale) != isWhole(s)) switchProgram(entry, s);
    entry.scale = s;
    applyOffset(entity, alignment, s);
  } else if (point && (transform.getX() != point->x || transform.getY() != point->y)) {
    transform.setPosition(point->x, point->y, transform.getZ());
    applyOffset(entity, alignment, scale.value_or(0));
  } else if (textChanged) {
    applyOffset(entity, alignment, scale.value_or(0));
  }
  return entry.entity;
}

void TextCache::resetStatics() { entityCache.clear(); }
// Registered here too, so that the cache is in the list of resets by its own name.
VARNEL_RESET_STATICS(TextCache::resetStatics);

}  // namespace varnel
