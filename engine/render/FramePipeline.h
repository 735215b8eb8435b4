// Frames drawn offscreen and read back for a window that shows what the CPU copies into it, one
// frame behind. While the drawing threads of a software rasteriser still fill in frame N, the
// main thread goes on to draw frame N+1 into the other of two pictures, and a reader thread, on
// a context of its own that shares the pictures, waits for frame N and copies its pixels out.
// There the main thread's part of a frame (vertices, sorting triangles into tiles) and the
// drawing threads' part (the pixels) take about as long as each other, so a frame no longer
// waits for both in turn.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/GlHeaders.h"

namespace sl {

class EglContext;

class FramePipeline {
 public:
  // `context` is current on the calling thread, which draws every frame. Without a second
  // context, frames are read back on the calling thread as they are handed over.
  explicit FramePipeline(const EglContext& context);
  ~FramePipeline();
  FramePipeline(const FramePipeline&) = delete;
  FramePipeline& operator=(const FramePipeline&) = delete;

  // Whether a reader thread reads frames back while the next ones are drawn.
  bool pipelined() const { return reader_.joinable(); }
  // Binds the picture the next frame is drawn into, `width` × `height` (made anew at a new size,
  // once the frames in flight have been read). False when the driver cannot draw into it.
  bool bind(int width, int height);
  // Hands over the frame drawn since bind().
  void submit();
  // Waits for the frame handed over before the last one (pipelined) or the last one (not), then
  // lends `use` its pixels: RGBA bytes, the bottom row first as GL reads them. Every frame handed
  // over is given out once; false when there is none to give.
  bool take(const std::function<void(const uint8_t* rgba, int width, int height)>& use);

 private:
  struct Slot {
    GLuint fbo = 0, color = 0;
  };
  void makePictures(int width, int height);
  void dropPictures();
  // Waits until every frame handed over is read, and lets them go.
  void drain();
  void readLoop();
  void readInto(GLuint fbo, int width, int height);

  std::unique_ptr<EglContext> readerContext_;
  Slot slots_[2];
  GLuint depth_ = 0;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
  long generation_ = 0;  // counts the times the pictures were made

  std::mutex mutex_;
  std::condition_variable changed_;
  struct Job {
    long frame = -1;
    int slot = 0;
    GLuint color = 0;  // the picture's colour renderbuffer
    long generation = 0;
    int width = 0, height = 0;
    GLsync fence = nullptr;
  };
  std::vector<Job> queue_;  // handed over, not yet read, oldest first
  long submitted_ = 0;      // frames handed over
  long read_ = -1;          // the last frame read into pixels_
  long taken_ = -1;         // the last frame given out
  bool quit_ = false;
  std::vector<uint8_t> pixels_;
  int pixelsWidth_ = 0, pixelsHeight_ = 0;
  std::thread reader_;
};

}  // namespace sl
