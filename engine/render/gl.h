#pragma once
// OpenGL 3.3 core entry points. On desktop Linux, Mesa's libGL exports every core function, so the
// prototypes are used directly instead of a loader; shaders stay within what OpenGL ES 3 accepts.
// In a browser the context is WebGL 2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten.h>
#define VT_GL_VERSION_LINE "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#define VT_GL_VERSION_LINE "#version 330 core\n"
#endif

#include <cstring>
#include <initializer_list>

// A 2D texture with clamped edges, bound. Pictures are scaled and want GL_LINEAR; the glyph atlas
// is drawn texel for pixel, where GL_NEAREST gives the same picture and costs a software
// rasteriser much less per pixel.
inline GLuint createClampTexture(GLint filter) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

// Whether the GL driver draws in software (Mesa's llvmpipe, softpipe or swrast; a browser's
// SwiftShader). Needs a current context.
inline bool softwareRenderer() {
#ifdef __EMSCRIPTEN__
  // WebGL names itself ("WebKit WebGL"); the driver underneath is told by an extension, where the
  // browser offers it.
  return EM_ASM_INT({
    const ext = GLctx && GLctx.getExtension('WEBGL_debug_renderer_info');
    const name = ext ? String(GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL)) : "";
    return /SwiftShader|llvmpipe|softpipe|swrast|Software Rasterizer/.test(name) ? 1 : 0;
  }) != 0;
#else
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
#endif
}
