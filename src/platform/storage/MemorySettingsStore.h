// Settings held in memory only, for tests and headless runs where nothing
// should reach the disk. It follows the same key and kind rules as the file.
#pragma once

#include "platform/storage/SettingsValuesStore.h"

namespace tintrove {

class MemorySettingsStore final : public SettingsValuesStore {};

} // namespace tintrove
