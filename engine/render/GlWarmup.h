#pragma once
// Runs each of the renderer's programs once, in the states its passes draw with, on a GL context of
// its own (current on the calling thread), into tiny framebuffers shaped like the renderer's: the
// shadow map, the multisampled scene, the window. Drivers that compile a program's machine code at its
// first draw in each state (Mesa's software rasteriser among them) keep that code in their shader
// cache, so when it runs on a worker thread while the first scene builds, the renderer's own first
// draws find it there instead of compiling it in the frame. The renderer works the same without it.
namespace romp {

// samples: the renderer's multisample count (GlRenderer::MsaaSamples). Returns false if a program
// did not build (nothing is lost: the renderer builds its own).
bool WarmUpGlPrograms(int samples);

}  // namespace romp
