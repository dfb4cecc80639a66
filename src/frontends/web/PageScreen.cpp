// Pixels from CSS pixels, with values a page mid-layout may report made safe.
#include "frontends/web/PageScreen.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

namespace {

// Cleans the numbers the page reports before any arithmetic uses them: a size or ratio that is
// infinite, NaN or not above zero becomes 1, and such an inset becomes 0. ApplyPageMetrics then
// scales by the ratio and fills in the screen.
float Positive(float value, float fallback) {
    return std::isfinite(value) && value > 0.0f ? value : fallback;
}

float Inset(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace

void ApplyPageMetrics(const PageMetrics& page, Screen& screen) {
    const float ratio = Positive(page.DevicePixelRatio, 1.0f);
    // At ratio 2.75, 393 CSS pixels give 1080.75, rounded to 1081; the outer max keeps a product
    // such as 0.4 from rounding to 0.
    const auto width =
        static_cast<int32_t>(std::max(1.0f, std::round(Positive(page.CssSize.x, 1.0f) * ratio)));
    const auto height =
        static_cast<int32_t>(std::max(1.0f, std::round(Positive(page.CssSize.y, 1.0f) * ratio)));
    screen.Resize(width, height);
    screen.Dpi = 96.0f * ratio;

    const float left = Inset(page.InsetLeft) * ratio;
    const float right = Inset(page.InsetRight) * ratio;
    const float top = Inset(page.InsetTop) * ratio;
    const float bottom = Inset(page.InsetBottom) * ratio;
    screen.SafeArea.X = std::min(left, static_cast<float>(width));
    // Y counts up from the lower edge, so the bottom inset sets it, while the top inset only
    // shortens the height.
    screen.SafeArea.Y = std::min(bottom, static_cast<float>(height));
    screen.SafeArea.Width = std::max(0.0f, static_cast<float>(width) - left - right);
    screen.SafeArea.Height = std::max(0.0f, static_cast<float>(height) - top - bottom);
}

} // namespace tintrove
