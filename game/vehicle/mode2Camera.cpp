// The intro camera of the vehicle mode.
#include "game/vehicle/mode2Camera.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/player/FreeCameraLook.h"

namespace {
// start takes control away: it disables the look rig, hides a HUD object and, in mode 2, runs the
// Animator. cameraAnim, which callOperation can reach by name, gives it back, restarts time and
// resets the camera's local pose. setActive passes over null objects, so an absent one needs no
// check by its caller.
void setActive(sl::Object* o, bool active) {
  if (o) o->setActive(active);
}
}  // namespace

void mode2Camera::start() {
  if (auto* look = object().getComponentInParent<FreeCameraLook>()) look->setEnabled(false);
  GamePlayScript* gc = GamePlayScript::Instance();
  if (gc) setActive(gc->HUD[1].get(), false);
  if (Level_Selection::currentMode == 2)
    if (auto* anim = getComponent<sl::Animator>()) {
      // The game is frozen while the intro plays.
      anim->setUpdateMode(sl::Animator::UpdateMode::UnscaledTime);
      anim->setEnabled(true);
    }
}

void mode2Camera::cameraAnim() {
  engine().time().setTimeScale(1);
  if (auto* look = object().getComponentInParent<FreeCameraLook>()) look->setEnabled(true);
  // The first two parents are tested before they are followed, so a camera nested less deeply
  // gives nullptr and the next step is skipped.
  sl::Object* third =
      object().parent() && object().parent()->parent() ? object().parent()->parent()->parent() : nullptr;
  if (third)
    if (auto* look = third->getComponent<FreeCameraLook>()) look->setEnabled(true);
  setActive(object().root()->child(0), false);
  if (GamePlayScript* gc = GamePlayScript::Instance()) setActive(gc->HUD[1].get(), true);
  // Disabled before the local pose is reset below, since a running Animator could write its own
  // pose over it.
  if (auto* anim = getComponent<sl::Animator>()) anim->setEnabled(false);
  if (sl::Object* first = object().child(0)) setActive(first->child(0), true);
  // Back to its rest place in the camera holder, where the look rig turns it from.
  object().setLocalPosition({0, 0, 0});
  object().setLocalRotation(glm::quat(1, 0, 0, 0));
}

bool mode2Camera::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"cameraAnim", &mode2Camera::cameraAnim}}) || sl::Component::callOperation(name);
}
