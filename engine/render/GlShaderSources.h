#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace romp::shaders {

// Instanced toon-lit meshes. Per-vertex: position, normal, colour; per-instance: model rows, normal
// matrix columns with the ramp threshold, softness and rim in their w, colour, emission with gloss,
// shade tint with the receive-shadows flag.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, for the shadow map; reads the same instance layout.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Full-screen sky gradient with a halo round the sun.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Instanced particles: billboards and tumbling quads, premultiplied alpha.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Coloured lines.
extern const char* const kLineVertex;
extern const char* const kLineFragment;
// 2D triangles in pixels.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace romp::shaders
