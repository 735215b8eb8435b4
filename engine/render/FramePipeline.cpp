// Two offscreen pictures, drawn in turn, read back one frame behind on a thread of their own.
#include "engine/render/FramePipeline.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/EglContext.h"
#include "engine/render/Framebuffers.h"

namespace sl {

FramePipeline::FramePipeline(const EglContext& context) {
  readerContext_ = context.shared();
  if (!readerContext_->valid()) {
    log::info("render: frames are read back as they are drawn (", readerContext_->error(), ")");
    readerContext_.reset();
    return;
  }
  reader_ = std::thread([this] { readLoop(); });
}

FramePipeline::~FramePipeline() {
  if (reader_.joinable()) {
    drain();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    reader_.join();
  }
  readerContext_.reset();
  dropPictures();
}

void FramePipeline::makePictures(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  complete_ = true;
  for (Slot& s : slots_) {
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    s.color = gl::attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, width_, height_);
    // One depth buffer serves both: the driver draws the frames in the order they were given.
    if (!depth_)
      depth_ = gl::attachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 0, width_, height_);
    else
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = gl::framebufferComplete("window picture") && complete_;
  }
  ++generation_;
}

void FramePipeline::dropPictures() {
  for (Slot& s : slots_) {
    if (s.color) glDeleteRenderbuffers(1, &s.color);
    if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
    s = Slot{};
  }
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  depth_ = 0;
  width_ = height_ = 0;
}

bool FramePipeline::bind(int width, int height) {
  if (width != width_ || height != height_) {
    drain();
    dropPictures();
    makePictures(width, height);
  }
  if (reader_.joinable()) {
    // The picture was last drawn two frames ago: wait until that frame has been read. A frame
    // older than that which no one took is let go, so the reader can move on.
    std::unique_lock<std::mutex> lock(mutex_);
    taken_ = std::max(taken_, submitted_ - 3);
    changed_.notify_all();
    changed_.wait(lock, [this] { return read_ >= submitted_ - 2; });
  }
  glBindFramebuffer(GL_FRAMEBUFFER, slots_[submitted_ % 2].fbo);
  return complete_;
}

void FramePipeline::submit() {
  const Slot& slot = slots_[submitted_ % 2];
  if (!reader_.joinable()) {
    readInto(slot.fbo, width_, height_);
    read_ = submitted_++;
    return;
  }
  Job job;
  job.frame = submitted_;
  job.slot = static_cast<int>(submitted_ % 2);
  job.color = slot.color;
  job.generation = generation_;
  job.width = width_;
  job.height = height_;
  job.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Starts the drawing threads on the frame, and lets the fence signal.
  glFlush();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(job);
    ++submitted_;
  }
  changed_.notify_all();
}

bool FramePipeline::take(const std::function<void(const uint8_t* rgba, int width, int height)>& use) {
  std::unique_lock<std::mutex> lock(mutex_);
  const long wanted = submitted_ - (reader_.joinable() ? 2 : 1);
  if (wanted < 0 || wanted <= taken_) return false;
  while (read_ < wanted) {
    // An older frame no one took holds the reader up: let it go.
    if (taken_ < read_) {
      taken_ = read_;
      changed_.notify_all();
    }
    changed_.wait(lock);
  }
  // The reader writes the pixels again only once they are taken, so they are used unlocked.
  lock.unlock();
  if (use && !pixels_.empty()) use(pixels_.data(), pixelsWidth_, pixelsHeight_);
  lock.lock();
  taken_ = read_;
  lock.unlock();
  changed_.notify_all();
  return true;
}

void FramePipeline::drain() {
  if (!reader_.joinable()) {
    taken_ = read_;
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (!queue_.empty()) {
    taken_ = read_;
    changed_.notify_all();
    changed_.wait(lock);
  }
  taken_ = read_;
}

void FramePipeline::readInto(GLuint fbo, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  pixelsWidth_ = width;
  pixelsHeight_ = height;
}

void FramePipeline::readLoop() {
  readerContext_->makeCurrent();
  GLuint fbos[2] = {0, 0};
  long attached[2] = {-1, -1};  // the generation of pictures each framebuffer reads
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return quit_ || (!queue_.empty() && taken_ >= read_); });
      if (quit_) break;
      job = queue_.front();
    }
    // The frame is complete once the drawing threads have passed its fence.
    while (glClientWaitSync(job.fence, 0, 100'000'000) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(job.fence);
    GLuint& fbo = fbos[job.slot];
    if (attached[job.slot] != job.generation) {
      if (!fbo) glGenFramebuffers(1, &fbo);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
      glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, job.color);
      attached[job.slot] = job.generation;
    }
    readInto(fbo, job.width, job.height);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      read_ = job.frame;
      queue_.erase(queue_.begin());
    }
    changed_.notify_all();
  }
  glDeleteFramebuffers(2, fbos);
  readerContext_->releaseThread();
}

}  // namespace sl
