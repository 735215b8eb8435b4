// What the UI asks the renderer to draw in one frame: quads and text runs, in drawing order
// (first drawn first, so later commands lie on top). The UI fills it; the renderer consumes it.
//
// Overlay coordinates are screen pixels with the origin at the top-left corner, +y down.
// World-space canvases give a world transform: their rectangles are in the canvas' own units
// (x right, y up, origin at the canvas centre), placed in the world by `world`.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace sl::ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class TextAlign : uint8_t { Left, Center, Right };

struct QuadCommand {
  Rect rect;
  glm::vec4 color{1.0f};
  // A procedural sprite the renderer draws by name ("" = plain rectangle). The renderer knows
  // at least: "rounded", "circle", "ring", "star", "crosshair", "scope", "heart", "bullet",
  // "arrow-left", "arrow-right", "pause", "gradient-v"; an unknown name draws a plain rectangle.
  std::string sprite;
  // A texture the renderer holds by this name (what a camera with a target texture drew); when
  // set it is drawn instead of the sprite, tinted by `color`, and nothing while it does not exist.
  std::string texture;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;       // 0..1 of the quad shown, from the left/bottom/12 o'clock
  float rotationDegrees = 0.0f;  // about the rect's centre
};

struct TextCommand {
  Rect rect;           // the text is laid out inside it, vertically centred
  std::string text;    // UTF-8; '\n' breaks lines
  float size = 24.0f;  // pixel height of a line
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

struct Command {
  enum class Kind : uint8_t { Quad, Text } kind = Kind::Quad;
  QuadCommand quad;
  TextCommand text;
};

struct Layer {
  bool worldSpace = false;
  glm::mat4 world{1.0f};  // for world-space canvases
  int sortOrder = 0;
  std::vector<Command> commands;
};

struct DrawList {
  std::vector<Layer> layers;  // overlay layers are drawn after the 3D scene, in sortOrder
  void clear() { layers.clear(); }
};

}  // namespace sl::ui
