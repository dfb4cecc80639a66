// Opening a share code the game was started with (a link's address, `--code`).
// A code opened before the scene's first frame would play its level before
// the components have started, the colour names among them, so the rules
// popup would show hexadecimal codes: it opens in the first frame instead.
#pragma once

#include "flow/SharedLevelManager.h"
#include "platform/base/Object.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <string>

namespace tintrove {

// Opens `code` in the scene's next frame, in its main-thread step: after the
// components created since the last frame have started and updated, before
// the frame is drawn. `opened`, if given, hears whether the code played.
void OpenShareCodeInNextFrame(Scene& scene, Ref<SharedLevelManager> shared, std::string code,
                              std::function<void(bool opened)> opened = {});

} // namespace tintrove
