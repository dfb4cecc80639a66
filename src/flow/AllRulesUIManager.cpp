// The rules popup's states and its grow and shrink between the rules button and
// the canvas centre; the rows are made from the level's rules as a level starts.
#include "flow/AllRulesUIManager.h"

#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <vector>

namespace tintrove {

float AllRulesUIManager::Now() const {
    return static_cast<float>(GetScene().GetClock().GetTime());
}

void AllRulesUIManager::OnStarted() {
    CurUIRect = GetNode().GetComponent<UIRect>();
    CurGroupAlpha = GetNode().GetComponent<CanvasGroup>();
    const Canvas* canvas = RGOM ? RGOM->MainCanvas.Get() : nullptr;
    // Without a button the popup grows from the canvas centre.
    if (const SceneNode* button = RulesBtnGO.Get(); button != nullptr && canvas != nullptr) {
        RulesBtnPos = UILayout::GetCanvasPoint(*button).value_or(Vec2{});
    }
    IsActive = false;
    State = RulesUIState::Closed;
    GetNode().SetActive(false);
}

void AllRulesUIManager::StartNewGame() {
    Scene& scene = GetScene();
    for (const Ref<RuleUIManager>& row : RuleUIMgrs) {
        if (row) {
            scene.Destroy(row->GetNode());
        }
    }
    RuleUIMgrs.clear();
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    if (level == nullptr || level->MixingRules.empty()) {
        return;
    }
    if (!RuleUITemplate || !RulesContainer) {
        scene.GetLog().Error("Missing rule row template or container for " +
                             std::to_string(level->MixingRules.size()) + " rules");
        return;
    }
    // A rule the text repeats is one row: a second row would teach nothing.
    std::vector<ColorMixingRule> shown;
    for (const ColorMixingRule& rule : level->MixingRules) {
        if (std::find(shown.begin(), shown.end(), rule) != shown.end()) {
            continue;
        }
        shown.push_back(rule);
        SceneNode& copy = scene.Instantiate(RuleUITemplate, RulesContainer.Get());
        auto* row = copy.GetComponent<RuleUIManager>();
        if (row == nullptr) {
            scene.GetLog().Error("Rule row template without RuleUIManager: " + RuleUITemplate.Name);
            scene.Destroy(copy);
            return;
        }
        row->Init(RGOM.Get(), rule);
        RuleUIMgrs.emplace_back(row);
    }
}

void AllRulesUIManager::ShowRulesUI() {
    if (IsActive) {
        return;
    }
    IsActive = true;
    GetNode().SetActive(true);
    // The button may have moved since (a turned screen).
    if (const SceneNode* button = RulesBtnGO.Get()) {
        RulesBtnPos = UILayout::GetCanvasPoint(*button).value_or(RulesBtnPos);
    }
    SetState(RulesUIState::PopOutOpen);
}

// The board takes touches again as soon as a close is asked for, while the
// popup still shrinks.
void AllRulesUIManager::HideRulesUI() {
    if (!IsActive) {
        return;
    }
    IsActive = false;
    SetState(RulesUIState::PopBackInClose);
    // The shade goes now, even where the state was already closing.
    if (CanvasGroup* shade = ShadeGroup.Get()) {
        shade->Alpha = 0.0f;
        shade->GetNode().SetActive(false);
    }
}

void AllRulesUIManager::Place(Vec2 position, float alpha, Vec3 scale) {
    if (CanvasGroup* group = CurGroupAlpha.Get()) {
        group->Alpha = alpha;
    }
    if (CanvasGroup* shade = ShadeGroup.Get()) {
        shade->Alpha = IsActive ? alpha : 0.0f;
        shade->GetNode().SetActive(shade->Alpha > 0.0f);
    }
    if (UIRect* rect = CurUIRect.Get()) {
        rect->AnchoredPosition = position;
    }
    GetNode().SetLocalScale(scale * GetFitScale());
}

float AllRulesUIManager::GetFitScale() const {
    constexpr float Margin = 40.0f;
    const Canvas* canvas = RGOM ? RGOM->MainCanvas.Get() : nullptr;
    const UIRect* rect = CurUIRect.Get();
    if (canvas == nullptr || rect == nullptr || rect->SizeDelta.x <= 0.0f ||
        rect->SizeDelta.y <= 0.0f) {
        return 1.0f;
    }
    const Vec2 room = canvas->GetSize() - Vec2{Margin, Margin} * 2.0f;
    return std::clamp(std::min(room.x / rect->SizeDelta.x, room.y / rect->SizeDelta.y), 0.1f, 1.0f);
}

// A state starts from its own pose: the open states at full size in the
// centre, the closed ones invisible at the button.
void AllRulesUIManager::SetState(RulesUIState state) {
    if (state == State) {
        return;
    }
    if (state == RulesUIState::Opened || state == RulesUIState::PopBackInClose) {
        Place({0.0f, 0.0f}, 1.0f, OneVec);
    } else {
        Place(RulesBtnPos, 0.0f, Vec3::Zero());
    }
    State = state;
    StateStartTime = Now();
}

void AllRulesUIManager::OnUpdate() {
    // The device's back key (Escape on the desktop) closes the open popup.
    if (IsActive && GetScene().GetInput().BackButtonDown) {
        HideRulesUI();
    }
    const float t = Now() - StateStartTime;
    if (State == RulesUIState::PopOutOpen) {
        if (t > PopOutDuration) {
            SetState(RulesUIState::Opened);
            return;
        }
        const float p = t / PopOutDuration;
        Place(Vec2::Lerp(RulesBtnPos, {0.0f, 0.0f}, p), p, {p, p, p});
    } else if (State == RulesUIState::PopBackInClose) {
        if (t > PopBackInDuration) {
            SetState(RulesUIState::Closed);
            return;
        }
        const float p = t / PopBackInDuration;
        Place(Vec2::Lerp({0.0f, 0.0f}, RulesBtnPos, p), 1.0f - p,
              Vec3::Lerp(OneVec, Vec3::Zero(), p));
    } else if (State == RulesUIState::Opened) {
        // Kept to the canvas's size as the screen turns.
        Place({0.0f, 0.0f}, 1.0f, OneVec);
    }
}

} // namespace tintrove
