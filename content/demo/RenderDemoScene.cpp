// The renderer demo scene (filled in by the renderer work).
#include "content/demo/RenderDemoScene.h"

#include "engine/core/Engine.h"

namespace content {
void buildRenderDemoScene(sl::Engine& engine) { engine.createObject("RenderDemo"); }
}  // namespace content
