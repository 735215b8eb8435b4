// The damage wedges and the grenade arrow.
#include "content/effects/ThreatMarkers.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "content/enemies/Grenade.h"
#include "content/player/HudParts.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/VehiclePlayer.h"

namespace content {
namespace {

// Bearings apart, in degrees, the short way round.
float apart(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

// Puts a marker on a circle of `radius` round the centre along `bearing`.
void place(sl::Object& marker, float bearing, float radius) {
  const float r = glm::radians(bearing);
  if (auto* rect = marker.getComponent<sl::ui::RectLayout>())
    rect->anchoredPosition = glm::vec2(std::sin(r), std::cos(r)) * radius;
}

void setAlpha(sl::Object& o, float alpha) {
  for (sl::ui::Graphic* g : o.getComponentsInChildren<sl::ui::Graphic>(true)) g->setTint({1, 1, 1, alpha});
}

}  // namespace

float screenBearing(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& from) {
  glm::vec3 ahead(forward.x, 0.0f, forward.z);
  if (glm::length(ahead) < 1e-5f) ahead = glm::vec3(0, 0, -1);
  ahead = glm::normalize(ahead);
  const glm::vec3 right = glm::cross(ahead, glm::vec3(0, 1, 0));
  const glm::vec3 d = from - eye;
  return glm::degrees(std::atan2(glm::dot(d, right), glm::dot(d, ahead)));
}

std::optional<float> offscreenBearing(const sl::Camera& camera, const glm::vec3& world, glm::vec2 screen) {
  const glm::vec3 p = camera.worldToScreenPoint(world, screen);
  if (p.z <= 0.0f) return screenBearing(camera.object().position(), camera.object().forward(), world);
  if (p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= screen.y) return std::nullopt;
  return glm::degrees(std::atan2(p.x - screen.x * 0.5f, screen.y * 0.5f - p.y));
}

void DamageIndicator::update() {
  const HitDirection* hits = owner_ ? hits_ : nullptr;
  if (!hits) return;
  const float dt = engine().time().unscaledDeltaTime();
  for (Shooter& s : shooters_) s.left = std::max(0.0f, s.left - dt);
  sl::Camera* camera = sl::Camera::main(engine());
  const glm::vec3 eye = camera ? camera->object().position() : owner_->object().position();
  const glm::vec3 forward = camera ? camera->object().forward() : owner_->object().forward();
  if (hits->hitsTaken != hitsSeen_) {
    hitsSeen_ = hits->hitsTaken;
    const float bearing = screenBearing(eye, forward, hits->lastHitFrom);
    // The same shooter's wedge, else a free one, else the one closest to fading.
    Shooter* slot = nullptr;
    for (Shooter& s : shooters_)
      if (s.left > 0 && apart(screenBearing(eye, forward, s.from), bearing) < kSameShooter) slot = &s;
    if (!slot)
      slot = &*std::min_element(shooters_.begin(), shooters_.end(),
                                [](const Shooter& a, const Shooter& b) { return a.left < b.left; });
    *slot = {hits->lastHitFrom, kShowSeconds};
  }
  for (size_t i = 0; i < wedges.size(); ++i) {
    sl::Object* w = wedges[i].get();
    if (!w) continue;
    const Shooter& s = shooters_[i];
    w->setActive(s.left > 0);
    if (s.left <= 0) continue;
    const float bearing = screenBearing(eye, forward, s.from);
    place(*w, bearing, kRadius);
    w->setLocalEulerAngles({0, 0, -bearing});  // its up points outward, toward the shooter
    // Full for the first half, then fading out.
    setAlpha(*w, std::min(1.0f, 2.0f * s.left / kShowSeconds));
  }
}

void GrenadeArrow::update() {
  if (!arrow) return;
  sl::Camera* camera = sl::Camera::main(engine());
  // The nearest live grenade: an arrow toward it while it is off the screen; none while it is
  // in view, where its own ring is the warning.
  bool show = false;
  float toward = 0.0f;
  float nearest = 1e9f;
  if (camera)
    for (sl::Object* g : engine().findAllWithTag(kGrenadeTag)) {
      // Live while the grenade itself (child 0) shows; it hides when it goes off.
      sl::Object* body = g->child(0);
      if (!body || !body->activeInHierarchy()) continue;
      const float d = glm::length(body->position() - camera->object().position());
      if (d >= nearest) continue;
      nearest = d;
      const std::optional<float> b = offscreenBearing(*camera, body->position(), camera->screenSize());
      show = b.has_value();
      toward = b.value_or(0.0f);
    }
  arrow->setActive(show);
  if (!show) return;
  place(*arrow, toward, kRadius);
  // The arrow head (drawn pointing right) turns toward the grenade; the caption stays upright.
  if (sl::Object* head = arrow->findDescendant("Arrow")) head->setLocalEulerAngles({0, 0, 90.0f - toward});
}

namespace {

// The wedges, under a "Threat Markers" node of their own, following `target`'s hits.
template <class T>
sl::Object* damageWedges(sl::Object* hudRoot, T* target) {
  using namespace kit;
  sl::Object* markers = node(hudRoot, "Threat Markers", fill());
  auto* indicator = markers->addComponent<DamageIndicator>();
  if (target) indicator->follow(target);
  for (int i = 0; i < DamageIndicator::kWedges; ++i) {
    // A red bar across the way to the shooter: a bright outer edge over a softer glow.
    sl::Object* w = node(markers, "Damage Wedge " + std::to_string(i), at({0.5f, 0.5f}, {0, 0}, {140, 30}));
    hud::decal(w, "Glow", fill(), {0.9f, 0.05f, 0.03f, 0.4f}, "rounded");
    hud::decal(w, "Edge", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-10, 12}}, {1.0f, 0.2f, 0.12f, 0.95f}, "rounded");
    w->setActive(false);
    indicator->wedges[static_cast<size_t>(i)] = w;
  }
  return markers;
}

}  // namespace

void buildThreatMarkers(sl::Object* hudRoot, VehiclePlayer* vehicle) {
  if (hudRoot) damageWedges(hudRoot, vehicle);
}

void buildThreatMarkers(sl::Object* hudRoot, PlayerMovement* player) {
  using namespace kit;
  if (!hudRoot) return;
  sl::Object* markers = damageWedges(hudRoot, player);
  auto* grenade = markers->addComponent<GrenadeArrow>();
  sl::Object* arrow = node(markers, "Grenade Arrow", at({0.5f, 0.5f}, {0, 0}, {84, 84}));
  hud::decal(arrow, "Back", fill(), {0.0f, 0.0f, 0.0f, 0.55f}, "circle");
  hud::decal(arrow, "Ring", fill(), {1.0f, 0.2f, 0.1f, 1.0f}, "ring");
  hud::decal(arrow, "Arrow", at({0.5f, 0.5f}, {0, 0}, {44, 44}), {1.0f, 0.3f, 0.15f, 1.0f}, "arrow-right");
  // On a plate of its own, so it reads over any sky.
  sl::ui::Image* plate =
      hud::decal(arrow, "Caption Plate", at({0.5f, 0}, {0, -14}, {96, 24}), colors::plate, "rounded");
  hud::label(&plate->object(), "Caption", fill(), "GRENADE", 18, {1, 1, 1, 1}, true);
  arrow->setActive(false);
  grenade->arrow = arrow;
}

}  // namespace content
