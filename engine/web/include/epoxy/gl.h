#pragma once
// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions emscripten
// links directly. The desktop-only names the renderer mentions (behind kWebBuild) get their values so
// that the shared code compiles; they are never passed to WebGL.
#include <GLES3/gl3.h>

#ifndef GL_CLAMP_TO_BORDER
#define GL_CLAMP_TO_BORDER 0x812D
#endif
#ifndef GL_TEXTURE_BORDER_COLOR
#define GL_TEXTURE_BORDER_COLOR 0x1004
#endif

inline int epoxy_gl_version() {
  return 30;
}
