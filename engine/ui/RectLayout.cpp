// Rect layout from anchors, pivot, offset and size, plus the object's rotation and scale.
#include "engine/ui/RectLayout.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace sl::ui {
namespace {

glm::mat3 translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

}  // namespace

void RectLayout::stretchToParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

void RectLayout::setFixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectLayout::layOut(const LayoutFrame& parent) {
  const Rect& p = parent.rect;
  const glm::vec2 parentMin(p.x, p.y);
  const glm::vec2 parentSize(p.w, p.h);
  const glm::vec2 boxMin = parentMin + anchorMin * parentSize;
  const glm::vec2 boxMax = parentMin + anchorMax * parentSize;
  const glm::vec2 size = (boxMax - boxMin) + sizeDelta;
  const glm::vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
  const glm::vec2 rectMin = pivotPoint - pivot * size;

  frame_ = parent;
  frame_.rect = {rectMin.x, rectMin.y, size.x, size.y};
  // Rotation about z (the in-plane part of the object's rotation) and in-plane scale, about the
  // pivot. Most rects have neither, and then carry their parent's map unchanged.
  const glm::quat& rotation = object().localRotation();
  const glm::vec2 scale(object().localScale());
  if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && scale == glm::vec2(1.0f)) {
    frame_.toCanvas = parent.toCanvas;
  } else {
    const glm::vec3 xAxis = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 rotateScale(1.0f);
    rotateScale[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    rotateScale[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    frame_.toCanvas = parent.toCanvas * translation(pivotPoint) * rotateScale * translation(-pivotPoint);
  }
  frame_.valid = true;
}

}  // namespace sl::ui
