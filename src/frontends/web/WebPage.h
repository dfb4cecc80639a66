// The page the game runs in, as the browser front end talks to it: its size
// and safe-area insets, the messages it shows the player, the first drawn
// frame, the sound's running state and the screen's sleep. The page side is library_tintrove.js.
#pragma once

#include "frontends/web/PageScreen.h"

#include <string>

namespace tintrove::WebPage {

PageMetrics ReadMetrics();
// A message for the player about `slot` ("storage", "sound", "data", ...),
// replacing the last one about it; an empty text takes it away.
void Notice(const std::string& slot, const std::string& text);
// The game cannot go on: the page shows why.
void Fail(const std::string& text);
void FirstFrameDrawn();
// Runs the sound (the page is in front and the player has touched it) or
// suspends it (the page went to the background).
void SetAudioRunning(bool running);
// Asks that the screen stay on while the page is in front.
void KeepAwake();

} // namespace tintrove::WebPage
