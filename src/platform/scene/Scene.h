// One running scene: it owns the root nodes and runs the frame, always in this
// order: (1) input is delivered, (2) the clock advances, (3) components created
// since the last frame start, (4) every enabled component on an active node
// updates, (5) routines and delayed calls whose wait is over resume, in the
// order they were started, (6) the main-thread queue runs, (7) deferred
// destruction. The front end draws after that. It also holds the engine
// services the game reaches through its components.
#pragma once

#include "platform/base/DebugLines.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/Object.h"
#include "platform/base/Random.h"
#include "platform/input/PointerInput.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/routine/MainThreadQueue.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Template.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Audio.h"
#include "platform/services/BackgroundWork.h"
#include "platform/services/Calendar.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Haptics.h"
#include "platform/services/Screen.h"
#include "platform/ui/UIFlowGraph.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tintrove {

class SettingsStore;
class MemorySettingsStore;

class Scene {
public:
    // A scene whose stored settings live in memory.
    Scene();
    // A scene that keeps its stored settings in `settings`, which must outlive it.
    explicit Scene(SettingsStore& settings);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Building. Inside a build the created hooks of new components wait until the
    // outermost build ends, so wiring done after AddComponent is in place when
    // they run ("when the component is created").
    void Build(const std::function<void(Scene&)>& builder);
    SceneNode& CreateNode(std::string name, SceneNode* parent = nullptr);
    SceneNode& Instantiate(const Template& source, SceneNode* parent = nullptr);
    // Places the copy at a world position and rotation before its parts are created.
    SceneNode& Instantiate(const Template& source, SceneNode* parent, Vec3 position, Quat rotation);
    bool IsBuilding() const { return BuildDepth > 0; }

    // Destruction: Destroy takes effect in step 7 of the frame, DestroyImmediate
    // at once. Destroying a node destroys its subtree and its components and
    // stops their routines. References to them read as null from then on.
    void Destroy(SceneNode& node);
    void Destroy(Component& component);
    void DestroyImmediate(SceneNode& node);
    void DestroyImmediate(Component& component);

    // Lookups over the active roots and their subtrees.
    SceneNode* Find(const std::string& path) const;
    template <class T> T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : Roots) {
            if (T* found = root->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    size_t GetRootCount() const { return Roots.size(); }
    SceneNode& GetRoot(size_t index) const { return *Roots[index]; }

    // Runs steps 1 to 7 of one frame.
    void RunFrame(const PointerInput& input, float realDelta);
    void RunFrame(float realDelta) { RunFrame(PointerInput{}, realDelta); }

    // Services.
    FrameClock& GetClock() { return Clock; }
    const FrameClock& GetClock() const { return Clock; }
    Log& GetLog() { return LogSink; }
    const Log& GetLog() const { return LogSink; }
    Random& GetRandom() { return RandomSource; }
    SettingsStore& GetSettings() { return *Settings; }
    MainThreadQueue& GetMainThreadQueue() { return Queue; }
    // Where work that must not hold up a frame runs. By default its slices run
    // between frames, when the front end (or a test driver) runs them through
    // GetSlicedWork; a front end with threads gives a worker of its own, which
    // must stop before the scene goes (nullptr goes back to the slices).
    BackgroundWork& GetBackgroundWork() { return *Work; }
    SlicedBackgroundWork& GetSlicedWork() { return SlicedWork; }
    void SetBackgroundWork(BackgroundWork* work) { Work = work != nullptr ? work : &SlicedWork; }
    RoutineScheduler& GetScheduler() { return Scheduler; }
    const PointerInput& GetInput() const { return Input; }
    Screen& GetScreen() { return DeviceScreen; }
    const Screen& GetScreen() const { return DeviceScreen; }
    AudioMixer& GetAudio() { return Audio; }
    const AudioMixer& GetAudio() const { return Audio; }
    Haptics& GetHaptics() { return *HapticsService; }
    // A device front end brings its own vibration.
    void SetHaptics(std::unique_ptr<Haptics> haptics) {
        if (haptics != nullptr) {
            HapticsService = std::move(haptics);
        }
    }
    Clipboard& GetClipboard() { return *ClipboardService; }
    // A device front end brings its own clipboard.
    void SetClipboard(std::unique_ptr<Clipboard> clipboard) {
        if (clipboard != nullptr) {
            ClipboardService = std::move(clipboard);
        }
    }
    Calendar& GetCalendar() { return CalendarService; }
    const Calendar& GetCalendar() const { return CalendarService; }
    Analytics& GetAnalytics() { return AnalyticsService; }
    const Analytics& GetAnalytics() const { return AnalyticsService; }
    SocialSdk& GetSocialSdk() { return Social; }
    UIFlowGraph& GetUIFlowGraph() { return FlowGraph; }
    AdsService& GetAds() { return Ads; }
    // One frame's development-view lines, emptied as each frame begins.
    DebugLines& GetDebugLines() { return Debug; }

private:
    friend class SceneNode;
    friend class Component;

    void Register(Component& component);
    void QueueCreate(Component& component);
    void DeliverActivation(Component& component);
    void DeliverDeactivation(Component& component);
    void Activate(SceneNode& node);
    void Deactivate(SceneNode& node);
    void EndBuild();
    void StartPending();
    void UpdateComponents();
    void DestroyDeferred();
    void FinalizeComponent(Component& component);
    void CollectSubtree(SceneNode& node, std::vector<SceneNode*>& nodes);
    void Bury(std::unique_ptr<SceneNode> node);
    void Bury(std::unique_ptr<Component> component);
    std::unique_ptr<SceneNode> TakeRoot(SceneNode& root);
    template <class T> void Guarded(const char* hook, Component& component, T&& call);

    std::unique_ptr<MemorySettingsStore> OwnSettings;
    SettingsStore* Settings;
    FrameClock Clock;
    Log LogSink;
    Random RandomSource;
    RoutineScheduler Scheduler;
    MainThreadQueue Queue;
    SlicedBackgroundWork SlicedWork{Queue};
    BackgroundWork* Work = &SlicedWork;
    PointerInput Input;
    Screen DeviceScreen;
    AudioMixer Audio;
    std::unique_ptr<Haptics> HapticsService = std::make_unique<Haptics>();
    std::unique_ptr<Clipboard> ClipboardService = std::make_unique<Clipboard>();
    Calendar CalendarService;
    Analytics AnalyticsService;
    SocialSdk Social;
    UIFlowGraph FlowGraph;
    AdsService Ads;
    DebugLines Debug;

    std::vector<std::unique_ptr<SceneNode>> Roots;
    // Every live component in creation order; destroyed ones leave a null until
    // the slots are compacted in step 7.
    std::vector<Component*> Updatables;
    std::vector<Ref<Component>> PendingCreate;
    std::vector<Ref<Component>> PendingStart;
    std::vector<Ref<SceneNode>> DeferredNodes;
    std::vector<Ref<Component>> DeferredComponents;
    // Destroyed objects are kept until the end of the frame, so code that is
    // still running on them when they go returns safely.
    std::vector<std::unique_ptr<SceneNode>> BuriedNodes;
    std::vector<std::unique_ptr<Component>> BuriedComponents;
    int BuildDepth = 0;
    bool UpdatablesHaveGaps = false;
};

} // namespace tintrove
