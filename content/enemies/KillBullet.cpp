// The bullet camera's bullet.
#include "content/enemies/KillBullet.h"

#include <memory>

#include "content/effects/BulletCameraShot.h"
#include "content/player/ShotEffects.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/bulletRotation.h"
#include "game/player/camerSlowMo.h"

namespace content {
namespace {

// The follow: 0.3 s of game time (15 s of real time at the slow scale), then "stop"; slowed
// down for a soldier further off, so that it lasts until the bullet strikes him.
constexpr float kFollowSeconds = 0.3f;
std::shared_ptr<const sl::AnimatorController> followController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->state("Follow").length(kFollowSeconds).loop(false).event(1.0f, "stop");
    c->state("Done").length(1.0f).loop(true);
    c->defaultState("Follow");
    c->transition("Follow", "Done").exitTime(1.0f);
    return c;
  }();
  return controller;
}

sl::Object* buildKillBullet(sl::Engine& e) {
  sl::Object* root = e.createObject("Kill Bullet");
  root->setLayer(kDebrisLayer);
  auto* body = root->addComponent<sl::PhysicsBody>();
  body->setMass(0.02f);
  body->setUseGravity(false);
  root->addComponent<sl::SphereCollider>(0.05f);
  auto* line = root->addComponent<sl::LineRenderer>();
  line->useWorldSpace = false;
  // The trail runs back along +Z (the bullet flies along -Z); bulletRotation lengthens it.
  line->positions = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.3f}};
  line->startWidth = 0.02f;
  line->endWidth = 0.002f;
  line->startColor = {1.0f, 0.95f, 0.8f, 0.9f};
  line->endColor = {1.0f, 0.95f, 0.8f, 0.0f};

  sl::Object* model = e.createObject("Bullet Model", root);
  model->setLocalScale({0.02f, 0.02f, 0.06f});
  model->addComponent<sl::MeshRenderer>(sl::Mesh::unitCylinder(), sl::Material::standard({0.75f, 0.55f, 0.2f, 1.0f}));
  e.createObject("Glow", root);

  sl::Object* cam = e.createObject("Bullet Camera", root);
  cam->setLocalPosition({0.25f, 0.08f, 0.6f});
  auto* camera = cam->addComponent<sl::Camera>();
  camera->depth = 10.0f;
  camera->fieldOfView = 40.0f;
  cam->addComponent<sl::Animator>(followController());
  cam->addComponent<camerSlowMo>();

  root->addComponent<bulletRotation>()->blood = impactBloodTemplate();
  root->addComponent<FollowToImpact>()->followLength = kFollowSeconds;
  return root;
}

}  // namespace

const sl::Template& killBulletTemplate() {
  static const sl::Template t{"KillBullet", buildKillBullet};
  return t;
}

}  // namespace content
