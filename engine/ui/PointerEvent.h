// What the UI routing tells a control about one finger (or a hotkey standing in for one).
#pragma once

#include <glm/vec2.hpp>

namespace sl::ui {

struct PointerEvent {
  int pointerId = 0;              // the touch's finger id; hotkeys use negative ids
  glm::vec2 position{0.0f};       // screen pixels, origin top-left, +y down
  glm::vec2 delta{0.0f};          // movement since the previous frame, screen pixels
  glm::vec2 pressPosition{0.0f};  // where the finger went down
};

}  // namespace sl::ui
