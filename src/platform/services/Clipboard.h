// Text the player copied elsewhere, read when they ask to paste it (a share
// code, a progress backup), and text the game hands them to keep. The local
// service gives whatever a test or tool put there; a device front end reads
// and writes the system's clipboard, or asks the player to paste or copy.
#pragma once

#include <string>
#include <utility>

namespace tintrove {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The text to paste; empty when there is none or it cannot be read.
    virtual std::string GetText() { return Text; }
    // The same, for a paste of `what` ("your progress code"), which a front end
    // that has to ask the player names in its question.
    virtual std::string AskForText(const std::string& /*what*/) { return GetText(); }
    void SetText(std::string text) { Text = std::move(text); }
    // Hands `text` to the player to keep (`what` names it: "your progress
    // code"); false when it could not be put anywhere they can take it from.
    virtual bool Copy(const std::string& text, const std::string& /*what*/) {
        Text = text;
        return true;
    }

private:
    std::string Text;
};

} // namespace tintrove
