// Barrel spin, recoil, zoom and shake of the rotary gun.
#include "game/vehicle/csBarrelFunction.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/vehicle/ShakeCameraForVehicle.h"
#include "game/vehicle/csGun.h"

namespace {
glm::vec3 axisVector(csBarrelFunction::Axis a) {
  switch (a) {
    case csBarrelFunction::Axis::X:
      return {1, 0, 0};
    case csBarrelFunction::Axis::Y:
      return {0, 1, 0};
    case csBarrelFunction::Axis::Z:
      // Z shares the return below the switch, which also gives the function a result for a value
      // outside the enum.
      break;
  }
  return {0, 0, 1};
}
}  // namespace

void csBarrelFunction::Shoot(bool shoot) { isMiniGunShooting = shoot; }

void csBarrelFunction::start() {
  isMiniGunShooting = false;
  RecoilValue.assign(Barrel.size(), 0.0f);
  ChangedBarrelPos.assign(Barrel.size(), 0.0f);
  restPositions_.clear();
  // An empty slot still gets an entry, so that rest position i belongs to barrel i.
  for (const auto& b : Barrel) restPositions_.push_back(b ? b->localPosition() : glm::vec3(0.0f));
  // Read before any zoom, since spin() eases the view back to this value after firing. Without a
  // main camera the field keeps its preset value.
  if (sl::Camera* cam = sl::Camera::main(engine())) FOVNormal = cam->fieldOfView;
}

void csBarrelFunction::Recoil(int index) {
  // Until start() has sized the lists, every index is out of range and the kick is ignored.
  if (index < 0 || static_cast<size_t>(index) >= RecoilValue.size()) return;
  RecoilValue[static_cast<size_t>(index)] = RecoilForce;
}

void csBarrelFunction::update() {
  const float dt = engine().time().deltaTime();
  if (isBarrelRecoil) animateRecoil(dt);
  if (isBarrelRotate) spin(dt);
}

void csBarrelFunction::animateRecoil(float dt) {
  // A kick and return: the push-back eases toward the kick, the kick fades away.
  const float push = std::clamp(PushedSpeed * dt, 0.0f, 1.0f);
  const float settle = std::clamp(RecoilSpeed * dt, 0.0f, 1.0f);
  const glm::vec3 axis = axisVector(BarrelRecoilAxis);
  for (size_t i = 0; i < Barrel.size() && i < RecoilValue.size(); ++i) {
    // At 60 frames a second push is about 0.67 and settle about 0.13. A kick of 0.08 moves the
    // barrel to 0.053 in the first frame while the kick fades to 0.069; the second frame reaches
    // about 0.064, and later the offset follows the fading kick back to 0.
    ChangedBarrelPos[i] += (RecoilValue[i] - ChangedBarrelPos[i]) * push;
    RecoilValue[i] -= RecoilValue[i] * settle;
    const float along = ChangedBarrelPos[i];
    RecoilAxisX = axis.x * along;
    RecoilAxisY = axis.y * along;
    RecoilAxisZ = axis.z * along;
    // The offset is added to the rest position, not to the current one, so repeated kicks do not
    // add up.
    if (Barrel[i]) Barrel[i]->setLocalPosition(restPositions_[i] + glm::vec3(RecoilAxisX, RecoilAxisY, RecoilAxisZ));
  }
}

void csBarrelFunction::spin(float dt) {
  const auto* gun = getComponent<csGun>();
  // BulletAmmo counts the rounds fired from the present magazine, and csGun::fire() returns it to
  // 0 when the magazine is full. With the touch button the barrels therefore spin from the first
  // counted round and coast during the reload pause; the key spins them either way.
  const bool firing =
      sl::Input::of(engine()).keyDown(BarrelRotateKeyCode) || (isMiniGunShooting && gun && gun->BulletAmmo > 0);
  sl::Camera* cam = sl::Camera::main(engine());
  const float k = std::clamp(2.0f * dt, 0.0f, 1.0f);
  auto* shake = object().getComponentInParent<ShakeCameraForVehicle>();
  if (firing) {
    if (cam) cam->fieldOfView += (FOV - cam->fieldOfView) * k;
    if (shake) shake->setEnabled(true);
    // The limit is tested before the step, so the speed can end a little above it: from rest at 60
    // frames a second, the eighth firing frame takes it from about 28 to about 32, where it stays.
    if (BarrelRotateSpeed < MaxBarrelRotateSpeed) BarrelRotateSpeed += dt + 4;
  } else {
    if (cam) cam->fieldOfView += (FOVNormal - cam->fieldOfView) * k;
    if (shake) shake->setEnabled(false);
    // The last step may land just below 0; the next frame that is not firing then sets the speed
    // to exactly 0.
    if (BarrelRotateSpeed > 0)
      BarrelRotateSpeed -= dt + 0.25f;
    else
      BarrelRotateSpeed = 0;
  }
  switch (BarrelRotateAxis) {
    case Axis::X:
      RotateAxisX = BarrelRotateSpeed;
      break;
    case Axis::Y:
      RotateAxisY = BarrelRotateSpeed;
      break;
    case Axis::Z:
      RotateAxisZ = BarrelRotateSpeed;
      break;
  }
  for (const auto& b : Barrel)
    if (b) b->rotate({RotateAxisX, RotateAxisY, RotateAxisZ});
}
