// The rotary gun's barrels and fire button: the button's hold flag, the barrels' spin-up and
// coast-down, a short recoil kick per shot, and the view's zoom and shake while firing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"

class csBarrelFunction : public sl::Component {
 public:
  enum class Axis { X, Y, Z };

  // The touch fire button is held. Cleared when the barrels first become active, so a button
  // held across a scene change does not keep firing.
  inline static bool isMiniGunShooting = false;
  std::vector<sl::Ref<sl::Object>> Barrel;
  bool isBarrelRecoil = false;
  // Per barrel: the kick still to come, and how far the barrel is pushed back now.
  std::vector<float> RecoilValue;
  std::vector<float> ChangedBarrelPos;
  float RecoilForce = 0.08f;  // metres of kick per shot
  float PushedSpeed = 40;     // how fast the barrel is pushed back
  float RecoilSpeed = 8;      // how fast it returns
  Axis BarrelRecoilAxis = Axis::Z;
  float RecoilAxisX = 0;
  float RecoilAxisY = 0;
  float RecoilAxisZ = 0;
  bool isBarrelRotate = false;
  // Current spin, degrees per frame.
  float BarrelRotateSpeed = 0;
  sl::Key BarrelRotateKeyCode = sl::Key::A;
  float MaxBarrelRotateSpeed = 30;
  Axis BarrelRotateAxis = Axis::Z;
  float RotateAxisX = 0;
  float RotateAxisY = 0;
  float RotateAxisZ = 0;
  // The camera's field of view while firing, and when not (taken when first active).
  float FOV = 50;
  float FOVNormal = 60;

  // The fire button: pressed (true) and released (false).
  void Shoot(bool shoot);
  // The gun hands over its fire key.
  void BarrelRotateKeyInput(sl::Key key) { BarrelRotateKeyCode = key; }
  // Starts the kick of barrel `index` (a barrel index past the list kicks nothing).
  void Recoil(int index);

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "csBarrelFunction"; }

 private:
  void animateRecoil(float dt);
  void spin(float dt);
  std::vector<glm::vec3> restPositions_;
};
