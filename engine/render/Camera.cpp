// Camera projections and registration.
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"

namespace sl {

// Builds view and projection matrices from the camera's settings and converts points between the
// world and the screen. The conversions share one pixel rectangle, so a camera with a partial
// viewport maps to its own part of the screen. Screen y runs down while clip-space y runs up, so
// it is flipped both ways. Enabled cameras register with the render world, whose list the main
// camera is picked from.
Camera* Camera::main(Engine& engine) {
  std::vector<Camera*> cams = RenderWorld::of(engine).camerasByDepth();
  // Done before the tag search, so a tagged camera that draws into a texture cannot win.
  std::erase_if(cams, [](const Camera* c) { return !c->targetTexture.empty(); });
  for (Camera* c : cams)
    if (c->object().compareTag("MainCamera")) return c;
  // Relies on the list being in ascending depth: the last one is drawn on top.
  return cams.empty() ? nullptr : cams.back();
}

glm::mat4 Camera::viewMatrix() const {
  // The object's pose without its scale: a scaled parent must not distort the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
  const float n = std::max(nearClip, 1e-4f);
  // Far must stay beyond near or the projection divides by zero: near 0.1 with far 0.05 gives far
  // 0.1001.
  const float f = std::max(farClip, n * 1.001f);
  return glm::perspective(fov, aspectRatio > 1e-6f ? aspectRatio : 1.0f, n, f);
}

ui::Rect Camera::pixelRect(glm::vec2 screen) const {
  const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
  // Clamps the edges, not the size: x -0.25 with w 0.5 ends at 0.25, so 250 pixels of a 1000-pixel
  // screen remain.
  const float x1 = std::clamp(viewport.x + viewport.w, 0.0f, 1.0f),
              y1 = std::clamp(viewport.y + viewport.h, 0.0f, 1.0f);
  return {x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x, std::max(0.0f, y1 - y0) * screen.y};
}

float Camera::aspect(glm::vec2 screen) const {
  const ui::Rect r = pixelRect(screen);
  return r.h > 0.0f ? r.w / r.h : 1.0f;
}

glm::vec2 Camera::screenSize() const { return Input::of(engine()).screenSize(); }

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const { return worldToScreenPoint(world, screenSize()); }

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
  const ui::Rect r = pixelRect(screen);
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(aspect(screen)) * view;
  // Clip w is zero for points level with the eye; the floor keeps the division finite.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // View space looks down -Z, so the negated z is positive in front of the camera.
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.w, r.y + (0.5f - ndc.y * 0.5f) * r.h, -view.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& p) const { return screenToWorldPoint(p, screenSize()); }

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& p, glm::vec2 screen) const {
  const Ray ray = screenPointToRay(glm::vec2(p), screen);
  // The ray's direction has unit length; the distance is measured along the forward axis.
  const float along = glm::dot(ray.direction, object().forward());
  const glm::vec3 eye = object().position();
  // A ray 60 degrees off the axis has along = 0.5, so a depth of 2 lies 4 units along it.
  return eye + ray.direction * (p.z / (std::abs(along) > 1e-6f ? along : 1e-6f));
}

Ray Camera::screenPointToRay(glm::vec2 p) const { return screenPointToRay(p, screenSize()); }

Ray Camera::screenPointToRay(glm::vec2 p, glm::vec2 screen) const {
  const ui::Rect r = pixelRect(screen);
  // A rectangle without width or height falls back to its middle, 0.5, which becomes 0 here.
  const glm::vec2 ndc((r.w > 0 ? (p.x - r.x) / r.w : 0.5f) * 2.0f - 1.0f,
                      1.0f - (r.h > 0 ? (p.y - r.y) / r.h : 0.5f) * 2.0f);
  const glm::mat4 inv = glm::inverse(projectionMatrix(aspect(screen)) * viewMatrix());
  // Clip z -1 and 1 are the near and far planes; both points need the divide by w before they can
  // be subtracted.
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
  nearP /= nearP.w;
  farP /= farP.w;
  const glm::vec3 dir = glm::vec3(farP - nearP);
  const float len = glm::length(dir);
  return {glm::vec3(nearP), len > 1e-12f ? dir / len : object().forward()};
}

Ray Camera::viewportPointToRay(glm::vec2 v) const {
  const glm::vec2 screen = screenSize();
  const ui::Rect r = pixelRect(screen);
  return screenPointToRay({r.x + v.x * r.w, r.y + v.y * r.h}, screen);
}

void Camera::onEnable() { RenderWorld::of(engine()).add(this); }
void Camera::onDisable() { RenderWorld::of(engine()).remove(this); }

}  // namespace sl
