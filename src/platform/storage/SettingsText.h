// The settings as one text, the form every persistent store keeps them in (a
// file on the desktop, one browser storage item on the web); the format is
// described with FileSettingsStore.
#pragma once

#include "platform/storage/SettingsValues.h"

#include <string>
#include <string_view>

namespace tintrove {

// The values in their one canonical text: the same values always give the same text.
std::string SerializeSettingsText(const SettingsValues::Map& entries);
// Fills `entries` from `text`, or returns false with `why` naming the line
// that is wrong.
bool ParseSettingsText(std::string_view text, SettingsValues::Map& entries, std::string& why);

} // namespace tintrove
