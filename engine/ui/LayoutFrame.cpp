// Conversions between a layout frame's space, its canvas and the screen.
#include "engine/ui/LayoutFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace sl::ui {

glm::vec2 LayoutFrame::localToCanvas(glm::vec2 local) const { return glm::vec2(toCanvas * glm::vec3(local, 1.0f)); }

// Needs an invertible toCanvas, so the accumulated scale must not be zero on either axis.
glm::vec2 LayoutFrame::canvasToLocal(glm::vec2 canvas) const {
  return glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvas, 1.0f));
}

glm::vec2 LayoutFrame::screenToLocal(glm::vec2 screen) const {
  const float k = scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // Undoes the y flip and the scaling before the frame's own map. At scale 2 and screen height
  // 1440, pixel (200, 1240) becomes canvas point (100, 100).
  return canvasToLocal({screen.x / k, (screenHeight - screen.y) / k});
}

glm::vec2 LayoutFrame::localToScreen(glm::vec2 local) const {
  const glm::vec2 c = localToCanvas(local);
  return {c.x * scaleFactor, screenHeight - c.y * scaleFactor};
}

bool LayoutFrame::containsScreenPoint(glm::vec2 screen) const {
  if (!valid || worldSpace) return false;
  // Testing in the frame's own space respects rotation; the box from screenBounds() would also
  // accept the empty corners around a turned rect.
  return rect.contains(screenToLocal(screen));
}

LayoutFrame::Placement LayoutFrame::place(const Rect& localRect) const {
  // The centre is mapped, not a corner, because the renderer turns the rect about its centre.
  const glm::vec2 centre = localToCanvas({localRect.x + localRect.w * 0.5f, localRect.y + localRect.h * 0.5f});
  const glm::vec2 xAxis(toCanvas[0]);
  const glm::vec2 yAxis(toCanvas[1]);
  Placement p;
  p.scale = {glm::length(xAxis), glm::length(yAxis)};
  // Measured with y up, where positive is counter-clockwise; it looks the same on screen, so the y
  // flip below needs no change of sign.
  p.rotationDegrees = glm::degrees(std::atan2(xAxis.y, xAxis.x));
  const float k = worldSpace ? 1.0f : scaleFactor;
  const float w = localRect.w * p.scale.x * k;
  const float h = localRect.h * p.scale.y * k;
  const glm::vec2 c = worldSpace ? centre : glm::vec2(centre.x * k, screenHeight - centre.y * k);
  p.rect = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  return p;
}

Rect LayoutFrame::screenBounds() const {
  // Once the frame is rotated, any corner can be the outermost one, so all four are compared.
  const glm::vec2 corners[4] = {localToScreen({rect.x, rect.y}), localToScreen({rect.x + rect.w, rect.y}),
                                localToScreen({rect.x, rect.y + rect.h}),
                                localToScreen({rect.x + rect.w, rect.y + rect.h})};
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace sl::ui
