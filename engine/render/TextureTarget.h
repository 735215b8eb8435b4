// A texture that can be drawn into: a framebuffer whose colour is a sampled RGBA texture, with
// depth, optionally drawn multisampled and resolved into the texture. The texture holds the
// picture bottom row first, as GL draws it. Works on GLES 3 and WebGL 2 alike.
#pragma once

#include "engine/render/GlHeaders.h"

namespace sl {

class TextureTarget {
 public:
  TextureTarget(int width, int height, int samples = 4);
  ~TextureTarget();
  TextureTarget(const TextureTarget&) = delete;
  TextureTarget& operator=(const TextureTarget&) = delete;

  bool valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Binds it for drawing (the multisampled buffers when there are some).
  void bind() const;
  // Makes what was drawn since bind() the texture's content.
  void resolve() const;
  GLuint texture() const { return texture_; }
  // Frees what only drawing needs, the depth and multisampled buffers (at 4 samples eight
  // times the texture's size), and keeps the texture with its picture. A target left so can no
  // longer be drawn into.
  void keepTextureOnly();
  bool textureOnly() const { return textureOnly_; }

 private:
  int width_, height_, samples_;
  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  bool valid_ = false;
  bool textureOnly_ = false;
};

}  // namespace sl
