// The input subsystem: touches, mouse, keyboard, named axes, the cursor state and the screen
// size. Hosts (and tests) feed raw events at any time between frames; the events are applied at
// the start of the next frame, so every component of a frame sees the same input.
//
// Touches: positions are screen pixels, origin top-left, +y down. Fingers are told apart by the
// id the host gives them; ids are the host's to choose, except that id 0 (mouseFingerId) belongs
// to the mouse: on a desktop the left mouse button is the first touch, so touch-only game code
// works with a mouse. Hosts with real touch screens give their fingers ids from 1 upward.
// A touch that goes down and up between two frames is not lost: it is listed as Began in one
// frame and as Ended in the next. The same holds for keys and mouse buttons (pressed in one
// frame, released in the next).
//
// Axes (getAxis / getAxisRaw):
//   "Horizontal"  A / Left arrow = -1, D / Right arrow = +1
//   "Vertical"    S / Down arrow = -1, W / Up arrow = +1
//       getAxis moves toward the keys' value at 3 per second and back to 0 at 3 per second,
//       jumping to 0 first when the direction reverses; getAxisRaw is the keys' value itself.
//       Both use real (unscaled) time, so they work while the game is frozen.
//   "Mouse X", "Mouse Y"  this frame's mouse movement in pixels × 0.1 (mouseAxisScale), +x right
//       and +y up; without mouse movement, the first touch's movement instead. A locked cursor
//       still moves these (relative motion) but no longer moves the mouse's touch.
//   "Mouse ScrollWheel"   this frame's vertical wheel movement × 0.1.
// An unknown axis name reads as 0, with one warning per name.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace sl {

class Input : public Subsystem {
 public:
  static constexpr int mouseFingerId = 0;
  static constexpr float mouseAxisScale = 0.1f;
  static constexpr float axisSensitivity = 3.0f;  // per second toward a held key's value
  static constexpr float axisGravity = 3.0f;      // per second back to 0 once released

  Input() = default;
  static Input& of(Engine& engine);
  int order() const override { return -100; }

  // ---- fed by hosts and tests; applied at the start of the next frame
  // A press of a finger that is already down moves it; a move or release of a finger that is
  // not down is ignored.
  void pressTouch(int fingerId, glm::vec2 position);
  void moveTouch(int fingerId, glm::vec2 position);
  void releaseTouch(int fingerId, glm::vec2 position);
  void cancelTouch(int fingerId);
  void pressKey(Key key);
  void releaseKey(Key key);
  // Mouse buttons act at the mouse's last fed position; the left one also presses touch 0,
  // except while the cursor is locked (the pointer then lies nowhere on the screen).
  void pressMouse(MouseButton button);
  void releaseMouse(MouseButton button);
  // `delta` is the relative motion the platform reports (it keeps coming while the cursor is
  // locked). While the cursor is locked the position is ignored: the pointer stays put.
  void moveMouse(glm::vec2 position, glm::vec2 delta);
  // The same, with the motion taken from the previous fed position.
  void moveMouse(glm::vec2 position);
  void scrollMouse(glm::vec2 wheel);
  // Takes effect at once. Defaults to 1280×720.
  void setScreenSize(float width, float height);

  // ---- read by game code
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touches of this frame in the order they began (oldest first). Out of range: an empty
  // touch with fingerId -1.
  const Touch& touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  // The touch of that finger in this frame, or null.
  const Touch* findTouch(int fingerId) const;

  bool keyDown(Key key) const { return down_[keyIndex(key)]; }
  bool keyPressed(Key key) const { return pressed_[keyIndex(key)]; }
  bool keyReleased(Key key) const { return released_[keyIndex(key)]; }
  bool mouseDown(MouseButton b) const { return down_[buttonIndex(b)]; }
  bool mousePressed(MouseButton b) const { return pressed_[buttonIndex(b)]; }
  bool mouseReleased(MouseButton b) const { return released_[buttonIndex(b)]; }
  glm::vec2 mousePosition() const { return mousePosition_; }
  // Relative mouse motion of this frame, in pixels, +y down.
  glm::vec2 mouseDelta() const { return mouseDelta_; }
  glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const;

  glm::vec2 screenSize() const { return screenSize_; }

  // ---- cursor: set by game code, read and applied by the host
  void setCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool cursorLocked() const { return cursorLocked_; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  // ---- for the UI routing, which runs right after this subsystem
  void setTouchStartedOverUi(int fingerId, bool overUi);

  // ---- frame hooks
  void beginFrame(Engine& engine) override;
  // Losing focus cancels every touch and lets go of every key and button in the next frame.
  void applicationPaused(Engine& engine, bool paused) override;

  // ---- recording and playback
  enum class EventType : uint8_t {
    TouchPress,
    TouchMove,
    TouchRelease,
    TouchCancel,
    ButtonPress,
    ButtonRelease,
    MouseMove,
    Scroll
  };
  static constexpr uint8_t kEventTypeCount = 8;
  struct Event {
    EventType type;
    int channel;  // finger id or button index
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
  };
  static constexpr size_t kButtonCount = static_cast<size_t>(Key::Count) + static_cast<size_t>(MouseButton::Count);
  // Whether an event read from outside (a recording) can be applied: a known type, a button
  // index in range, finite coordinates.
  static bool validEvent(const Event& event) {
    if (static_cast<uint8_t>(event.type) >= kEventTypeCount) return false;
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y) || !std::isfinite(event.delta.x) ||
        !std::isfinite(event.delta.y))
      return false;
    if (event.type == EventType::ButtonPress || event.type == EventType::ButtonRelease)
      return event.channel >= 0 && static_cast<size_t>(event.channel) < kButtonCount;
    return true;
  }
  // What reached the input before a frame: the events fed since the previous frame (after the
  // feeding filters) and the focus changes (true: lost), in order.
  struct FrameFeed {
    std::vector<Event> events;
    std::vector<bool> focusChanges;
  };
  // Called at the start of every frame, before the feed is applied.
  std::function<void(const FrameFeed&)> onFrameFed;
  // While set, the events fed by hosts and game code are dropped at the start of each frame
  // and these events are applied in their place.
  std::function<std::vector<Event>()> playbackFeed;

 private:
  static size_t keyIndex(Key key) { return static_cast<size_t>(key); }
  static size_t buttonIndex(MouseButton b) { return static_cast<size_t>(Key::Count) + static_cast<size_t>(b); }

  void pressButton(size_t index);
  void releaseButton(size_t index);
  void applyEvents();
  void updateAxes(float dt);
  float readAxis(std::string_view name, bool raw) const;
  Touch* findTouchMutable(int fingerId);
  bool fedFingerDown(int fingerId) const;
  void forgetFedFinger(int fingerId);

  std::vector<Event> queue_;
  size_t carried_ = 0;  // events at the front of queue_ held over from the previous frame
  std::vector<bool> focusChanges_;
  std::vector<Touch> touches_;
  std::vector<glm::vec2> previousPositions_;  // parallel to touches_: position at the frame's start

  std::array<bool, kButtonCount> down_{};
  std::array<bool, kButtonCount> pressed_{};
  std::array<bool, kButtonCount> released_{};

  // What the feeding side has been told so far, to filter impossible sequences early.
  std::vector<int> fedFingers_;
  std::array<bool, kButtonCount> fedDown_{};
  glm::vec2 fedMousePosition_{0.0f};

  glm::vec2 mousePosition_{0.0f};
  glm::vec2 mouseDelta_{0.0f};
  glm::vec2 scrollDelta_{0.0f};
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
  glm::vec2 screenSize_{1280.0f, 720.0f};
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  mutable std::vector<std::string> warnedAxes_;
};

}  // namespace sl
