// Text the player copied elsewhere, read when they ask to paste it (a share
// code). The local service gives whatever a test or tool put there; a device
// front end reads the system's clipboard, or asks the player to paste.
#pragma once

#include <string>
#include <utility>

namespace tintrove {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The text to paste; empty when there is none or it cannot be read.
    virtual std::string GetText() { return Text; }
    void SetText(std::string text) { Text = std::move(text); }

private:
    std::string Text;
};

} // namespace tintrove
