#pragma once
// The two OpenGL dialects the renderer speaks: desktop OpenGL 3.3 core, and OpenGL ES 3.0 (WebGL 2)
// in the browser build. The shaders are written once, for 3.3; what ES needs differently lives here.
#include <string>

#include <epoxy/gl.h>

namespace romp {

// The shader source for the dialect built for: in ES the "#version 330 core" line becomes
// "#version 300 es" with the precision every stage needs; unchanged on the desktop.
std::string ShaderSourceForProfile(const char* source);

// Wrapping of the bound shadow-map texture: a white border on the desktop, so samples outside the map
// are lit; ES has no border, and clamping to the edge is safe because the shader never lets samples
// outside the map shadow anything.
void SetShadowMapWrap();

}  // namespace romp
