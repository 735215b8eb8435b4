// Button press, release and click callbacks.
#include "engine/ui/Button.h"

namespace sl::ui {

void Button::pointerDown(const PointerEvent&, bool first) {
  if (first) onPress.invoke();
}

void Button::pointerUp(const PointerEvent&, bool over, bool last) {
  if (last) onRelease.invoke();
  if (over && isActiveAndEnabled() && interactable()) onClick.invoke();
}

}  // namespace sl::ui
