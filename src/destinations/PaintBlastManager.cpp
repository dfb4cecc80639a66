// A paint blast's hub and colour; the end-of-level sequence sets them right
// after creating the blast.
#include "destinations/PaintBlastManager.h"

#include <utility>

namespace tintrove {

void PaintBlastManager::Init(Ref<RefGOManager> rgom, ColorRGBA color) {
    RGOM = std::move(rgom);
    BlastColor = color;
}

} // namespace tintrove
