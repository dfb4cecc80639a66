// Reads the colour database into a map keyed by the packed colour once the
// component starts; a colour named twice keeps its first name and says so.
#include "core/AllColorNamesManager.h"

#include "core/Types.h"
#include "platform/scene/Scene.h"

namespace tintrove {

void AllColorNamesManager::OnStarted() {
    for (const ColorNameEntry& entry : LoadAllColors(ColorsDBText.Text)) {
        const uint32_t key = Types::ConvertColor32ToUInt(entry.ColorVal);
        // A colour listed twice keeps its first name; the database is hand-written,
        // so the repeat is reported rather than silently winning.
        const auto [found, added] = ColorNameEntries.emplace(key, entry.ColorName);
        if (!added && found->second != entry.ColorName) {
            GetScene().GetLog().Warning("Colour " + std::to_string(key) + " is named twice in " +
                                        ColorsDBText.Name + "; keeping " + found->second);
        }
    }
}

std::string AllColorNamesManager::GetColorName(Rgba32 col) const {
    const auto found = ColorNameEntries.find(Types::ConvertColor32ToUInt(col));
    return found != ColorNameEntries.end() ? found->second : ColorHexCode(col);
}

} // namespace tintrove
