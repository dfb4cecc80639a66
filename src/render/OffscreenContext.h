// A GL ES 3 context with no window (EGL on Mesa's surfaceless platform, else a
// pbuffer on the default display) and a multisampled framebuffer of a chosen
// size to draw into and read back: screenshots, the render tests and the bench.
#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tintrove {

class OffscreenContext {
public:
    // The context made current with a width x height target bound, or null with
    // `error` set to one line naming what is missing. `samples` per pixel
    // smooth the edges (as far as the driver offers them).
    static std::unique_ptr<OffscreenContext> Create(int32_t width, int32_t height,
                                                    std::string& error, int32_t samples = 4);
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    int32_t GetWidth() const { return Width; }
    int32_t GetHeight() const { return Height; }
    // Binds the framebuffer to draw into.
    void Bind() const;
    // Waits for drawing to finish and reads the picture, top row first.
    PixelImage ReadPixels() const;

private:
    OffscreenContext() = default;
    bool MakeTargets(std::string& error);

    void* Display = nullptr;
    void* Context = nullptr;
    void* Surface = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Samples = 4;
    uint32_t DrawFramebuffer = 0;
    uint32_t ResolveFramebuffer = 0;
    uint32_t Renderbuffers[3] = {0, 0, 0};
};

} // namespace tintrove
