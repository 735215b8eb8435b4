// Chooses the scale a window draws its 3-D views at, so a slow renderer holds its frame rate:
// when frames take longer than their budget it draws fewer pixels, and when they have time to
// spare it tries more again. It judges by the median of a run of frames, so a single stall (a
// shader compiled on first use, a level loading) does not move it, and each time a larger scale
// proves too slow it waits twice as long before trying it again, so it settles instead of
// swinging. Where drawing fewer pixels does not make frames faster (the time goes elsewhere,
// or the machine is busy) it goes back up a step and stays there for a while: a blurrier
// picture that is no faster is no gain. Times are seconds.
#pragma once

#include <vector>

namespace sl {

class RenderScaler {
 public:
  static constexpr int kFramesJudged = 31;
  static constexpr float kStep = 0.1f;

  explicit RenderScaler(float minScale = 0.5f) : min_(minScale) {}

  // One frame done: `work` is what it took without the pacing wait, `budget` what it may take.
  // Returns the scale for the frames that follow.
  float frameDone(double work, double budget);
  float scale() const { return scale_; }

 private:
  void stepUp();

  float min_;
  float scale_ = 1.0f;
  std::vector<double> frames_;
  int comfortable_ = 0;   // frames in a row judged to have time to spare
  int waitToGrow_ = 120;  // how many of those before a larger scale is tried
  bool grewLast_ = false;
  bool shrankLast_ = false;
  double medianBefore_ = 0.0;  // the frames' median before the last step down
  float floor_ = 0.0f;         // no step down below this while floorFrames_ last
  int floorFrames_ = 0;
};

}  // namespace sl
