// SDL events to engine input.
#include "engine/platform/SdlEventTranslator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace sl {

// Turns SDL events into calls on the engine's Input, and window events into pausing, resuming or
// quitting the engine. handle() picks a branch by event type, passes keys, buttons and fingers
// through the translating methods, and returns whether the event was used. Mouse positions are
// multiplied by scale_ and finger positions by drawable_, so both must match the window before
// events are handled. Each finger keeps one id in fingers_ from its press to its release.
SdlEventTranslator::SdlEventTranslator(Engine& engine) : engine_(engine), input_(Input::of(engine)) {}

std::optional<Key> SdlEventTranslator::translateKey(SDL_Scancode c) {
  // SDL numbers the letters in a row, so the offset carries over as long as Key lists A to Z in
  // the same order: C is 2 past A and becomes Key::A + 2. Scancodes name the key's physical place,
  // whatever the keyboard layout.
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
  // SDL places 0 after 9, not before 1, so 0 is left to the switch.
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (c - SDL_SCANCODE_1));
  switch (c) {
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;  // a phone's back key is the game's Escape
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return Key::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return Key::Ctrl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return Key::Alt;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
      return Key::Minus;
    // Plus shares the equals key on a US layout, so the keypad's plus maps there too.
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS:
      return Key::Equals;
    default:
      return std::nullopt;
  }
}

std::optional<MouseButton> SdlEventTranslator::translateButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// Maps SDL's arbitrary finger ids to small ones counted from 1; with 1 and 3 in use, the next
// finger gets 2. Only a press passes create, so a motion or lift of a finger never seen going down
// gives -1, which handle() ignores.
int SdlEventTranslator::fingerId(SDL_FingerID finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest id not in use, so ids stay small and a lifted finger's id is reused.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

bool SdlEventTranslator::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      engine_.quit();
      return true;
    case SDL_WINDOWEVENT:
      // SDL may send several of these for one action, such as minimising, so the engine can be
      // told to pause more than once in a row.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        engine_.setApplicationPaused(true);
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN) {
        engine_.setApplicationPaused(false);
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        engine_.quit();
        return true;
      }
      return false;
    case SDL_MOUSEMOTION:
      // SDL can also report a touch as a mouse event under this id. The finger events below
      // already cover it, so taking both would count one touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.moveMouse(glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale_,
                       glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * scale_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const auto b = translateButton(e.button.button);
      if (!b) return false;
      // The press acts where the button went down, even without a motion event first.
      const glm::vec2 at = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale_;
      // The jump is passed on with no movement, because the mouse did not report travelling that
      // distance.
      if (at != input_.mousePosition()) input_.moveMouse(at, glm::vec2(0.0f));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input_.pressMouse(*b);
      else
        input_.releaseMouse(*b);
      return true;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // Wheel amounts count scroll steps, not pixels, so scale_ is not applied.
      input_.scrollMouse({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 across a drawable 1280 wide is
      // 640.
      const glm::vec2 at(e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y);
      const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return false;
      if (e.type == SDL_FINGERDOWN) {
        input_.pressTouch(id, at);
      } else if (e.type == SDL_FINGERMOTION) {
        input_.moveTouch(id, at);
      } else {
        input_.releaseTouch(id, at);
        // Erased only after the release has used the id, which is then free for the next finger.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated downs; only the first counts as a press.
      if (e.key.repeat) return false;
      const auto k = translateKey(e.key.keysym.scancode);
      if (!k) return false;
      if (e.type == SDL_KEYDOWN)
        input_.pressKey(*k);
      else
        input_.releaseKey(*k);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sl
