// On the topmost UI node of UI that stands in the world: that UI is drawn
// over the scene's meshes, after them, so it stays readable whatever stands
// in front of it (a count beside the board).
#pragma once

#include "platform/scene/Component.h"

namespace tintrove {

class UIDrawOnTop final : public Component {};

} // namespace tintrove
