/*
 * Creates UI nodes under a given parent and hands back a reference to the new node or to the
 * component the caller will want to adjust. Labels, buttons and images are placed through AddPanel
 * and then add their own component to its node; a screen stretches its rectangle instead.
 */
#include "content/UiBuilders.h"

#include "platform/ui/UIRect.h"

namespace tintrove {

SceneNode& AddPanel(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneNode& panel = parent.CreateChild(name);
    UIRect& rect = panel.AddComponent<UIRect>();
    // Both anchors take the same point, so the panel is pinned there rather than spread between
    // two.
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = {0.5f, 0.5f};
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return panel;
}

SceneNode& AddScreen(SceneNode& parent, const char* name) {
    SceneNode& screen = parent.CreateChild(name);
    screen.AddComponent<UIRect>().Stretch();
    return screen;
}

TextLabel& AddLabel(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position,
                    const std::string& text, float fontSize) {
    // The box is 900 wide whatever the text; a font size of 56 makes it 78.4 high.
    SceneNode& node = AddPanel(parent, name, anchor, position, {900.0f, fontSize * 1.4f});
    TextLabel& label = node.AddComponent<TextLabel>();
    label.Text = text;
    label.FontSize = fontSize;
    label.Color = {0.22f, 0.2f, 0.26f, 1.0f};
    return label;
}

Button& AddButton(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const std::string& caption) {
    SceneNode& node = AddPanel(parent, name, anchor, position, size);
    UIImage& face = node.AddComponent<UIImage>();
    face.Color = {0.98f, 0.72f, 0.33f, 1.0f};
    face.Image.Name = "button_round";
    // White replaces the dark colour AddLabel has just set.
    AddLabel(node, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, caption, 56.0f).Color =
        ColorRGBA::White();
    return node.AddComponent<Button>();
}

UIImage& AddImage(SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const char* sprite, ColorRGBA color) {
    UIImage& image = AddPanel(parent, name, anchor, position, size).AddComponent<UIImage>();
    image.Image.Name = sprite;
    image.Color = color;
    return image;
}

} // namespace tintrove
