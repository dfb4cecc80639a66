// The colour names the mixing-rules popup writes under each colour: loaded from
// the colour database text when the component starts; a colour the database
// does not name is shown by its hexadecimal code.
#pragma once

#include "core/ColorsDB.h"
#include "platform/assets/TextAsset.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tintrove {

class AllColorNamesManager : public Component {
public:
    TextAsset ColorsDBText;
    std::unordered_map<uint32_t, std::string> ColorNameEntries;

    static std::vector<ColorNameEntry> LoadAllColors(std::string_view content) {
        return LoadAllColorsFromText(content);
    }
    std::string GetColorName(Rgba32 col) const;

protected:
    void OnStarted() override;
};

} // namespace tintrove
