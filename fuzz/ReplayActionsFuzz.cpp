// Replay action words: a word reads as at most one action, which keeps the
// word and stays within what the game can be asked (cells from 0, waits of
// at most an hour).
#include "FuzzCheck.h"
#include "cli/ReplayScript.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintrove;
    const std::string_view text = fuzz::AsText(data, size);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (const std::optional<ReplayAction> action = ParseReplayAction(word)) {
            fuzz::Check(action->Word == word, "the action keeps its word");
            fuzz::Check(action->X >= 0 && action->Y >= 0, "cells from 0");
            fuzz::Check(std::isfinite(action->Seconds) && action->Seconds >= 0.0f &&
                            action->Seconds <= 3600.0f,
                        "a wait of at most an hour");
            if (action->What == ReplayAction::Kind::Swipe) {
                fuzz::Check(std::abs(action->Direction.x) + std::abs(action->Direction.y) == 1.0f,
                            "one of four directions");
            }
        }
        start = end + 1;
    }
    return 0;
}
