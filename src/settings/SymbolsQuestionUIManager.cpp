#include "settings/SymbolsQuestionUIManager.h"

#include "core/Constants.h"
#include "core/StoredSetting.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "settings/SettingsManager.h"

#include <string>

namespace tintrove {

bool SymbolsQuestionUIManager::ShouldAsk(const SettingsStore& store) {
    // A player who has cleared a level or finished the first-play guide
    // started before the question existed; their setting stays as it is.
    return !store.HasKey(std::string(AskedKey)) &&
           !store.HasKey(std::string(SettingsManager::SymbolsKey)) &&
           store.GetInt(std::string(Constants::PPLevelClearedKey), 0) <= 0 &&
           store.GetInt(std::string(Constants::PPNUXFinished), 0) == 0;
}

void SymbolsQuestionUIManager::OnStarted() {
    if (SceneNode* card = CardGO.Get()) {
        card->SetActive(ShouldAsk(GetScene().GetSettings()));
    }
}

void SymbolsQuestionUIManager::Answer(bool showSymbols) {
    if (SettingsManager* settings = Settings.Get()) {
        settings->SetSymbols(showSymbols);
    }
    StoredSetting::SetInt(GetScene(), std::string(AskedKey), 1, AskedKey);
    if (SceneNode* card = CardGO.Get()) {
        card->SetActive(false);
    }
}

} // namespace tintrove
