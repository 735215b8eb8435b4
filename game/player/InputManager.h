// The on-foot player's input: the aim and fire requests of the on-screen controls turned,
// every physics step, into the state flags, the look point and the zoom; the crosshair and
// camera-shake switches of aiming; the alert of the enemies when the player fires; and the
// manual reload and the weapon switch.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"

namespace sl {
class AudioClip;
class Animator;
class Camera;
namespace ui {
class Slider;
}
}  // namespace sl

class StatesManager;
class CrosshairManager;
class FreeCameraLook;

class InputManager : public sl::Component {
 public:
  std::shared_ptr<const sl::AudioClip> sniperClip;
  float horizontal = 0;
  float vertical = 0;
  float mouse1 = 0;
  float mouse2 = 0;
  float fire3 = 0;
  sl::Ref<sl::Object> camPivot;
  sl::Ref<sl::Object> camTrans;

 private:
  sl::Ref<StatesManager> states;

 public:
  float normalFov = 60;
  float aimFov = 40;

 private:
  float targetFov = 0;
  float curFov = 0;
  sl::LayerMask layerMask = sl::layers::defaultRaycast;

 public:
  sl::Ref<sl::ui::Slider> slider;
  std::array<sl::Ref<sl::Object>, 2> weapons;
  std::array<sl::Ref<sl::Object>, 2> weaponsToCarry;

  // Starts (true) or ends (false) aiming; bound to the on-screen aim control.
  void aim(bool isAim);
  // Sets (true) or clears (false) the fire request; bound to the fire control's press and release.
  void isShoot(bool isShooting);
  void ReloadWeapon();
  void SwitchWeapon();

  void start() override;
  void fixedUpdate() override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "InputManager"; }

  // The field of view applied now; for tests and the HUD.
  float currentFov() const { return curFov; }

 private:
  void RifleSwitch();
  void SniperSwitch();

  StatesManager* statesNow();
  void runCrosshairSelection(int crosshairIndex);
  void setShakeEnabled(bool enabled);
  sl::Camera* mainCamera() const;

  sl::Ref<CrosshairManager> crosshair_;
  sl::Ref<FreeCameraLook> look_;
};
