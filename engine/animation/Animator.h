// The animation state machine component: plays a shared AnimatorController with its own
// parameters, state callbacks and time, poses a humanoid rig under its object, and runs the
// inverse-kinematics pass. The AnimationSystem drives it after the frame's update hooks.
//
// One update of an enabled animator, in this order:
//   1. The first update enters the entry state (or a state asked for with play()); a pending
//      play() or crossFade() switches state. Either is that frame's one change: time does not
//      advance and no transition is tested in that frame.
//   2. Otherwise time advances by the frame time (scaled, or unscaled in UnscaledTime mode)
//      × speed() × the state's speed; then the state's animation events that the new time passed
//      fire; then transitions are tested: from any state first, then from the current state, each
//      in the order they were added. The first whose conditions all hold fires and consumes the
//      triggers it tested. At most one transition fires per update, so a chain of transitions
//      takes one frame per step. When none fires, the current state's onStateUpdate runs.
//   3. The pose of the current state, blended from the previous one during a transition's blend
//      time, is written to the bones' local rotations (relative to their rest rotations) and the
//      hips' position; a state without a pose clip shows the rest pose. With root motion on, the
//      clips' ground speed moves the object.
// Events fire only for the current state: once per pass, and once per loop of a looping state.
// An event calls onAnimationEvent on components that implement AnimationEventReceiver, and
// callOperation(name) on the others (or when onAnimationEvent declines); only active, enabled
// components receive it. An event at time 0 fires on the first advancing frame after entry.
// A disabled (or inactive) animator keeps its state and parameters, does not advance and calls
// no callbacks; re-enabled, it continues where it was. reset() starts over.
// A transition may interrupt a running blend; the new blend starts from the pose shown then.
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/HumanoidIK.h"
#include "engine/animation/IKGoal.h"
#include "engine/animation/Pose.h"
#include "engine/animation/StateInfo.h"
#include "engine/core/Component.h"

namespace sl {

class Time;
class AnimationSystem;

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // Replaces the controller: parameters return to their defaults, per-animator state callbacks are
  // made afresh, and the entry state is entered on the next update. From inside a callback of
  // this animator, the change waits until the update ends.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Back to the entry state and the default parameters, entered on the next update. From inside a
  // callback of this animator, it happens when the update ends.
  void reset();

  // ---- parameters. An unknown name or a type that does not match logs one warning and is ignored
  // (reads give false or 0); setBool and getBool also work on triggers.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires, or resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  // ---- playback
  // Switches to the state at the next update, without a blend (crossFade: with one).
  void play(std::string_view state, float normalizedTime = 0.0f);
  void crossFade(std::string_view state, float blendSeconds, float normalizedTime = 0.0f);
  const StateInfo& currentState() const { return info_; }
  bool isInState(std::string_view state) const { return info_.is(state); }
  bool hasState(std::string_view state) const;
  // True while the pose still blends from the previous state.
  bool isInTransition() const { return blendDuration_ > 0.0f; }
  // Multiplies the frame time; 0 or less holds the animator still.
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  UpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  // ---- root motion: the ground speed of the playing clips, in world space for this frame.
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  const glm::vec3& deltaPosition() const { return deltaPosition_; }

  // ---- the rig: bones are found by their standard names among the object's descendants, on the
  // first update, by rebind(), or when HumanoidRig::build makes them.
  void rebind();
  void setBone(HumanBone bone, Object* object);
  Object* boneTransform(HumanBone bone) const;
  // The bone object by its standard name ("RightUpperArm"); null for other names.
  Object* boneTransform(std::string_view boneName) const;
  bool isHuman() const { return human_; }
  // The pose written in the last update.
  const Pose& pose() const { return pose_; }

  // ---- inverse kinematics, for onAnimatorIK: the weights return to 0 after each pass.
  void setLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  void setLookAtPosition(const glm::vec3& position);
  void setIKPosition(IKGoal goal, const glm::vec3& position);
  void setIKRotation(IKGoal goal, const glm::quat& rotation);
  void setIKPositionWeight(IKGoal goal, float weight);
  void setIKRotationWeight(IKGoal goal, float weight);
  void setIKHintPosition(IKGoal goal, const glm::vec3& position);
  void setIKHintPositionWeight(IKGoal goal, float weight);
  glm::vec3 getIKPosition(IKGoal goal) const { return ik_.goal(goal).position; }
  glm::quat getIKRotation(IKGoal goal) const { return ik_.goal(goal).rotation; }
  float getIKPositionWeight(IKGoal goal) const { return ik_.goal(goal).positionWeight; }
  float getIKRotationWeight(IKGoal goal) const { return ik_.goal(goal).rotationWeight; }

  // ---- this animator's state callbacks
  template <class T>
  T* getBehaviour() const {
    for (const auto& list : behaviours_)
      for (const auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getBehaviours() const {
    std::vector<T*> out;
    for (const auto& list : behaviours_)
      for (const auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }

  // ---- driven by the AnimationSystem
  // The frame time this animator runs on: scaled, or unscaled in UnscaledTime mode.
  float frameDelta(const Time& time) const;
  // One update of the state machine and the pose (see the header comment).
  void advance(float deltaSeconds);
  // Calls onAnimatorIK(0) on the object's active components, then applies the IK goals.
  void runIKPass();

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "Animator"; }

 private:
  friend class AnimationSystem;
  struct Slot {
    bool b = false;
    int i = 0;
    float f = 0.0f;
  };
  struct BoneSlot {
    Ref<Object> object;
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restPosition{0.0f};
  };
  using Type = AnimatorController::ParameterType;

  const AnimatorController::State& stateDef(int index) const;
  StateInfo makeInfo(int index, float time) const;
  Slot* slot(std::string_view name, Type type, bool triggerAsBool) const;
  void warnOnce(std::string message) const;
  bool holds(const AnimatorController::Transition& t, float windowStart, float now) const;
  int chooseTransition(float windowStart, float now) const;
  void switchTo(int state, float blendSeconds, float normalizedTime);
  bool fireEvents(int state, float windowStart, float now);
  void dispatchEvent(const AnimationEventArg& arg, const std::string& name);
  void enterState(int state);
  void exitState(int state);
  void updateState(int state);
  Pose sampleState(int state, float normalizedTime) const;
  glm::vec3 rootDisplacement(int state, float fromNormalized, float toNormalized) const;
  void writePose();
  bool stillRunning() const;
  void finishUpdate();
  void applyController();

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const AnimatorController> pendingController_;
  bool controllerPending_ = false;
  mutable std::vector<Slot> params_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  mutable std::vector<std::string> warned_;

  // Playback.
  bool entered_ = false;
  bool updating_ = false;
  bool resetPending_ = false;
  int current_ = -1;
  float time_ = 0.0f;         // seconds in the current state
  float eventCursor_ = 0.0f;  // normalized time up to which events and exit times were handled
  int pendingState_ = -1;
  float pendingNormalized_ = 0.0f;
  float pendingBlend_ = 0.0f;
  StateInfo info_;
  float speed_ = 1.0f;
  UpdateMode updateMode_ = UpdateMode::Normal;

  // Blending from the previous state: live (it keeps playing) or frozen (an interrupted blend).
  int from_ = -1;
  float fromTime_ = 0.0f;
  bool fromFrozen_ = false;
  Pose frozen_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;

  // Rig and pose.
  std::array<BoneSlot, kHumanBoneCount> bones_{};
  bool human_ = false;
  bool bindTried_ = false;
  float rigScale_ = 1.0f;
  Pose pose_;
  bool applyRootMotion_ = false;
  glm::vec3 deltaPosition_{0.0f};

  HumanoidIK ik_;
  int systemIndex_ = -1;  // position in the AnimationSystem's list while enabled
};

// Fires `trigger` on the animator of `object`, when there is an object and it has one.
void setTrigger(Object* object, std::string_view trigger);

}  // namespace sl
