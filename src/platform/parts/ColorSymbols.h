// The symbols that stand for colours, for players who cannot tell some colours
// apart: a sheet of symbol shapes, which colour shows which, and whether they
// are shown. On the main camera's node; the renderer draws a colour's symbol on
// every surface whose shading has a place for symbols, and over UI images that
// ask for one.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace tintrove {

struct ColorSymbol {
    ColorRGBA Color;  // the colour it stands for
    int32_t Cell = 0; // its place on the sheet, row by row from the top left
    ColorRGBA Ink;    // the symbol's own colour, drawn on that colour
};

class ColorSymbols final : public Component {
public:
    struct Match {
        const ColorSymbol* Symbol = nullptr;
        float Strength = 0.0f; // 1 for the symbol's own colour, fading to 0 away from it
    };

    bool Shown = false;
    // Distance fields in the alpha channel, one symbol per cell: 0.5 at a
    // symbol's edge, rising inside it and falling outside.
    Sprite Sheet;
    int32_t Columns = 1;
    int32_t Rows = 1;
    // How far out from a symbol's edge the thin line round it reaches, in the
    // sheet's alpha (0.5 at the edge).
    float EdgeWidth = 0.1f;
    std::vector<ColorSymbol> Symbols;
    // A colour within Near of a symbol's colour (a distance in red, green and
    // blue) shows it whole; by Far it shows none, so a ring blending from one
    // colour to another lets one symbol go before the next comes.
    float Near = 0.02f;
    float Far = 0.1f;

    // The symbol nearest `color`; none when there are no symbols or the
    // nearest is Far or more away.
    Match Find(ColorRGBA color) const;
};

} // namespace tintrove
