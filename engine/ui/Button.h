// A push button. Pressing it raises onPress at once; lifting the finger raises onRelease,
// wherever the finger then lies, and then onClick if it lifted over the button. Several
// fingers may hold it: onPress on the first, onRelease when the last lets go. Being switched
// off or made non-interactable while held raises onRelease (no click).
// An optional hotkey presses it from the keyboard: key down presses, key up releases and
// clicks. An optional mouse button does the same while the pointer is locked (a desktop player
// looks with the mouse then, and no pointer lies over the on-screen controls).
#pragma once

#include <optional>

#include "engine/input/Key.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"

namespace sl::ui {

class Button : public Selectable {
 public:
  EventList<> onPress;
  EventList<> onRelease;
  EventList<> onClick;
  std::optional<Key> hotkey;
  std::optional<MouseButton> lockedMouseButton;

  std::string_view typeName() const override { return "Button"; }

 protected:
  void pointerDown(const PointerEvent& ev, bool first) override;
  void pointerUp(const PointerEvent& ev, bool over, bool last) override;
};

}  // namespace sl::ui
