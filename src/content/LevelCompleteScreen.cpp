// Builds the level-complete screen: portrait, the picture in the middle with
// the title above and the result and buttons below; landscape, the picture on
// the left and the rest in a column on the right.
#include "content/LevelCompleteScreen.h"

#include "content/RewardsUi.h"
#include "content/ScreenParts.h"
#include "core/UtilsEasing.h"
#include "flow/GameStateManager.h"
#include "flow/InGameManager.h"
#include "flow/LevelCompleteUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/StateAnimator.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "scene/AnimatedButton.h"

#include <algorithm>
#include <string>

namespace tintrove {

namespace {

constexpr float RatingSwell = 0.6f;
constexpr ColorRGBA RatingColor{0.93f, 0.5f, 0.12f, 1.0f};
constexpr int ConfettiCount = 90;
constexpr Vec2 ConfettiSize{26.0f, 44.0f};

// As the level-complete screen shows, its title settles in from a little
// larger and its buttons pop up; they take a press at once. The rating lands
// a moment later, as a stamp does.
void AddEntrance(SceneNode& screen) {
    constexpr float Length = 0.35f;
    constexpr float RatingFrom = 0.25f;
    constexpr float RatingLength = 0.3f;
    constexpr float Swell = 0.25f;
    StateAnimator& animator = screen.AddComponent<StateAnimator>();
    animator.Clips["Enter"] = {
        RatingFrom + RatingLength, false, [](SceneNode& node, float time) {
            const float t = UtilsEasing::EaseOutCubic(std::min(time / Length, 1.0f));
            if (SceneNode* heading = node.Find("Title")) {
                const float s = 1.0f + Swell * (1.0f - t);
                heading->SetLocalScale({s, s, 1.0f});
                heading->GetComponent<TextLabel>()->Color.a = t;
            }
            // Past full size and back, as a pop does.
            const float u = std::min(time / Length, 1.0f) - 1.0f;
            const float pop = 1.0f + 2.7f * u * u * u + 1.7f * u * u;
            for (const char* name : {"Next", "Retry"}) {
                if (SceneNode* button = node.Find(name)) {
                    const float s = 0.6f + 0.4f * pop;
                    button->SetLocalScale({s, s, 1.0f});
                }
            }
            if (SceneNode* rating = node.Find("Rating")) {
                const float r = std::clamp((time - RatingFrom) / RatingLength, 0.0f, 1.0f);
                const float s = 1.0f + RatingSwell * (1.0f - UtilsEasing::EaseOutCubic(r));
                rating->SetLocalScale({s, s, 1.0f});
                rating->GetComponent<TextLabel>()->Color.a = r;
            }
        }};
    animator.EntryClip = "Enter";
}

// The rating, large, and the count of moves under it.
void BuildResult(SceneNode& complete, LevelCompleteUIManager& result) {
    TextLabel& rating =
        ScreenParts::Label(complete, "Rating", {0.5f, 0.0f}, {0.0f, 640.0f}, "", 110.0f);
    rating.GetNode().GetComponent<UIRect>()->SizeDelta.x = 760.0f;
    rating.Color = RatingColor;
    ScreenParts::Landscape(rating.GetNode(), {1.0f, 1.0f}, {-400.0f, -420.0f}, {760.0f, 154.0f});
    result.RatingText = &rating;
    TextLabel& moves =
        ScreenParts::Label(complete, "Moves", {0.5f, 0.0f}, {0.0f, 440.0f}, "", 52.0f);
    moves.GetNode().GetComponent<UIRect>()->SizeDelta.x = 760.0f;
    moves.Color.a = 0.8f;
    ScreenParts::Landscape(moves.GetNode(), {1.0f, 1.0f}, {-400.0f, -580.0f}, {760.0f, 73.0f});
    result.MovesText = &moves;
}

// The confetti: small plain rectangles that never take a touch.
void BuildCelebration(SceneNode& complete, LevelCompleteUIManager& result) {
    SceneNode& layer = ScreenParts::FullPanel(complete, "Celebration");
    for (int i = 0; i < ConfettiCount; ++i) {
        UIImage& piece = ScreenParts::Image(layer, "Piece" + std::to_string(i), {0.0f, 0.0f}, {},
                                            ConfettiSize, "");
        piece.RaycastTarget = false;
        piece.GetNode().SetActive(false);
        result.ConfettiPieces.emplace_back(&piece);
    }
}

} // namespace

SceneNode& BuildLevelCompleteScreen(SceneNode& canvas, RefGOManager& hub, GameStateManager& flow,
                                    const SoundBank& sounds) {
    // The won board's picture stands in the middle of the screen: the title
    // above it (below the coin panel's corner), the stars and buttons below it, Next lowest and to
    // the right, under the thumb. On a landscape screen the picture takes the left and the rest
    // stands in a column on the right, Next again the nearer the right hand.
    SceneNode& complete = ScreenParts::InSafeArea(ScreenParts::FullPanel(canvas, "LevelComplete"));
    ScreenParts::Landscape(ScreenParts::Label(complete, "Title", {0.5f, 1.0f}, {0.0f, -240.0f},
                                              "Level complete!", 96.0f)
                               .GetNode(),
                           {1.0f, 1.0f}, {-400.0f, -250.0f}, {760.0f, 134.0f});
    SceneNode& pictureArea = ScreenParts::FullPanel(complete, "PictureArea");
    UIRectValues{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 215.0f}, {-120.0f, -1090.0f}}
        .ApplyTo(*pictureArea.GetComponent<UIRect>());
    ScreenParts::Landscape(
        pictureArea,
        UIRectValues{
            {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-380.0f, 60.0f}, {-840.0f, -200.0f}});
    if (InGameManager* camera = hub.InGameMgr.Get()) {
        camera->PictureAreaGO = &pictureArea;
    }
    BuildLevelCompleteStars(complete, hub, sounds);
    LevelCompleteUIManager& result = complete.AddComponent<LevelCompleteUIManager>();
    result.RGOM = &hub;
    hub.LevelCompleteUIMgr = &result;
    BuildResult(complete, result);
    Ref<GameStateManager> flowRef = &flow;
    Button& next = ScreenParts::PressButton(complete, "Next", {0.5f, 0.0f}, {120.0f, 250.0f},
                                            {560.0f, 180.0f}, "Next");
    next.AddOnClick([flowRef] {
        if (GameStateManager* target = flowRef.Get()) {
            target->OnNextLevelButtonPressed();
        }
    });
    ScreenParts::Landscape(next.GetNode(), {1.0f, 0.0f}, {-240.0f, 250.0f}, {420.0f, 180.0f});
    hub.LCNextLevelBtn = &next;
    Button& retry = ScreenParts::PressButton(complete, "Retry", {0.5f, 0.0f}, {-330.0f, 250.0f},
                                             {300.0f, 180.0f}, "Retry");
    retry.AddOnClick([flowRef] {
        if (GameStateManager* target = flowRef.Get()) {
            target->OnLCRetryButtonPressed();
        }
    });
    ScreenParts::Landscape(retry.GetNode(), {1.0f, 0.0f}, {-610.0f, 250.0f}, {280.0f, 180.0f});
    hub.LCRetryBtn = &retry;
    AddEntrance(complete);
    // Over the rest of the screen, under nothing but the coins in flight.
    BuildCelebration(complete, result);
    return complete;
}

} // namespace tintrove
