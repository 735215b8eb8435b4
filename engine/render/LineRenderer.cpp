// Line renderer points and registration.
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace sl {

// Edits the line's point list, hands it out in world space, and registers the component with
// RenderWorld while enabled.
void LineRenderer::setPosition(int index, const glm::vec3& point) {
  if (index < 0) return;
  // A gap is filled with the new point: index 5 on a 2-point line sets points 2 to 5.
  if (static_cast<size_t>(index) >= positions.size()) positions.resize(static_cast<size_t>(index) + 1, point);
  positions[static_cast<size_t>(index)] = point;
}

// A negative count cast to size_t would ask for a huge list, so it is clamped to 0 first.
void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

std::vector<glm::vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> out;
  out.reserve(positions.size());
  for (const glm::vec3& p : positions) out.push_back(object().transformPoint(p));
  return out;
}

void LineRenderer::onEnable() { RenderWorld::of(engine()).add(this); }
void LineRenderer::onDisable() { RenderWorld::of(engine()).remove(this); }

}  // namespace sl
