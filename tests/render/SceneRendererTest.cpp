// Draws small scenes offscreen and reads the pixels back: a mask shows its
// picture only where the mask is opaque and the whole picture once it is
// disabled, also a mask the game keeps writing; a group's alpha hides what is
// below it; of two meshes in one place the later is drawn over the earlier;
// a mesh sunk below the table leaves no shade on it; an image drawn small
// reads its smaller levels.
#include "render/SceneRenderer.h"

#include "platform/parts/Camera.h"
#include "platform/parts/Environment.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIRect.h"
#include "render/OffscreenContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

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
    UIImage* MaskImage = nullptr;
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
            MaskImage = &maskNode.AddComponent<UIImage>();
            MaskImage->Image.Image = HalfOpaqueMask();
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

TEST_F(SceneRendererTest, AMaskTheGameWritesShowsWhatEachUploadOpened) {
    MaskedPicture scene;
    // Two texels across, one row high, both transparent to begin with.
    auto mask = std::make_shared<PixelTexture>(2, 1);
    mask->Upload();
    scene.MaskImage->Image = Sprite::FromTexture("mask", mask);
    const auto shows = [&](float x) {
        return IsPicture(Draw(scene.World).GetPixel(static_cast<int32_t>(x), Size / 2));
    };
    EXPECT_FALSE(shows(Size * 0.25f));
    EXPECT_FALSE(shows(Size * 0.75f));
    // Written but not uploaded yet: not shown.
    mask->SetPixel(0, 0, {255, 255, 255, 255});
    EXPECT_FALSE(shows(Size * 0.25f));
    mask->Upload();
    EXPECT_TRUE(shows(Size * 0.25f));
    EXPECT_FALSE(shows(Size * 0.75f));
    // Several uploads between two frames: all of them show.
    mask->SetPixel(1, 0, {255, 255, 255, 255});
    mask->Upload();
    mask->Upload();
    EXPECT_TRUE(shows(Size * 0.75f));
}

TEST_F(SceneRendererTest, AFeatheredMaskFadesThePictureInAcrossItsEdge) {
    MaskedPicture scene;
    // Sixteen texels across, the left half opaque: the edge runs down the middle.
    auto mask = std::make_shared<PixelImage>(16, 1);
    for (int32_t x = 0; x < 8; ++x) {
        mask->SetPixel(x, 0, {255, 255, 255, 255});
    }
    scene.MaskImage->Image.Image = mask;
    struct Case {
        float Feather; // texels of the mask, each four pixels wide here
        int AtLeast;
        int AtMost;
    };
    // Hard, the picture ends within a pixel or two (the texture's own
    // smoothing); feathered over two texels each side, it fades over more.
    for (const Case c : {Case{0.0f, 0, 2}, Case{2.0f, 8, 20}}) {
        SCOPED_TRACE(c.Feather);
        scene.Mask->Feather = c.Feather;
        const PixelImage image = Draw(scene.World);
        const int inside = image.GetPixel(4, Size / 2).b;
        const int outside = image.GetPixel(Size - 4, Size / 2).b;
        ASSERT_GT(inside - outside, 60) << inside << " inside, " << outside << " outside";
        int between = 0;
        for (int32_t x = 0; x < Size; ++x) {
            const int b = image.GetPixel(x, Size / 2).b;
            between += b > outside + 5 && b < inside - 5 ? 1 : 0;
        }
        EXPECT_GE(between, c.AtLeast);
        EXPECT_LE(between, c.AtMost);
        // Well inside and well outside it is as a hard mask leaves it.
        EXPECT_TRUE(IsPicture(image.GetPixel(Size / 8, Size / 2)));
        EXPECT_FALSE(IsPicture(image.GetPixel(Size * 7 / 8, Size / 2)));
    }
}

TEST_F(SceneRendererTest, AnImageDrawnSmallShowsItsAverage) {
    // Black and white columns of a size that halves to odd sides on the way
    // down: drawn at a tenth of its size, it reads from its smaller levels,
    // which are all there (a texture missing one draws black) and grey.
    auto stripes = std::make_shared<PixelImage>(40, 24);
    for (int32_t y = 0; y < stripes->Height; ++y) {
        for (int32_t x = 0; x < stripes->Width; ++x) {
            const uint8_t v = x % 2 == 0 ? 255 : 0;
            stripes->SetPixel(x, y, {v, v, v, 255});
        }
    }
    Scene scene;
    scene.GetScreen().Resize(Size, Size);
    scene.Build([&](Scene& s) {
        SceneNode& canvasNode = s.CreateNode("Canvas");
        canvasNode.AddComponent<UIRect>().Stretch();
        canvasNode.AddComponent<Canvas>().ReferenceResolution = {static_cast<float>(Size),
                                                                 static_cast<float>(Size)};
        SceneNode& small = canvasNode.CreateChild("Small");
        UIRect& rect = small.AddComponent<UIRect>();
        rect.SizeDelta = {4.0f, 4.0f};
        small.AddComponent<UIImage>().Image.Image = stripes;
    });
    const Rgba32 middle = Draw(scene).GetPixel(Size / 2, Size / 2);
    for (const uint8_t channel : {middle.r, middle.g, middle.b}) {
        EXPECT_NEAR(channel, 128, 24);
    }
}

// A camera over the table looking down at two meshes: a red one and, drawn
// after it, a blue one, each a small quad facing up.
struct TwoMeshes {
    Scene World;
    Environment* Look = nullptr;
    SceneNode* First = nullptr;
    SceneNode* Second = nullptr;

    TwoMeshes() {
        World.GetScreen().Resize(Size, Size);
        auto quad = std::make_shared<MeshData>();
        for (const Vec2 corner :
             {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            quad->Vertices.push_back({{corner.x, 0.0f, corner.y}, {0.0f, 1.0f, 0.0f}, {}});
        }
        quad->Indices = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3}; // both faces
        quad->HalfHeight = 0.1f;
        auto flat = std::make_shared<Shading>();
        flat->LitColor = Material::PropertyToId("_Color");
        flat->Specular = 0.0f;
        flat->Rim = 0.0f;
        World.Build([&](Scene& s) {
            SceneNode& eye = s.CreateNode("Camera");
            eye.SetPosition({0.0f, 4.0f, -0.01f});
            eye.LookAt(Vec3::Zero());
            eye.AddComponent<Camera>().FieldOfView = 40.0f;
            Look = &eye.AddComponent<Environment>();
            Look->TableLook.Centre = Look->TableLook.Edge = {0.9f, 0.9f, 0.9f, 1.0f};
            Look->Contacts = {{0.0f, 0.0f, 0.0f, 1.0f}, 0.8f, 1.2f, 1.2f};
            for (auto [name, color, node] :
                 {std::tuple{"Red", ColorRGBA{1.0f, 0.0f, 0.0f, 1.0f}, &First},
                  std::tuple{"Blue", ColorRGBA{0.0f, 0.0f, 1.0f, 1.0f}, &Second}}) {
                Material paint(flat);
                paint.SetColor("_Color", color);
                *node = &s.CreateNode(name);
                (*node)->AddComponent<MeshRenderer>(quad, paint);
            }
        });
    }
};

TEST_F(SceneRendererTest, OfTwoMeshesInOnePlaceTheLaterIsDrawnOver) {
    TwoMeshes scene;
    // The blue quad a hair below the red one, as a merging pair's surfaces
    // lie when they meet.
    scene.First->SetPosition({0.0f, 0.3f, 0.0f});
    scene.Second->SetPosition({0.0f, 0.2995f, 0.0f});
    const PixelImage image = Draw(scene.World);
    int red = 0;
    int blue = 0;
    for (int32_t y = Size / 2 - 4; y <= Size / 2 + 4; ++y) {
        for (int32_t x = Size / 2 - 4; x <= Size / 2 + 4; ++x) {
            const Rgba32 pixel = image.GetPixel(x, y);
            red += pixel.r > 2 * pixel.b ? 1 : 0;
            blue += pixel.b > 2 * pixel.r ? 1 : 0;
        }
    }
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 81);
}

TEST_F(SceneRendererTest, AMeshSunkBelowTheTableLeavesNoShadeOnIt) {
    TwoMeshes scene;
    scene.Second->SetActive(false);
    // The red quad off to one side, so the middle of the view shows only the
    // table and what shades it.
    const auto tableInTheMiddle = [&](float height) {
        scene.First->SetPosition({0.9f, height, 0.0f});
        return Draw(scene.World).GetPixel(Size / 2, Size / 2);
    };
    const Rgba32 bare = tableInTheMiddle(-50.0f);
    EXPECT_LT(tableInTheMiddle(0.1f).r, bare.r - 20) << "a resting mesh shades the table";
    EXPECT_EQ(tableInTheMiddle(-0.6f), bare) << "a sunk mesh still shades the table";
}

TEST(EdgeSmoothingTest, SmoothingSoftensEdgesAndLeavesFlatAreasAlone) {
    // No multisampling, as the window on a software rasteriser draws.
    std::string error;
    const std::unique_ptr<OffscreenContext> context =
        OffscreenContext::Create(Size, Size, error, 0);
    if (context == nullptr) {
        GTEST_SKIP() << error;
    }
    TwoMeshes scene;
    scene.Second->SetActive(false);
    scene.First->SetPosition({0.0f, 0.3f, 0.0f});
    scene.First->SetLocalEulerAngles({0.0f, 25.0f, 0.0f}); // slanted edges
    const auto draw = [&](bool smoothing) {
        SceneRenderer renderer;
        renderer.SetEdgeSmoothing(smoothing);
        EXPECT_TRUE(renderer.Initialise(SceneRenderer::FindDefaultFont(), error)) << error;
        context->Bind();
        renderer.Render(scene.World, Size, Size);
        return context->ReadPixels();
    };
    const PixelImage hard = draw(false);
    const PixelImage smooth = draw(true);
    // Pixels between the red of the quad and the grey of the table.
    const auto blended = [](const PixelImage& image) {
        int count = 0;
        for (int32_t y = 0; y < Size; ++y) {
            for (int32_t x = 0; x < Size; ++x) {
                const Rgba32 pixel = image.GetPixel(x, y);
                const int redness = pixel.r - pixel.g;
                count += redness > 40 && redness < 190 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(blended(smooth), blended(hard) + 20);
    // Away from any edge nothing changes.
    for (const auto& [x, y] :
         {std::pair{Size / 2, Size / 2}, std::pair{2, 2}, std::pair{Size - 3, 3}}) {
        EXPECT_EQ(smooth.GetPixel(x, y), hard.GetPixel(x, y)) << x << ", " << y;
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
