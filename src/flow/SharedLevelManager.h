// Levels from share codes: a code the player opens (pasted, from a link or
// the command line) is read and refused with its reason, or its level is
// played outside the play order and its moves are played back on the board,
// one after another once the board is at rest, until the player takes over.
#pragma once

#include "core/LevelEvents.h"
#include "core/LevelMetadata.h"
#include "core/LevelShareCode.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class RefGOManager;

class SharedLevelManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    Ref<LevelEventStream> LevelEvents;
    // Where a refused code's reason shows (the main menu); may be absent.
    Ref<TextLabel> NoticeText;
    // Seconds before the first move, for the level to come into view, and
    // after each move once the board is at rest again.
    float FirstMoveDelay = 1.0f;
    float MoveInterval = 0.4f;

    // Plays the code's level and then its moves; false for a code refused,
    // whose reason is shown and logged and which changes nothing else.
    bool OpenShareCode(std::string_view code);
    // The menu's paste button: a code, or a link holding one, from the clipboard.
    void OnPasteButtonPressed();
    size_t GetPendingMoveCount() const { return PendingMoves.size() - NextMove; }
    // Why the last code opened was refused; empty once one has opened.
    const std::string& GetLastRefusal() const { return LastRefusal; }

    // The code in a pasted text: what follows "code=" up to an '&' in a link,
    // otherwise the whole text.
    static std::string_view FindCodeIn(std::string_view text);
    // A shared level has no picture of its own: its end layout, a square of
    // its colour per cell, is revealed instead.
    static Sprite MakeSharedLevelPicture(const LevelMetadata& level);

protected:
    void OnUpdate() override;

private:
    void ShowNotice(const std::string& text);
    void PlayNextMove();
    void StopPlayback();

    std::vector<SharedMove> PendingMoves;
    size_t NextMove = 0;
    double NextMoveTime = 0.0;
    std::string LastRefusal;
};

} // namespace tintrove
