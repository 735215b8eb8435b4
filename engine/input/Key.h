// Keyboard keys and mouse buttons as the input subsystem reports them. Hosts translate their
// platform's key codes into these.
#pragma once

#include <cstdint>

namespace sl {

enum class Key : uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Escape,
  Enter,
  Tab,
  Backspace,
  Shift,
  Ctrl,
  Alt,
  Up,
  Down,
  Left,
  Right,
  Minus,
  Equals,  // the key that carries + on most layouts
  Count    // not a key: the number of keys
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

}  // namespace sl
