// The picture is world-space UI flat on the table, as the cell tiles are: one
// UI unit per cell, the picture's top edge towards the board's row 0 (the far
// side), so picture cell (x, y) lies over board cell (x, rows - 1 - y). The
// picture's animations are short pulses that end where they began, so a level
// that starts again finds the picture at rest.
#include "content/TargetPicture.h"

#include "content/StampImage.h"
#include "destinations/TargetImageManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIRect.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace tintrove {

namespace {

constexpr float AnimationLength = 1.2f;

// The picture's scale at `time` for the named animation; (1, 1) at both ends,
// swelling in and dying away smoothly, so that the revealed picture never
// jumps as its animation starts.
Vec2 AnimatedScale(const std::string& animation, float time) {
    if (time <= 0.0f || time >= AnimationLength) {
        return {1.0f, 1.0f};
    }
    const float swell = std::sin(time / AnimationLength * std::numbers::pi_v<float>);
    const float envelope = swell * swell;
    const float wave = std::sin(time / AnimationLength * 3.0f * 2.0f * std::numbers::pi_v<float>);
    if (animation == "bounce") {
        const float s = 1.0f + 0.05f * envelope * std::fabs(wave);
        return {s, s};
    }
    if (animation == "wiggle") {
        const float s = 0.04f * envelope * wave;
        return {1.0f + s, 1.0f - s};
    }
    return {1.0f, 1.0f};
}

// What the picture shows before a level gives it one: nothing (an image with
// no sprite would be a plain rectangle in the middle of the menu).
Sprite NoPicture() {
    static const auto none = std::make_shared<const PixelImage>(1, 1);
    Sprite sprite;
    sprite.Name = "no_picture";
    sprite.Image = none;
    return sprite;
}

SceneNode& AddImage(SceneNode& parent, const char* name) {
    SceneNode& node = parent.CreateChild(name);
    node.AddComponent<UIRect>().SizeDelta = {1.0f, 1.0f};
    node.AddComponent<UIImage>().RaycastTarget = false;
    return node;
}

} // namespace

TargetImageManager& BuildTargetPicture(Scene& scene, RefGOManager& hub) {
    SceneNode& root = scene.CreateNode("TargetPicture");
    root.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Just above the cell tiles, below the paint.
    root.SetLocalPosition({0.0f, 0.01f, 0.0f});
    root.AddComponent<UIRect>().SizeDelta = {1.0f, 1.0f};

    // The picture shows only where the mask is opaque, and whole once the mask
    // has no image left.
    // Its edges are feathered, as paint soaks out at the rim of a splat.
    SceneNode& mask = AddImage(root, "TargetMask");
    mask.AddComponent<UIMask>().Feather = 10.0f;
    SceneNode& image = AddImage(mask, "TargetImage");
    image.GetComponent<UIImage>()->Image = NoPicture();

    auto& animator = root.AddComponent<StateAnimator>();
    animator.Clips["animate"] = {AnimationLength, false, [](SceneNode& node, float time) {
                                     // The whole picture, its frame with it: an
                                     // image swelling inside its mask would be
                                     // cut at the edges and zoomed soft.
                                     const auto* self = node.GetComponent<StateAnimator>();
                                     if (self == nullptr) {
                                         return;
                                     }
                                     const Vec2 s = AnimatedScale(self->Controller.Name, time);
                                     node.SetLocalScale({s.x, s.y, 1.0f});
                                 }};

    auto& manager = root.AddComponent<TargetImageManager>();
    manager.RGOM = &hub;
    manager.TargetImage = image.GetComponent<UIImage>();
    manager.TargetMask = mask.GetComponent<UIImage>();
    manager.StampTexture = MakeStampTexture();
    return manager;
}

} // namespace tintrove
