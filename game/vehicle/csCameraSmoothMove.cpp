// The follow camera.
#include "game/vehicle/csCameraSmoothMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace {
// Blends angle a toward b (degrees) the short way round.
float blendAngle(float a, float b, float k) {
  // From 350 to 10 the raw difference is -340, which becomes +20, so the blend goes up through 360
  // instead of back through 180. With k at 0.5 the result is 360: it is not wrapped into a fixed
  // range.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return a + d * std::clamp(k, 0.0f, 1.0f);
}
}  // namespace

void csCameraSmoothMove::lateUpdate() {
  // The search repeats on each call until an object is found, then the result is kept in Target.
  if (!Target && !Tag.empty()) Target = engine().findWithTag(Tag);
  if (!Target) return;
  const float dt = engine().time().deltaTime();
  const float yaw = blendAngle(object().eulerAngles().y, Target->eulerAngles().y, rotationDamping * dt);
  const float wantedHeight = Target->position().y + height;
  const float y = object().position().y;
  const float newHeight = y + (wantedHeight - y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  const glm::vec3 behind = sl::eulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(0, 0, -1);
  // With yaw 0 and Distance 10 the camera stands at the target's z plus 10. The height from this
  // line is replaced by the eased one below.
  glm::vec3 p = Target->position() - behind * Distance;
  p.y = newHeight;
  object().setPosition(p);
  object().lookAt(Target->position());
}
