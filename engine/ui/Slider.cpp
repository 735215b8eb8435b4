// Slider value rules, dragging and the placing of its handle and fill.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace sl::ui {
namespace {

bool horizontal(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft; }
bool reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

}  // namespace

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = std::max(minValue, maxValue);
  // Reassigning the current value pulls it into the new range, and listeners hear of it only if
  // that moved it.
  assign(value_, true);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  assign(value_, true);
}

float Slider::constrain(float value) const {
  // std::clamp would let NaN through, and as NaN never equals itself assign() would then report a
  // change on every call.
  if (std::isnan(value)) return min_;
  float v = std::clamp(value, min_, max_);
  // Rounding can step outside a fractional range, so the result is clamped again to the whole
  // numbers inside it: in 0.5 to 3.5, 3.5 rounds to 4 and comes back to 3. The inner max keeps the
  // bounds in the order std::clamp requires.
  if (wholeNumbers_) v = std::clamp(std::round(v), std::ceil(min_), std::max(std::ceil(min_), std::floor(max_)));
  return v;
}

void Slider::assign(float value, bool notify) {
  const float v = constrain(value);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float value) { assign(value, true); }
void Slider::setValueWithoutNotify(float value) { assign(value, false); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

float Slider::trackPosition(glm::vec2 screen) const {
  const Object* trackObject = handle && handle->parent() ? handle->parent() : &object();
  const LayoutFrame* track = UiSystem::frameOf(*trackObject);
  if (!track || !track->valid) return std::numeric_limits<float>::quiet_NaN();
  const glm::vec2 p = track->screenToLocal(screen);
  const Rect& r = track->rect;
  float t = horizontal(direction) ? (r.w > 0 ? (p.x - r.x) / r.w : 0.0f) : (r.h > 0 ? (p.y - r.y) / r.h : 0.0f);
  // RightToLeft and TopToBottom count from the far end: a touch a quarter of the way from the left
  // gives 0.75 for RightToLeft.
  return reversed(direction) ? 1.0f - t : t;
}

void Slider::pointerDown(const PointerEvent& ev, bool) {
  const float t = trackPosition(ev.position);
  if (std::isnan(t)) return;
  const LayoutFrame* handleFrame = handle ? UiSystem::frameOf(*handle) : nullptr;
  if (handleFrame && handle->activeInHierarchy() && handleFrame->containsScreenPoint(ev.position)) {
    // Grabbing leaves the value alone and keeps the gap for drag(): with the value at 0.5 and a
    // touch at 0.53 the offset is 0.03, so dragging to 0.73 gives 0.70 and the handle doesn't
    // jump.
    grabOffset_ = t - normalizedValue();
  } else {
    grabOffset_ = 0.0f;
    setNormalizedValue(t);
  }
}

void Slider::drag(const PointerEvent& ev) {
  const float t = trackPosition(ev.position);
  if (!std::isnan(t)) setNormalizedValue(t - grabOffset_);
}

void Slider::arrangeChildren(const LayoutFrame&) {
  const int axis = horizontal(direction) ? 0 : 1;
  // Turns the value back into a place along the axis, mirroring trackPosition(). In 0 to 10 with
  // value 3, RightToLeft puts the handle at 0.7 and the fill from 0.7 to 1. The cross axis is left
  // as set.
  const float t = reversed(direction) ? 1.0f - normalizedValue() : normalizedValue();
  if (RectLayout* h = handle ? handle->getComponent<RectLayout>() : nullptr) {
    h->anchorMin[axis] = h->anchorMax[axis] = t;
    h->anchoredPosition[axis] = 0.0f;
  }
  if (RectLayout* f = fill ? fill->getComponent<RectLayout>() : nullptr) {
    f->anchorMin[axis] = reversed(direction) ? t : 0.0f;
    f->anchorMax[axis] = reversed(direction) ? 1.0f : t;
    f->anchoredPosition[axis] = 0.0f;
    f->sizeDelta[axis] = 0.0f;
  }
}

}  // namespace sl::ui
