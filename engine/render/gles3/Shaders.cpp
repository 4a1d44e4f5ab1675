#include "engine/render/gles3/Shaders.h"

namespace engine::gles3 {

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

const char* const Shaders::kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
uniform int uUnlit;
out vec4 oColor;
void main() {
    if (uUnlit == 1) {
        oColor = vec4(uColor.rgb * mix(0.78, 1.18, vUv.y), uColor.a);
        return;
    }
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : -toCamera;
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    float highlight = pow(max(dot(n, normalize(uToLight + toCamera)), 0.0), 40.0);
    vec3 lit = uColor.rgb * (0.42 + 0.62 * diffuse) + vec3(0.45 * highlight);
    oColor = vec4(min(lit, vec3(1.0)), uColor.a);
}
)";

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

// Shape kinds: 0 rounded rectangle, 1 ellipse, 2 rounded frame. vShape.y is the corner
// radius as a fraction of the shorter side, vShape.zw the size in world units.
const char* const Shaders::kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
out vec4 oColor;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 halfSize = vShape.zw * 0.5;
    float shortSide = min(vShape.z, vShape.w);
    float d;
    if (vShape.x > 0.5 && vShape.x < 1.5) {
        d = (length(vLocal / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
    } else {
        d = RoundedBox(vLocal, halfSize, vShape.y * shortSide);
        if (vShape.x > 1.5) d = abs(d + shortSide * 0.06) - shortSide * 0.06;
    }
    float edge = max(fwidth(d), 1e-5);
    float coverage = 1.0 - smoothstep(-edge, edge, d);
    if (coverage <= 0.0) discard;
    float shade = 0.92 + 0.16 * (vLocal.y / max(vShape.w, 1e-5) + 0.5);
    oColor = vec4(min(vColor.rgb * shade, vec3(1.0)), vColor.a * coverage);
}
)";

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

// vParams.x: 0 rounded rectangle (vUv the pixel offset from its centre, vParams.yz its halfSize
// size, vParams.w the corner radius), 1 a glyph (vUv in the atlas), 2 a texture (vUv in it).
// Pixels that show nothing are dropped, so a mask marks the stencil only where its shape is.
const char* const Shaders::kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 oColor;
void main() {
    if (vParams.x > 1.5) {
        oColor = vColor * texture(uImage, vUv);
    } else if (vParams.x > 0.5) {
        oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    } else {
        vec2 q = abs(vUv) - vParams.yz + vec2(vParams.w);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        oColor = vec4(vColor.rgb, vColor.a * coverage);
    }
    if (oColor.a <= 0.0) discard;
}
)";

}  // namespace engine::gles3
