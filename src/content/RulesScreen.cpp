// Builds the mixing-rules popup and its row template, wired to the rules
// button it grows out of.
#include "content/RulesScreen.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "flow/AllRulesUIManager.h"
#include "flow/InGameHUDManager.h"
#include "flow/RuleColorUIManager.h"
#include "flow/RuleUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tintrove {

namespace {

constexpr float PopupWidth = 960.0f;
constexpr Vec2 RowSize{880.0f, 190.0f};
// The card's margins above the rows (its title) and below them.
constexpr float RowsTop = 180.0f;
constexpr float RowsBottom = 60.0f;
constexpr float SignWidth = 70.0f;

// One colour of a row: the ring swatch with the colour's name under it.
RuleColorUIManager& AddRuleColor(SceneNode& row, const char* name, float x) {
    SceneNode& cell = ScreenParts::Panel(row, name, {0.5f, 0.5f}, {x, 0.0f}, {240.0f, 190.0f});
    RuleColorUIManager& color = cell.AddComponent<RuleColorUIManager>();
    color.TopImage = &ScreenParts::Image(cell, "Swatch", {0.5f, 0.5f}, {0.0f, 25.0f},
                                         {120.0f, 120.0f}, SpriteNames::RingSwatch);
    // With symbols on, the colour's symbol stands over the ring's hole.
    color.TopImage->ColorSymbolScale = 0.75f;
    color.ColorName = &ScreenParts::Label(cell, "Name", {0.5f, 0.5f}, {0.0f, -70.0f}, "", 40.0f);
    // A long name wraps within its own colour's cell.
    color.ColorName->GetNode().GetComponent<UIRect>()->SizeDelta.x = 240.0f;
    return color;
}

} // namespace

Template MakeRuleRowTemplate() {
    return Template{"RuleRow", [](SceneNode& root) {
                        root.AddComponent<UIRect>().SizeDelta = RowSize;
                        RuleUIManager& row = root.AddComponent<RuleUIManager>();
                        row.Src1UIMgr = &AddRuleColor(root, "Src1", -310.0f);
                        ScreenParts::Label(root, "Plus", {0.5f, 0.5f}, {-155.0f, 25.0f}, "+", 72.0f)
                            .GetNode()
                            .GetComponent<UIRect>()
                            ->SizeDelta.x = SignWidth;
                        row.Src2UIMgr = &AddRuleColor(root, "Src2", 0.0f);
                        ScreenParts::Label(root, "Equals", {0.5f, 0.5f}, {155.0f, 25.0f}, "=",
                                           72.0f)
                            .GetNode()
                            .GetComponent<UIRect>()
                            ->SizeDelta.x = SignWidth;
                        row.DestUIMgr = &AddRuleColor(root, "Dest", 310.0f);
                    }};
}

AllRulesUIManager& BuildRulesPopup(SceneNode& canvas, RefGOManager& hub, Button& rulesButton) {
    // Below the card, a shade over the screen that fades in with it and goes
    // as soon as the popup is closed.
    SceneNode& backdrop = ScreenParts::FullPanel(canvas, "RulesBackdrop");
    SceneNode& shade = ScreenParts::Backdrop(backdrop, "Shade").GetNode();
    CanvasGroup& shadeGroup = shade.AddComponent<CanvasGroup>();
    shade.SetActive(false);

    // Centred on the canvas, so its anchored position is its place from the
    // centre; as tall as its rows.
    SceneNode& popup =
        ScreenParts::Panel(canvas, "RulesPopup", {0.5f, 0.5f}, {0.0f, 0.0f}, {PopupWidth, 0.0f});
    UIImage& card = popup.AddComponent<UIImage>();
    card.Image = GameSprite(SpriteNames::PopupCard);
    card.Color = {1.0f, 0.98f, 0.94f, 1.0f};
    popup.AddComponent<CanvasGroup>();
    ScreenParts::Label(popup, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, "Mixing rules", 80.0f)
        .GetNode()
        .GetComponent<UIRect>()
        ->SizeDelta.x = 600.0f;
    SceneNode& rows =
        ScreenParts::Panel(popup, "Rules", {0.5f, 1.0f}, {0.0f, -RowsTop}, {RowSize.x, RowSize.y});
    rows.GetComponent<UIRect>()->Pivot = {0.5f, 1.0f};
    VerticalLayoutGroup& stack = rows.AddComponent<VerticalLayoutGroup>();
    stack.Spacing = 16.0f;
    stack.FitRect = popup.GetComponent<UIRect>();
    stack.FitMargin = RowsTop + RowsBottom;

    AllRulesUIManager& rules = popup.AddComponent<AllRulesUIManager>();
    rules.RGOM = &hub;
    rules.RulesContainer = &rows;
    rules.RuleUITemplate = MakeRuleRowTemplate();
    rules.RulesBtnGO = &rulesButton.GetNode();
    rules.ShadeGroup = &shadeGroup;
    hub.AllRulesUIMgr = &rules;

    Ref<InGameHUDManager> hud = hub.InGameHUDMgr;
    ScreenParts::PlainButton(popup, "Close", {1.0f, 1.0f}, {-95.0f, -95.0f}, {170.0f, 170.0f}, "X")
        .AddOnClick([hud] {
            if (InGameHUDManager* target = hud.Get()) {
                target->CloseRulesUIPanel();
            }
        });
    return rules;
}

} // namespace tintrove
