#include "frontends/desktop/GameWindow.h"

#include "render/GlCapabilities.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <EGL/egl.h>
#include <cstring>
#include <string_view>

namespace tintrove {

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int Samples = 4;

// Whether the display GLFW will open its EGL context on is drawn by Mesa's
// software driver, asked of EGL before any window exists. GLFW gets the same
// display from the same X connection; initialising it here is what GLFW would
// do first anyway, and GLFW terminates it. False where the driver does not
// say its name.
bool DisplayDrawsInSoftware() {
    Display* x11 = glfwGetX11Display();
    if (x11 == nullptr) {
        return false;
    }
    EGLDisplay display = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(x11));
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        return false;
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_query_driver") == nullptr) {
        return false;
    }
    using DriverName = const char* (*)(EGLDisplay);
    const auto driverName =
        reinterpret_cast<DriverName>(eglGetProcAddress("eglGetDisplayDriverName"));
    const char* name = driverName != nullptr ? driverName(display) : nullptr;
    const std::string_view driver = name != nullptr ? name : "";
    return driver == "swrast" || driver == "kms_swrast";
}

GLFWwindow* OpenWindow(int samples) {
    glfwWindowHint(GLFW_SAMPLES, samples);
    return glfwCreateWindow(Width, Height, "Tintrove", nullptr, nullptr);
}

} // namespace

void GameWindow::Closer::operator()(GLFWwindow* window) const {
    glfwDestroyWindow(window);
}

GameWindow OpenGameWindow(std::string& error) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    // A software rasteriser shades every sample: multisampling would cost it
    // about a third of each frame. Its multisampled window would also have
    // its first frame resolved by a shader compiled while the window opens.
    const int samples = DisplayDrawsInSoftware() ? 0 : Samples;
    GameWindow opened;
    opened.Window.reset(OpenWindow(samples));
    if (opened.Window == nullptr && samples > 0) {
        // Some drivers refuse multisampling; try once without it.
        opened.Window.reset(OpenWindow(0));
    }
    if (opened.Window == nullptr) {
        error = "cannot open an OpenGL ES 3.0 window (install Mesa: libgl1-mesa-dri "
                "libegl-mesa0)";
        return opened;
    }
    glfwMakeContextCurrent(opened.Window.get());
    opened.SoftwareGl = IsSoftwareRasteriser();
    if (opened.SoftwareGl && samples > 0) {
        // The driver did not say it was one: the plain window replaces this one.
        glfwMakeContextCurrent(nullptr);
        if (GLFWwindow* plain = OpenWindow(0)) {
            opened.Window.reset(plain);
        }
        glfwMakeContextCurrent(opened.Window.get());
    }
    glfwSetWindowSizeLimits(opened.Window.get(), 1, 1, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSwapInterval(1);
    return opened;
}

} // namespace tintrove
