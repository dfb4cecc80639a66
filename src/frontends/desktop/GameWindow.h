// The game's window with its OpenGL ES 3 context, opened once: whether it is
// multisampled is settled before it opens, from the driver the display runs.
#pragma once

#include <memory>
#include <string>

struct GLFWwindow;

namespace tintrove {

struct GameWindow {
    struct Closer {
        void operator()(GLFWwindow* window) const;
    };
    std::unique_ptr<GLFWwindow, Closer> Window;
    // A software rasteriser draws it: no multisampling, the renderer smooths
    // the edges of the finished frame instead.
    bool SoftwareGl = false;
};

// Opens the portrait 540 x 960 window (GLFW initialised), its context current;
// a null window, with `error` set to one line, when no GL ES 3 window opens.
GameWindow OpenGameWindow(std::string& error);

} // namespace tintrove
