// The root of a piece of UI: an overlay on the screen, or a panel placed in the 3D world.
//
// Overlay canvases lay their content out in canvas units and scale it to the screen the way a
// conventional canvas scaler does: from a reference resolution (a landscape phone, 1280×720 by
// default) with "match width or height" (0.5: the geometric blend of the width and height
// ratios). The canvas' own rect is the whole screen in canvas units (a RectLayout on a root
// canvas is not used).
// World-space canvases have a fixed size in their own units, centred on their object, and are
// drawn with the object's world transform (health bars over enemies). They take no touches.
// A canvas under another canvas only groups: it lays out and draws as part of its parent.
// Overlay canvases draw in ascending sortOrder; among equal orders, the one enabled first is
// drawn first. Later-drawn content is on top, for drawing and for touches alike.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LayoutFrame.h"

namespace sl::ui {

class Canvas : public Component {
 public:
  enum class RenderMode { Overlay, WorldSpace };

  RenderMode renderMode = RenderMode::Overlay;
  int sortOrder = 0;
  // Overlay scaling; with scaleWithScreenSize off, one canvas unit is one pixel.
  bool scaleWithScreenSize = true;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
  // World-space size in canvas units.
  glm::vec2 worldSize{100.0f, 100.0f};

  // Screen pixels per canvas unit for the current screen (1 for world-space canvases).
  float scaleFactor() const;
  static float scaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);
  // The canvas' size in canvas units.
  glm::vec2 size() const;
  // True when no ancestor carries a canvas.
  bool isRoot() const;

  // The frame of the whole canvas for a screen size; the layout stores it in frame().
  LayoutFrame rootFrame(glm::vec2 screen) const;
  const LayoutFrame& frame() const { return frame_; }
  void setFrame(const LayoutFrame& frame) { frame_ = frame; }

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Canvas"; }

 private:
  LayoutFrame frame_;
};

}  // namespace sl::ui
