// One finger on the screen as the input subsystem reports it for the current frame.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace sl {

enum class TouchPhase : uint8_t {
  Began,       // the finger went down before this frame
  Moved,       // it is down and moved since the previous frame
  Stationary,  // it is down and did not move
  Ended,       // it lifted; the last frame it is listed
  Canceled,    // the system took it away (focus lost, too many fingers); also its last frame
};

// Positions are screen pixels, origin at the top-left corner, +x right, +y down.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  // Movement since the previous frame. The deltas of a touch's frames add up to
  // position - startPosition, so a drag made between two frames is never lost.
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 startPosition{0.0f};
  // Whether the touch began over an on-screen control; the UI routing fills it in the touch's
  // first frame, before any component runs, and it keeps its value for the touch's life.
  bool startedOverUi = false;
};

}  // namespace sl
