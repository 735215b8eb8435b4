// Pointer hiding and locking through the input subsystem; the host applies it to the window.
#include "game/level/CursorLockHide.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

void CursorLockHide::start() { sl::Input::of(engine()).setCursorVisible(false); }
void CursorLockHide::update() { sl::Input::of(engine()).setCursorLocked(true); }
void CursorLockHide::onDisable() {
  sl::Input& in = sl::Input::of(engine());
  in.setCursorLocked(false);
  in.setCursorVisible(true);
}

void CursorLockHide::onEnable() { sl::Input::of(engine()).setCursorVisible(false); }
