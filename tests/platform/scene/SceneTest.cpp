// The frame and the component lifecycle: what runs when, what a build defers,
// and what destruction and deactivation do to hooks and references.
#include "platform/scene/Scene.h"

#include "platform/base/Check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

using Events = std::vector<std::string>;

// Writes every hook it receives into a shared event list.
class Recorder : public Component {
public:
    // The list is held by reference and must outlive the recorder, which is why the tests declare
    // it before the scene.
    Recorder(Events& events, std::string tag) : Out(events), Tag(std::move(tag)) {}

    std::string WiredValue; // set by the builder after AddComponent
    bool StartRoutineWhenStarted = false;
    bool DestroySelfOnUpdate = false;

protected:
    // Printing the value shows whether it was set before this hook ran; an unset one appears as
    // created().
    void OnCreated() override { Out.push_back(Tag + ".created(" + WiredValue + ")"); }
    void OnEnabled() override { Out.push_back(Tag + ".enabled"); }
    void OnDisabled() override { Out.push_back(Tag + ".disabled"); }
    void OnStarted() override {
        Out.push_back(Tag + ".started");
        if (StartRoutineWhenStarted) {
            // The routine's first step is recorded inside this call. Starting it before the
            // delayed call also fixes their order in the next frame.
            StartRoutine(Tick());
            Invoke("Called", 0.0f, [this] { Out.push_back(Tag + ".invoked"); });
        }
    }
    void OnUpdate() override {
        Out.push_back(Tag + ".update");
        if (DestroySelfOnUpdate) {
            // This only requests the destruction, so the rest of the hook and of the frame still
            // run with a live component.
            GetScene().Destroy(GetNode());
        }
    }
    void OnDestroyed() override { Out.push_back(Tag + ".destroyed"); }

private:
    // The loop has no end, so the routine lasts until its component is disabled or destroyed. It
    // uses the component's members on each resume.
    Routine Tick() {
        Out.push_back(Tag + ".routine-first-step");
        for (;;) {
            co_await NextFrame();
            Out.push_back(Tag + ".routine");
        }
    }

    Events& Out;
    std::string Tag;
};

TEST(SceneTest, FrameRunsItsStepsInOrder) {
    Events events;
    Scene scene;
    scene.Build([&](Scene& s) {
        auto& a = s.CreateNode("A").AddComponent<Recorder>(events, "a");
        // AddComponent has already returned here, yet the created event carries this value,
        // because a build holds the hooks back until its function is done.
        a.WiredValue = "wired";
        a.StartRoutineWhenStarted = true;
    });
    // Created and enabled as the build ends; nothing starts before the first frame.
    EXPECT_EQ(events, (Events{"a.created(wired)", "a.enabled"}));

    events.clear();
    // The list is an argument and not a capture, since the temporary lambda is gone by the time
    // the frame runs the routine.
    scene.GetMainThreadQueue().Enqueue([](Events& out) -> Routine {
        out.push_back("queued");
        co_return;
    }(events));
    scene.RunFrame(0.1f);
    // Start (whose routine's first step runs inside it), update, then the queue.
    EXPECT_EQ(events, (Events{"a.started", "a.routine-first-step", "a.update", "queued"}));

    events.clear();
    // The routine's NextFrame and the zero-delay call were both set up during the first frame, so
    // this is the earliest frame in which either can appear.
    scene.RunFrame(0.1f);
    // Updates first, then routines and delayed calls in the order they were started.
    EXPECT_EQ(events, (Events{"a.update", "a.routine", "a.invoked"}));
}

TEST(SceneTest, CreatedHooksWaitForActivation) {
    Events events;
    Scene scene;
    SceneNode* hidden = nullptr;
    scene.Build([&](Scene& s) {
        hidden = &s.CreateNode("Hidden");
        // The child stays active itself and is held back only by its parent. Even a whole frame
        // doesn't create its component.
        hidden->SetActive(false);
        hidden->CreateChild("Child").AddComponent<Recorder>(events, "c");
    });
    scene.RunFrame(0.1f);
    EXPECT_TRUE(events.empty());

    // The two hooks run inside this call, before any frame. OnStarted waits for the next frame,
    // which makes it the third event, at index 2.
    hidden->SetActive(true);
    EXPECT_EQ(events, (Events{"c.created()", "c.enabled"}));
    scene.RunFrame(0.1f);
    EXPECT_EQ(events.back(), "c.update");
    EXPECT_EQ(events[2], "c.started");
}

TEST(SceneTest, DisablingAndReenablingDoesNotStartAgain) {
    Events events;
    Scene scene;
    Recorder* recorder = nullptr;
    scene.Build(
        [&](Scene& s) { recorder = &s.CreateNode("A").AddComponent<Recorder>(events, "a"); });
    scene.RunFrame(0.1f);
    events.clear();

    // The hooks for switching off and on run at once, and the frame between them adds no update.
    // OnStarted is missing from the list after re-enabling because it already ran in the first
    // frame.
    recorder->SetEnabled(false);
    scene.RunFrame(0.1f);
    recorder->SetEnabled(true);
    scene.RunFrame(0.1f);
    EXPECT_EQ(events, (Events{"a.disabled", "a.enabled", "a.update"}));

    // Deactivating the node disables the component the same way.
    events.clear();
    recorder->GetNode().SetActive(false);
    scene.RunFrame(0.1f);
    EXPECT_EQ(events, (Events{"a.disabled"}));
}

TEST(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Events events;
    Scene scene;
    Ref<Recorder> recorder;
    Ref<SceneNode> node;
    scene.Build([&](Scene& s) {
        // These references follow the objects' lifetime, so they can be asked after the frame
        // whether their targets still exist; a plain pointer would be left dangling.
        node = &s.CreateNode("A");
        recorder = &node->AddComponent<Recorder>(events, "a");
        recorder->DestroySelfOnUpdate = true;
    });
    scene.RunFrame(0.1f);
    EXPECT_TRUE(recorder.IsNull());
    EXPECT_TRUE(node.IsNull());
    // The update finishes before the component is disabled and destroyed, in that order, although
    // the request came from within the update.
    EXPECT_EQ(events, (Events{"a.created()", "a.enabled", "a.started", "a.update", "a.disabled",
                              "a.destroyed"}));
    EXPECT_EQ(scene.GetRootCount(), 0u);
}

TEST(SceneTest, DestroyImmediateClearsReferencesToTheWholeSubtree) {
    Events events;
    Scene scene;
    SceneNode& parent = scene.CreateNode("Parent");
    SceneNode& child = parent.CreateChild("Child");
    // No build surrounds this, so the created and enabled hooks don't wait for one, and both are
    // recorded without a frame having run.
    Ref<Recorder> inChild = &child.AddComponent<Recorder>(events, "c");
    Ref<SceneNode> childRef = &child;
    // A reference to the base type made from one to the derived type tracks the same component and
    // is cleared with it.
    Ref<Component> asBase = inChild;

    // Destroying the parent reaches the component on its child. The hooks have run and all three
    // references are empty when this returns.
    scene.DestroyImmediate(parent);
    EXPECT_FALSE(inChild);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(events, (Events{"c.created()", "c.enabled", "c.disabled", "c.destroyed"}));
    scene.RunFrame(0.1f); // frees the memory; nothing else happens
    EXPECT_EQ(events.size(), 4u);
}

TEST(SceneTest, ComponentDestroyedDuringUpdatesIsSkipped) {
    Events events;
    Scene scene;
    // The first component destroys the second at once during its update.
    struct Killer : Component {
        Ref<Component> Victim;
        void OnUpdate() override {
            // The reference reads as null once the victim is gone, so a later update would do
            // nothing instead of destroying it twice.
            if (Component* victim = Victim.Get()) {
                GetScene().DestroyImmediate(*victim);
            }
        }
    };
    scene.Build([&](Scene& s) {
        // The killer is created first so that it updates first. The victim has started by then,
        // since starts come before updates, but it has no update event: the running pass leaves
        // out a component destroyed ahead of its turn.
        auto& killer = s.CreateNode("K").AddComponent<Killer>();
        killer.Victim = &s.CreateNode("V").AddComponent<Recorder>(events, "v");
    });
    scene.RunFrame(0.1f);
    EXPECT_EQ(events,
              (Events{"v.created()", "v.enabled", "v.started", "v.disabled", "v.destroyed"}));
}

TEST(SceneTest, InstantiatePlacesTheCopyBeforeItsPartsAreCreated) {
    struct Probe : Component {
        Vec3 SeenPosition;
        std::string SeenChild;
        void OnCreated() override {
            // Both values are read as the hook runs, so they record what a component can rely on
            // in OnCreated: its final placement and its finished children.
            SeenPosition = GetNode().GetPosition();
            SceneNode* child = GetNode().Find("Label");
            SeenChild = child != nullptr ? child->GetName() : "";
        }
    };
    // Label is added after the probe on purpose. The probe can find it only if its hook waits
    // until this whole function has run.
    const Template ring{"Ring", [](SceneNode& root) {
                            root.AddComponent<Probe>();
                            root.CreateChild("Label");
                        }};
    Scene scene;
    SceneNode& cell = scene.CreateNode("Cell");
    cell.SetLocalPosition({10.0f, 0.0f, 0.0f});
    // The position given is in world space: under a cell at x = 10, a world x of 1 becomes a local
    // x of -9.
    SceneNode& first = scene.Instantiate(ring, &cell, {1.0f, 2.0f, 3.0f}, Quat::Identity());
    SceneNode& second = scene.Instantiate(ring, &cell);

    const Probe* probe = first.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->SeenPosition, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(probe->SeenChild, "Label");
    EXPECT_EQ(first.GetLocalPosition(), Vec3(-9.0f, 2.0f, 3.0f));
    // Each copy is built with its own components, so the two share no probe.
    EXPECT_NE(first.GetComponent<Probe>(), second.GetComponent<Probe>());
    EXPECT_EQ(cell.GetChildCount(), 2u);
}

TEST(SceneTest, HookFailuresAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        int Updates = 0;
        void OnUpdate() override {
            // Counted before the throw, so the total shows how often the hook was entered. A
            // failure doesn't disable the component: two frames give two updates and two errors.
            ++Updates;
            throw std::runtime_error("boom");
        }
    };
    // Has to be alive while the frames run, because a failing hook is also reported as a broken
    // precondition; the reports match the log.
    const RecoveringFromBrokenPreconditions recovering;
    Scene scene;
    auto& thrower = scene.CreateNode("T").AddComponent<Thrower>();
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    EXPECT_EQ(thrower.Updates, 2);
    ASSERT_EQ(scene.GetLog().ErrorCount(), 2u);
    EXPECT_EQ(scene.GetLog().Errors()[0], "OnUpdate of a component on T failed: boom");
    EXPECT_EQ(recovering.Reported(), scene.GetLog().Errors());
}

TEST(SceneTest, TimeScaleScalesTheDelta) {
    Scene scene;
    scene.GetClock().SetTimeScale(0.5f);
    scene.RunFrame(0.2f);
    EXPECT_FLOAT_EQ(scene.GetClock().GetDeltaTime(), 0.1f);
    // The expected value is the float 0.1f widened to double, as the clock adds up float deltas;
    // the double 0.1 differs by more than this comparison allows.
    EXPECT_DOUBLE_EQ(scene.GetClock().GetTime(), 0.1f);
    EXPECT_FLOAT_EQ(scene.GetClock().GetUnscaledDeltaTime(), 0.2f);
    // The negative delta leaves the time where it was, but the frame still counts, giving two.
    scene.RunFrame(-1.0f); // a bad delta from a front end is no time at all
    EXPECT_DOUBLE_EQ(scene.GetClock().GetTime(), 0.1f);
    EXPECT_EQ(scene.GetClock().GetFrameCount(), 2u);
}

} // namespace
} // namespace tintrove
