// What a first frame needs that takes no GL, begun on other threads as soon as
// a front end knows it will draw, so that it is ready about when the GL
// context is: the font's atlas, the built-in sprites and meshes.
#pragma once

#include "render/FontAtlas.h"

#include <future>

namespace tintrove {

class FirstFrameAssets {
public:
    FirstFrameAssets();
    FirstFrameAssets(const FirstFrameAssets&) = delete;
    FirstFrameAssets& operator=(const FirstFrameAssets&) = delete;

    // The default font baked, once it is; only once.
    FontBake TakeFont() { return Font.get(); }
    // Returns once the sprites and meshes are made, before a scene uses them.
    void WaitForArt() { Art.wait(); }

private:
    std::future<FontBake> Font;
    std::future<void> Art;
};

} // namespace tintrove
