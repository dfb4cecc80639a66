// The question put to a new player at the first start: whether to show a
// shape on each colour. The answer sets the Symbols setting and is stored, so
// the question is never put again; a player with progress or with a Symbols
// setting already stored is not asked.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

#include <string_view>

namespace tintrove {

class SettingsManager;
class SettingsStore;

class SymbolsQuestionUIManager : public Component {
public:
    // Set to 1 once the player has answered.
    static constexpr std::string_view AskedKey = "symbols_asked";

    // The card with the question, shown over the main menu while it waits.
    Ref<SceneNode> CardGO;
    Ref<SettingsManager> Settings;

    // Whether a game on `store` starts with the question: nothing answered,
    // no Symbols setting stored and no level played yet.
    static bool ShouldAsk(const SettingsStore& store);

    // The player's answer: Symbols on or off, kept, and the card gone.
    void Answer(bool showSymbols);

protected:
    void OnStarted() override;
};

} // namespace tintrove
