// The bullet camera's bullet.
#include "game/player/bulletRotation.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/ShotTarget.h"
#include "game/level/SceneContract.h"
#include "game/player/HandleShooting.h"

// Flies the bullet of the slow-motion shot until one of two ends. Hitting an enemy body hands a
// Shot to its target and destroys the bullet at once; the end of the camera's animation hides the
// camera and destroys the bullet after a delay. Both go through restoreTime. camerSlowMo reaches
// the bullet through this pointer, which awake sets and onDestroy clears.
bulletRotation* bulletRotation::insctance = nullptr;

void bulletRotation::restoreTime(sl::Engine& e) {
  sl::Time& t = e.time();
  // A pause (scale 0) stays: the resume brings the time back.
  if (t.timeScale() == 0) return;
  t.setTimeScale(1);
  t.setFixedDeltaTime(0.02f);
}

void bulletRotation::awake() {
  insctance = this;
  // Children are found by position, so reordering them under the bullet breaks the spin or the
  // camera.
  bullet = object().child(0);
  MycameraPos = object().child(2);
  sl::log::info(object().name());
  if (bullet) sl::log::info(bullet->name());
}

void bulletRotation::update() {
  if (auto* line = getComponent<sl::LineRenderer>(); line && line->positionCount() > 0)
    line->setPosition(0, {0.0f, 0.0f, count});
  if (bullet) bullet->setLocalEulerAngles(bullet->localEulerAngles() + glm::vec3(0, 0, 5));
  count -= 0.075f;
}

void bulletRotation::onCollisionEnter(const sl::Collision& collision) {
  sl::Object* struck = collision.object;
  if (!struck || !struck->compareTag(tags::EnemyBody)) return;
  HandleShooting::isSlowMoTrue = false;
  // A soldier the timed kill has already taken does not take the bullet; the bullet still goes
  // and brings normal time back.
  if (auto* soldier = struck->getComponent<ShotTarget>()) {
    // Only the middle slot carries an effect. The array is local and the shot holds just its
    // address, which is valid only until this block ends.
    const std::array<sl::Template, 3> effects{sl::Template{}, blood, sl::Template{}};
    Shot shot;
    shot.weapon = ShotWeapon::CameraBullet;
    shot.collider = struck;
    shot.object = struck;
    shot.point = object().position();
    shot.effects = &effects;
    soldier->takeShot(shot);
  }
  DestSlowMotion();
}

void bulletRotation::DestSlowMotion() {
  restoreTime(engine());
  dest();
}

void bulletRotation::dest() { engine().destroy(&object()); }

void bulletRotation::AnimationFunction() {
  HandleShooting::EndSlowMobullet = true;
  if (MycameraPos) {
    if (auto* a = MycameraPos->getComponent<sl::Animator>()) a->setEnabled(false);
    MycameraPos->setActive(false);
  }
  sl::log::info("yup");
  restoreTime(engine());
  // Delay is started by name, so renaming it means changing this string and the table in
  // callOperation too. It then asks for the destruction with a further delay of 2.
  invoke("Delay", 0.25f);
}

void bulletRotation::Delay() { engine().destroy(&object(), 2.0f); }

void bulletRotation::onDestroy() {
  // A newer bullet may have taken the pointer over already; only the bullet it still names may
  // clear it.
  if (insctance == this) insctance = nullptr;
}

bool bulletRotation::callOperation(std::string_view name) {
  return sl::dispatch(this, name,
                      {{"dest", &bulletRotation::dest},
                       {"Delay", &bulletRotation::Delay},
                       {"DestSlowMotion", &bulletRotation::DestSlowMotion}}) ||
         sl::Component::callOperation(name);
}
