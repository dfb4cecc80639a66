// The keyboard's undo and redo on the board: Control (Command on a Mac) with Z
// undoes, with Shift and Z or with Y redoes. Keys do nothing while a screen
// lies over the board, as touches do.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

namespace tintrove {

class RingsGridManager;

class RingsGridShortcutsManager final : public Component {
public:
    Ref<RingsGridManager> RingsGridMgr;

protected:
    void OnUpdate() override;
};

} // namespace tintrove
