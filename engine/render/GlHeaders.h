// The OpenGL ES 3.0 API the renderer is written against (GLSL ES 3.00), the same on desktop,
// headless EGL and WebGL 2.
#pragma once

#include <GLES3/gl3.h>
