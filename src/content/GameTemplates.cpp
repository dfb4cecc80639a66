// The templates of the game scene: board cell, jelly ring, destination, paint
// explosion and paint blast, each with its parts and tuning values.
#include "content/GameTemplates.h"

#include "board/RingsGridCellManager.h"
#include "content/GameLooks.h"
#include "content/GameMeshes.h"
#include "content/GameSprites.h"
#include "destinations/DestinationManager.h"
#include "destinations/PaintBlastManager.h"
#include "platform/parts/Collider.h"
#include "platform/parts/JiggleBody.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/parts/ParticleEmitter.h"
#include "platform/parts/SoftBodyDeformer.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIDrawOnTop.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "progress/LCCoinEfxManager.h"
#include "rings/RingManager.h"

#include <memory>
#include <string>
#include <utility>

namespace tintrove {

namespace {

// How far a destination's stand stands back from the destination's place,
// away from the board.
constexpr float StandSetBack = 0.3f;

// A material of the given shading, white until the game colours it.
Material WhiteMaterial(std::shared_ptr<const Shading> shading) {
    Material material(std::move(shading));
    material.SetColor(ColorProperty, ColorRGBA::White());
    material.SetColor(ColorDimProperty, {0.7f, 0.7f, 0.7f, 1.0f});
    return material;
}

// The cell's floor as the level is won: its tile goes with the outline, so
// the picture the rings smash onto lies on the bare table, whatever shape the
// board had.
AnimationClip FadeOutFloor(float length) {
    return {length, false, [length](SceneNode& node, float time) {
                SceneNode* cell = node.GetParent();
                if (cell == nullptr) {
                    return;
                }
                for (size_t i = 0; i < cell->GetChildCount(); ++i) {
                    if (auto* image = cell->GetChild(i).GetComponent<UIImage>()) {
                        image->Color.a = length > 0.0f ? 1.0f - time / length : 0.0f;
                    }
                }
            }};
}

} // namespace

Template MakeCellTemplate() {
    return {"RingsGridCell", [](SceneNode& root) {
                // Floor tiles lie flat on the board, just above the table.
                SceneNode& tile = root.CreateChild("Tile");
                tile.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                tile.SetLocalPosition({0.0f, 0.005f, 0.0f});
                tile.AddComponent<UIRect>().SizeDelta = {0.94f, 0.94f};
                UIImage& tileImage = tile.AddComponent<UIImage>();
                tileImage.Color = {0.93f, 0.90f, 0.85f, 1.0f};
                tileImage.Image = GameSprite(SpriteNames::Tile);

                SceneNode& outline = root.CreateChild("Outline");
                outline.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                outline.SetLocalPosition({0.0f, 0.006f, 0.0f});
                outline.AddComponent<UIRect>().SizeDelta = {1.0f, 1.0f};
                UIImage& outlineImage = outline.AddComponent<UIImage>();
                outlineImage.Color = {0.55f, 0.50f, 0.45f, 1.0f};
                outlineImage.Image = GameSprite(SpriteNames::TileOutline);
                outline.AddComponent<StateAnimator>().Clips["StartFade"] = FadeOutFloor(0.6f);

                root.AddComponent<RingsGridCellManager>();
            }};
}

Template MakeRingTemplate() {
    return {"RingJelly", [](SceneNode& root) {
                root.AddComponent<MeshRenderer>(GameMeshes().Ring,
                                                WhiteMaterial(GameShadings().Jelly));
                Collider& collider = root.AddComponent<Collider>();
                collider.Size = {0.9f, 0.22f, 0.9f};
                root.AddComponent<JiggleBody>();
                SoftBodyDeformer& deformer = root.AddComponent<SoftBodyDeformer>();
                deformer.Sensors.push_back({"Top", {0.0f, 0.11f, 0.0f}, Vec3::Zero(), 0.6f});
                root.AddComponent<RingManager>();
            }};
}

Template MakeDestinationTemplate() {
    return {"DestinationGeneric", [](SceneNode& root) {
                // The stand stands back from the board, leaving the table in front
                // of it to its count, which is drawn over whatever is in front.
                SceneNode& stand = root.CreateChild("Stand");
                stand.SetLocalPosition({0.0f, 0.0f, StandSetBack});
                SceneNode& base = stand.CreateChild("Base");
                base.AddComponent<MeshRenderer>(GameMeshes().Stand,
                                                WhiteMaterial(GameShadings().Stand));

                // The count reads as progress, "3/8", in digits large enough
                // for a phone held at arm's length; a full stand shows a check.
                SceneNode& count = root.CreateChild("Count");
                count.SetLocalPosition({0.0f, 0.02f, StandSetBack - 0.66f});
                count.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                count.AddComponent<UIRect>().SizeDelta = {0.82f, 0.46f};
                count.AddComponent<UIDrawOnTop>();
                UIImage& badge = count.AddComponent<UIImage>();
                badge.Image = GameSprite(SpriteNames::Panel);
                badge.Color = {1.0f, 0.98f, 0.94f, 0.94f};
                badge.RaycastTarget = false;
                SceneNode& digits = count.CreateChild("Digits");
                digits.AddComponent<UIRect>().SizeDelta = {0.82f, 0.46f};
                TextLabel& label = digits.AddComponent<TextLabel>();
                label.FontSize = 0.48f;
                label.Color = {0.22f, 0.19f, 0.17f, 1.0f};
                SceneNode& full = count.CreateChild("Full");
                full.AddComponent<UIRect>().SizeDelta = {0.34f, 0.34f};
                UIImage& check = full.AddComponent<UIImage>();
                check.Image = GameSprite(SpriteNames::Check);
                check.Color = {0.16f, 0.55f, 0.30f, 1.0f};
                check.RaycastTarget = false;
                full.SetActive(false);

                SceneNode& indicator = stand.CreateChild("Indicator");
                indicator.SetLocalPosition({0.0f, 0.1f, 0.0f});
                indicator.AddComponent<MeshRenderer>(GameMeshes().Indicator,
                                                     WhiteMaterial(GameShadings().Stand));

                // Sinks the stand below the table once the picture takes over.
                root.AddComponent<StateAnimator>().Clips["MoveAway"] = {
                    0.5f, false, [](SceneNode& node, float time) {
                        Vec3 position = node.GetLocalPosition();
                        position.y = -0.6f * (time / 0.5f);
                        node.SetLocalPosition(position);
                    }};

                auto& destination = root.AddComponent<DestinationManager>();
                destination.BaseGO = &base;
                destination.RingCountText = &label;
                destination.TargetIndicatorGO = &indicator;
                destination.FullMarkGO = &full;
            }};
}

// A one-shot burst of paint droplets; the game sets its colour, and it removes
// itself once played.
Template MakePaintExplosionTemplate() {
    return {"PaintExplosion", [](SceneNode& root) {
                ParticleEmitter& emitter = root.AddComponent<ParticleEmitter>();
                emitter.Duration = 0.8f;
                emitter.BurstCount = 16;
                emitter.StartSize = 0.14f;
                // Thrown hard and pulled down fast, so the drops spend a moment
                // in the air and land as splats, inside the splash the ring
                // stamps on the picture (0.8 cells from its centre), where
                // they stay as paint just above the picture.
                emitter.StartSpeed = 3.2f;
                emitter.Gravity = 30.0f;
                emitter.SplatOnGround = true;
                emitter.GroundHeight = 0.012f;
                emitter.PlayOnStart = true;
                emitter.Mesh = GameMeshes().Droplet;
                emitter.SplatMesh = GameMeshes().Splat;
                emitter.Look = GameShadings().Paint;
                emitter.DestroyWhenDone = true;
            }};
}

// A handful of paint spheres around the blast's centre; the blast sizes and
// flies them and tints them with the ring's colour. They fly out a short way
// and come down on the picture inside the splash, where the paint lands.
Template MakePaintBlastTemplate() {
    return {"PaintBlast", [](SceneNode& root) {
                constexpr int SphereCount = 8;
                for (int i = 0; i < SphereCount; ++i) {
                    root.CreateChild("Sphere" + std::to_string(i))
                        .AddComponent<MeshRenderer>(GameMeshes().Droplet,
                                                    WhiteMaterial(GameShadings().Paint));
                }
                PaintBlastManager& blast = root.AddComponent<PaintBlastManager>();
                blast.StartOffset = 0.2f;
                blast.ExpandDistance = 0.5f;
                blast.YOffset = -0.14f;
                blast.TargetHeightRange = {0.3f, 0.45f};
            }};
}

Template MakeFlyingCoinTemplate() {
    return {"LCCoinReward", [](SceneNode& root) {
                UIRect& rect = root.AddComponent<UIRect>();
                rect.SizeDelta = {64.0f, 64.0f};
                UIImage& image = root.AddComponent<UIImage>();
                image.Image = GameSprite(SpriteNames::Coin);
                image.Color = {1.0f, 0.8f, 0.2f, 1.0f};
                image.RaycastTarget = false;
                root.AddComponent<LCCoinEfxManager>().CurUIRect = &rect;
            }};
}

} // namespace tintrove
