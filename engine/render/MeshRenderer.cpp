// Mesh renderers join the render world while they are active and enabled.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace sl {

void MeshRenderer::onEnable() { RenderWorld::of(engine()).add(this); }
void MeshRenderer::onDisable() { RenderWorld::of(engine()).remove(this); }

}  // namespace sl
