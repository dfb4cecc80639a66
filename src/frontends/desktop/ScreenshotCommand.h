// `tintrove --screenshot FILE.png [--size WxH] [--level N] [--seed N]
// [--no-settle] [--menu] [--code CODE] [--ui-json FILE] [ACTION...]`: plays
// the shipped level N headless (or a share code's level and its moves, or from
// the main menu with --menu) with the replay actions, draws the result
// offscreen and writes it as a PNG; with --ui-json, also where every UI element
// and board cell stands on the screen, as JSON.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class ScreenshotCommand {
public:
    ScreenshotCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove --screenshot FILE.png [--size WxH] [--level N] [--seed N] [--no-settle] "
        "[--menu] [--code CODE] [--ui-json FILE] [ACTION...]\n"
        "actions: X,Y:U|D|L|R (swipe from a cell), undo, redo, reset, hint, wait:SECONDS, "
        "close-rules, "
        "tap:UI_PATH";

    // `args` are the words after "--screenshot". 0 when the file was written,
    // 2 for bad arguments or data or an action that cannot be played, 1 when
    // there is no GL or the file cannot be written.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
