// `tintrove replay LEVEL_FILE|--code CODE [--seed N] [--fps N] [--no-settle]
// [--settings FILE] [--ads-demo] ACTION...`: plays a level (or a share code's
// level and its moves, then the actions) headless through the real game scene
// and the real input path, then prints the board, the destinations and the log
// as JSON, with whether the board is at rest. Each action waits for the game
// to settle, or with --no-settle begins in the frame after the one before, as
// a player's quick presses do. With --ads-demo the local ads simulator has placeholder fill and the
// JSON tells what the ads pacing asked for and showed.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class ReplayCommand {
public:
    ReplayCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove replay LEVEL_FILE|--code CODE [--seed N] [--fps N] [--no-settle] "
        "[--settings FILE] [--ads-demo] ACTION...\n"
        "actions: X,Y:U|D|L|R (swipe from a cell), undo, redo, reset, hint (swipe the move the "
        "hint shows), wait:SECONDS, close-rules (close "
        "the rules popup, waiting for it when the level start opens it), close-ad (close the "
        "placeholder interstitial), tap:UI_PATH (press a shown UI element)\n"
        "each action waits for the board to settle; --no-settle starts each in the frame "
        "after the one before";

    // `args` are the words after "replay". Returns the exit code: 0 when the
    // replay ran, 1 when the board never came to rest, 2 for bad arguments, an
    // unreadable file, a level that is malformed or beyond the game's limits, a
    // share code refused, or an action that cannot be played or taken.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
