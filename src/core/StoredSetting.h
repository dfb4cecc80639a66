// Storing one of the game's settings and reporting a save that fails, the same
// way for every value: one error line, "Cannot store WHAT: why", when saving
// begins to fail or fails anew, while the value stays in memory and the store
// saves it with its next change. A change the file took whose flush failed is
// "Stored WHAT but not safely: why".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove {

class Scene;

namespace StoredSetting {

void SetInt(Scene& scene, const std::string& key, int32_t value, std::string_view what);
void SetFloat(Scene& scene, const std::string& key, float value, std::string_view what);
// Many values as one change, saved once (SettingsStore::SetInts).
void SetInts(Scene& scene, const std::vector<std::pair<std::string, int32_t>>& values,
             std::string_view what);

} // namespace StoredSetting

} // namespace tintrove
