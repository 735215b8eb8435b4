// A rect transform: places its object's UI rectangle inside the parent's rectangle.
//
// Layout space is in canvas units with +y up and the origin at the parent rect's bottom-left
// corner, as is conventional: anchors (0,0) are the parent's bottom-left, (1,1) its top-right.
//   anchor box    = the parent rect between anchorMin and anchorMax
//   size          = anchor box size + sizeDelta
//   pivot point   = the anchor box point at `pivot` + anchoredPosition
//   rect          = placed so that its own `pivot` point lies on the pivot point
// The object's local rotation about z and its local x/y scale turn and scale the rect about its
// pivot, and carry on to its children; the object's local position is not used.
// The layout recomputes the rect from the parent's every frame (and on UiSystem::layoutNow()).
// An object without a RectLayout takes its parent's rect.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LayoutFrame.h"

namespace sl::ui {

class RectLayout : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // Fills the parent rect (anchors 0..1, no size delta, no offset).
  void stretchToParent();
  // Anchors at one parent point with a fixed size.
  void setFixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

  // Lays the rect out inside a parent frame.
  void layOut(const LayoutFrame& parent);
  // The result of the last layout.
  const LayoutFrame& frame() const { return frame_; }
  // The rect in its own space (canvas units, +y up) and its size.
  const Rect& rect() const { return frame_.rect; }
  glm::vec2 size() const { return {frame_.rect.w, frame_.rect.h}; }
  // Axis-aligned bounds on the screen, in pixels with the origin top-left (overlay canvases).
  Rect screenRect() const { return frame_.screenBounds(); }

  std::string_view typeName() const override { return "RectLayout"; }

 private:
  LayoutFrame frame_;
};

}  // namespace sl::ui
