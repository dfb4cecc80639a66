#include "content/GameLooks.h"

#include "content/GameMeshes.h"
#include "core/ColorsDB.h"
#include "platform/parts/ColorSymbols.h"
#include "platform/parts/Environment.h"
#include "platform/parts/Material.h"
#include "platform/scene/SceneNode.h"

#include <array>
#include <utility>

namespace tintrove {

namespace {

// The warm table under the board: light where the view looks, darker towards
// the screen's edges, which are the background's colour.
constexpr ColorRGBA TableCentre{0.93f, 0.87f, 0.80f, 1.0f};
constexpr ColorRGBA TableEdge{0.74f, 0.64f, 0.58f, 1.0f};

// Every colour of the palette, by its name in the colour names text, has a
// shape of its own.
struct NamedSymbol {
    std::string_view ColorName;
    SymbolShape Shape;
};
constexpr std::array<NamedSymbol, SymbolShapeCount> PaletteSymbols = {{
    {"Red", SymbolShape::Heart},
    {"Orange", SymbolShape::Triangle},
    {"Yellow", SymbolShape::Star},
    {"Green", SymbolShape::Plus},
    {"Teal", SymbolShape::Diamond},
    {"Blue", SymbolShape::Circle},
    {"Purple", SymbolShape::Moon},
    {"Pink", SymbolShape::Hourglass},
    {"Brown", SymbolShape::Square},
    {"White", SymbolShape::Ring},
    {"Black", SymbolShape::Cross},
}};

// Light colours take dark ink, dark ones light ink.
constexpr ColorRGBA DarkInk{0.13f, 0.12f, 0.15f, 1.0f};
constexpr ColorRGBA LightInk{0.99f, 0.98f, 0.96f, 1.0f};

Shading BaseShading(const char* name) {
    Shading shading;
    shading.Name = name;
    shading.LitColor = Material::PropertyToId(ColorProperty);
    shading.ShadeColor = Material::PropertyToId(ColorDimProperty);
    return shading;
}

// Glossy, slightly translucent jelly: a small sharp highlight over a soft
// sheen, a bright rim, light wrapping far into the shade side and the colour
// glowing there, as light carried inside comes out. Symbols go on the top of
// the tube, four round the ring.
Shading JellyShading() {
    Shading shading = BaseShading("jelly");
    shading.Specular = 0.95f;
    shading.Shininess = 80.0f;
    shading.Sharpness = 1.0f;
    shading.Sheen = 0.12f;
    shading.Rim = 0.55f;
    shading.Wrap = 0.5f;
    shading.Glow = 0.35f;
    shading.Depth = 0.6f;
    shading.ShadowTint = 0.5f;
    shading.Symbols = {4, RingTubeMiddle, 0.23f, 0.0f};
    return shading;
}

// The stands are matte; their symbols lie on the plate round the peg, two
// towards the viewer and two behind the peg.
Shading StandShading() {
    Shading shading = BaseShading("stand");
    shading.Specular = 0.18f;
    shading.Shininess = 18.0f;
    shading.Rim = 0.12f;
    shading.Symbols = {4, 0.28f, 0.24f, 45.0f};
    return shading;
}

// Paint: a small, tight glint and hardly a rim, so drops in flight read as
// blobs of paint and landed ones as flat splats of their colour, not glossy
// beads (a broad highlight would wash a flat splat out whole).
Shading PaintShading() {
    Shading shading = BaseShading("paint");
    shading.Specular = 0.1f;
    shading.Shininess = 90.0f;
    shading.Rim = 0.05f;
    shading.Wrap = 0.6f;
    return shading;
}

std::shared_ptr<const Shading> Shared(Shading shading) {
    return std::make_shared<const Shading>(std::move(shading));
}

} // namespace

const GameShadingSet& GameShadings() {
    static const GameShadingSet shadings{Shared(JellyShading()), Shared(StandShading()),
                                         Shared(PaintShading())};
    return shadings;
}

void AddGameEnvironment(SceneNode& cameraNode) {
    Environment& environment = cameraNode.AddComponent<Environment>();
    environment.Background = TableEdge;
    // Soft light from above, a little from the left and from behind the board.
    environment.LightDirection = Vec3{-0.4f, -1.0f, -0.3f}.Normalized();
    environment.TableLook = {TableCentre, TableEdge, 14.0f, 60.0f};
    environment.Contacts = {{0.18f, 0.12f, 0.10f, 1.0f}, 0.34f, 1.2f, 0.62f};
}

std::optional<SymbolShape> SymbolForColorName(std::string_view name) {
    for (const NamedSymbol& named : PaletteSymbols) {
        if (named.ColorName == name) {
            return named.Shape;
        }
    }
    return std::nullopt;
}

ColorSymbols& AddColorSymbols(SceneNode& cameraNode, std::string_view colorNamesText) {
    ColorSymbols& symbols = cameraNode.AddComponent<ColorSymbols>();
    symbols.Sheet = SymbolSheet();
    symbols.Columns = SymbolSheetColumns;
    symbols.Rows = SymbolSheetRows;
    // The line round a symbol is four of the sheet's pixels wide.
    symbols.EdgeWidth = 4.0f / (2.0f * SymbolFieldReach);
    for (const ColorNameEntry& entry : LoadAllColorsFromText(colorNamesText)) {
        const std::optional<SymbolShape> shape = SymbolForColorName(entry.ColorName);
        if (!shape) {
            continue;
        }
        const ColorRGBA color = entry.ColorVal.ToColor();
        const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        symbols.Symbols.push_back(
            {color, static_cast<int32_t>(*shape), luma > 0.55f ? DarkInk : LightInk});
    }
    return symbols;
}

} // namespace tintrove
