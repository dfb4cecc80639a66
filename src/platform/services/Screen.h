// The screen the game draws to, as the front end reports it, and the display
// settings the game asks of the device (frame-rate target, screen sleep).
#pragma once

#include <cstdint>

namespace tintrove {

struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

struct Screen {
    // Pixels; a portrait phone by default, which is what headless runs assume.
    int32_t Width = 1080;
    int32_t Height = 1920;
    float Dpi = 420.0f;
    // The part of the screen free of notches and rounded corners, in pixels
    // from the lower left; the whole screen when the device reports none.
    ScreenRect SafeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    // What the game asks for; the front end honours them as far as it can.
    int32_t TargetFrameRate = 60;
    bool NeverSleep = false;

    void Resize(int32_t width, int32_t height) {
        Width = width;
        Height = height;
        SafeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
};

} // namespace tintrove
