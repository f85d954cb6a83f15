#pragma once
// The world's shaders. Written for both OpenGL 3.3 and OpenGL ES 3 (buildProgram prepends the
// version line). The mesh shader comes in two variants: lit per vertex (low and medium quality)
// and, with PER_PIXEL defined, lit per pixel with a sun highlight and the sun's shadow map (high
// quality).

namespace vt::shaders {

// At low and medium quality everything but the final fog blend is worked out per vertex: the
// meshes are flat-shaded low-poly shapes, so per-pixel diffuse light would look the same and
// cost far more with a software rasteriser, where every fragment instruction counts. Only the
// highlight needs the pixel, and that is the high setting's.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform vec3 uEye;
uniform vec3 uViewDir;
uniform float uEmission;
out vec4 vColor;
#ifdef PER_PIXEL
// Three interpolated slots, fog in the normal's spare component and the world position, from
// which the fragment finds the way to the eye and the place in the shadow map: a software
// rasteriser sets up and bins every slot of every triangle, so each one costs memory and time.
out vec4 vNormalFog;
out vec3 vWorld;
#else
out float vFog;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  // Non-uniform scale would skew normals; the world matrices here scale along the objects' own
  // axes, for which the normalised model rotation is close enough for flat shading.
  vec3 n = normalize(mat3(uModel) * aNormal);
  vec3 base = uColor.rgb * aColor.rgb;
  // Fog by depth along the view direction: that is linear across a triangle, so interpolating
  // it from the corners is exact even for the huge sea; only the clamp is left per pixel.
  float depth = dot(world.xyz - uEye, uViewDir);
  float fog = (depth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
#ifdef PER_PIXEL
  vColor = vec4(base, uColor.a * aColor.a);
  vNormalFog = vec4(n, fog);
  vWorld = world.xyz;
#else
  float sun = max(dot(n, -uSunDir), 0.0);
  // A soft sky term from above keeps faces turned away from the sun from going flat.
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = base * (uAmbient * (0.45 + 0.35 * sky) + uSunColor * sun * 0.75);
  vColor = vec4(mix(lit, base, clamp(uEmission, 0.0, 1.0)), uColor.a * aColor.a);
  vFog = fog;
#endif
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec4 vColor;
uniform vec3 uFogColor;
#ifdef PER_PIXEL
in vec4 vNormalFog;
in highp vec3 vWorld;
// highp where the vertex stage has the same uniform: ES requires the two to match, and a shadow
// sampler has no default precision there (desktop GL ignores the qualifiers).
uniform highp sampler2DShadow uShadowMap;
uniform highp mat4 uShadowMatrix;
uniform float uShadowOn;
uniform highp vec3 uEye;
uniform highp vec3 uSunDir;
uniform highp vec3 uSunColor;
uniform highp vec3 uAmbient;
uniform highp float uEmission;
uniform float uShine;
#else
in float vFog;
#endif
out vec4 fragColor;
void main() {
#ifdef PER_PIXEL
  vec3 n = normalize(vNormalFog.xyz);
  float fog = vNormalFog.w;
  float sun = max(dot(n, -uSunDir), 0.0);
  // In the cast shadow of the car or a prop, the sun is mostly gone; outside the map's square
  // everything is lit. The map's projection is orthographic: no divide.
  vec3 sc = (uShadowMatrix * vec4(vWorld, 1.0)).xyz;
  if (uShadowOn > 0.5 && sun > 0.0 && all(greaterThan(sc, vec3(0.0))) && all(lessThan(sc, vec3(1.0))))
    sun *= 0.3 + 0.7 * texture(uShadowMap, sc);
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = vColor.rgb * (uAmbient * (0.45 + 0.35 * sky) + uSunColor * sun * 0.75);
  vec3 h = normalize(normalize(uEye - vWorld) - uSunDir);
  lit += uSunColor * (uShine * step(0.0001, sun) * pow(max(dot(n, h), 0.0), 40.0));
  vec3 color = mix(lit, vColor.rgb, clamp(uEmission, 0.0, 1.0));
#else
  vec3 color = vColor.rgb;
  float fog = vFog;
#endif
  fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

// The sky is a grid over the screen whose corners carry the gradient's colour for their view
// direction; the pixels only interpolate. The sun is a soft glow around its direction, which the
// grid's corners carry well enough; its bright disc is a mesh far away (see the scenery).
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aClip;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
  vec3 dir = normalize(uForward + aClip.x * uRight + aClip.y * uUp);
  float h = dir.y;
  // From h = -0.25 down this is the ground colour; drawSky leaves those cells to the clear.
  vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, min(-h * 4.0, 1.0));
  float glow = max(dot(dir, uToSun), 0.0);
  c += uSunColor * (0.35 * pow(glow, 12.0) + 0.5 * pow(glow, 200.0)) * step(-0.25, h);
  vColor = c;
  gl_Position = vec4(aClip, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace vt::shaders
