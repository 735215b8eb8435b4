// A scroll position 0..1 with a handle whose length is `size` of the track.
//
// The track is the rect of the handle's parent (the scrollbar itself without a handle).
// Pressing on the handle grabs it; pressing elsewhere on the track centres the handle there.
// Dragging moves the handle with the finger. The scrollbar places its handle each layout
// (anchors spanning value × (1 − size) … + size along the axis); the handle needs a RectLayout.
// onValueChanged is raised only when the value actually changes.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace sl::ui {

class Scrollbar : public Selectable {
 public:
  Ref<Object> handle;
  SlideDirection direction = SlideDirection::LeftToRight;
  EventList<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  float size() const { return size_; }
  // Clamped to 0..1.
  void setSize(float size);

  bool handlesDrag() const override { return true; }
  void drag(const PointerEvent& ev) override;
  void arrangeChildren(const LayoutFrame& own) override;
  std::string_view typeName() const override { return "Scrollbar"; }

 protected:
  void pointerDown(const PointerEvent& ev, bool first) override;

 private:
  void assign(float value, bool notify);
  // The normalized position of a screen point along the track, unclamped; NaN without layout.
  float trackPosition(glm::vec2 screen) const;
  void moveTo(float trackPos);

  float value_ = 0.0f;
  float size_ = 0.2f;
  float grabOffset_ = 0.0f;  // track distance from the handle's centre to where it was grabbed
};

}  // namespace sl::ui
