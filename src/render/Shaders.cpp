#include "render/Shaders.h"

namespace tintrove::Shaders {

// The body of the mesh program's vertex shader; its attributes come from
// MeshLayout. Per instance: the model matrix, the two colours, the soft-body
// sensor (local position and reach, local offset), the jiggle's world lag and
// the colour symbol. The bend pushes vertices near the sensor along its
// offset; the lag drags the top of the mesh more than its bottom, as a
// wobbling jelly does. The symbol is placed by the undeformed position, so it
// moves and bends with the surface it is printed on. The nudge brings a mesh a
// hair towards the camera, so that of two meshes in one place the later one
// wins the depth test everywhere instead of in patches.
const char* const MeshVertexBody = R"(
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vShade;
out float vHeight;
out vec3 vLocal;
out float vUp;
flat out vec4 vSymbol;
flat out vec3 vInk;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 local = aPosition;
    if (iSensor.w > 0.0) {
        float reach = 1.0 - smoothstep(0.0, iSensor.w, distance(aPosition, iSensor.xyz));
        local += iBend.xyz * reach;
    }
    // How high the point stands within the mesh as it lies in the world: a
    // ring flipped over has its local bottom on top, and it is the world's
    // bottom that rests on what is below and lags least.
    float reachUp = max(length(model[1].xyz) * iBend.w, 0.001);
    float height = clamp((mat3(model) * aPosition).y / reachUp * 0.5 + 0.5, 0.0, 1.0);
    vec4 world = model * vec4(local, 1.0);
    world.xyz += iLag.xyz * height;
    world.xyz += normalize(uCameraPosition - world.xyz) * iLag.w;
    vWorld = world.xyz;
    // A squashed mesh (a landed splat, a jelly pressed flat) keeps normals
    // square to its surface: the inverse transpose of rotation times scale is
    // the rotation times the inverse scale.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vColor = iColor;
    vShade = iShade;
    vHeight = height;
    vLocal = aPosition;
    vUp = aNormal.y;
    vSymbol = iSymbol;
    vInk = iInk.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Glossy jelly, or matte with a small highlight, as the shading's values say.
// Light from above wraps round into the shade side, which stays in the
// material's deeper colour rather than going black, and a glow of the colour
// fills it, as light carried inside the jelly comes out there; what faces the
// eye shows the material's colour itself; a sharp
// highlight over a broad sheen and a fresnel rim give the gloss; the lower
// part of a mesh darkens where it rests on what is below it. A colour symbol
// is printed on the skin in matte ink, with a thin line of the other tone
// round it so that it reads on any colour, from the sheet's distance field.
const char* const MeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vShade;
in float vHeight;
in vec3 vLocal;
in float vUp;
flat in vec4 vSymbol;
flat in vec3 vInk;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform float uSpecular;
uniform float uShininess;
uniform float uSharpness;
uniform float uRim;
uniform float uSheen;
uniform float uWrap;
uniform float uGlow;
uniform float uDepth;
uniform sampler2D uSymbols;
uniform vec2 uSymbolCell;
uniform float uSymbolEdge;
uniform vec4 uSymbolPlace;
out vec4 fragColor;

// The symbol's ink and the line round it (each 0 to 1) at this point: on the
// faces that look up or down, fading out where the surface turns to the side.
vec2 SymbolInk() {
    float side = vUp >= 0.0 ? 1.0 : -1.0;
    vec2 p = vec2(vLocal.x, vLocal.z * side) * vSymbol.w;
    float copies = max(uSymbolPlace.x, 1.0);
    float turn = 6.2831853 / copies;
    float k = floor((atan(p.x, -p.y) - uSymbolPlace.w) / turn + 0.5);
    float a = uSymbolPlace.w + k * turn;
    vec2 q = (p - uSymbolPlace.y * vec2(sin(a), -cos(a))) / uSymbolPlace.z + 0.5;
    float inside = step(0.0, q.x) * step(q.x, 1.0) * step(0.0, q.y) * step(q.y, 1.0) *
                   smoothstep(0.15, 0.35, abs(vUp));
    q = clamp(q, 0.0, 1.0);
    float d = texture(uSymbols, (vSymbol.xy + vec2(q.x, 1.0 - q.y)) * uSymbolCell).a;
    float w = clamp(fwidth(d) * 0.75, 0.004, 0.25);
    float ink = smoothstep(0.5 - w, 0.5 + w, d);
    float line = smoothstep(0.5 - uSymbolEdge - w, 0.5 - uSymbolEdge + w, d) - ink;
    return vec2(ink, line) * (inside * vSymbol.z);
}

void main() {
    vec3 lit = vColor.rgb;
    vec3 shade = vShade.rgb;
    vec2 mark = vec2(0.0);
    if (vSymbol.z > 0.0) {
        mark = SymbolInk();
        vec3 other = dot(vInk, vec3(0.299, 0.587, 0.114)) > 0.5 ? vec3(0.1) : vec3(1.0);
        lit = mix(mix(lit, other, mark.y), vInk, mark.x);
        shade = mix(mix(shade, other * 0.55, mark.y), vInk * 0.55, mark.x);
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorld);
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    vec3 l = normalize(-uLightDirection);
    float facing = max(dot(n, v), 0.0);
    // The key light from above wraps far round into the shade side; a fill
    // from the viewer's side lights whatever faces the eye. Where either is
    // full the surface shows its colour exactly as the palette gives it, so a
    // ring's body reads the same whether it lies alone or shows only its side
    // in a stack, and colours keep apart as drawn as far as they do on paper.
    float key = clamp((dot(n, l) + uWrap) / (1.0 + uWrap), 0.0, 1.0);
    float fill = smoothstep(0.3, 0.6, facing);
    float light = max(smoothstep(0.15, 0.8, key), fill);
    vec3 base = mix(shade, lit, light);
    // Towards the silhouette the eye looks through more jelly: the colour
    // deepens there, while the shade side glows with the light inside.
    float top = max(lit.r, max(lit.g, lit.b));
    vec3 deep = max(vec3(top) - (vec3(top) - lit) * 1.35, 0.0) * 0.8;
    // A pale jelly has no colour to deepen: it clouds to a cool milky blue
    // at its edges and in its shade, as frosted glass does, so white reads as
    // lit jelly rather than flat white.
    float pale = smoothstep(0.6, 0.9, min(lit.r, min(lit.g, lit.b)));
    deep = mix(deep, vec3(0.58, 0.64, 0.76) * top, pale);
    vec3 milk = mix(base, vec3(0.70, 0.75, 0.86) * top, pale * (1.0 - light));
    base = mix(base, milk, 0.8) * (1.0 - pale * 0.14 * (1.0 - facing));
    base = mix(base, deep, uDepth * (1.0 - smoothstep(0.1, 0.55, facing)) * (1.0 + 0.4 * pale));
    base += uGlow * lit * (1.0 - light) * facing;
    float sky = 0.5 + 0.5 * n.y;
    base *= mix(0.82 + 0.22 * sky, 1.0, light);
    float contact = mix(0.72, 1.0, smoothstep(0.0, 0.3, vHeight));
    base *= contact;
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float lobe = pow(nh, uShininess);
    // The print is matte, so the gloss never hides a symbol.
    float highlight = (mix(lobe, smoothstep(0.3, 0.5, lobe), uSharpness) * uSpecular +
                       pow(nh, 64.0) * uSheen * 2.5) *
                      (1.0 - 0.75 * min(mark.x + mark.y, 1.0));
    float fresnel = pow(1.0 - facing, 4.0) * uRim;
    vec3 color = base + vec3(highlight) + fresnel * mix(lit, vec3(1.0), 0.6);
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

// A soft dark disc on the floor under each resting mesh, in its own tint:
// contact shading without a shadow map.
const char* const ContactVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 iDisc;
layout(location = 2) in vec3 iTint;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
out vec3 vTint;
void main() {
    vLocal = aPosition.xz;
    vStrength = iDisc.w;
    vTint = iTint;
    vec3 world = vec3(iDisc.x + aPosition.x * iDisc.z, 0.009, iDisc.y + aPosition.z * iDisc.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const ContactFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in float vStrength;
in vec3 vTint;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = (1.0 - smoothstep(0.35, 1.0, r)) * vStrength;
    fragColor = vec4(vTint, a);
}
)";

// UI vertices arrive already placed (in pixels for a canvas, in world space for
// UI on the board). aMode: 0 an image, 1 a glyph of the font atlas (coverage in
// the red channel), 2 a colour symbol (a distance field in the alpha channel:
// its ink, and a line of the other tone round it). aFill.y > 0 asks for a
// radial fill of aFill.x around the image's centre. UI drawn over the meshes
// still never shows below uFloor, the table's height, as what sinks into the
// table goes out of sight. Under a feathered mask (uSoftMask) a fragment's
// alpha takes the mask's softened coverage at its place on the mask.
const char* const UiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aExtra;
uniform mat4 uMatrix;
uniform vec4 uMaskU;
uniform vec4 uMaskV;
out vec2 vUV;
out vec4 vColor;
out vec4 vExtra;
out float vHeight;
out vec2 vMaskUV;
void main() {
    vUV = aUV;
    vMaskUV = vec2(dot(vec4(aPosition, 1.0), uMaskU), dot(vec4(aPosition, 1.0), uMaskV));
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
in vec2 vMaskUV;
uniform sampler2D uTexture;
uniform float uAlphaCut;
uniform float uFloor;
uniform float uSymbolEdge;
uniform float uSoftMask;
uniform sampler2D uMaskTexture;
uniform vec4 uMaskFeather;
out vec4 fragColor;

// How much of a feathered mask covers this point: its image's alpha averaged
// over a disc the feather's size (sixteen taps spread evenly over it on a
// sunflower spiral), eased so the fade starts and ends gently.
float SoftMaskCoverage() {
    if (any(lessThan(vMaskUV, vec2(0.0))) || any(greaterThan(vMaskUV, vec2(1.0)))) {
        return 0.0;
    }
    float sum = 0.0;
    for (int i = 0; i < 16; ++i) {
        float k = float(i);
        float a = k * 2.3999632;
        vec2 d = vec2(cos(a), sin(a)) * sqrt((k + 0.5) / 16.0);
        sum += texture(uMaskTexture, vMaskUV + d * uMaskFeather.xy).a;
    }
    float c = sum / 16.0;
    float t = uMaskFeather.z;
    return smoothstep(max(t - 0.5, 0.0), min(t + 0.5, 1.0), c);
}

void main() {
    if (vHeight < uFloor) {
        discard;
    }
    vec4 texel = texture(uTexture, vUV);
    vec4 color = vColor * texel;
    if (vExtra.x > 1.5) {
        float w = clamp(fwidth(texel.a) * 0.75, 0.004, 0.25);
        float ink = smoothstep(0.5 - w, 0.5 + w, texel.a);
        float outline = smoothstep(0.5 - uSymbolEdge - w, 0.5 - uSymbolEdge + w, texel.a);
        vec3 other = dot(vColor.rgb, vec3(0.299, 0.587, 0.114)) > 0.5 ? vec3(0.1) : vec3(1.0);
        color = vec4(mix(other, vColor.rgb, ink / max(outline, 1e-4)), vColor.a * outline);
    } else if (vExtra.x > 0.5) {
        color = vec4(vColor.rgb, vColor.a * texel.r);
    }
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
    if (uSoftMask > 0.5) {
        color.a *= SoftMaskCoverage();
    }
    if (color.a <= uAlphaCut) {
        discard;
    }
    fragColor = color;
}
)";

} // namespace tintrove::Shaders
