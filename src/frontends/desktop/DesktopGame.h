// The desktop front end: a resizable, high-DPI aware GLFW window (portrait
// 540 x 960 to start) with an OpenGL ES 3 context, the mouse as the pointer,
// Escape as the back key, OpenAL sound and settings in the user's data folder.
// It owns the main loop and nothing else.
#pragma once

#include <ostream>
#include <string>

namespace tintrove {

struct DesktopOptions {
    std::string DataDirectory; // "" for the user's data folder
    // The ads simulator's placeholder fill, so the pacing's ads can be seen.
    bool AdsDemo = false;
    // Quit after this many frames (0: when the window closes); times the start.
    int Frames = 0;
    // A share code (or a link holding one) to play as the game opens; "" for none.
    std::string ShareCode;
};

// Plays until the window closes. Returns the exit code; whatever is missing (a
// display, GL, the data, the font) or a share code refused is one line on
// `err` and a non-zero code.
int RunDesktopGame(const DesktopOptions& options, std::ostream& err);

} // namespace tintrove
