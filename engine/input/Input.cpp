// The input subsystem: queues host events and folds them into each frame's input state.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {
namespace {

// Turns raw host events into a stable input state for each frame. The feeding methods check events
// against what was fed so far, kept apart from the state that game code reads, and append them to
// a queue. At the start of a frame the queue can be replaced by playback and reported to a
// recorder, then it is applied to touches, buttons and mouse, and the smoothed axes are updated
// last. Events that would change a finger or button twice in one frame stay in the queue for the
// next one.
float moveTowards(float value, float target, float maxStep) {
  // Landing exactly on the target prevents overshoot: 0.95 toward 1 with a step of 0.1 gives 1,
  // not 1.05.
  if (std::fabs(target - value) <= maxStep) return target;
  return value + (target > value ? maxStep : -maxStep);
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Input& Input::of(Engine& engine) { return engine.subsystemOrAdd<Input>(); }

// ---- feeding

bool Input::fedFingerDown(int fingerId) const { return contains(fedFingers_, fingerId); }

void Input::forgetFedFinger(int fingerId) {
  fedFingers_.erase(std::remove(fedFingers_.begin(), fedFingers_.end(), fingerId), fedFingers_.end());
}

void Input::pressTouch(int fingerId, glm::vec2 position) {
  // A repeated press becomes a move, so the queue never gets a second press from here without a
  // release or cancel between them.
  if (fedFingerDown(fingerId)) {
    moveTouch(fingerId, position);
    return;
  }
  fedFingers_.push_back(fingerId);
  queue_.push_back({EventType::TouchPress, fingerId, position, {}});
}

void Input::moveTouch(int fingerId, glm::vec2 position) {
  if (!fedFingerDown(fingerId)) return;
  queue_.push_back({EventType::TouchMove, fingerId, position, {}});
}

void Input::releaseTouch(int fingerId, glm::vec2 position) {
  if (!fedFingerDown(fingerId)) return;
  // Forgotten at once, not when the event is applied, so the finger can be pressed again before
  // the next frame.
  forgetFedFinger(fingerId);
  queue_.push_back({EventType::TouchRelease, fingerId, position, {}});
}

void Input::cancelTouch(int fingerId) {
  if (!fedFingerDown(fingerId)) return;
  forgetFedFinger(fingerId);
  // Carries no position; applyEvents() keeps the touch where it was last seen.
  queue_.push_back({EventType::TouchCancel, fingerId, {}, {}});
}

void Input::pressButton(size_t index) {
  if (fedDown_[index]) return;  // key repeat
  // fedDown_ follows the host immediately, while down_, which game code reads, changes only in
  // applyEvents().
  fedDown_[index] = true;
  queue_.push_back({EventType::ButtonPress, static_cast<int>(index), {}, {}});
}

void Input::releaseButton(size_t index) {
  if (!fedDown_[index]) return;
  fedDown_[index] = false;
  queue_.push_back({EventType::ButtonRelease, static_cast<int>(index), {}, {}});
}

void Input::pressKey(Key key) { pressButton(keyIndex(key)); }
void Input::releaseKey(Key key) { releaseButton(keyIndex(key)); }

void Input::pressMouse(MouseButton button) {
  // Read before pressButton() sets the flag; otherwise every press would look like a repeat and
  // touch 0 would never begin.
  const bool wasDown = fedDown_[buttonIndex(button)];
  pressButton(buttonIndex(button));
  // A locked pointer lies nowhere on the screen, so its press touches nothing there.
  if (button == MouseButton::Left && !wasDown && !cursorLocked_) pressTouch(mouseFingerId, fedMousePosition_);
}

void Input::releaseMouse(MouseButton button) {
  const bool wasDown = fedDown_[buttonIndex(button)];
  releaseButton(buttonIndex(button));
  // The lock is not checked here, so a touch that began before the cursor was locked still ends.
  // If the press made no touch, releaseTouch() ignores the call.
  if (button == MouseButton::Left && wasDown) releaseTouch(mouseFingerId, fedMousePosition_);
}

void Input::moveMouse(glm::vec2 position, glm::vec2 delta) {
  if (!cursorLocked_) fedMousePosition_ = position;
  // While locked, the event repeats the frozen position but still carries the real motion, which
  // keeps the mouse axes working.
  queue_.push_back({EventType::MouseMove, 0, fedMousePosition_, delta});
  if (!cursorLocked_ && fedDown_[buttonIndex(MouseButton::Left)]) moveTouch(mouseFingerId, position);
}

void Input::moveMouse(glm::vec2 position) { moveMouse(position, position - fedMousePosition_); }

void Input::scrollMouse(glm::vec2 wheel) { queue_.push_back({EventType::Scroll, 0, {}, wheel}); }

void Input::setScreenSize(float width, float height) { screenSize_ = {std::max(width, 1.0f), std::max(height, 1.0f)}; }

void Input::applicationPaused(Engine&, bool paused) {
  // Recorded only when there is a listener, since beginFrame() empties this list only for a
  // listener.
  if (onFrameFed) focusChanges_.push_back(paused);
  if (!paused) return;
  // Iterates over a copy because cancelTouch() erases from fedFingers_.
  for (int id : std::vector<int>(fedFingers_)) cancelTouch(id);
  // Keys and mouse buttons share one index range, so this covers both; releaseButton() ignores
  // those that are not down. Touch 0 was already cancelled above.
  for (size_t i = 0; i < kButtonCount; ++i) releaseButton(i);
}

// ---- reading

const Touch& Input::touch(int index) const {
  // Static, so the returned reference remains valid after the call.
  static const Touch none{-1, {}, {}, TouchPhase::Canceled, {}, false};
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<size_t>(index)];
}

// The pointer goes into touches_, so it must not be kept past the frame: the next beginFrame() may
// erase or move entries.
const Touch* Input::findTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* Input::findTouchMutable(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::setTouchStartedOverUi(int fingerId, bool overUi) {
  if (Touch* t = findTouchMutable(fingerId)) t->startedOverUi = overUi;
}

float Input::getAxis(std::string_view name) const { return readAxis(name, false); }
float Input::getAxisRaw(std::string_view name) const { return readAxis(name, true); }

float Input::readAxis(std::string_view name, bool raw) const {
  auto keys = [this](Key neg1, Key neg2, Key pos1, Key pos2) {
    // Two keys for the same direction count once, and opposite directions cancel out: A with Left
    // gives -1, A with D gives 0.
    return (keyDown(pos1) || keyDown(pos2) ? 1.0f : 0.0f) - (keyDown(neg1) || keyDown(neg2) ? 1.0f : 0.0f);
  };
  if (name == "Horizontal") return raw ? keys(Key::A, Key::Left, Key::D, Key::Right) : horizontal_;
  if (name == "Vertical") return raw ? keys(Key::S, Key::Down, Key::W, Key::Up) : vertical_;
  if (name == "Mouse X" || name == "Mouse Y") {
    glm::vec2 motion = mouseDelta_;
    if (motion == glm::vec2(0.0f) && !touches_.empty()) motion = touches_.front().deltaPosition;
    // Pixel y grows downward while the axis grows upward, hence the minus sign: 30 pixels down
    // reads as -3 on "Mouse Y".
    return name == "Mouse X" ? motion.x * mouseAxisScale : -motion.y * mouseAxisScale;
  }
  if (name == "Mouse ScrollWheel") return scrollDelta_.y * mouseAxisScale;
  if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
    warnedAxes_.emplace_back(name);
    log::warning("input: unknown axis \"", name, "\" reads as 0");
  }
  return 0.0f;
}

// ---- the frame

void Input::beginFrame(Engine& engine) {
  if (playbackFeed) {
    // The first carried_ entries are left over from the previous frame and must still be applied;
    // only events fed since then are dropped.
    queue_.resize(carried_);
    for (const Event& ev : playbackFeed())
      if (validEvent(ev)) queue_.push_back(ev);
  }
  if (onFrameFed) {
    FrameFeed feed;
    // Carried events are left out because they were reported in the frame they arrived. Playback
    // has already been put in place, so the listener receives the events that are really used.
    feed.events.assign(queue_.begin() + static_cast<std::ptrdiff_t>(carried_), queue_.end());
    feed.focusChanges = std::move(focusChanges_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    focusChanges_.clear();
    onFrameFed(feed);
  }
  // Must run before updateAxes(), which reads the key states set here.
  applyEvents();
  updateAxes(engine.time().unscaledDeltaTime());
}

void Input::applyEvents() {
  // Touches that ended last frame have been reported; drop them. The rest start as stationary.
  for (size_t i = touches_.size(); i-- > 0;) {
    const TouchPhase p = touches_[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      // Both vectors are erased at the same index to stay parallel; walking backwards keeps the
      // remaining indexes valid.
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      previousPositions_.erase(previousPositions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Stationary;
    previousPositions_[i] = touches_[i].position;
  }
  // Presses and releases last one frame, whereas down_ carries over.
  pressed_.fill(false);
  released_.fill(false);
  mouseDelta_ = glm::vec2(0.0f);
  scrollDelta_ = glm::vec2(0.0f);

  // Each finger and each button changes phase at most once per frame: once it has, its later
  // events wait for the next frame, so no begin or end goes unseen.
  std::vector<Event> later;
  std::vector<int> waitingFingers;
  std::array<bool, kButtonCount> waitingButtons{};
  for (const Event& ev : queue_) {
    switch (ev.type) {
      case EventType::TouchPress:
      case EventType::TouchMove:
      case EventType::TouchRelease:
      case EventType::TouchCancel: {
        // Once one event of a finger waits, its later ones must wait too, or they would overtake
        // it. Down, up, down, up between two frames therefore becomes Began, Ended, Began, Ended
        // over four frames.
        if (contains(waitingFingers, ev.channel)) {
          later.push_back(ev);
          break;
        }
        Touch* t = findTouchMutable(ev.channel);
        if (ev.type == EventType::TouchPress) {
          if (t) {  // cannot happen with a filtered feed; treat as a move
            t->position = ev.position;
          } else {
            touches_.push_back({ev.channel, ev.position, {}, TouchPhase::Began, ev.position, false});
            // Starting from the press position means a new touch's delta covers only moves made
            // after the press.
            previousPositions_.push_back(ev.position);
          }
        } else if (!t) {
          // a move or release of a finger that is not listed: nothing to apply
        } else if (ev.type == EventType::TouchMove) {
          // Several moves in one frame collapse into the last position; the delta is worked out
          // once at the end.
          t->position = ev.position;
        } else if (t->phase == TouchPhase::Began) {
          later.push_back(ev);  // it began this frame: it ends in the next one
          waitingFingers.push_back(ev.channel);
        } else {
          // A cancel has no position of its own, so the last known one is kept.
          if (ev.type == EventType::TouchRelease) t->position = ev.position;
          t->phase = ev.type == EventType::TouchRelease ? TouchPhase::Ended : TouchPhase::Canceled;
          waitingFingers.push_back(ev.channel);
        }
        break;
      }
      case EventType::ButtonPress:
      case EventType::ButtonRelease: {
        const auto b = static_cast<size_t>(ev.channel);
        if (waitingButtons[b]) {
          later.push_back(ev);
          break;
        }
        const bool press = ev.type == EventType::ButtonPress;
        // An event that changes nothing produces no press or release and does not hold back later
        // events of that button.
        if (down_[b] == press) break;
        down_[b] = press;
        (press ? pressed_ : released_)[b] = true;
        waitingButtons[b] = true;
        break;
      }
      case EventType::MouseMove:
        mousePosition_ = ev.position;
        // Motion adds up over the frame, while for the position the last event wins.
        mouseDelta_ += ev.delta;
        break;
      case EventType::Scroll:
        scrollDelta_ += ev.delta;
        break;
    }
  }
  queue_ = std::move(later);
  // Tells the next beginFrame() how many events at the front were held over.
  carried_ = queue_.size();

  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    t.deltaPosition = t.position - previousPositions_[i];
    // Only a stationary touch becomes Moved; Began, Ended and Canceled keep their phase even with
    // a nonzero delta.
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
  }
}

// With a frame of 0.1 seconds, a held D key takes the axis through 0.3, 0.6 and 0.9 to 1.
// Switching to A at 0.9 drops it to 0 and on to -0.3 within the same frame.
void Input::updateAxes(float dt) {
  auto step = [dt](float value, float target) {
    if (target == 0.0f) return moveTowards(value, 0.0f, axisGravity * dt);
    if (value != 0.0f && (value > 0.0f) != (target > 0.0f)) value = 0.0f;  // reversing snaps to 0
    return moveTowards(value, target, axisSensitivity * dt);
  };
  horizontal_ = step(horizontal_, getAxisRaw("Horizontal"));
  vertical_ = step(vertical_, getAxisRaw("Vertical"));
}

}  // namespace sl
