// The bullet of the bullet camera: it spins, draws a lengthening trail and carries the camera
// that follows it. Striking the soldier kills it and brings normal time back; so does the end of
// the camera's animation (through camerSlowMo).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class bulletRotation : public sl::Component {
 public:
  // The bullet model (child 0), spun every frame.
  sl::Ref<sl::Object> bullet;
  // The bullet camera (child 2): a camera, an animation state machine and camerSlowMo.
  sl::Ref<sl::Object> MycameraPos;
  // Length parameter of the trail line; it lengthens backwards frame by frame.
  float count = 0;
  // Cloned where the bullet strikes the soldier.
  sl::Template blood;
  // The last bullet created.
  static bulletRotation* insctance;

  void awake() override;
  void update() override;
  void onCollisionEnter(const sl::Collision& collision) override;
  void onDestroy() override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "bulletRotation"; }

  // The end of the camera's animation: slow motion ends for good and normal time returns.
  void AnimationFunction();

  // Normal time: scale 1 and the normal physics step.
  static void restoreTime(sl::Engine& engine);

 private:
  void DestSlowMotion();
  void dest();
  void Delay();
};
