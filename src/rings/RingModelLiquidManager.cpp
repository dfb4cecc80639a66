// The liquid model's colour goes on the liquid mesh only.
#include "rings/RingModelLiquidManager.h"

#include "platform/parts/MeshRenderer.h"

namespace tintrove {

void RingModelLiquidManager::SetColor(ColorRGBA color) {
    if (CurLiquidRenderer) {
        CurLiquidRenderer->GetMaterial().SetColor("_Color", color);
    }
}

} // namespace tintrove
