// A horizontal carousel: items side by side in a strip that a finger drags; on release the
// strip eases to centre the nearest item. Meant as the base of screen-specific carousels.
//
// The carousel's object is the viewport. `content` (child 0 by default) is the strip; the items
// are `items`, or the content's children in order when `items` is empty. Keep an explicit item
// list when items get reordered for drawing. With autoLayout the carousel places the strip and
// the items every layout (content and items need a RectLayout): items of `itemSize` (or their
// own sizeDelta when 0), `spacing` apart, left to right, with the item at position() centred.
// The position is in items: 0 centres item 0, itemCount() − 1 the last one; dragging one item
// pitch to the left moves it by +1. Easing uses real time: position moves
// (target − position) × min(1, snapRate × dt) per frame.
// A linked scrollbar shows the position as 0..1 and, when dragged, moves the carousel.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"

namespace sl::ui {

class Scrollbar;

class SnapCarousel : public Selectable {
 public:
  Ref<Object> content;
  std::vector<Ref<Object>> items;
  glm::vec2 itemSize{0.0f};
  float spacing = 0.0f;
  float snapRate = 10.0f;  // per second
  bool snapping = true;    // off: the strip stays where it was let go
  bool autoLayout = true;
  Ref<Scrollbar> scrollbar;
  EventList<int> onIndexChanged;
  EventList<> onDrag;  // every drag movement

  int itemCount() const;
  // The item nearest the centre.
  int currentIndex() const { return index_; }
  float position() const { return position_; }
  // Jumps (no easing), clamped to the items.
  void setPosition(float position);
  // Eases to centre item `index` (clamped), or jumps there.
  void snapTo(int index, bool animate = true);
  bool dragging() const { return dragging_; }
  bool settling() const { return settling_; }
  // The position as 0..1 over the items, as a linked scrollbar shows it.
  float normalizedPosition() const;
  // The distance between neighbouring item centres at the last layout, in canvas units.
  float itemPitch() const { return pitch_; }

  bool handlesDrag() const override { return true; }
  void beginDrag(const PointerEvent& ev) override;
  void drag(const PointerEvent& ev) override;
  void endDrag(const PointerEvent& ev) override;
  void arrangeChildren(const LayoutFrame& own) override;
  void update() override;
  std::string_view typeName() const override { return "SnapCarousel"; }

 private:
  Object* contentObject() const;
  std::vector<Object*> itemObjects() const;
  float clampPosition(float p) const;
  void refreshIndex();
  void syncScrollbar();

  float position_ = 0.0f;
  float target_ = 0.0f;
  bool settling_ = false;
  bool dragging_ = false;
  float dragStartPosition_ = 0.0f;
  float pitch_ = 0.0f;
  int index_ = 0;
  float shownOnScrollbar_ = -1.0f;  // the value last written to the scrollbar; < 0: never
  bool followingScrollbar_ = false;
};

}  // namespace sl::ui
