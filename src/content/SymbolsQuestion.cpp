// Builds the first-start question: the symbols' icon, the question and its
// reason in two short lines, and the two answers side by side at the foot of
// a card in the middle of the menu, the same in portrait and landscape.
#include "content/SymbolsQuestion.h"

#include "content/GameSprites.h"
#include "content/ScreenParts.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "settings/SymbolsQuestionUIManager.h"

namespace tintrove {

SceneNode& BuildSymbolsQuestion(SceneNode& menu, SymbolsQuestionUIManager& question) {
    SceneNode& screen = ScreenParts::Backdrop(menu, "SymbolsQuestion").GetNode();
    constexpr Vec2 CardSize{960.0f, 680.0f};
    SceneNode& card = ScreenParts::Panel(screen, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, CardSize);
    UIImage& face = card.AddComponent<UIImage>();
    face.Image = GameSprite(SpriteNames::PopupCard);
    face.Color = {1.0f, 0.98f, 0.94f, 1.0f};
    ScreenParts::Image(card, "Icon", {0.5f, 1.0f}, {0.0f, -110.0f}, {130.0f, 130.0f},
                       SpriteNames::SymbolsOn, {0.25f, 0.22f, 0.3f, 1.0f})
        .RaycastTarget = false;
    ScreenParts::Label(card, "Question", {0.5f, 1.0f}, {0.0f, -245.0f},
                       "Show a shape on each colour?", 60.0f);
    const ColorRGBA reasonColor{0.38f, 0.35f, 0.42f, 1.0f};
    ScreenParts::Label(card, "Reason", {0.5f, 1.0f}, {0.0f, -325.0f},
                       "It helps tell colours apart.", 42.0f)
        .Color = reasonColor;
    ScreenParts::Label(card, "Later", {0.5f, 1.0f}, {0.0f, -380.0f},
                       "You can change it in Settings.", 42.0f)
        .Color = reasonColor;
    constexpr Vec2 ButtonSize{400.0f, 160.0f};
    Ref<SymbolsQuestionUIManager> answering = &question;
    ScreenParts::PlainButton(card, "Yes", {0.5f, 0.0f}, {-215.0f, 130.0f}, ButtonSize, "Yes")
        .AddOnClick([answering] {
            if (SymbolsQuestionUIManager* target = answering.Get()) {
                target->Answer(true);
            }
        });
    ScreenParts::PlainButton(card, "No", {0.5f, 0.0f}, {215.0f, 130.0f}, ButtonSize, "No thanks")
        .AddOnClick([answering] {
            if (SymbolsQuestionUIManager* target = answering.Get()) {
                target->Answer(false);
            }
        });
    question.CardGO = &screen;
    screen.SetActive(false);
    return screen;
}

} // namespace tintrove
