/*
 * Holds the GLSL sources of four programs: lit meshes, shadow depth, sky and canvas elements. The
 * attribute locations and uniform names are a contract with the code that sets up vertex arrays
 * and uniforms, so both sides must change together. The mesh and shadow programs use the same
 * locations for position and model matrix, which lets one vertex layout feed both. Colours leave
 * the shaders with straight alpha, not multiplied into the colour.
 */
#include "engine/render/GlShaders.h"

namespace engine::shaders {

// The model matrix arrives as four columns in locations 2 to 5. Normals have their own matrix in
// locations 6 to 8, because under uneven scale the model matrix would tilt them off the surface.
// The normal is normalized in the fragment stage, after interpolation.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightSpace;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightSpace;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform bool uShadows;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Visibility(float facing) {
    if (!uShadows) {
        return 1.0;
    }
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) {
        return 1.0;
    }
    float bias = mix(0.004, 0.0008, facing);
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.5, p.z - bias));
        }
    }
    return sum / 9.0;
}
void main() {
    vec3 normal = normalize(vNormal);
    float facing = max(dot(normal, -uLightDirection), 0.0);
    float shadow = 1.0 - uShadowStrength * (1.0 - Visibility(facing));
    vec3 light = uAmbient + uLightColor * facing * shadow;
    fragColor = vec4(min(vColor.rgb * light, vec3(1.0)), vColor.a);
}
)";

// Positions go through the same light transform that the mesh shader uses for vLightSpace. If the
// two differed, the depth comparison would put shadows in the wrong place.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs only depth, which the pipeline writes without a colour output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex attributes: vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which
// become (-1,-1), (3,-1) and (-1,3) in clip space. On screen vHeight therefore runs from 0 at the
// bottom edge to 1 at the top. Depth is exactly 1, the far plane, so a strict less-than test
// against a depth buffer cleared to 1 would reject it.
const char* const kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Halfway up the screen the two colours mix equally; alpha is 1, so the sky is opaque.
const char* const kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uHorizon, uTop, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aPlane;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aClip;
layout(location = 7) in vec4 aHole;
layout(location = 8) in vec4 aMode;
layout(location = 9) in vec4 aFill;
layout(location = 10) in vec2 aPivot;
uniform mat4 uProjection;
out vec2 vPlane;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vHalf;
flat out vec4 vClip;
flat out vec4 vHole;
flat out vec4 vMode;
flat out vec4 vFill;
flat out vec2 vPivot;
void main() {
    vPlane = aPlane;
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vHole = aHole;
    vMode = aMode;
    vFill = aFill;
    vPivot = aPivot;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// vMode: kind (0 plain, 1 rounded, 2 ellipse, 3 distance-field glyph), corner radius, the hole's corner
// radius. vFill: the sweep in degrees (0: no radial fill), the filled fraction, the start angle in
// degrees and the direction (1 counter-clockwise, -1 clockwise), around vPivot. vClip and vHole are
// rectangles (min, max) in the canvas plane; a hole with max below min is none.
const char* const kUiFragment = R"(#version 330 core
in vec2 vPlane;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vHalf;
flat in vec4 vClip;
flat in vec4 vHole;
flat in vec4 vMode;
flat in vec4 vFill;
flat in vec2 vPivot;
uniform sampler2D uAtlas;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 extent, float radius) {
    radius = clamp(radius, 0.0, min(extent.x, extent.y));
    vec2 q = abs(p) - (extent - vec2(radius));
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Coverage(float distance) {
    float width = max(fwidth(distance), 1e-4);
    return clamp(0.5 - distance / width, 0.0, 1.0);
}
bool OutsideFill(vec2 p) {
    if (vFill.x <= 0.0) {
        return false;
    }
    vec2 d = p - vPivot;
    if (dot(d, d) < 1e-8) {
        return vFill.y <= 0.0;
    }
    float angle = (atan(d.y, d.x) - radians(vFill.z)) * vFill.w;
    float turn = degrees(mod(angle + 1e-4, 6.2831853));
    return turn > vFill.x * vFill.y;
}
void main() {
    if (vPlane.x < vClip.x || vPlane.y < vClip.y || vPlane.x > vClip.z || vPlane.y > vClip.w) {
        discard;
    }
    if (OutsideFill(vLocal)) {
        discard;
    }
    float alpha = 1.0;
    int kind = int(vMode.x + 0.5);
    if (kind == 1) {
        alpha = Coverage(RoundedBox(vLocal, vHalf, vMode.y));
    } else if (kind == 2) {
        vec2 n = vLocal / max(vHalf, vec2(1e-4));
        alpha = Coverage((length(n) - 1.0) * min(vHalf.x, vHalf.y));
    } else if (kind == 3) {
        float distance = texture(uAtlas, vUv).r;
        float width = max(fwidth(distance), 1e-3) * 0.7;
        alpha = smoothstep(0.5 - width, 0.5 + width, distance);
    }
    vec2 holeHalf = 0.5 * (vHole.zw - vHole.xy);
    if (holeHalf.x > 0.0 && holeHalf.y > 0.0) {
        vec2 holeCenter = 0.5 * (vHole.xy + vHole.zw);
        alpha *= 1.0 - Coverage(RoundedBox(vPlane - holeCenter, holeHalf, vMode.z));
    }
    float a = vColor.a * alpha;
    if (a <= 0.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, a);
}
)";

} // namespace engine::shaders
