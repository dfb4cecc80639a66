// Stacks the active children of its node from the top down, each centred
// horizontally, with a fixed spacing; a list whose rows come and go (the rules
// popup's rows) stays in order without placing each row by hand.
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class VerticalLayoutGroup : public Component {
public:
    float Spacing = 20.0f;
    float PaddingTop = 0.0f;

    // Places the children now; it also runs every frame.
    void Arrange();

protected:
    void OnStarted() override { Arrange(); }
    void OnUpdate() override { Arrange(); }
};

} // namespace tintrove
