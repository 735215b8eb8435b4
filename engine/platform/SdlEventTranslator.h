// Turns SDL events into the engine's input and application state: mouse, keys, touches and the
// wheel go to the input subsystem (in drawable pixels, so high-DPI screens line up with what is
// drawn); losing the window's focus pauses the application, regaining it resumes; closing
// the window asks the engine to quit. Touch fingers get input ids from 1 upward; the mouse is
// id 0, and the mouse events SDL makes up from touches are dropped so a finger counts once.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <unordered_map>

#include "engine/input/Key.h"

namespace sl {

class Engine;
class Input;

class SdlEventTranslator {
 public:
  explicit SdlEventTranslator(Engine& engine);

  // Window points to drawable pixels (2 on a typical high-DPI screen), and the drawable size.
  void setScale(glm::vec2 pixelsPerPoint) { scale_ = pixelsPerPoint; }
  void setDrawableSize(glm::vec2 size) { drawable_ = size; }

  // Feeds one event; returns true when it was one the engine cares about.
  bool handle(const SDL_Event& event);

  static std::optional<Key> translateKey(SDL_Scancode code);
  static std::optional<MouseButton> translateButton(uint8_t sdlButton);

 private:
  int fingerId(SDL_FingerID finger, bool create);

  Engine& engine_;
  Input& input_;
  glm::vec2 scale_{1.0f};
  glm::vec2 drawable_{1280.0f, 720.0f};
  std::unordered_map<SDL_FingerID, int> fingers_;
};

}  // namespace sl
