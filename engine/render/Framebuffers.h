// The pieces offscreen framebuffers are built from, shared by the screen's offscreen target and
// the textures cameras draw into.
#pragma once

#include "engine/render/GlHeaders.h"

namespace sl::gl {

// The sample count to ask for: at most what the implementation offers, and 0 instead of 1.
int usableSamples(int samples);
// A new renderbuffer of that format (multisampled when samples > 0), attached to the bound
// framebuffer.
GLuint attachRenderbuffer(GLenum attachment, GLenum format, int samples, int width, int height);
// Whether the bound framebuffer is complete; logs why not, naming it `what`.
bool framebufferComplete(const char* what);

}  // namespace sl::gl
