// The UI's visible and interactive elements: text, image, button, slider and a
// group opacity. They hold what the renderer draws and what input changes; the
// game sets and reads them.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/parts/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tintrove {

enum class TextAlignment { Left, Center, Right };

class TextLabel final : public Component {
public:
    std::string Text;
    ColorRGBA Color = ColorRGBA::White();
    float FontSize = 48.0f; // UI units
    TextAlignment Alignment = TextAlignment::Center;
};

class UIImage final : public Component {
public:
    enum class FillKind { Horizontal, Vertical, Radial };

    Sprite Image; // none: a plain rectangle in Color
    ColorRGBA Color = ColorRGBA::White();
    float FillAmount = 1.0f; // 0 to 1 of the image shown
    FillKind Fill = FillKind::Horizontal;
    bool PreserveAspect = false;
    bool RaycastTarget = true;
    // Above 0: while the scene shows colour symbols (platform/parts/ColorSymbols),
    // the symbol of the image's colour is drawn over its middle, this part of
    // its size across.
    float ColorSymbolScale = 0.0f;
};

enum class PointerButton { Primary, Secondary, Middle };

// A clickable element. Handlers run in subscription order on a click while the
// button is interactable. A button with its own press behaviour overrides
// OnPointerClick and runs the handlers when it is ready to.
class Button : public Component {
public:
    using Handler = std::function<void()>;

    bool Interactable = true;
    // Scene value, may be absent: the sound of a click the button takes.
    Ref<AudioSource> ClickAudio;

    void AddOnClick(Handler handler) { OnClick.push_back(std::move(handler)); }
    void RemoveAllOnClick() { OnClick.clear(); }
    size_t GetOnClickCount() const { return OnClick.size(); }
    // A primary click as input delivers it.
    void Click() { OnPointerClick(PointerButton::Primary); }
    // Ignored unless active, enabled and interactable, and for any but the
    // primary button.
    virtual void OnPointerClick(PointerButton button) {
        if (button != PointerButton::Primary || !IsActiveAndEnabled() || !Interactable) {
            return;
        }
        PlayClickAudio();
        InvokeOnClick();
    }
    // True for a button that plays its own press animation when clicked, so
    // the input leaves its "Pressed" trigger alone on the press itself.
    virtual bool AnimatesItsClick() const { return false; }

protected:
    void PlayClickAudio() const {
        if (AudioSource* click = ClickAudio.Get()) {
            click->Play();
        }
    }
    void InvokeOnClick() {
        const auto handlers = OnClick;
        for (const Handler& handler : handlers) {
            handler();
        }
    }

private:
    std::vector<Handler> OnClick;
};

// A value between MinValue and MaxValue that the pointer sets by pressing and
// dragging along the slider's width; its handle (when it has one) stands at the
// value's place across the slider.
class Slider final : public Component {
public:
    using Handler = std::function<void(float)>;

    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool Interactable = true;
    Ref<UIRect> HandleRect;

    float GetValue() const { return Value; }
    // Sets the value (clamped) and tells the handlers when it changed.
    void SetValue(float value) {
        value = value < MinValue ? MinValue : (value > MaxValue ? MaxValue : value);
        if (value == Value) {
            return;
        }
        Value = value;
        PlaceHandle();
        const auto handlers = OnValueChanged;
        for (const Handler& handler : handlers) {
            handler(Value);
        }
    }
    // Sets the value without telling anyone, as restoring a stored setting does.
    void SetValueWithoutNotify(float value) {
        Value = value < MinValue ? MinValue : (value > MaxValue ? MaxValue : value);
        PlaceHandle();
    }
    void AddOnValueChanged(Handler handler) { OnValueChanged.push_back(std::move(handler)); }

protected:
    void OnStarted() override { PlaceHandle(); }

private:
    void PlaceHandle() {
        if (UIRect* handle = HandleRect.Get()) {
            const float span = MaxValue - MinValue;
            const float t = span > 0.0f ? (Value - MinValue) / span : 0.0f;
            handle->AnchorMin.x = t;
            handle->AnchorMax.x = t;
            handle->AnchoredPosition.x = 0.0f;
        }
    }

    float Value = 0.0f;
    std::vector<Handler> OnValueChanged;
};

// Opacity of a whole UI subtree, multiplied into everything below it.
class CanvasGroup final : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

} // namespace tintrove
