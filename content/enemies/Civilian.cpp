// The civilian template.
#include "content/enemies/Civilian.h"

#include <memory>

#include "content/animation/PoseLibrary.h"
#include "content/player/BodyParts.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/Humanscare.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

// Builds the civilian: a tagged root with an animator, a capsule and a dressed humanoid figure.
// The state machine is made on first use and then shared by all civilians, so it must stay
// unchanged afterwards. Shock leads from idling to cowering, death can follow from any state, and
// no transition leads back to idling.
std::shared_ptr<const sl::AnimatorController> civilianController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->addTrigger(params::Shock).addTrigger(params::Die);
    // Idling, the civilian takes fright ("shock") once the alert is up, and cowers.
    c->state("Idle").pose(PoseLibrary::idle()).behaviour<Humanscare>();
    c->state("Cower").pose(PoseLibrary::crouch());
    c->state("Die").pose(PoseLibrary::deathSide());
    c->defaultState("Idle");
    c->transition("Idle", "Cower").whenTrigger(params::Shock).blend(0.3f);
    c->anyState("Die").whenTrigger(params::Die).blend(0.1f);
    return c;
  }();
  return controller;
}

sl::Object* buildCivilian(sl::Engine& e) {
  sl::Object* civilian = e.createObject("Civilian");
  civilian->setTag(tags::Humans);
  civilian->addComponent<sl::Animator>(civilianController());
  auto* capsule = civilian->addComponent<sl::CapsuleCollider>(0.3f, 1.75f);
  // Half the 1.75 height, so the capsule runs from the root's origin at the feet up to 1.75.
  // Change the height here, in the capsule and in the rig together.
  capsule->setCenter({0.0f, 0.875f, 0.0f});
  sl::HumanoidRig::build(e, civilian, 1.75f);
  Outfit outfit;
  outfit.military = false;
  outfit.shirt = {0.25f, 0.45f, 0.7f, 1.0f};
  outfit.trousers = {0.22f, 0.22f, 0.26f, 1.0f};
  outfit.boots = {0.35f, 0.22f, 0.12f, 1.0f};
  dressHumanoid(e, civilian, outfit);
  return civilian;
}

}  // namespace

const sl::Template& civilianTemplate() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const sl::Template t{"Civilian", buildCivilian};
  return t;
}

}  // namespace content
