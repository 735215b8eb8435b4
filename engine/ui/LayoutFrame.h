// Where a laid-out UI rectangle lies: its rect in its own space and the map from that space to
// its canvas. Layout space is in canvas units with +y up (origin at the canvas' bottom-left
// corner for overlay canvases, at its centre for world-space ones), so anchors, pivots and
// anchored positions read the conventional way. The frame converts to the draw list's spaces:
// screen pixels with +y down for overlay canvases, canvas units for world-space ones.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/DrawList.h"

namespace sl::ui {

struct LayoutFrame {
  // Where a rect of the frame's space shows in its draw layer (lossy under shear).
  struct Placement {
    Rect rect;                     // axis-aligned before rotation, about its centre
    float rotationDegrees = 0.0f;  // counter-clockwise as seen on screen
    glm::vec2 scale{1.0f};         // accumulated scale of the frame's space
  };

  Rect rect;                 // in the frame's own space; (x, y) is the bottom-left corner
  glm::mat3 toCanvas{1.0f};  // own space → canvas space (2D affine)
  bool valid = false;        // laid out at least once
  bool worldSpace = false;
  float scaleFactor = 1.0f;   // overlay: screen pixels per canvas unit
  float screenHeight = 0.0f;  // overlay: for flipping y

  glm::vec2 localToCanvas(glm::vec2 local) const;
  glm::vec2 canvasToLocal(glm::vec2 canvas) const;
  // Overlay canvases: screen pixels (top-left origin) to and from the frame's own space.
  glm::vec2 screenToLocal(glm::vec2 screen) const;
  glm::vec2 localToScreen(glm::vec2 local) const;
  bool containsScreenPoint(glm::vec2 screen) const;
  Placement place(const Rect& localRect) const;
  // The axis-aligned bounds of the frame's rect on the screen (overlay canvases).
  Rect screenBounds() const;
};

}  // namespace sl::ui
