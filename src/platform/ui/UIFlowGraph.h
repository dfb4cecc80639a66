// The UI flow graph: named nodes, each with the screen it shows. Going to a node
// shows its screen, hides the other nodes' screens and sends the game a message
// with the node's name, which the subscribed handlers receive. A node may pass
// straight on to another once its message is delivered (as "Prepare for Next"
// passes on to "Goto InGame").
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/SceneNode.h"

#include <functional>
#include <string>
#include <vector>

namespace tintrove {

struct UIFlowMessage {
    std::string EventName;
};

class UIFlowGraph {
public:
    using Handler = std::function<void(const UIFlowMessage&)>;

    // A node whose screen may be null (a node that only sends its message), and
    // the node it passes on to ("" for none).
    void AddNode(std::string name, SceneNode* screen, std::string passOnTo = "");
    bool HasNode(const std::string& name) const;
    // Goes to the node: screens switch, then the handlers hear its name. An
    // unknown name changes nothing and returns false.
    bool GoTo(const std::string& name);
    const std::string& GetCurrentNode() const { return Current; }

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler);
    void Unsubscribe(int id);

private:
    struct Node {
        std::string Name;
        Ref<SceneNode> Screen;
        std::string PassOnTo;
    };
    std::vector<Node> Nodes;
    std::vector<std::pair<int, Handler>> Handlers;
    std::string Current;
    int NextHandlerId = 1;
};

} // namespace tintrove
