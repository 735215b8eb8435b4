// How long a windowed main loop waits after a frame: it holds the frames to the display's
// refresh (unless vsync already waits for it) and to a frame-rate cap, whichever is slower.
// It keeps a deadline per frame rather than waiting a fixed time after each one, so the
// rate holds however long the frames take and however coarse the host's sleep is; a frame
// that falls more than one interval behind starts the deadlines again from itself instead of
// rushing to catch up. Times are seconds on any steady clock.
#pragma once

namespace sl {

class FramePacer {
 public:
  void setRefreshRate(double hz) { refreshRate_ = hz > 1.0 ? hz : 1.0; }
  // Whether presenting a frame already waits for the display.
  void setVsync(bool waits) { vsync_ = waits; }
  // Frames per second at most; 0 for no cap.
  void setFrameCap(int fps) { frameCap_ = fps > 0 ? fps : 0; }

  // The seconds between frames it holds to; 0 when nothing needs holding.
  double interval() const;
  // Called when a frame that began at `frameStart` is done at `now`: how long to wait before
  // the next one begins.
  double waitAfter(double frameStart, double now);

 private:
  double refreshRate_ = 60.0;
  bool vsync_ = false;
  int frameCap_ = 0;
  double nextFrame_ = -1.0;
};

}  // namespace sl
