/*
 * Finds the symbol whose colour lies nearest in red, green and blue, ignoring alpha, and fades its
 * strength with distance.
 */
#include "platform/parts/ColorSymbols.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

ColorSymbols::Match ColorSymbols::Find(ColorRGBA color) const {
    Match best;
    float nearest = Far;
    for (const ColorSymbol& symbol : Symbols) {
        const float distance = std::hypot(color.r - symbol.Color.r, color.g - symbol.Color.g,
                                          color.b - symbol.Color.b);
        // Starting from Far leaves out anything that distant; on a tie the earlier symbol stays.
        if (distance < nearest) {
            nearest = distance;
            best.Symbol = &symbol;
        }
    }
    if (best.Symbol != nullptr) {
        const float span = std::max(Far - Near, 1e-6f);
        // With Near 0.02 and Far 0.1, a distance of 0.06 gives 0.5.
        best.Strength = std::clamp((Far - nearest) / span, 0.0f, 1.0f);
    }
    return best;
}

} // namespace tintrove
