// Choosing the crosshair widget.
#include "game/player/CrosshairManager.h"

#include "engine/core/Object.h"
#include "game/player/Crosshair.h"

// Holds the widgets in a list and shows the one at index. The Define methods only move
// activeCrosshair and switch no visibility; an index out of range or an unknown name leaves it
// unchanged.
sl::Ref<CrosshairManager> CrosshairManager::instace;

void CrosshairManager::awake() { instace = this; }

void CrosshairManager::start() {
  for (const auto& c : crosshairs)
    if (c) c->object().setActive(false);
  // An index out of range leaves the widgets hidden and activeCrosshair as it was.
  if (index < 0 || index >= static_cast<int>(crosshairs.size())) return;
  activeCrosshair = crosshairs[static_cast<size_t>(index)];
  if (activeCrosshair) activeCrosshair->object().setActive(true);
}

void CrosshairManager::DefineCrosshairByIndex(int findIndex) {
  if (findIndex < 0 || findIndex >= static_cast<int>(crosshairs.size())) return;
  activeCrosshair = crosshairs[static_cast<size_t>(findIndex)];
}

void CrosshairManager::DefineCrosshairByName(std::string_view name) {
  for (const auto& c : crosshairs) {
    if (c && c->object().name() == name) {
      activeCrosshair = c;
      return;
    }
  }
}
