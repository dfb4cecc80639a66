// Stacks the active children of its node from the top down, each centred
// horizontally, with a fixed spacing; a list whose rows come and go (the rules
// popup's rows) stays in order without placing each row by hand, and the panel
// around it can grow and shrink with its rows.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

namespace tintrove {

class VerticalLayoutGroup final : public Component {
public:
    float Spacing = 20.0f;
    float PaddingTop = 0.0f;
    // When set, this rectangle (a panel around the list) is made as tall as
    // the stacked rows plus FitMargin.
    Ref<UIRect> FitRect;
    float FitMargin = 0.0f;

    // Places the children now; it also runs every frame.
    void Arrange();

protected:
    void OnStarted() override { Arrange(); }
    void OnUpdate() override { Arrange(); }
};

} // namespace tintrove
