// HUD size, left-handed layout and text size.
#include "content/ui/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/meta/GameSettings.h"

namespace content {

HudLayout::Built HudLayout::record(sl::Object& control, Side side, glm::vec2 large) const {
  Built b;
  b.rect = control.getComponent<sl::ui::RectLayout>();
  b.side = side;
  b.large = large;
  sl::ui::RectLayout* r = b.rect.get();
  if (!r) return b;
  if (side == Side::Mirrored && r->anchorMin == r->anchorMax) {
    // Centre the pivot, keeping the rect where it is, so the control scales in place.
    r->anchoredPosition += (glm::vec2(0.5f) - r->pivot) * r->sizeDelta;
    r->pivot = glm::vec2(0.5f);
  }
  b.anchorMin = r->anchorMin;
  b.anchorMax = r->anchorMax;
  b.pivot = r->pivot;
  b.position = r->anchoredPosition;
  return b;
}

void HudLayout::add(sl::Object& control, Side side, glm::vec2 large) { built_.push_back(record(control, side, large)); }

void HudLayout::addPair(sl::Object& left, glm::vec2 leftLarge, sl::Object& right, glm::vec2 rightLarge) {
  const int i = static_cast<int>(built_.size());
  built_.push_back(record(left, Side::Mirrored, leftLarge));
  built_.push_back(record(right, Side::Mirrored, rightLarge));
  built_[static_cast<size_t>(i)].partner = i + 1;
  built_[static_cast<size_t>(i) + 1].partner = i;
}

void HudLayout::apply(int hudSizePercent, bool leftHanded) {
  const float scale = static_cast<float>(hudSizePercent) / 100.0f;
  for (const Built& entry : built_) {
    sl::ui::RectLayout* r = entry.rect.get();
    if (!r) continue;
    const bool mirror = leftHanded && entry.side == Side::Mirrored;
    // A pair changes places: each takes the mirror image of the other's place.
    const Built& from = mirror && entry.partner >= 0 ? built_[static_cast<size_t>(entry.partner)] : entry;
    glm::vec2 position = from.position;
    if (entry.side == Side::Mirrored)
      position = scale <= 1.0f ? from.position * scale
                               : from.position + (from.large - from.position) * std::min(1.0f, (scale - 1.0f) / 0.5f);
    r->anchorMin = from.anchorMin;
    r->anchorMax = from.anchorMax;
    r->pivot = from.pivot;
    r->anchoredPosition = position;
    if (mirror) {
      r->anchorMin.x = 1.0f - from.anchorMax.x;
      r->anchorMax.x = 1.0f - from.anchorMin.x;
      r->pivot.x = 1.0f - from.pivot.x;
      r->anchoredPosition.x = -position.x;
    }
    r->object().setLocalScale(glm::vec3(scale, scale, 1.0f));
  }
}

void HudLayout::refresh() {
  if (revision_ == GameSettings::revision()) return;
  revision_ = GameSettings::revision();
  const GameSettings s = GameSettings::load();
  apply(s.hudSize, s.leftHanded);
}

void HudLayout::onEnable() {
  // A HUD that was off may have missed a change.
  revision_ = ~0u;
  refresh();
}
void HudLayout::update() { refresh(); }

void TextSizer::collect() {
  texts_.clear();
  for (sl::ui::Text* t : object().getComponentsInChildren<sl::ui::Text>(true)) texts_.emplace_back(t, t->fontSize);
}

float fittedFontSize(const sl::ui::Text& text, float built, float wanted) {
  if (wanted <= built || text.text.empty()) return wanted;
  const auto* rect = text.object().getComponent<sl::ui::RectLayout>();
  if (!rect || !rect->frame().valid || text.fontSize <= 0) return wanted;
  constexpr float kMargin = 0.9f;       // of the rect's width the lines may take
  constexpr float kLineHeight = 1.15f;  // a line's height per unit of font size
  const glm::vec2 room = rect->size();
  // Widths grow in proportion to the font size.
  const float widthPerSize = text.preferredWidth() / text.fontSize;
  const float lines = static_cast<float>(1 + std::count(text.text.begin(), text.text.end(), '\n'));
  float fit = wanted;
  if (widthPerSize > 0) fit = std::min(fit, room.x * kMargin / widthPerSize);
  fit = std::min(fit, room.y / (lines * kLineHeight));
  return std::clamp(fit, built, wanted);
}

void TextSizer::apply(int textSizePercent) {
  scale_ = static_cast<float>(textSizePercent) / 100.0f;
  resize();
}

void TextSizer::resize() {
  for (auto& [text, size] : texts_)
    if (text && text->object().activeInHierarchy()) text->fontSize = fittedFontSize(*text, size, size * scale_);
}

void TextSizer::start() {
  collect();
  revision_ = GameSettings::revision();
  apply(GameSettings::load().textSize);
}

void TextSizer::update() {
  const bool changed = revision_ != GameSettings::revision();
  if (changed) {
    revision_ = GameSettings::revision();
    scale_ = static_cast<float>(GameSettings::load().textSize) / 100.0f;
  }
  // Every frame while the texts grow: their words and their rects change as the screen runs.
  if (changed || scale_ > 1.0f) resize();
}

}  // namespace content
