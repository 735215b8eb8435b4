// Finding the rig's camera and pivot.
#include "game/player/Pivot.h"

#include "engine/render/Camera.h"

// Caches the camera's object and, two levels above it, the pivot; without a camera or its parent,
// pivot keeps its value.
void Pivot::awake() {
  if (auto* camera = object().getComponentInChildren<sl::Camera>(true)) {
    cam = &camera->object();
    if (sl::Object* parent = cam->parent()) pivot = parent->parent();
  }
}

void Pivot::start() {
  if (autoTargetPlayer) FindTargetPlayer();
}
