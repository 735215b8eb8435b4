// A person's limits for the casual bot: sight, reaction, look speed and hand noise.
#include "game/services/HumanLimits.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/combat/ShotTarget.h"
#include "game/enemies/EnemyKinds.h"
#include "game/level/SceneContract.h"

namespace {

// Standing, by its ShotTarget.
bool alive(const sl::Object& enemy) {
  const auto* target = enemy.getComponent<ShotTarget>();
  return !target || target->alive();
}

float wrapAngle(float a) {
  while (a > glm::pi<float>()) a -= glm::two_pi<float>();
  while (a < -glm::pi<float>()) a += glm::two_pi<float>();
  return a;
}

// Roughly normal, mean 0 and deviation 1: the sum of three uniform draws in [-1, 1].
float normalDraw(sl::Random& r) { return r.range(-1.0f, 1.0f) + r.range(-1.0f, 1.0f) + r.range(-1.0f, 1.0f); }

// Pixels from the screen's centre per radian off the view's axis.
float focalPixels(const sl::Camera& cam, glm::vec2 screen) {
  return screen.y * 0.5f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
}

}  // namespace

void HumanLimits::reset() {
  seen_.clear();
  warnings_.clear();
  target_ = {};
  now_ = 0;
  lastAnySeen_ = 0;
  reactAt_ = 0;
  engaged_ = false;
  started_ = false;
  velocity_ = glm::vec2(0.0f);
  scanSide_ = 1.0f;
  scanHalf_ = kScanHalfAngle;
  noise_ = glm::vec2(0.0f);
  nextNoise_ = 0;
  lastSeenSide_ = 0;
}

glm::vec2 HumanLimits::anglesOf(const glm::vec3& d) const {
  const glm::vec3 n = glm::normalize(d);
  return {std::atan2(-n.x, -n.z), std::asin(std::clamp(n.y, -1.0f, 1.0f))};
}

glm::vec3 HumanLimits::directionOf(glm::vec2 a) {
  return {-std::sin(a.x) * std::cos(a.y), std::sin(a.y), -std::cos(a.x) * std::cos(a.y)};
}

bool HumanLimits::visible(sl::Engine& engine, const sl::Camera& cam, glm::vec2 screen, const sl::Object& target,
                          const glm::vec3& point) const {
  const glm::vec3 p = cam.worldToScreenPoint(point, screen);
  if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) return false;
  const glm::vec3 eye = cam.object().position();
  return struck_(engine, eye, point - eye) == &target;
}

HumanLimits::Seen* HumanLimits::record(sl::Object& target) {
  for (Seen& s : seen_)
    if (s.target.get() == &target) return &s;
  seen_.push_back({});
  seen_.back().target = &target;
  return &seen_.back();
}

void HumanLimits::look(sl::Engine& engine, const sl::Camera& cam, glm::vec2 screen) {
  now_ += std::min(engine.time().unscaledDeltaTime(), 0.1f);
  std::erase_if(seen_, [](const Seen& s) { return !s.target.get(); });
  for (Seen& s : seen_) s.inSight = false;
  for (const FoundEnemy& found : findEnemies(engine)) {
    sl::Object* enemy = found.object;
    if (!found.target->alive()) continue;
    Seen* s = record(*enemy);
    s->shooting = found.target->shooting();
    bool inSight = false;
    for (const glm::vec3& point : found.target->aimPoints())
      if (visible(engine, cam, screen, *enemy, point)) {
        inSight = true;
        s->lastPoint = point;
        break;
      }
    if (inSight && s->lastSeen < now_ - 0.1) s->firstSeen = now_;
    s->inSight = inSight;
    if (!inSight) continue;
    s->lastSeen = lastAnySeen_ = now_;
    s->distance = glm::length(s->lastPoint - cam.object().position());
    lastSeenSide_ = wrapAngle(anglesOf(s->lastPoint - cam.object().position()).x - start_.x) > 0 ? -1.0f : 1.0f;
  }
  // Grenades: the beep within earshot, or the ring on screen.
  std::erase_if(warnings_, [](const Warning& w) { return !w.grenade.get(); });
  const glm::vec3 eye = cam.object().position();
  for (sl::Object* grenade : engine.findAllWithTag(tags::Grenade)) {
    const sl::Object* shell = grenade->child(0);
    if (shell && !shell->activeSelf()) continue;  // gone off
    if (std::any_of(warnings_.begin(), warnings_.end(), [&](const Warning& w) { return w.grenade.get() == grenade; }))
      continue;
    const glm::vec3 p = cam.worldToScreenPoint(grenade->position(), screen);
    const bool ringOnScreen = p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
    if (ringOnScreen || glm::length(grenade->position() - eye) <= kBeepEarshot) warnings_.push_back({grenade, now_});
  }
}

HumanLimits::Seen* HumanLimits::choose() {
  // The one being fought, while he lives and was seen lately.
  for (Seen& s : seen_)
    if (s.target.get() && s.target.get() == target_.get()) {
      if (alive(*s.target) && now_ - s.lastSeen < kMemorySeconds) return &s;
    }
  // Otherwise one in sight long enough to have been noticed: those risen to shoot first, then
  // the nearest.
  Seen* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Seen& s : seen_) {
    if (!s.inSight || now_ - s.firstSeen < kReactionSeconds || !alive(*s.target)) continue;
    const float score = s.distance + (s.shooting ? 0.0f : 1000.0f);
    if (score < bestScore) {
      bestScore = score;
      best = &s;
    }
  }
  if (best && best->target.get() != target_.get()) {
    // A new enemy: the previous one is down or gone, so a moment before turning to this one.
    reactAt_ = now_ + (target_.get() ? kRetargetSeconds : 0.0);
    target_ = best->target.get();
  }
  return best;
}

std::optional<glm::vec3> HumanLimits::gaze(sl::Engine& engine, const sl::Camera& cam, glm::vec2 screen) {
  const float dt = std::min(engine.time().unscaledDeltaTime(), 0.1f);
  const float focal = focalPixels(cam, screen);
  const glm::vec3 eye = cam.object().position();
  // The view may have been moved by something else (a reload, a hide-point move): the thumb
  // starts again from where the view is.
  const glm::vec2 view = anglesOf(cam.object().forward());
  if (!started_) {
    // The first look the thumb has: the view the level opens on.
    started_ = true;
    gaze_ = start_ = scanAim_ = lastView_ = view;
  }
  const float hfov = 2.0f * std::atan(screen.x * 0.5f / focal);
  if (glm::length(glm::vec2(wrapAngle(view.x - gaze_.x), view.y - gaze_.y)) > hfov) {
    gaze_ = view;
    velocity_ = glm::vec2(0.0f);
  }

  Seen* s = choose();
  engaged_ = s && now_ >= reactAt_;
  std::optional<glm::vec2> aim;
  if (engaged_) {
    aim = anglesOf(s->lastPoint - eye);
    scanStarted_ = now_;
  } else if (!s) {
    // Nobody in sight: back to where one was seen last, if lately; else sweep to and fro from
    // the opening view, a little wider each time, turning back where the view can turn no
    // further.
    const Seen* recalled = nullptr;
    for (const Seen& x : seen_) {
      if (x.target.get() && alive(*x.target) && now_ - x.lastSeen < kRecallSeconds &&
          (!recalled || x.lastSeen > recalled->lastSeen))
        recalled = &x;
    }
    if (recalled && now_ - scanStarted_ < kRecallSeconds) {
      aim = anglesOf(recalled->lastPoint - eye);
      scanAim_ = gaze_;
    } else {
      scanAim_.x += scanSide_ * glm::radians(kScanSpeed) * dt;
      scanAim_.y = start_.y;
      const float off = wrapAngle(scanAim_.x - start_.x);
      const bool stuck = std::abs(wrapAngle(view.x - gaze_.x)) > glm::radians(15.0f);
      if (off * scanSide_ > glm::radians(scanHalf_) || stuck) {
        scanSide_ = -scanSide_;
        if (stuck) scanAim_ = gaze_ = view;
        scanHalf_ = std::min(180.0f, scanHalf_ + kScanHalfAngle * 0.5f);
      }
      aim = scanAim_;
    }
  }

  if (now_ >= nextNoise_) {
    sl::Random& r = engine.random();
    noise_ = glm::vec2(normalDraw(r), normalDraw(r)) * kAimNoisePixels;
    nextNoise_ = now_ + kNoiseSeconds;
  }
  if (aim) {
    const glm::vec2 error{wrapAngle(aim->x + noise_.x / focal - gaze_.x), aim->y - noise_.y / focal - gaze_.y};
    velocity_ += (kLookFrequency * kLookFrequency * error - 2.0f * kLookDamping * kLookFrequency * velocity_) * dt;
    const float top = kLookSpeedScreens * hfov;
    if (const float speed = glm::length(velocity_); speed > top) velocity_ *= top / speed;
  } else {
    // Noticed nothing yet, or waiting out the reaction: the thumb comes to rest.
    velocity_ *= std::exp(-10.0f * dt);
  }
  gaze_ += velocity_ * dt;
  // The view trails the thumb (the look smooths a drag); while it still turns faster than a
  // thumb can, the thumb waits for it.
  const float viewSpeed =
      glm::length(glm::vec2(wrapAngle(view.x - lastView_.x), view.y - lastView_.y)) / std::max(dt, 1e-4f);
  lastView_ = view;
  if (viewSpeed > kLookSpeedScreens * hfov * 0.8f) {
    gaze_ = view;
    velocity_ = glm::vec2(0.0f);
  }
  gaze_.x = wrapAngle(gaze_.x);
  gaze_.y = std::clamp(gaze_.y, -1.2f, 1.2f);
  return eye + directionOf(gaze_) * 50.0f;
}

int HumanLimits::shiftSide() {
  if (lastSeenSide_ != 0) return lastSeenSide_ > 0 ? 1 : -1;
  lastSide_ = -lastSide_;
  return lastSide_;
}

std::vector<glm::vec3> HumanLimits::noticedGrenades() const {
  std::vector<glm::vec3> out;
  for (const Warning& w : warnings_)
    if (const sl::Object* g = w.grenade.get(); g && now_ - w.noticed >= kReactionSeconds) {
      const sl::Object* shell = g->child(0);
      if (!shell || shell->activeSelf()) out.push_back(g->position());
    }
  return out;
}
