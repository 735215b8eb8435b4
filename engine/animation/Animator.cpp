// The animation state machine: parameters, state switching, callbacks, events, pose and IK.
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {
namespace {
// Events and exit times at the entry time of a state count as passed on its first advance.
constexpr float kBeforeEntry = 1e-6f;
// A frame that spans more loops than this (a huge frame time on a tiny state) fires no more.
constexpr int kMaxLoopsPerFrame = 64;

// Whether `mark` + k, for some whole k >= 0, lies in (from, to].
bool passedInSomeLoop(float mark, float from, float to) {
  // k is the first loop whose mark lies after `from`. For mark 0.5 and the window (1.25, 1.75], k
  // = floor(0.75) + 1 = 1 and 1.5 is inside. In the next window, from 1.75, k is 2, so a mark is
  // not counted twice.
  const float k = std::max(0.0f, std::floor(from - mark) + 1.0f);
  return mark + k <= to;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

Animator::~Animator() = default;

// ---- controller

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // A callback can ask for a new controller while advance() is still walking the old one's states
  // and behaviours. Replacing it here would destroy them under that loop, so finishUpdate()
  // installs it instead.
  if (updating_) {
    pendingController_ = std::move(controller);
    controllerPending_ = true;
    return;
  }
  controller_ = std::move(controller);
  applyController();
}

// Makes this animator's own behaviours from the controller's factories. Every state gets a list,
// even an empty one, because behaviours_ is indexed by state number. Problems found by validate()
// are logged and do not stop the controller from being used.
void Animator::applyController() {
  behaviours_.clear();
  params_.clear();
  if (controller_) {
    for (const std::string& problem : controller_->validate()) log::warning("animator controller: ", problem);
    for (const auto& s : controller_->states()) {
      auto& list = behaviours_.emplace_back();
      for (const auto& make : s.behaviours)
        if (auto b = make()) list.push_back(std::move(b));
    }
  }
  reset();
}

// Returns to the point before the first state is entered: parameters take their defaults, and a
// waiting play request or a running blend is dropped. The controller, behaviours and bones stay,
// and no exit callback runs. During an update the reset waits for finishUpdate().
void Animator::reset() {
  if (updating_) {
    resetPending_ = true;
    return;
  }
  resetPending_ = false;
  // Rebuilt in the order of the controller's parameters, since slot() and holds() use one index
  // for both lists.
  params_.clear();
  if (controller_)
    for (const auto& p : controller_->parameters()) params_.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
  entered_ = false;
  current_ = -1;
  time_ = 0.0f;
  eventCursor_ = 0.0f;
  pendingState_ = -1;
  from_ = -1;
  fromFrozen_ = false;
  blendElapsed_ = 0.0f;
  blendDuration_ = 0.0f;
  info_ = StateInfo();
}

// Does no checking: callers must have a controller and a valid index.
const AnimatorController::State& Animator::stateDef(int index) const {
  return controller_->states()[static_cast<size_t>(index)];
}

StateInfo Animator::makeInfo(int index, float time) const {
  StateInfo info;
  if (!controller_ || index < 0) return info;
  const auto& s = stateDef(index);
  info.name = s.name;
  info.index = index;
  info.time = time;
  info.length = s.length;
  // Counts whole loops as well: 3 s into a 2 s state gives 1.5.
  info.normalizedTime = time / s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

// ---- parameters

void Animator::warnOnce(std::string message) const {
  // Messages are compared by their whole text, so a wrong name used every frame is logged once,
  // while each new name still gets its own warning.
  if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
  log::warning("animator on '", object().name(), "': ", message);
  warned_.push_back(std::move(message));
}

// The one gate to the parameter values: it returns null after a warning when the controller, name
// or type does not fit, and then setters do nothing and getters give false or 0. Int and Float are
// not converted into each other; Bool and Trigger are interchangeable when `triggerAsBool` is set.
// The pointer is good only until params_ is rebuilt.
Animator::Slot* Animator::slot(std::string_view name, Type type, bool triggerAsBool) const {
  if (!controller_) {
    warnOnce(log::concat("parameter '", name, "': the animator has no controller"));
    return nullptr;
  }
  const int i = controller_->findParameter(name);
  if (i < 0) {
    warnOnce(log::concat("there is no parameter named '", name, "'"));
    return nullptr;
  }
  const Type have = controller_->parameters()[static_cast<size_t>(i)].type;
  const bool boolish = (have == Type::Bool || have == Type::Trigger) && (type == Type::Bool || type == Type::Trigger);
  if (have != type && !(triggerAsBool && boolish)) {
    warnOnce(log::concat("parameter '", name, "' is a ", AnimatorController::parameterTypeName(have), ", not a ",
                         AnimatorController::parameterTypeName(type)));
    return nullptr;
  }
  return &params_[static_cast<size_t>(i)];
}

void Animator::setBool(std::string_view name, bool value) {
  if (Slot* s = slot(name, Type::Bool, true)) s->b = value;
}
bool Animator::getBool(std::string_view name) const {
  const Slot* s = slot(name, Type::Bool, true);
  return s && s->b;
}
void Animator::setInteger(std::string_view name, int value) {
  if (Slot* s = slot(name, Type::Int, false)) s->i = value;
}
int Animator::getInteger(std::string_view name) const {
  const Slot* s = slot(name, Type::Int, false);
  return s ? s->i : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (Slot* s = slot(name, Type::Float, false)) s->f = value;
}
float Animator::getFloat(std::string_view name) const {
  const Slot* s = slot(name, Type::Float, false);
  return s ? s->f : 0.0f;
}
// The trigger stays set until a transition that tests it is taken, or until resetTrigger() or
// reset() clears it.
void Animator::setTrigger(std::string_view name) {
  if (Slot* s = slot(name, Type::Trigger, true)) s->b = true;
}
void Animator::resetTrigger(std::string_view name) {
  if (Slot* s = slot(name, Type::Trigger, true)) s->b = false;
}
bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->findParameter(name) >= 0;
}
bool Animator::hasState(std::string_view name) const { return controller_ && controller_->findState(name) >= 0; }

// ---- playback requests

void Animator::play(std::string_view state, float normalizedTime) { crossFade(state, 0.0f, normalizedTime); }

// Only records the request; the next advance() carries it out. A later call replaces an earlier
// one, but an unknown name leaves the earlier request in place.
void Animator::crossFade(std::string_view state, float blendSeconds, float normalizedTime) {
  const int i = controller_ ? controller_->findState(state) : -1;
  if (i < 0) {
    warnOnce(log::concat("play: there is no state named '", state, "'"));
    return;
  }
  pendingState_ = i;
  pendingNormalized_ = std::max(0.0f, normalizedTime);
  pendingBlend_ = std::max(0.0f, blendSeconds);
}

// ---- transitions

bool Animator::holds(const AnimatorController::Transition& t, float windowStart, float now) const {
  // Without this a transition with neither conditions nor an exit time would hold on every frame.
  if (t.conditions.empty() && !t.hasExitTime) return false;
  if (t.hasExitTime) {
    const bool loop = stateDef(current_).loop;
    // In a looping state an exit time below 1 holds only in the frame that passes it, once per
    // loop, so the conditions must be true in that same frame. Otherwise it holds from then on,
    // and the conditions may come true later.
    const bool reached = loop && t.exitTime < 1.0f ? passedInSomeLoop(t.exitTime, windowStart, now) : now >= t.exitTime;
    if (!reached) return false;
  }
  for (const auto& c : t.conditions) {
    // A condition with no parameter behind it blocks its transition for good.
    if (c.parameter < 0) return false;
    const Slot& v = params_[static_cast<size_t>(c.parameter)];
    const Type type = controller_->parameters()[static_cast<size_t>(c.parameter)].type;
    const bool isFloat = type == Type::Float;
    const float f = isFloat ? v.f : static_cast<float>(type == Type::Int ? v.i : (v.b ? 1 : 0));
    const int i = type == Type::Int ? v.i : (isFloat ? static_cast<int>(v.f) : (v.b ? 1 : 0));
    // IfTrue and IfFalse also work on numbers, where any value other than 0 counts as true.
    const bool truthy = (type == Type::Bool || type == Type::Trigger) ? v.b : f != 0.0f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorController::ConditionMode::IfTrue:
        ok = truthy;
        break;
      case AnimatorController::ConditionMode::IfFalse:
        ok = !truthy;
        break;
      case AnimatorController::ConditionMode::Greater:
        ok = isFloat ? f > c.floatValue : i > c.intValue;
        break;
      case AnimatorController::ConditionMode::Less:
        ok = isFloat ? f < c.floatValue : i < c.intValue;
        break;
      case AnimatorController::ConditionMode::Equals:
        ok = isFloat ? f == c.floatValue : i == c.intValue;
        break;
      case AnimatorController::ConditionMode::NotEquals:
        ok = isFloat ? f != c.floatValue : i != c.intValue;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Any-state transitions go before those of the current state, and within each list the first that
// holds wins. Exit times are measured on the current state in both cases. Returns an index into
// transitions(), or -1.
int Animator::chooseTransition(float windowStart, float now) const {
  const auto& all = controller_->transitions();
  for (int index : controller_->anyStateTransitions()) {
    const auto& t = all[static_cast<size_t>(index)];
    // Keeps a condition that stays true from restarting the state on every frame.
    if (t.to == current_ && !t.canTransitionToSelf) continue;
    if (holds(t, windowStart, now)) return index;
  }
  for (int index : stateDef(current_).transitions)
    if (holds(all[static_cast<size_t>(index)], windowStart, now)) return index;
  return -1;
}

void Animator::switchTo(int state, float blendSeconds, float normalizedTime) {
  const int old = current_;
  // The exit callbacks run before the clock and current_ change, so they see the old state at the
  // time it was left.
  if (old >= 0) exitState(old);
  if (old >= 0 && blendSeconds > 0.0f) {
    if (blendDuration_ > 0.0f) {
      // Interrupting a blend: continue from what is on screen now.
      frozen_ = pose_;
      fromFrozen_ = true;
      // A frozen source has no state behind it, so it neither plays on nor adds root motion.
      from_ = -1;
    } else {
      // The old state keeps its own clock, so it plays on while it fades out.
      from_ = old;
      fromTime_ = time_;
      fromFrozen_ = false;
    }
    blendElapsed_ = 0.0f;
    blendDuration_ = blendSeconds;
  } else {
    from_ = -1;
    fromFrozen_ = false;
    blendElapsed_ = 0.0f;
    blendDuration_ = 0.0f;
  }
  current_ = state;
  time_ = normalizedTime * stateDef(state).length;
  // Entering at 0 puts the cursor at -0.000001, so an event marked 0 lies in the first window
  // (-0.000001, now] and fires. With the cursor at 0 it would be skipped.
  eventCursor_ = normalizedTime - kBeforeEntry;
  info_ = makeInfo(current_, time_);
  enterState(state);
}

// ---- callbacks and events

void Animator::enterState(int state) {
  const StateInfo info = makeInfo(state, state == current_ ? time_ : 0.0f);
  // switchTo() has already set current_ and time_, so a callback that asks the animator sees the
  // new state. A play() from here waits for the next advance().
  for (auto& b : behaviours_[static_cast<size_t>(state)]) b->onStateEnter(*this, info);
}
void Animator::exitState(int state) {
  const StateInfo info = makeInfo(state, time_);
  for (auto& b : behaviours_[static_cast<size_t>(state)]) b->onStateExit(*this, info);
}
void Animator::updateState(int state) {
  const StateInfo info = makeInfo(state, time_);
  for (auto& b : behaviours_[static_cast<size_t>(state)]) b->onStateUpdate(*this, info);
}

// Asked after each event callback, because any of them may have ended the run.
bool Animator::stillRunning() const { return isActiveAndEnabled() && !controllerPending_ && !resetPending_; }

// Fires the events of `state` whose marks lie in (windowStart, now]; false when a callback
// stopped this animator (disabled, reset it or replaced its controller).
bool Animator::fireEvents(int state, float windowStart, float now) {
  const auto& s = stateDef(state);
  for (const auto& e : s.events) {
    const float mark = std::clamp(e.normalizedTime, 0.0f, 1.0f);
    if (s.loop) {
      // One event fires once for each loop the window covers: mark 0.5 in (0.25, 2.75] starts at
      // k0 = 0 and fires for 0.5, 1.5 and 2.5. All firings of one event come before the next event
      // in the list, whatever their marks.
      const float k0 = std::max(0.0f, std::floor(windowStart - mark) + 1.0f);
      for (int n = 0; mark + k0 + static_cast<float>(n) <= now && n < kMaxLoopsPerFrame; ++n) {
        dispatchEvent(e.arg, e.operation);
        if (!stillRunning()) return false;
      }
    } else if (windowStart < mark && mark <= now) {
      dispatchEvent(e.arg, e.operation);
      if (!stillRunning()) return false;
    }
  }
  return true;
}

void Animator::dispatchEvent(const AnimationEventArg& arg, const std::string& name) {
  bool handled = false;
  Object& o = object();
  // The list is read again at every step, since a handler may add or remove components. Every
  // other enabled component is offered the event; one that handles it does not end the search, but
  // is spared callOperation().
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (c == this || !c->isActiveAndEnabled()) continue;
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c))
      if (receiver->onAnimationEvent(name, arg)) {
        handled = true;
        continue;
      }
    if (c->callOperation(name)) handled = true;
  }
  if (!handled) warnOnce(log::concat("animation event '", name, "' has no receiver"));
}

// ---- the update

float Animator::frameDelta(const Time& time) const {
  return updateMode_ == UpdateMode::UnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
}

// One frame runs in a fixed order: clock, root motion, events, then one transition at most or else
// the update callbacks, and last the pose. A frame that starts the animator or serves a play
// request only enters the state and writes its pose, without using the frame's time.
void Animator::advance(float deltaSeconds) {
  if (!controller_ || controller_->states().empty()) return;
  if (!bindTried_) rebind();
  // From here on setController() and reset() are put off, so every way out must pass through
  // finishUpdate(), or they would stay put off.
  updating_ = true;
  deltaPosition_ = glm::vec3(0.0f);

  if (!entered_ || pendingState_ >= 0) {
    int target = pendingState_ >= 0 ? pendingState_ : controller_->defaultStateIndex();
    const float at = pendingState_ >= 0 ? pendingNormalized_ : 0.0f;
    // With no state entered yet there is nothing to blend from, so the first entry is a cut.
    const float blendSeconds = pendingState_ >= 0 && entered_ ? pendingBlend_ : 0.0f;
    // Cleared before switchTo(), so that a request made by an enter or exit callback is kept for
    // the next frame.
    pendingState_ = -1;
    entered_ = true;
    switchTo(target, blendSeconds, at);
    writePose();
    finishUpdate();
    return;
  }

  // Negative speeds, here and on the state, count as 0: playback can stop but not run backwards.
  const float dt = std::max(0.0f, deltaSeconds * speed_);
  const auto& s = stateDef(current_);
  // Events use the cursor, which starts just before the entry time, while root motion uses the
  // true time in `before`.
  const float windowStart = eventCursor_;
  const float before = time_ / s.length;
  time_ += dt * std::max(0.0f, s.speed);
  const float now = time_ / s.length;
  eventCursor_ = now;
  info_ = makeInfo(current_, time_);

  // Root motion of this frame, blended like the pose.
  glm::vec3 move = rootDisplacement(current_, before, now);
  if (blendDuration_ > 0.0f) {
    // The blend runs on the animator's scaled time, so at speed 0 it stands still too.
    blendElapsed_ += dt;
    const float w = std::min(1.0f, blendElapsed_ / blendDuration_);
    if (from_ >= 0) {
      const auto& f = stateDef(from_);
      const float fromBefore = fromTime_ / f.length;
      fromTime_ += dt * std::max(0.0f, f.speed);
      move = rootDisplacement(from_, fromBefore, fromTime_ / f.length) * (1.0f - w) + move * w;
    }
    // Ended only after the old state's share of this frame's motion was added; writePose() then
    // samples the current state alone.
    if (blendElapsed_ >= blendDuration_) {
      blendDuration_ = 0.0f;
      from_ = -1;
      fromFrozen_ = false;
    }
  }
  // Worked out even when it is not applied to the object, so deltaPosition_ holds the frame's
  // motion either way.
  deltaPosition_ = object().transformDirection(move * rigScale_);
  if (applyRootMotion_ && deltaPosition_ != glm::vec3(0.0f)) object().translate(deltaPosition_, true);

  // A callback disabled, reset or replaced this animator, so no transition is taken and no pose
  // written.
  if (!fireEvents(current_, windowStart, now)) {
    finishUpdate();
    return;
  }
  const int t = chooseTransition(windowStart, now);
  if (t >= 0) {
    const auto& tr = controller_->transitions()[static_cast<size_t>(t)];
    // Only the triggers of the transition taken are used up; others stay set for later frames.
    // Clearing them before switchTo() lets an enter callback set the same trigger again.
    for (const auto& c : tr.conditions)
      if (c.parameter >= 0 && controller_->parameters()[static_cast<size_t>(c.parameter)].type == Type::Trigger)
        params_[static_cast<size_t>(c.parameter)].b = false;
    switchTo(tr.to, tr.blend, 0.0f);
  } else {
    // Skipped in a frame that switches, so a state's first update callback comes in a frame after
    // its enter callback.
    updateState(current_);
  }
  writePose();
  finishUpdate();
}

void Animator::finishUpdate() {
  // Must come first, or the reset() calls below would put themselves off again. A new controller
  // also covers a waiting reset, as applyController() ends in one.
  updating_ = false;
  if (controllerPending_) {
    controllerPending_ = false;
    controller_ = std::move(pendingController_);
    pendingController_.reset();
    applyController();
  } else if (resetPending_) {
    reset();
  }
}

// ---- poses

Pose Animator::sampleState(int state, float normalizedTime) const {
  const auto& s = stateDef(state);
  return s.clip ? s.clip->sample(normalizedTime) : Pose();
}

// The clip's ground travel between two normalized times, in character space at the standard
// height; a one-shot clip stops moving once it has ended.
glm::vec3 Animator::rootDisplacement(int state, float fromNormalized, float toNormalized) const {
  const auto& s = stateDef(state);
  if (!s.clip || s.clip->rootVelocity() == glm::vec3(0.0f)) return glm::vec3(0.0f);
  float a = std::max(0.0f, fromNormalized), b = std::max(0.0f, toNormalized);
  if (!s.loop) {
    a = std::min(a, 1.0f);
    b = std::min(b, 1.0f);
  }
  // Normalized time keeps growing over loops, so no wrapping is needed: at 1.5 units per second, a
  // 2 s clip going from 0.75 to 1.25 moves 1.5 * 2 * 0.5 = 1.5 units. The clip's own length
  // counts, so a state of another length covers the same ground per loop.
  return s.clip->rootVelocity() * s.clip->length() * (b - a);
}

void Animator::writePose() {
  if (!human_ || current_ < 0) return;
  Pose target = sampleState(current_, time_ / stateDef(current_).length);
  if (blendDuration_ > 0.0f) {
    Pose source = fromFrozen_ ? frozen_ : from_ >= 0 ? sampleState(from_, fromTime_ / stateDef(from_).length) : pose_;
    target = Pose::blend(source, target, blendElapsed_ / blendDuration_);
  }
  // Kept as the source for the next blend if that one interrupts this one.
  pose_ = target;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const BoneSlot& b = bones_[static_cast<size_t>(i)];
    Object* o = b.object.get();
    if (!o) continue;
    // Pose rotations are relative to the bone's rest rotation. Only the hips are moved as well;
    // the other bones keep their local positions.
    o->setLocalRotation(b.restRotation * pose_.rotations[static_cast<size_t>(i)]);
    if (i == boneIndex(HumanBone::Hips)) o->setLocalPosition(b.restPosition + pose_.hipsOffset * rigScale_);
  }
}

// ---- rig

void Animator::rebind() {
  bindTried_ = true;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    Object* found = object().findDescendant(humanBoneName(boneAt(i)));
    // setBone() takes the object's present transform as its rest pose. Binding the same object
    // again after it was animated would make an animated pose the rest pose, so that is skipped.
    if (found && bones_[static_cast<size_t>(i)].object.get() != found) setBone(boneAt(i), found);
  }
}

// Call this while the object stands in its rest pose. Passing null unbinds the bone, and without
// hips the animator writes no pose and runs no IK.
void Animator::setBone(HumanBone bone, Object* o) {
  BoneSlot& b = bones_[static_cast<size_t>(boneIndex(bone))];
  b.object = o;
  if (o) {
    b.restRotation = o->localRotation();
    b.restPosition = o->localPosition();
  }
  human_ = bones_[static_cast<size_t>(boneIndex(HumanBone::Hips))].object.get() != nullptr;
  const BoneSlot& spine = bones_[static_cast<size_t>(boneIndex(HumanBone::Spine))];
  const float standard = glm::length(HumanoidRig::restOffset(HumanBone::Spine));
  // Compares the spine's rest offset with the standard rig's: half the distance gives 0.5, which
  // halves hip offsets and root motion. The floor keeps the scale above zero.
  rigScale_ = spine.object ? std::max(1e-3f, glm::length(spine.restPosition) / standard) : 1.0f;
}

Object* Animator::boneTransform(HumanBone bone) const {
  return bones_[static_cast<size_t>(boneIndex(bone))].object.get();
}

Object* Animator::boneTransform(std::string_view boneName) const {
  const auto bone = humanBoneFromName(boneName);
  return bone ? boneTransform(*bone) : nullptr;
}

// ---- inverse kinematics

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  // Stored as given, unlike the goal weights below, which are clamped to 0..1.
  auto& l = ik_.lookAt();
  l.weight = weight;
  l.bodyWeight = bodyWeight;
  l.headWeight = headWeight;
  l.eyesWeight = eyesWeight;
  l.clampWeight = clampWeight;
}
void Animator::setLookAtPosition(const glm::vec3& p) { ik_.lookAt().position = p; }
void Animator::setIKPosition(IKGoal g, const glm::vec3& p) { ik_.goal(g).position = p; }
void Animator::setIKRotation(IKGoal g, const glm::quat& r) { ik_.goal(g).rotation = r; }
void Animator::setIKPositionWeight(IKGoal g, float w) { ik_.goal(g).positionWeight = std::clamp(w, 0.0f, 1.0f); }
void Animator::setIKRotationWeight(IKGoal g, float w) { ik_.goal(g).rotationWeight = std::clamp(w, 0.0f, 1.0f); }
void Animator::setIKHintPosition(IKGoal g, const glm::vec3& p) { ik_.goal(g).hint = p; }
void Animator::setIKHintPositionWeight(IKGoal g, float w) { ik_.goal(g).hintWeight = std::clamp(w, 0.0f, 1.0f); }

// Runs after every animator has advanced, so a target may sit on another animated character. The
// components set their goals and weights in onAnimatorIK(), and the solver then works on the pose
// writePose() left.
void Animator::runIKPass() {
  if (!human_ || !entered_) return;
  Object& o = object();
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (c != this && c->isActiveAndEnabled()) c->onAnimatorIK(0);
    if (!isActiveAndEnabled()) return;
  }
  std::array<Object*, kHumanBoneCount> bones{};
  for (int i = 0; i < kHumanBoneCount; ++i) bones[static_cast<size_t>(i)] = bones_[static_cast<size_t>(i)].object.get();
  ik_.apply(bones, o);
  // Weights last for one pass, so a component has to set them again every frame; once it stops,
  // the limb goes back to the animation.
  ik_.resetWeights();
}

// ---- lifecycle

void Animator::onEnable() { AnimationSystem::of(engine()).add(this); }

void Animator::onDisable() {
  // Looks the system up without adding it, so disabling an animator never creates one.
  if (auto* system = engine().subsystem<AnimationSystem>()) system->remove(this);
}

// Does nothing, and logs nothing, when the object is null or has no Animator.
void setTrigger(Object* object, std::string_view trigger) {
  if (Animator* a = object ? object->getComponent<Animator>() : nullptr) a->setTrigger(trigger);
}

}  // namespace sl
