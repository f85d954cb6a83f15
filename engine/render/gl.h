#pragma once
// OpenGL 3.3 core entry points. On desktop Linux, Mesa's libGL exports every core function, so the
// prototypes are used directly instead of a loader; shaders stay within what OpenGL ES 3 accepts.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
