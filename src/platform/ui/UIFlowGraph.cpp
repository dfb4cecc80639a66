/*
 * Switches between named nodes by a linear search, so with duplicate names the first one added
 * wins. A move settles the screens and the current name before any handler runs, then follows the
 * node's pass-on by calling itself.
 */
#include "platform/ui/UIFlowGraph.h"

#include <algorithm>

namespace tintrove {

void UIFlowGraph::AddNode(std::string name, SceneNode* screen, std::string passOnTo) {
    Nodes.push_back({std::move(name), Ref<SceneNode>(screen), std::move(passOnTo)});
}

bool UIFlowGraph::HasNode(const std::string& name) const {
    return std::any_of(Nodes.begin(), Nodes.end(),
                       [&](const Node& node) { return node.Name == name; });
}

bool UIFlowGraph::GoTo(const std::string& name) {
    const auto target = std::find_if(Nodes.begin(), Nodes.end(),
                                     [&](const Node& node) { return node.Name == name; });
    if (target == Nodes.end()) {
        return false;
    }
    SceneNode* shown = target->Screen.Get();
    // Copied because a handler may add nodes, which can reallocate Nodes and leave target dangling
    // by the time the pass-on is read.
    const std::string passOnTo = target->PassOnTo;
    for (const Node& node : Nodes) {
        // Nodes may share a screen; skipping the target's own avoids switching it off and on
        // again. A target without a screen hides all the others.
        if (SceneNode* screen = node.Screen.Get(); screen != nullptr && screen != shown) {
            screen->SetActive(false);
        }
    }
    if (shown != nullptr) {
        shown->SetActive(true);
    }
    Current = name;
    // A handler may subscribe or go elsewhere; deliver to the handlers present now.
    const auto handlers = Handlers;
    const UIFlowMessage message{name};
    for (const auto& [id, handler] : handlers) {
        handler(message);
    }
    // A node that names itself as its pass-on stops here instead of recursing.
    if (!passOnTo.empty() && passOnTo != name) {
        GoTo(passOnTo);
    }
    return true;
}

int UIFlowGraph::Subscribe(Handler handler) {
    Handlers.emplace_back(NextHandlerId, std::move(handler));
    // The entry above was stored with this same number; the increment comes after, so ids aren't
    // reused once unsubscribed.
    return NextHandlerId++;
}

void UIFlowGraph::Unsubscribe(int id) {
    std::erase_if(Handlers, [id](const auto& entry) { return entry.first == id; });
}

} // namespace tintrove
