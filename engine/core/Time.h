// Frame time, the global time scale and the physics step length.
#pragma once

#include <cstdint>

namespace sl {

class Time {
 public:
  // Scaled seconds of the current frame; inside a physics step, the step length. It reads the
  // time scale as it is now, so a component that freezes the game sees a frozen frame at once.
  float deltaTime() const {
    if (inFixedStep_) return fixedDeltaTime_;
    return (unscaledDeltaTime_ < maximumDeltaTime_ ? unscaledDeltaTime_ : maximumDeltaTime_) * timeScale_;
  }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game time: the sum of scaled frame times. Stands still while the time scale is 0.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }
  uint64_t fixedStepCount() const { return fixedStepCount_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 1e-6f ? step : 1e-6f; }
  // The most scaled time one frame may take, so a long stall does not run hundreds of steps.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float t) { maximumDeltaTime_ = t; }
  bool inFixedStep() const { return inFixedStep_; }
  // The frame rate a windowed host holds its frames to, to save a battery; 0 runs at the
  // display's own rate. Headless loops ignore it.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }

 private:
  friend class Engine;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  uint64_t frameCount_ = 0;
  uint64_t fixedStepCount_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  bool inFixedStep_ = false;
  int targetFrameRate_ = 0;
};

}  // namespace sl
