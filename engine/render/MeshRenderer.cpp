// Mesh renderers join the render world while they are active and enabled.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace sl {

void MeshRenderer::onEnable() { RenderWorld::of(engine()).add(this); }
void MeshRenderer::onDisable() {
  RenderWorld& world = RenderWorld::of(engine());
  world.remove(this);
  // Its shadow must leave the cache with it.
  if (shadow_.cachedIn != 0 && shadow_.cachedIn == world.shadowCache()) world.dropShadowCache();
  shadow_ = {};
}

}  // namespace sl
