/*
 * GLSL sources for three programs: lit instanced meshes, flat shapes in the world, and the
 * interface. The attribute locations written in the vertex stages are a contract with the passes,
 * which set up their vertex arrays by number, so a change here needs the same change there. The
 * quad and interface fragment stages share one set of distance functions, pasted in front of each
 * body by Fragment. Those two are std::string objects built during static initialisation, so
 * another file's static initialiser can't count on them being ready; the plain literals have no
 * such limit.
 */
#include "engine/render/gles3/Shaders.h"

#include <string>

namespace engine::gles3 {

// The version directive has to be the first line of the source, so the literal starts with it
// directly after the parenthesis. A matrix attribute fills one location per column, hence 3 to 6
// for the model. The normal goes through the model's upper 3 × 3 part, which keeps it
// perpendicular to the surface under rotation and uniform scale; its length may change, and the
// fragment stage normalises it.
const char* const Shaders::kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Unlit surfaces return early with a blend by vUv.y, uColor at 0 and uTopColor at 1. For lit ones
// a zero normal is replaced by the direction to the camera, since normalising it would divide by
// zero, and a normal facing away is flipped so both sides of a face are lit. uToLight must have
// unit length, as it is used without normalising. A point facing both light and camera gets 0.48 +
// 0.56 = 1.04 times its colour plus the specular, capped at 1; an unlit silhouette gets 0.48 +
// 0.35 = 0.83.
const char* const Shaders::kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uTopColor;
uniform vec3 uSpecular;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
uniform int uUnlit;
out vec4 oColor;
void main() {
    if (uUnlit == 1) {
        oColor = mix(uColor, uTopColor, vUv.y);
        return;
    }
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : -toCamera;
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    // A tight bright highlight and a soft light round the silhouette make round things glossy;
    // flat faces turned to the camera get neither.
    float highlight = pow(max(dot(n, normalize(uToLight + toCamera)), 0.0), 60.0);
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
    vec3 lit = uColor.rgb * (0.48 + 0.56 * diffuse) + uSpecular * highlight + uColor.rgb * (0.35 * rim);
    oColor = vec4(min(lit, vec3(1.0)), uColor.a);
}
)";

// vLocal is the offset from the centre along the quad's own axes, in world units, so the distance
// functions see an upright, unstretched shape however the quad is turned. On a 2 × 1 quad the
// corner (0.5, 0.5) becomes (1, 0.5). Colour and shape are the same at the quad's six vertices, so
// interpolation leaves them as they are.
const char* const Shaders::kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec3 aAxisX;
layout(location = 3) in vec3 aAxisY;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
void main() {
    vec3 world = aCenter + aAxisX * aCorner.x + aAxisY * aCorner.y;
    vLocal = aCorner * aShape.zw;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

namespace {

// Shape kinds (SpriteLook's ShapeKind): 0 rounded rectangle, 1 ellipse, 2 rounded frame,
// 3 triangle, 4 diamond, 5 star, 6 cross, 7 ring, 8 bar, 9 dot, 10 pointing hand. The
// symbols are drawn in a square of the shorter side, so they keep their proportions on any
// quad; the hand fills its quad and has dark creases between its fingers and round its edge.
const char* const kShapeFunctions = R"(
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float Triangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float Star(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// A right hand seen from its back, the index finger pointing up from the top-left fifth.
vec2 Hand(vec2 u) {
    float finger = Capsule(u, vec2(-0.6, -0.1), vec2(-0.6, 0.77), 0.18);
    float palm = RoundedBox(u - vec2(0.02, -0.48), vec2(0.6, 0.42), 0.28);
    float k1 = length(u - vec2(-0.22, -0.07)) - 0.18;
    float k2 = length(u - vec2(0.12, -0.09)) - 0.18;
    float k3 = length(u - vec2(0.44, -0.15)) - 0.17;
    float thumb = Capsule(u, vec2(-0.42, -0.5), vec2(-0.82, -0.16), 0.16);
    float folded = min(k1, min(k2, k3));
    float d = min(min(finger, palm), min(folded, thumb));
    float crease = min(min(abs(k1), abs(k2)), min(abs(k3), min(abs(finger), abs(thumb))));
    return vec2(d, min(crease, abs(d)));
}
// (distance to the edge, distance to the nearest crease line), in the units of p.
vec2 ShapeDistance(int kind, vec2 p, vec2 halfSize, float radius) {
    float s = min(halfSize.x, halfSize.y);
    vec2 u = p / s;
    float none = 1e5;
    if (kind == 1) return vec2((length(p / halfSize) - 1.0) * s, none);
    if (kind == 2) return vec2(abs(RoundedBox(p, halfSize, radius) + s * 0.06) - s * 0.06, none);
    if (kind == 3) return vec2(Triangle(u - vec2(0.0, -0.14), 0.88) * s, none);
    if (kind == 4) return vec2((abs(u.x) + abs(u.y) - 0.95) * 0.7071 * s, none);
    // A point straight up (y is up here); lowered so its tips and points span the square evenly.
    if (kind == 5) return vec2(Star(u + vec2(0.0, 0.09), 0.98, 0.42) * s, none);
    if (kind == 6) return vec2(min(RoundedBox(u, vec2(0.88, 0.28), 0.08), RoundedBox(u, vec2(0.28, 0.88), 0.08)) * s, none);
    if (kind == 7) return vec2((abs(length(u) - 0.68) - 0.22) * s, none);
    if (kind == 8) return vec2(RoundedBox(u, vec2(0.9, 0.28), 0.12) * s, none);
    if (kind == 9) return vec2((length(u) - 0.55) * s, none);
    if (kind == 10) return Hand(p / halfSize) * s;
    return vec2(RoundedBox(p, halfSize, radius), none);
}
// The shape's colour with its creases drawn darker, and its coverage in alpha.
vec4 ShapeColor(vec4 color, vec2 d, float shortSide) {
    float edge = max(fwidth(d.x), 1e-5);
    float coverage = 1.0 - smoothstep(-edge, edge, d.x);
    float line = shortSide * 0.035;
    float crease = 1.0 - smoothstep(line - edge, line + edge, d.y);
    return vec4(mix(color.rgb, color.rgb * 0.35, crease), color.a * coverage);
}
)";

// GLSL ES gives fragment floats no default precision, so it is declared before the shared
// functions, and those come before the body that calls them; a body therefore has no version line.
// The distances are negative inside a shape and positive outside. ShapeColor fades across the edge
// using fwidth, so a distance of 0 gives half coverage. The frame keeps a band 0.12 of the half
// shorter side thick: at a half side of 10, distances from -1.2 to 0 are inside.
std::string Fragment(const char* body) { return std::string("#version 300 es\nprecision highp float;\n") + kShapeFunctions + body; }

}  // namespace

// Adding 0.5 before the cast rounds the kind, so an interpolated 2.9999 is still 3. The radius
// arrives as a fraction and is scaled by the shorter side here, whereas the interface shader
// passes its radius on unscaled. The shade rises from 0.92 at the bottom edge to 1.08 at the top,
// with the result capped at 1; the lower bound on the height keeps a flat quad from dividing by
// zero.
const std::string Shaders::kQuadFragment = Fragment(R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
out vec4 oColor;
void main() {
    vec2 halfSize = vShape.zw * 0.5;
    float shortSide = min(vShape.z, vShape.w);
    vec2 d = ShapeDistance(int(vShape.x + 0.5), vLocal, halfSize, vShape.y * shortSide);
    vec4 shaped = ShapeColor(vColor, d, shortSide * 0.5);
    if (shaped.a <= 0.0) discard;
    float shade = 0.92 + 0.16 * (vLocal.y / max(vShape.w, 1e-5) + 0.5);
    oColor = vec4(min(shaped.rgb * shade, vec3(1.0)), shaped.a);
}
)");

// Pixels map to clip space with the origin at the bottom left and y upwards: on a 540 × 960 screen
// (270, 240) becomes (0, -0.5). aParams has to be equal at a quad's corners, because the fragment
// stage picks its branch from the interpolated value; there an x of 5 means shape kind 3.
const char* const Shaders::kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vParams.x: 0 rounded rectangle (vUv the pixel offset from its centre, vParams.yz its half
// size, vParams.w the corner radius), 1 a glyph (vUv in the atlas), 2 a texture (vUv in it),
// 2 + k a shape of kind k >= 2 laid out like the rectangle.
// Pixels that show nothing are dropped, so a mask marks the stencil only where its shape is.
const std::string Shaders::kUiFragment = Fragment(R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 oColor;
void main() {
    if (vParams.x > 1.5 && vParams.x < 2.5) {
        oColor = vColor * texture(uImage, vUv);
    } else if (vParams.x > 0.5 && vParams.x < 1.5) {
        oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    } else {
        int kind = vParams.x > 3.5 ? int(vParams.x + 0.5) - 2 : 0;
        oColor = ShapeColor(vColor, ShapeDistance(kind, vUv, vParams.yz, vParams.w), min(vParams.y, vParams.z));
    }
    if (oColor.a <= 0.0) discard;
}
)");

}  // namespace engine::gles3
