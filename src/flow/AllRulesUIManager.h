// The popup that lists the current level's mixing rules, one row per rule. It
// grows out of the rules button to the centre of the canvas when opened and
// shrinks back into it when closed, over 0.3 s of scaled time each way. While
// it is open or opening the board ignores touches. A card taller or wider than
// the screen is shown smaller, to fit. The component sits on the
// popup's own node, a centred child of the main canvas.
#pragma once

#include "board/BoardCover.h"
#include "flow/RuleUIManager.h"
#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class RefGOManager;

class AllRulesUIManager : public Component, public BoardCover {
public:
    enum class RulesUIState : int32_t {
        Closed = 0,
        PopOutOpen = 1,
        Opened = 2,
        PopBackInClose = 3
    };

    static constexpr float PopOutDuration = 0.3f;
    static constexpr float PopBackInDuration = 0.3f;
    static constexpr Vec3 OneVec{1.0f, 1.0f, 1.0f};

    Ref<RefGOManager> RGOM;
    Ref<SceneNode> RulesContainer;
    Template RuleUITemplate;
    Ref<SceneNode> RulesBtnGO;
    Ref<UIRect> CurUIRect;
    Ref<CanvasGroup> CurGroupAlpha;
    // Scene value, may be absent: the shade that dims the screen below the
    // popup. It fades in with the popup and is gone the moment a close is
    // asked for, since the board takes touches from then on.
    Ref<CanvasGroup> ShadeGroup;
    std::vector<Ref<RuleUIManager>> RuleUIMgrs;
    Vec2 RulesBtnPos;
    // True from opening until a close is requested.
    bool IsActive = false;
    RulesUIState State = RulesUIState::Closed;
    float StateStartTime = 0.0f;

    void StartNewGame();
    void ShowRulesUI();
    void HideRulesUI();
    bool GetIsActive() const override { return IsActive; }

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void SetState(RulesUIState state);
    void Place(Vec2 position, float alpha, Vec3 scale);
    // Below 1 when the card, as tall as its rows, would not fit the canvas.
    float GetFitScale() const;
    float Now() const;
};

} // namespace tintrove
