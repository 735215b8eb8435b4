// A piece of the engine that the frame loop drives: physics, animation, input, audio, ui.
// See Component.h for where each hook falls in a frame.
// Convention: a subsystem offers `static X& of(Engine&)`, which finds it or adds it.
#pragma once

namespace sl {

class Engine;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  Subsystem() = default;
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;

  // Subsystems run in ascending order (ties: in the order they were added). Input runs early so
  // the frame sees this frame's touches; the preference store runs last.
  virtual int order() const { return 0; }

  virtual void beginFrame(Engine&) {}
  // One physics step of `step` seconds, after the components' fixedUpdate hooks.
  virtual void fixedStep(Engine&, float step) { (void)step; }
  // After update hooks, scheduled operations and routines: animation and its IK pass.
  virtual void afterUpdate(Engine&) {}
  // After the lateUpdate hooks: sound listener, UI layout.
  virtual void afterLateUpdate(Engine&) {}
  virtual void endFrame(Engine&) {}
  virtual void sceneUnloading(Engine&) {}
  virtual void sceneLoaded(Engine&) {}
  // The application lost (true) or regained (false) focus.
  virtual void applicationPaused(Engine&, bool paused) { (void)paused; }
  virtual void applicationQuitting(Engine&) {}
};

}  // namespace sl
