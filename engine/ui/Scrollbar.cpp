// Scrollbar value rules, dragging and the placing of its handle.
#include "engine/ui/Scrollbar.h"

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

void Scrollbar::assign(float value, bool notify) {
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  // An unchanged value raises no event, so a callback that sets the same value again doesn't loop.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setValue(float value) { assign(value, true); }
void Scrollbar::setValueWithoutNotify(float value) { assign(value, false); }
void Scrollbar::setSize(float size) { size_ = std::isnan(size) ? 0.0f : std::clamp(size, 0.0f, 1.0f); }

// Position along the track in the direction of rising value: 0 to 1 on the track, beyond that
// outside it, and NaN when no laid-out track exists, which callers must check.
float Scrollbar::trackPosition(glm::vec2 screen) const {
  const Object* trackObject = handle && handle->parent() ? handle->parent() : &object();
  const LayoutFrame* track = UiSystem::frameOf(*trackObject);
  if (!track || !track->valid) return std::numeric_limits<float>::quiet_NaN();
  const glm::vec2 p = track->screenToLocal(screen);
  const Rect& r = track->rect;
  float t = horizontal(direction) ? (r.w > 0 ? (p.x - r.x) / r.w : 0.0f) : (r.h > 0 ? (p.y - r.y) / r.h : 0.0f);
  return reversed(direction) ? 1.0f - t : t;
}

void Scrollbar::moveTo(float trackPos) {
  // The handle's centre travels from size/2 to 1 - size/2 of the track.
  const float travel = 1.0f - size_;
  // A handle as long as the track cannot move, and dividing by its travel would fail.
  if (travel <= 0.0f) return;
  // With size 0.2, grab offset 0.05 and position 0.65, the value is (0.65 - 0.05 - 0.1) / 0.8 =
  // 0.625. Overshoot past the ends is clamped in `assign`.
  setValue((trackPos - grabOffset_ - size_ * 0.5f) / travel);
}

void Scrollbar::pointerDown(const PointerEvent& ev, bool) {
  const float t = trackPosition(ev.position);
  if (std::isnan(t)) return;
  const float centre = value_ * (1.0f - size_) + size_ * 0.5f;
  if (std::fabs(t - centre) <= size_ * 0.5f) {
    // Remembers where the handle was grabbed, so that the first drag doesn't make it jump.
    grabOffset_ = t - centre;
  } else {
    // A press beside the handle centres it under the finger, and later drags keep it there.
    grabOffset_ = 0.0f;
    moveTo(t);
  }
}

void Scrollbar::drag(const PointerEvent& ev) {
  const float t = trackPosition(ev.position);
  if (!std::isnan(t)) moveTo(t);
}

void Scrollbar::arrangeChildren(const LayoutFrame&) {
  RectLayout* h = handle ? handle->getComponent<RectLayout>() : nullptr;
  if (!h) return;
  const int axis = horizontal(direction) ? 0 : 1;
  float lo = value_ * (1.0f - size_);
  // Mirrors the span for reversed directions: size 0.2 and value 0.25 give 0.2 to 0.4, or 0.6 to
  // 0.8 when reversed.
  if (reversed(direction)) lo = 1.0f - lo - size_;
  h->anchorMin[axis] = lo;
  h->anchorMax[axis] = lo + size_;
  // With no offset or extra size, the handle fills exactly its anchor span; the other axis keeps
  // its own settings.
  h->anchoredPosition[axis] = 0.0f;
  h->sizeDelta[axis] = 0.0f;
}

}  // namespace sl::ui
