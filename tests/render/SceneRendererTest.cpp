// Draws small canvases offscreen and reads the pixels back: a mask shows its
// picture only where the mask is opaque and the whole picture once it is
// disabled; a group's alpha hides what is below it.
#include "render/SceneRenderer.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIRect.h"
#include "render/OffscreenContext.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

constexpr int32_t Size = 64;

std::shared_ptr<const PixelImage> HalfOpaqueMask() {
    auto mask = std::make_shared<PixelImage>(2, 1);
    mask->SetPixel(0, 0, {255, 255, 255, 255});
    mask->SetPixel(1, 0, {255, 255, 255, 0});
    return mask;
}

struct MaskedPicture {
    Scene World;
    UIMask* Mask = nullptr;
    CanvasGroup* Group = nullptr;

    MaskedPicture() {
        World.GetScreen().Resize(Size, Size);
        World.Build([this](Scene& s) {
            SceneNode& canvasNode = s.CreateNode("Canvas");
            canvasNode.AddComponent<UIRect>().Stretch();
            Canvas& canvas = canvasNode.AddComponent<Canvas>();
            canvas.ReferenceResolution = {static_cast<float>(Size), static_cast<float>(Size)};
            Group = &canvasNode.AddComponent<CanvasGroup>();
            SceneNode& maskNode = canvasNode.CreateChild("Mask");
            maskNode.AddComponent<UIRect>().Stretch();
            maskNode.AddComponent<UIImage>().Image.Image = HalfOpaqueMask();
            Mask = &maskNode.AddComponent<UIMask>();
            SceneNode& picture = maskNode.CreateChild("Picture");
            picture.AddComponent<UIRect>().Stretch();
            UIImage& image = picture.AddComponent<UIImage>();
            image.Color = {0.1f, 0.2f, 0.9f, 1.0f};
        });
    }
};

class SceneRendererTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        Context = OffscreenContext::Create(Size, Size, error);
        if (Context == nullptr) {
            GTEST_SKIP() << error;
        }
        Renderer = std::make_unique<SceneRenderer>();
        ASSERT_TRUE(Renderer->Initialise(SceneRenderer::FindDefaultFont(), error)) << error;
    }

    PixelImage Draw(const Scene& scene) {
        Context->Bind();
        Renderer->Render(scene, Size, Size);
        return Context->ReadPixels();
    }

    static bool IsPicture(Rgba32 pixel) { return pixel.b > 180 && pixel.r < 60; }

    std::unique_ptr<OffscreenContext> Context;
    std::unique_ptr<SceneRenderer> Renderer;
};

TEST_F(SceneRendererTest, MaskShowsThePictureOnlyWhereItIsOpaque) {
    MaskedPicture scene;
    struct Case {
        const char* Name;
        bool MaskEnabled;
        float GroupAlpha;
        bool LeftShows;
        bool RightShows;
    };
    const Case cases[] = {
        {"masked", true, 1.0f, true, false},
        {"mask gone", false, 1.0f, true, true},
        {"group hidden", true, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        scene.Mask->SetEnabled(c.MaskEnabled);
        scene.Group->Alpha = c.GroupAlpha;
        const PixelImage image = Draw(scene.World);
        EXPECT_EQ(IsPicture(image.GetPixel(Size / 4, Size / 2)), c.LeftShows);
        EXPECT_EQ(IsPicture(image.GetPixel(Size * 3 / 4, Size / 2)), c.RightShows);
    }
}

TEST_F(SceneRendererTest, AnySizeDrawsWithoutFault) {
    MaskedPicture scene;
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 700}, {64, 2}}) {
        scene.World.GetScreen().Resize(width, height);
        Renderer->Render(scene.World, width, height);
    }
    scene.World.GetScreen().Resize(0, 0);
    Renderer->Render(scene.World, 0, 0);
    SUCCEED();
}

} // namespace
} // namespace tintrove
