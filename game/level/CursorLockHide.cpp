// Pointer hiding and locking through the input subsystem; the host applies it to the window.
#include "game/level/CursorLockHide.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetworks.h"

void CursorLockHide::start() { sl::Input::of(engine()).setCursorVisible(false); }

void CursorLockHide::update() {
  sl::Input& in = sl::Input::of(engine());
  // A full-screen ad over the level is closed with the pointer, as a finger would: while it
  // shows, the pointer is free and in sight, and it is locked and hidden again once it closes.
  const bool adUp = sl::AdNetworks::of(engine()).fullScreen().shown;
  in.setCursorLocked(!adUp);
  in.setCursorVisible(adUp);
}

void CursorLockHide::onDisable() {
  sl::Input& in = sl::Input::of(engine());
  in.setCursorLocked(false);
  in.setCursorVisible(true);
}

void CursorLockHide::onEnable() { sl::Input::of(engine()).setCursorVisible(false); }
