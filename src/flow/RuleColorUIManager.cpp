// Tints a rule row's swatch and writes the colour's name from the database, or
// its hexadecimal code when there is no database to ask.
#include "flow/RuleColorUIManager.h"

#include "core/AllColorNamesManager.h"
#include "core/ColorsDB.h"
#include "core/Types.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <string>

namespace tintrove {

void RuleColorUIManager::Init(const RefGOManager* rgom, uint32_t colorUInt) {
    const Rgba32 color = Types::ConvertUIntToColor32(colorUInt);
    if (UIImage* swatch = TopImage.Get()) {
        swatch->Color = color.ToColor();
    }
    TextLabel* label = ColorName.Get();
    if (label == nullptr) {
        return;
    }
    const AllColorNamesManager* names = rgom != nullptr ? rgom->AllColorNamesMgr.Get() : nullptr;
    if (names == nullptr) {
        // Without the database the colour still gets the code a name-less colour shows.
        GetScene().GetLog().Error("Missing colour names for " + std::to_string(colorUInt));
        label->Text = ColorHexCode(color);
        return;
    }
    label->Text = names->GetColorName(color);
}

} // namespace tintrove
