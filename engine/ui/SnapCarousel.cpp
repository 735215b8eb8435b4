// Carousel dragging, snapping, index tracking and the layout of its strip and items.
#include "engine/ui/SnapCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"

namespace sl::ui {

Object* SnapCarousel::contentObject() const {
  if (Object* c = content.get()) return c;
  return object().child(0);
}

std::vector<Object*> SnapCarousel::itemObjects() const {
  std::vector<Object*> out;
  if (!items.empty()) {
    for (const Ref<Object>& r : items)
      if (Object* o = r.get()) out.push_back(o);
    return out;
  }
  if (const Object* c = contentObject())
    for (const auto& child : c->children()) out.push_back(child.get());
  return out;
}

int SnapCarousel::itemCount() const { return static_cast<int>(itemObjects().size()); }

float SnapCarousel::clampPosition(float p) const {
  const int n = itemCount();
  if (n <= 1 || std::isnan(p)) return 0.0f;
  return std::clamp(p, 0.0f, static_cast<float>(n - 1));
}

float SnapCarousel::normalizedPosition() const {
  const int n = itemCount();
  return n > 1 ? position_ / static_cast<float>(n - 1) : 0.0f;
}

void SnapCarousel::refreshIndex() {
  const int n = itemCount();
  // The nearest item wins, and a half rounds up: position 1.5 of three items gives index 2.
  const int i = n > 0 ? std::clamp(static_cast<int>(std::lround(position_)), 0, n - 1) : 0;
  if (i == index_) return;
  // Stored before the callback, so a listener that asks for currentIndex() gets the new item.
  index_ = i;
  onIndexChanged.invoke(i);
}

void SnapCarousel::setPosition(float position) {
  position_ = clampPosition(position);
  settling_ = false;
  syncScrollbar();
  refreshIndex();
}

void SnapCarousel::snapTo(int index, bool animate) {
  const float target = clampPosition(static_cast<float>(index));
  if (!animate) {
    setPosition(target);
    return;
  }
  // Only the goal is set here. update() does the moving, so the index changes on the way as each
  // halfway point is passed.
  target_ = target;
  settling_ = true;
}

void SnapCarousel::beginDrag(const PointerEvent&) {
  dragging_ = true;
  settling_ = false;
  dragStartPosition_ = position_;
}

void SnapCarousel::drag(const PointerEvent& ev) {
  const LayoutFrame* f = frame();
  // pitch_ stays 0 until arrangeChildren() has run, and the division below needs it positive.
  if (!dragging_ || !f || !f->valid || pitch_ <= 0.0f) return;
  const float moved = f->screenToLocal(ev.position).x - f->screenToLocal(ev.pressPosition).x;
  // Measured from the position at the start of the drag, so clamping at an end doesn't build up
  // error. With a pitch of 200, moving 100 to the left from position 1 gives 1.5.
  position_ = clampPosition(dragStartPosition_ - moved / pitch_);
  syncScrollbar();
  onDrag.invoke();
  refreshIndex();
}

void SnapCarousel::endDrag(const PointerEvent&) {
  dragging_ = false;
  if (snapping) snapTo(static_cast<int>(std::lround(position_)));
}

void SnapCarousel::update() {
  // A scrollbar the user moves takes the carousel along; it settles once the bar is let go.
  if (Scrollbar* bar = scrollbar.get(); bar && !dragging_) {
    if (shownOnScrollbar_ < 0.0f) {
      syncScrollbar();  // newly linked: the bar shows where the carousel is
    } else if (bar->value() != shownOnScrollbar_) {
      position_ = clampPosition(bar->value() * static_cast<float>(std::max(itemCount() - 1, 0)));
      shownOnScrollbar_ = bar->value();
      settling_ = false;
      followingScrollbar_ = true;
      refreshIndex();
    }
    // Snapping waits until no pointer holds the bar, otherwise easing would pull it from under the
    // finger.
    if (followingScrollbar_ && !bar->pressed()) {
      followingScrollbar_ = false;
      if (snapping) snapTo(static_cast<int>(std::lround(position_)));
    }
  }
  if (settling_ && !dragging_) {
    const float dt = engine().time().unscaledDeltaTime();
    // At snapRate 10 and a 0.016 s frame this covers 16% of the remaining way. The cap at 1 keeps
    // a long frame from overshooting.
    position_ += (target_ - position_) * std::min(1.0f, std::max(0.0f, snapRate * dt));
    // Each step covers just a share of the distance, so the last thousandth of an item is closed
    // outright to end the easing.
    if (std::fabs(target_ - position_) < 1e-3f) {
      position_ = target_;
      settling_ = false;
    }
    syncScrollbar();
    refreshIndex();
  }
}

void SnapCarousel::syncScrollbar() {
  if (Scrollbar* bar = scrollbar.get()) {
    bar->setValueWithoutNotify(normalizedPosition());
    // Reads back what the bar kept after its own clamping, because update() compares the two
    // exactly.
    shownOnScrollbar_ = bar->value();
  }
}

void SnapCarousel::arrangeChildren(const LayoutFrame& own) {
  const std::vector<Object*> list = itemObjects();
  if (list.empty()) return;
  RectLayout* first = list.front()->getComponent<RectLayout>();
  const float width = itemSize.x > 0.0f ? itemSize.x : first ? first->sizeDelta.x : 0.0f;
  // Set even without autoLayout, since drag() needs it to turn distance into items.
  pitch_ = width + spacing;
  if (!autoLayout) return;
  // The item list may have shrunk since the last layout. The index isn't refreshed here because
  // layout must run no callbacks.
  position_ = clampPosition(position_);
  if (Object* c = contentObject()) {
    if (RectLayout* strip = c->getComponent<RectLayout>()) {
      strip->anchorMin = {0.0f, 0.0f};
      strip->anchorMax = {0.0f, 1.0f};
      strip->pivot = {0.0f, 0.5f};
      strip->sizeDelta = {static_cast<float>(list.size()) * pitch_ - spacing, 0.0f};
      // Puts the centre of the item at position_ on the viewport's centre. With a viewport of 800,
      // items of 200 and spacing 20, position 1 gives 400 − (100 + 220) = 80, and item 1, centred
      // at 320 in the strip, lands at 400.
      strip->anchoredPosition = {own.rect.w * 0.5f - (width * 0.5f + position_ * pitch_), 0.0f};
    }
  }
  for (size_t i = 0; i < list.size(); ++i) {
    RectLayout* item = list[i]->getComponent<RectLayout>();
    if (!item) continue;
    item->anchorMin = item->anchorMax = {0.0f, 0.5f};
    item->pivot = {0.5f, 0.5f};
    item->anchoredPosition = {width * 0.5f + static_cast<float>(i) * pitch_, 0.0f};
    if (itemSize.x > 0.0f && itemSize.y > 0.0f) item->sizeDelta = itemSize;
  }
}

}  // namespace sl::ui
