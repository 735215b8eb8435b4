// The renderer's registry of drawable components.
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace sl {

// Finds or adds the engine's registry and hands out its cameras sorted.
RenderWorld& RenderWorld::of(Engine& engine) { return engine.subsystemOrAdd<RenderWorld>(); }

std::vector<Camera*> RenderWorld::camerasByDepth() const {
  // Sorting a copy keeps cameras_ in enabling order, which later ties depend on.
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace sl
