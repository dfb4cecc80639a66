// Broken preconditions of the engine stop a development build at once, with
// the file, the line and what was broken; their recovery, which every build
// runs, is tested beside each engine part.
#include "platform/base/Check.h"

#include "platform/base/Object.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Provokes broken preconditions under both ways of handling them. The first test walks a table of
// small scenarios, each run in a child process that must die, and matches its error output against
// a pattern; it applies only where StopsAtBrokenPreconditions holds. The second opens
// RecoveringFromBrokenPreconditions scopes, under which a report is collected and the code runs
// on. Host and Thrower are the components the scenarios attach: one plain, one that throws from
// its update.
struct Host : Component {};

struct Thrower : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

struct BrokenCase {
    const char* Name;
    std::function<void()> Break;
    // What the report says: where, and what was broken.
    const char* Report;
};

TEST(CheckTest, ABrokenPreconditionStopsADevelopmentBuildWithWhereAndWhat) {
    if constexpr (!StopsAtBrokenPreconditions) {
        GTEST_SKIP() << "a release build recovers instead";
    }
    // The threadsafe style starts the test program afresh for each death test instead of only
    // forking, so the child does not inherit a process copied while other threads may hold locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<BrokenCase> cases = {
        {"a handle whose target is gone",
         [] {
             Scene scene;
             SceneNode& node = scene.CreateNode("Ring");
             const Ref<Host> host = &node.AddComponent<Host>();
             scene.DestroyImmediate(node);
             (void)host->IsEnabled();
         },
         "Check.cpp:[0-9]+: broken precondition: a handle dereferenced after its target was "
         "destroyed \\(.*Host.*\\)"},
        {"a handle never set",
         [] {
             // A handle made without a target is null from the start, which is reported
             // differently from one whose target has died.
             const Ref<Host> host;
             (void)(*host).IsEnabled();
         },
         "broken precondition: a null handle dereferenced \\(.*Host.*\\)"},
        {"a routine on a component that is not active",
         [] {
             Scene scene;
             SceneNode& node = scene.CreateNode("Hidden");
             Host& host = node.AddComponent<Host>();
             node.SetActive(false);
             host.StartRoutine([]() -> Routine { co_return; }());
         },
         "Component.cpp:[0-9]+: broken precondition: Routine not started: Hidden is not active "
         "and enabled"},
        {"a node under its own subtree",
         [] {
             Scene scene;
             SceneNode& top = scene.CreateNode("Top");
             top.SetParent(&top.CreateChild("Below"));
         },
         "SceneNode.cpp:[0-9]+: broken precondition: Cannot parent Top under its own subtree"},
        {"an exception out of a component",
         [] {
             Scene scene;
             // The report is expected to name the node and carry the exception's own text, so a
             // failing component can be found from the message.
             scene.CreateNode("T").AddComponent<Thrower>();
             scene.RunFrame(0.1f);
         },
         "Scene.cpp:[0-9]+: broken precondition: OnUpdate of a component on T failed: boom"},
    };
    for (const BrokenCase& c : cases) {
        EXPECT_DEATH(c.Break(), c.Report) << c.Name;
    }
}

TEST(CheckTest, RecoveringScopesNestAndCollectWhatTheySee) {
    const RecoveringFromBrokenPreconditions outer;
    {
        // The innermost scope takes the report, so "inner" does not show up in outer; once this
        // block closes, reports go to outer again.
        const RecoveringFromBrokenPreconditions inner;
        BrokenPrecondition("File.cpp", 1, "inner");
        EXPECT_EQ(inner.Reported(), std::vector<std::string>{"inner"});
    }
    BrokenPrecondition("File.cpp", 2, "outer");
    EXPECT_EQ(outer.Reported(), std::vector<std::string>{"outer"});
}

} // namespace
} // namespace tintrove
