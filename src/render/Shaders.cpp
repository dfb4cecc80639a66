#include "render/Shaders.h"

namespace tintrove::Shaders {

// The body of the mesh program's vertex shader; its attributes come from
// MeshLayout. Per instance: the model matrix, the two colours, the soft-body
// sensor (local position and reach, local offset) and the jiggle's world lag.
// The bend pushes vertices near the sensor along its offset; the lag drags the
// top of the mesh more than its bottom, as a wobbling jelly does. The nudge
// brings a mesh a hair towards the camera, so that of two meshes in one place
// the later one wins the depth test everywhere instead of in patches.
const char* const MeshVertexBody = R"(
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vShade;
out float vHeight;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 local = aPosition;
    if (iSensor.w > 0.0) {
        float reach = 1.0 - smoothstep(0.0, iSensor.w, distance(aPosition, iSensor.xyz));
        local += iBend.xyz * reach;
    }
    float height = clamp(aPosition.y / max(iBend.w, 0.001) * 0.5 + 0.5, 0.0, 1.0);
    vec4 world = model * vec4(local, 1.0);
    world.xyz += iLag.xyz * height;
    world.xyz += normalize(uCameraPosition - world.xyz) * iLag.w;
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = iColor;
    vShade = iShade;
    vHeight = height;
    gl_Position = uViewProjection * world;
}
)";

// Soft light from above and behind the viewer, wrapped so the shade side stays
// in the material's dim colour rather than going black; a sharp highlight and a
// rim of light give the jelly its gloss; the lower part of a mesh darkens where
// it rests on what is below it.
const char* const MeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vShade;
in float vHeight;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    vec3 l = normalize(-uLightDirection);
    float wrap = clamp((dot(n, l) + 0.45) / 1.45, 0.0, 1.0);
    vec3 base = mix(vShade.rgb, vColor.rgb, wrap);
    float sky = 0.5 + 0.5 * n.y;
    base *= 0.82 + 0.22 * sky;
    float contact = mix(0.72, 1.0, smoothstep(0.0, 0.45, vHeight));
    base *= contact;
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), uShininess) * uSpecular;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim;
    vec3 color = base + vec3(highlight) + fresnel * mix(vColor.rgb, vec3(1.0), 0.6);
    fragColor = vec4(color, vColor.a);
}
)";

// The table: a large plane under the board, lit brightest under the board and
// falling off softly towards the edges of the view.
const char* const TableVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform float uExtent;
out vec2 vPlane;
void main() {
    vec3 world = vec3(aPosition.x * uExtent, 0.0, aPosition.z * uExtent);
    vPlane = world.xz;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const TableFragment = R"(#version 300 es
precision highp float;
in vec2 vPlane;
uniform vec3 uCentreColor;
uniform vec3 uEdgeColor;
uniform vec2 uCentre;
uniform float uRadius;
out vec4 fragColor;
void main() {
    float d = length(vPlane - uCentre) / uRadius;
    float t = smoothstep(0.0, 1.0, d);
    fragColor = vec4(mix(uCentreColor, uEdgeColor, t), 1.0);
}
)";

// A soft dark disc on the floor under each resting mesh: contact shading
// without a shadow map.
const char* const ContactVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 iDisc;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aPosition.xz;
    vStrength = iDisc.w;
    vec3 world = vec3(iDisc.x + aPosition.x * iDisc.z, 0.009, iDisc.y + aPosition.z * iDisc.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const ContactFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in float vStrength;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * vStrength;
    fragColor = vec4(uColor, a);
}
)";

// UI vertices arrive already placed (in pixels for a canvas, in world space for
// UI on the board). aMode: 0 an image, 1 a glyph of the font atlas (coverage in
// the red channel). aFill.y > 0 asks for a radial fill of aFill.x around the
// image's centre. UI drawn over the meshes still never shows below uFloor, the
// table's height, as what sinks into the table goes out of sight.
const char* const UiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aExtra;
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
out vec4 vExtra;
out float vHeight;
void main() {
    vUV = aUV;
    vColor = aColor;
    vExtra = aExtra;
    vHeight = aPosition.y;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const UiFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec4 vExtra;
in float vHeight;
uniform sampler2D uTexture;
uniform float uAlphaCut;
uniform float uFloor;
out vec4 fragColor;
void main() {
    if (vHeight < uFloor) {
        discard;
    }
    vec4 texel = texture(uTexture, vUV);
    vec4 color = vExtra.x > 0.5 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
    if (vExtra.w > 0.0) {
        vec2 p = vExtra.yz;
        float angle = atan(p.x, p.y);
        if (angle < 0.0) {
            angle += 6.2831853;
        }
        if (angle > vExtra.w * 6.2831853) {
            discard;
        }
    }
    if (color.a <= uAlphaCut) {
        discard;
    }
    fragColor = color;
}
)";

} // namespace tintrove::Shaders
