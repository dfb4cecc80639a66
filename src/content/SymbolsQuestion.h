// The first-start question on the main menu: a card asking whether to show a
// shape on each colour, with Yes and No thanks, over a shade that keeps the
// menu's buttons until it is answered.
#pragma once

namespace tintrove {

class SceneNode;
class SymbolsQuestionUIManager;

// Builds the card over `menu` (hidden until the manager decides to ask) and
// hands it to `question`.
SceneNode& BuildSymbolsQuestion(SceneNode& menu, SymbolsQuestionUIManager& question);

} // namespace tintrove
