// A value between a minimum and a maximum, set by dragging a handle along the slider.
//
// The handle's track is the rect of the handle's parent (the slider itself when it has no
// handle): pressing on the track moves the value to that point, pressing on the handle grabs it
// where it was touched; dragging then moves the value with the finger. The slider places its
// handle (anchors on the value along the axis) and its fill (from the start to the value) each
// layout; both need a RectLayout.
// Values set from code or by touch are clamped to the range (and rounded for whole numbers);
// onValueChanged is raised only when the value actually changes.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace sl::ui {

class Slider : public Selectable {
 public:
  Ref<Object> handle;
  Ref<Object> fill;
  SlideDirection direction = SlideDirection::LeftToRight;
  EventList<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // A maximum below the minimum is raised to it. The value is kept inside the new range.
  void setRange(float minValue, float maxValue);
  void setWholeNumbers(bool wholeNumbers);

  float value() const { return value_; }
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // The value as 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);

  bool handlesDrag() const override { return true; }
  void drag(const PointerEvent& ev) override;
  void arrangeChildren(const LayoutFrame& own) override;
  std::string_view typeName() const override { return "Slider"; }

 protected:
  void pointerDown(const PointerEvent& ev, bool first) override;

 private:
  void assign(float value, bool notify);
  float constrain(float value) const;
  // The normalized position of a screen point along the track, unclamped; NaN without layout.
  float trackPosition(glm::vec2 screen) const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  float grabOffset_ = 0.0f;  // normalized distance from the value to where the handle was grabbed
};

}  // namespace sl::ui
