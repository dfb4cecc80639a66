// `tintrove --listen LEVEL_FILE [--seed N] [--tail SECONDS] [ACTION...]`: plays
// a level headless in real time with its sound through the default audio
// device, through the replay actions and on to the level-complete screen,
// and prints each sound as it starts and each step of the run, timed from
// the moment the device opened.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class ListenCommand {
public:
    ListenCommand() = delete;

    static constexpr std::string_view Usage =
        "usage: tintrove --listen LEVEL_FILE [--seed N] [--tail SECONDS] [ACTION...]\n"
        "actions: X,Y:U|D|L|R (swipe from a cell), undo, redo, reset, hint, wait:SECONDS, "
        "close-rules\n"
        "prints a line per sound as it starts: SECONDS sound NAME pan P pitch P volume V";

    // `args` are the words after "--listen". 0 when the run played out, 2 for
    // bad arguments or a bad level, 1 when there is no audio device.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace tintrove
