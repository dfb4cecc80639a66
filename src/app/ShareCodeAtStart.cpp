/*
 * Wraps opening a share code in a coroutine and queues it on the scene's main thread.
 */
#include "app/ShareCodeAtStart.h"

#include "platform/routine/Routine.h"

#include <utility>

namespace tintrove {

namespace {

// Parameters are by value so the coroutine's frame owns them after the caller returns.
Routine OpenShareCode(Ref<SharedLevelManager> shared, std::string code,
                      std::function<void(bool opened)> opened) {
    SharedLevelManager* manager = shared.Get();
    // A null manager still reports false to the callback.
    const bool played = manager != nullptr && manager->OpenShareCode(code);
    if (opened) {
        opened(played);
    }
    // This alone makes the function a coroutine.
    co_return;
}

} // namespace

void OpenShareCodeInNextFrame(Scene& scene, Ref<SharedLevelManager> shared, std::string code,
                              std::function<void(bool opened)> opened) {
    scene.GetMainThreadQueue().Enqueue(
        OpenShareCode(std::move(shared), std::move(code), std::move(opened)));
}

} // namespace tintrove
