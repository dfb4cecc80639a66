// The notice that progress cannot be saved: a dark strip under the top row of
// every screen, hidden until the settings store reports a failed save.
#pragma once

namespace tintrove {

class SceneNode;
class SaveErrorUIManager;

// Builds the notice on the canvas and hands its parts to `errors`.
void BuildSaveErrorNotice(SceneNode& canvas, SaveErrorUIManager& errors);

} // namespace tintrove
