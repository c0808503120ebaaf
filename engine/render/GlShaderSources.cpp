/*
 * Holds the GLSL text for drawing meshes, their shadow depth, the sky, particles, lines and
 * sprites. Vertex stages place the geometry and hand interpolated or flat values to the fragment
 * stage of the same pair, so names and types must agree between the two. Attribute locations are a
 * contract with the C++ code that sets up the vertex arrays, and uniform names are looked up as
 * strings, where a misspelt one fails without an error. Particles output premultiplied colour
 * while meshes, lines and sprites leave it straight, so the blend function must suit the program.
 * The literals open directly with #version because GLSL allows no code before it.
 */
#include "engine/render/GlShaderSources.h"

namespace romp::shaders {

// The world position is three dot products with the model rows, whose w holds the translation
// since p.w is 1. The normal may leave here at any length; the fragment stage normalizes it. aTint
// 0 means no tint, 1 to 4 pick a component of iTints, and larger values are clamped to 4. The
// picked integer unpacks with red in the low byte: aTint 2 with iTints[1] = 0xFF0080FF gives (1.0,
// 0.502, 0.0, 1.0). The ramp values travel in the spare w of the normal columns.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;
layout(location = 11) in vec4 iShade;
layout(location = 12) in uvec4 iTints;
layout(location = 13) in uint aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vShade;
flat out vec3 vRamp;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
  vec4 tint = vec4(1.0);
  if (aTint > 0u) tint = vec4((uvec4(iTints[min(aTint, 4u) - 1u]) >> uvec4(0u, 8u, 16u, 24u)) & 0xFFu) / 255.0;
  vColor = iColor * aColor * tint;
  vEmission = iEmission;
  vShade = iShade;
  vRamp = vec3(iNormal0.w, iNormal1.w, iNormal2.w);
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// The ramp turns the light angle into a toon step; its softness must be above 0, as smoothstep is
// undefined for equal edges. Shadows are looked up only where the ramp is above 0, since elsewhere
// they change nothing. uShadowMatrix must yield 0..1 coordinates without a divide by w, and points
// outside the map count as lit. If the first four taps sum to 2 and five of the other eight are
// lit, the result is 7/12. With a fade distance of 50 m, shadows weaken from 40 m of view depth.
// Emission is added after lighting, so shadows don't dim it, but fog covers it.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vShade;
flat in vec3 vRamp;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;   // colour x intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;     // start, end (metres); end <= start: no fog
uniform int uShadowsOn;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams; // filter radius (uv), normal offset (m), strength, fade distance (m)
uniform float uShadowBias;  // depth bias in shadow-map depth units
out vec4 oColor;

// A Poisson disc; the first four taps lie far out, one to each side.
const vec2 kDisc[12] = vec2[](
  vec2(-0.840, -0.074), vec2(0.962, -0.195), vec2(0.519, 0.767), vec2(0.185, -0.893),
  vec2(-0.326, -0.406), vec2(-0.696, 0.457), vec2(-0.203, 0.621), vec2(0.473, -0.480),
  vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float ShadowAt(vec3 world, vec3 n) {
  vec3 p = (uShadowMatrix * vec4(world + n * uShadowParams.y, 1.0)).xyz;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four far taps first: away from a shadow's edge they agree, and the other eight are not needed.
  float sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    sum += textureLod(uShadowMap, vec3(p.xy + kDisc[i] * uShadowParams.x, p.z - uShadowBias), 0.0);
  }
  if (sum < 0.001 || sum > 3.999) return sum * 0.25;
  for (int i = 4; i < 12; ++i) {
    sum += textureLod(uShadowMap, vec3(p.xy + kDisc[i] * uShadowParams.x, p.z - uShadowBias), 0.0);
  }
  return sum / 12.0;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 1e-4);
  vec3 l = -uLightDir;
  float ndl = dot(n, l);
  float ramp = smoothstep(vRamp.x - vRamp.y, vRamp.x + vRamp.y, ndl);
  float shadow = 1.0;
  if (uShadowsOn == 1 && vShade.w > 0.5 && ramp > 0.0) {
    shadow = ShadowAt(vWorld, n);
    float depth = dot(vWorld - uCameraPos, uCameraForward);
    shadow = mix(shadow, 1.0, smoothstep(uShadowParams.w * 0.8, uShadowParams.w, depth));
    shadow = mix(1.0, shadow, uShadowParams.z);
  }
  float lit = ramp * shadow;
  vec3 shade = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * vShade.rgb;
  vec3 light = max(uLightColor * mix(0.78, 1.0, clamp(ndl, 0.0, 1.0)), shade);
  vec3 base = vColor.rgb;
  vec3 c = base * mix(shade, light, lit);
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * vRamp.z;
  c += rim * mix(shade, light, lit) * 0.45;
  if (vEmission.w > 0.0) {
    vec3 h = normalize(l + v);
    float s = pow(max(dot(n, h), 0.0), mix(24.0, 400.0, vEmission.w));
    c += smoothstep(0.45, 0.55, s) * lit * uLightColor * 0.35;
  }
  c += vEmission.rgb;
  if (uFogRange.y > uFogRange.x) {
    float f = clamp((dist - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c = mix(c, uFogColor, f * f * (3.0 - 2.0 * f));
  }
  oColor = vec4(c, vColor.a);
}
)";

// Must place vertices exactly as kMeshVertex does, or shadows would come away from their meshes.
// It keeps locations 0 and 3 to 5 so that the mesh vertex arrays can be used unchanged.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Empty because the rasterizer writes depth by itself and there is no colour output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Needs a draw of three vertices and no attributes. IDs 0, 1 and 2 become (-1,-1), (3,-1) and
// (-1,3), one triangle that covers the screen without a diagonal seam. With z equal to w the depth
// is 1.0, the far plane, so a depth test against a buffer cleared to 1 has to accept equal values.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray is the line between the pixel's unprojected near and far points. Layers are painted
// in order, so the skyline covers clouds and sea. A plane is met at height / y: 300 m up at y =
// 0.1 is 3000 m away, which is why clouds stop at y = 0.03 and the sea clamps its divisor. The
// footprint is divided by the slope again because grazing rays stretch a pixel over the plane. In
// Billows, 1.54 is log2(2.9), matching the finer octave's scale. Skyline heights are elevations in
// radians, with +z at the middle of the texture and +x at 0.75.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;
uniform float uSunGlow;
uniform vec4 uSunDisc;   // colour, cosine of the disc's radius (above 1: no disc)
uniform sampler2D uNoise;    // tiling billows: r broad, g fine
uniform sampler2D uSkyline;  // per azimuth: far top, far bottom, near top, near bottom
uniform float uTime;
uniform vec4 uClouds;        // cover, height above the camera, 1 / scale, on
uniform vec2 uCloudDrift;
uniform vec3 uCloudColor;
uniform vec3 uCloudShade;
uniform vec4 uSea;           // height, 1 / scale, fade end, on
uniform vec3 uSeaColor;
uniform vec3 uSeaShade;
uniform vec3 uFogColor;
uniform int uSkylineOn;
uniform vec3 uFarColor;
uniform vec3 uNearColor;
out vec4 oColor;
uniform float uPixelAngle;   // radians one pixel spans
// Two octaves at a level of detail chosen from the footprint of a pixel, so the branches below need
// no screen slopes and only the pixels that show a layer pay for it.
float Billows(vec2 p, float footprint) {
  float lod = log2(max(footprint * 256.0, 1.0));
  return textureLod(uNoise, p, lod).r * 0.68 + textureLod(uNoise, p * 2.9 + vec2(0.37, 0.61), lod + 1.54).g * 0.32;
}
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec3 dir = normalize(a.xyz / a.w - b.xyz / b.w);
  float y = dir.y;
  vec3 c = y > 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.7, y)) : mix(uHorizon, uBottom, smoothstep(0.0, 0.5, -y));
  float toSun = max(dot(dir, uSunDir), 0.0);
  c += uSunColor * uSunGlow * pow(toSun, 16.0);
  float disc = smoothstep(uSunDisc.w - 0.00004, uSunDisc.w + 0.00004, toSun);
  c = mix(c, uSunDisc.rgb, disc);

  // Clouds above and the sea below, each a textured plane met by the view ray.
  if (y > 0.03 && uClouds.w > 0.5) {
    float t = uClouds.y / y;
    vec2 at = (uCameraPos.xz + dir.xz * t + uCloudDrift * uTime) * uClouds.z;
    float cloud = Billows(at, t * uPixelAngle / y * uClouds.z);
    float cover = smoothstep(1.0 - uClouds.x, 1.0 - uClouds.x + 0.28, cloud);
    cover *= smoothstep(0.03, 0.22, y);  // thin out into the haze near the horizon
    vec3 puff = mix(uCloudShade, uCloudColor, smoothstep(0.45, 0.9, cloud));
    puff += uSunColor * 0.12 * pow(toSun, 6.0);
    c = mix(c, puff, cover * 0.92);
  }
  if (y <= 0.0 && uSea.w > 0.5) {
    float down = max(-y, 0.0005);
    float t = max(uCameraPos.y - uSea.x, 1.0) / down;
    float fade = smoothstep(0.0, uSea.z, t);
    vec3 sea = uFogColor;
    if (fade < 0.999) {
      vec2 at = (uCameraPos.xz + dir.xz * t) * uSea.y + uCloudDrift * uTime * uSea.y * 0.25;
      float billow = Billows(at, t * uPixelAngle / down * uSea.y);
      sea = mix(uSeaShade, uSeaColor, smoothstep(0.25, 0.8, billow));
      sea += uSunColor * 0.06 * smoothstep(0.6, 0.9, billow);
    }
    c = mix(sea, uFogColor, sqrt(fade));
  }

  // The skyline: far row first, the near one over it, each fading into the haze at its foot.
  if (uSkylineOn == 1 && y < 0.25 && y > -0.06) {
    float azimuth = atan(dir.x, dir.z) * 0.15915494 + 0.5;
    vec4 s = texture(uSkyline, vec2(azimuth, 0.5));
    float e = asin(clamp(y, -1.0, 1.0));
    float edge = 0.0012;
    float far = smoothstep(s.y - edge, s.y + edge, e) * (1.0 - smoothstep(s.x - edge, s.x + edge, e));
    vec3 farC = mix(uFarColor, uFogColor, 0.55 * (1.0 - smoothstep(-0.01, 0.05, e)));
    farC += uSunColor * 0.05 * pow(toSun, 4.0);
    c = mix(c, farC, far);
    float near = smoothstep(s.w - edge, s.w + edge, e) * (1.0 - smoothstep(s.z - edge, s.z + edge, e));
    float lit = smoothstep(s.w, s.z, e);
    vec3 nearC = mix(uNearColor * 0.94, uNearColor * 1.04, lit);
    nearC = mix(nearC, uFogColor, 0.5 * (1.0 - smoothstep(-0.01, 0.04, e)));
    c = mix(c, nearC, near);
  }
  // A little noise keeps the wide gradient from banding into steps.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  c += (noise - 0.5) / 255.0;
  oColor = vec4(c, 1.0);
}
)";

// Expects a four-vertex triangle strip: the two low bits of gl_VertexID give the corners (-1,-1),
// (1,-1), (-1,1) and (1,1). Style 3 turns its quad in world space by a quaternion that must have
// unit length; other styles turn in the camera plane by an angle. Width 2 and ratio 0.5 give
// offsets of 1 and 0.5. For billboards the ratio acts after the turn, along the camera's up.
// vLocal stays fixed to the quad, so sparkle rays spin with it, while vScreen follows the camera
// axes, so shading on puffs doesn't spin.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 iPosSize;   // world position, width
layout(location = 1) in vec4 iColor;     // colour with opacity
layout(location = 2) in vec4 iRotation;  // quaternion (tumbling quads) or (angle, 0, 0, 0) for billboards
layout(location = 3) in vec4 iParams;    // style, height / width
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec2 vScreen;
out vec4 vColor;
out vec3 vWorld;
out vec3 vNormal;
flat out int vStyle;
vec3 Rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  int style = int(iParams.x + 0.5);
  float halfSize = iPosSize.w * 0.5;
  vec3 offset;
  if (style == 3) {
    offset = Rotate(iRotation, vec3(corner.x * halfSize, corner.y * halfSize * iParams.y, 0.0));
    vNormal = Rotate(iRotation, vec3(0.0, 0.0, 1.0));
    vScreen = corner;
  } else {
    float c = cos(iRotation.x), s = sin(iRotation.x);
    vec2 r = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    offset = (uCameraRight * r.x + uCameraUp * r.y * iParams.y) * halfSize;
    vNormal = vec3(0.0);
    vScreen = r;
  }
  vLocal = corner;
  vColor = iColor;
  vStyle = style;
  vWorld = iPosSize.xyz + offset;
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// The output is premultiplied for a (ONE, ONE_MINUS_SRC_ALPHA) blend. Sparkles write alpha 0,
// which keeps the whole background and adds their light; an ordinary particle at alpha 0.5 keeps
// half of it. Fog therefore also has to fade a sparkle's strength, or a distant one would go on
// adding fog colour. Confetti takes the absolute light angle because both sides of the quad can be
// seen. Style 1 has half the contrast between its lit and shaded sides.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vScreen;
in vec4 vColor;
in vec3 vWorld;
in vec3 vNormal;
flat in int vStyle;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  vec3 l = -uLightDir;
  vec3 light = max(uLightColor, uAmbientSky);
  vec3 c;
  float alpha;
  bool additive = false;
  if (vStyle == 3) {  // confetti: lit from either side
    float ndl = abs(dot(normalize(vNormal), l));
    c = vColor.rgb * mix(uAmbientSky, light, smoothstep(0.25, 0.45, ndl));
    alpha = vColor.a;
  } else if (vStyle == 4) {  // sparkle
    float r = length(vLocal);
    float rays = max(0.0, 1.0 - abs(vLocal.x) * 7.0) * (1.0 - abs(vLocal.y)) +
                 max(0.0, 1.0 - abs(vLocal.y) * 7.0) * (1.0 - abs(vLocal.x));
    float glow = smoothstep(0.55, 0.0, r);
    float k = clamp(rays + glow, 0.0, 1.0);
    if (k <= 0.0) discard;
    c = mix(vColor.rgb, vec3(1.0), glow * 0.6);
    alpha = vColor.a * k;
    additive = true;
  } else {  // puff, smoke, cloud: a soft ball with a toon terminator
    float r2 = dot(vScreen, vScreen);
    if (r2 >= 1.0) discard;
    vec3 back = normalize(cross(uCameraUp, uCameraRight));
    vec3 n = normalize(uCameraRight * vScreen.x + uCameraUp * vScreen.y + back * sqrt(1.0 - r2));
    float ndl = dot(n, l);
    vec3 shade = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float contrast = vStyle == 1 ? 0.5 : 1.0;
    float lit = smoothstep(-0.2, 0.15, ndl);
    c = vColor.rgb * mix(mix(light, shade, contrast), light, lit);
    float edge = vStyle == 1 ? smoothstep(1.0, 0.2, r2) : smoothstep(1.0, 0.82, r2);
    alpha = vColor.a * edge;
  }
  if (uFogRange.y > uFogRange.x) {
    float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c = mix(c, uFogColor, f * f * (3.0 - 2.0 * f));
    if (additive) alpha *= 1.0 - f;
  }
  oColor = vec4(c * alpha, additive ? 0.0 : alpha);
}
)";

// Positions are already in world space; there is no model matrix.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// No lighting or fog, so lines keep their colour at any distance.
const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Maps pixels with the origin at the top left to clip space, flipping y: on an 800 x 600 uScreen,
// (200, 150) becomes (-0.5, 0.5). uScreen must be set and non-zero before drawing.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Texture and vertex colour multiply, alpha included, so an opaque white texel shows the vertex
// colour unchanged.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace romp::shaders
