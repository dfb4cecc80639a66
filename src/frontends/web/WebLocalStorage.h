// Browser storage for the settings store: the page's localStorage, whose
// setItem replaces an item whole.
#pragma once

#include "frontends/web/BrowserSettingsStore.h"

namespace tintrove {

class WebLocalStorage final : public BrowserStorage {
public:
    ReadStatus Read(const std::string& key, std::string& text, std::string& error) override;
    std::string Write(const std::string& key, const std::string& text) override;
    std::string Remove(const std::string& key) override;
};

} // namespace tintrove
